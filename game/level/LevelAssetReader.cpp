// LevelAssetReader: the field-by-field reading and checking of the level assets.
#include "game/level/LevelAssetReader.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"
#include "game/level/LevelRules.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// True when a finding from `before` on is an error.
bool AddedError(const LevelFindings& findings, std::size_t before) {
    // The start is an index and not an iterator because findings may have grown, and moved in
    // memory, since it was taken. It must be a size read earlier from the same list.
    return std::any_of(findings.begin() + static_cast<std::ptrdiff_t>(before), findings.end(),
                       [](const LevelFinding& finding) { return finding.IsError(); });
}

// A reader of one file's JSON that notes each fault with the file's name.
FieldReader ReaderOf(const Json& json, std::string_view file, LevelFindings& findings) {
    // The file name is copied into the callback, but findings is held by reference, so the list
    // must outlive the reader and the nested readers drawn from it.
    return FieldReader(json, [file = std::string(file), &findings](engine::FieldFault fault) {
        findings.push_back({fault.Level, file, std::move(fault.Field), std::move(fault.Text)});
    });
}

// A text that must not be empty when it is there and is one.
std::string NonEmptyText(FieldReader& reader, std::string_view key, const std::string& emptyFault) {
    // Remembering the count tells a text that was read and is empty from one whose reading already
    // raised an error, so one fault does not give two findings. An absent key is left to the
    // caller's Require.
    const int errors = reader.ErrorCount();
    const bool present = reader.Has(key);
    std::string text = reader.Text(key);
    if (present && reader.ErrorCount() == errors && text.empty()) {
        reader.Error(key, emptyFault);
    }
    return text;
}

// The readers from here down to ReadTrail share one pattern: require the keys, read the values,
// and ask for unread keys last, when each known key has been used. They return a record even after
// a fault, so that the remaining faults are found too; the public methods refuse the result at the
// end.
BoxData ReadBox(FieldReader& reader) {
    reader.Require("MaterialDataName");
    BoxData box;
    box.MaterialDataName = reader.Text("MaterialDataName");
    reader.WarnUnread();
    return box;
}

BoxLineData ReadLine(FieldReader& reader) {
    reader.Require("BoxDatas");
    BoxLineData line;
    // Entries are appended in file order, which is the order in which the boxes enter the line.
    for (FieldReader& box : reader.Entries("BoxDatas")) {
        line.BoxDatas.push_back(ReadBox(box));
    }
    reader.WarnUnread();
    return line;
}

BoxFeederData ReadFeeder(FieldReader& reader) {
    reader.Require({"FeederType", "BoxLineDatas"});
    BoxFeederData feeder;
    const int errors = reader.ErrorCount();
    // The fallback 0 is itself a valid type, so a missing field passes the range test below and is
    // reported by Require alone.
    const int type = reader.Whole("FeederType", 0);
    if (type == 0 || type == 1) {
        // The cast happens only after the range test, so the enum never holds a number without an
        // enumerator. For 2, the feeder keeps its default type and an error is added.
        feeder.FeederType = static_cast<BoxFeederType>(type);
    } else if (reader.ErrorCount() == errors) {
        reader.Error("FeederType", "needs 0 (open) or 1 (closed), found " + std::to_string(type));
    }
    for (FieldReader& line : reader.Entries("BoxLineDatas")) {
        feeder.BoxLineDatas.push_back(ReadLine(line));
    }
    reader.WarnUnread();
    return feeder;
}

// The wagon count is taken as it stands and the colour key is not looked up here, because the
// palette is not at hand while a file is being read.
TrainData ReadTrain(FieldReader& reader) {
    reader.Require({"CountWagons", "MaterialDataName"});
    TrainData train;
    train.CountWagons = reader.Whole("CountWagons", 0);
    train.MaterialDataName = reader.Text("MaterialDataName");
    reader.WarnUnread();
    return train;
}

TrainListData ReadTrail(FieldReader& reader) {
    reader.Require("TrainDatas");
    TrainListData trail;
    for (FieldReader& train : reader.Entries("TrainDatas")) {
        trail.TrainDatas.push_back(ReadTrain(train));
    }
    reader.WarnUnread();
    return trail;
}

// The key is a parameter because configurations may keep their feeders under an older name; level
// files pass the current one.
std::vector<BoxFeederData> ReadFeeders(FieldReader& reader, std::string_view key) {
    std::vector<BoxFeederData> feeders;
    for (FieldReader& feeder : reader.Entries(key)) {
        feeders.push_back(ReadFeeder(feeder));
    }
    return feeders;
}

std::vector<TrainListData> ReadTrails(FieldReader& reader) {
    std::vector<TrainListData> trails;
    for (FieldReader& trail : reader.Entries("TrainListDatas")) {
        trails.push_back(ReadTrail(trail));
    }
    return trails;
}

// The name of a file in its own folder, such as a map's (`theOne`: "the level's map template")
// or a palette's (`anyOne`: "a palette").
std::string ReadPlainName(FieldReader& reader, std::string_view key, std::string_view theOne,
                          std::string_view anyOne) {
    // As in NonEmptyText, the name is judged only when the key is there and reading it raised no
    // error.
    const int errors = reader.ErrorCount();
    const bool present = reader.Has(key);
    std::string name = reader.Text(key);
    if (present && reader.ErrorCount() == errors && !LevelAssetReader::IsPlainName(name)) {
        // An empty "Map" gives "needs the name of the level's map template, found an empty text",
        // while "a/b" gives "needs a map template's name, found "a/b"".
        reader.Error(key, name.empty()
                              ? "needs the name of " + std::string(theOne) + ", found an empty text"
                              : "needs " + std::string(anyOne) + "'s name, found \"" + name + "\"");
    }
    return name;
}

// The material of a palette entry, named after its field ("Red.ColorMaterial").
engine::Material ReadMaterial(FieldReader& entry, const std::string& colorKey,
                              std::string_view key) {
    engine::Material material;
    entry.Require(key);
    // Without the object there is nothing to name or check, so a default material goes back and
    // the caller continues with the entry's other fields.
    std::optional<FieldReader> fields = entry.Object(key);
    if (!fields) {
        return material;
    }
    material.Name = colorKey + "." + std::string(key);
    fields->Require({"Color", "Pattern"});
    // The material's own default colour is the fallback, so a faulty field leaves it unchanged.
    material.Color = fields->ColorValue("Color", material.Color);
    material.Pattern =
        NonEmptyText(*fields, "Pattern", "needs a pattern name, found an empty text");
    fields->WarnUnread();
    return material;
}

}  // namespace

std::optional<engine::Json> LevelAssetReader::ParseText(std::string_view text,
                                                        std::string_view file,
                                                        LevelFindings& findings) {
    engine::JsonText::Fault fault;
    auto json = engine::JsonText::Parse(text, &fault);
    if (!json) {
        // The finding names the field itself; a syntax fault has none.
        const bool syntax = fault.Why == engine::JsonText::Fault::Kind::Syntax;
        // A syntax fault is described in full in the text, while other faults put their place in
        // the field column and only the reason in the text.
        findings.push_back({LevelFinding::Severity::Error, std::string(file), fault.Path,
                            syntax ? fault.Describe() : fault.Text});
    }
    return json;
}

std::optional<engine::Json> LevelAssetReader::ParseFile(const std::filesystem::path& path,
                                                        std::string_view file,
                                                        LevelFindings& findings,
                                                        const engine::FileCap& cap) {
    const engine::RegularFile::Reading reading = engine::RegularFile::Read(path, cap);
    if (!reading) {
        // The field is empty because the fault concerns the file as a whole. Returning here also
        // keeps the text from being dereferenced when there is none.
        findings.push_back({LevelFinding::Severity::Error, std::string(file), "", reading.Reason});
        return std::nullopt;
    }
    return ParseText(*reading.Text, file, findings);
}

std::optional<LevelConfig::LevelConfigJsonData> LevelAssetReader::ReadLevelFile(
    const engine::Json& json, std::string_view file, LevelFindings& findings) {
    FieldReader reader = ReaderOf(json, file, findings);
    // A reader that has failed before any field was asked for has an unusable root, so going on
    // would only add follow-up faults.
    if (reader.Failed()) {
        return std::nullopt;
    }
    reader.Require(
        {"ColorPaletteName", "BoxFeederDatas", "TrainListDatas", "BufferCount", "MoneyCount"});
    // "MapName" and "StartTrailCount" only inform, and a level plays without them; Merge warns
    // of a file that names no map.
    if (!reader.Has("StartTrailCount")) {
        reader.Warning("StartTrailCount", "is missing; it only informs, so 0 is read");
    }
    LevelConfig::LevelConfigJsonData data;
    data.MapName = reader.Text("MapName");
    data.ColorPaletteName = reader.Text("ColorPaletteName");
    data.BoxFeederDatas = ReadFeeders(reader, "BoxFeederDatas");
    data.TrainListDatas = ReadTrails(reader);
    data.StartTrailCount = reader.Whole("StartTrailCount", 0);
    data.BufferCount = reader.Whole("BufferCount", 0);
    data.MoneyCount = reader.Whole("MoneyCount", 0);
    reader.WarnUnread();
    // The count rules run only on a record read without errors; otherwise the fallback 0 of a
    // missing "BufferCount" could be faulted a second time as a bad count.
    if (reader.Failed()) {
        return std::nullopt;
    }
    // The caller's list may already hold findings from other files, so only errors added from this
    // point on decide the result. Warnings do not refuse the level.
    const std::size_t before = findings.size();
    LevelRules::CheckCounts(data.StartTrailCount, data.BufferCount, data.MoneyCount, file,
                            findings);
    if (AddedError(findings, before)) {
        return std::nullopt;
    }
    return data;
}

std::optional<LevelConfig> LevelAssetReader::ReadConfig(const engine::Json& json, std::string name,
                                                        std::string_view file,
                                                        std::string& paletteName,
                                                        LevelFindings& findings) {
    FieldReader reader = ReaderOf(json, file, findings);
    if (reader.Failed()) {
        return std::nullopt;
    }
    reader.Require({"Map", "MaterialSo", "MaxCountTrain"});
    LevelConfig config;
    config.Name = std::move(name);
    config.Map = ReadPlainName(reader, "Map", "the level's map template", "a map template");
    // Written before the later checks, so it can be set even when no configuration is returned;
    // use it only together with a result. The configuration's MaterialSo is not filled in here.
    paletteName = ReadPlainName(reader, "MaterialSo", "a palette", "a palette");
    const char* feedersKey = "BoxFeederDatas";
    // With only the older key present, that one is read. With both, the current key wins and the
    // older gets a warning. With neither, the current key is kept and the feeders stay empty.
    if (!reader.Has(feedersKey) && reader.Has(OlderFeedersKey)) {
        feedersKey = OlderFeedersKey;
    } else if (reader.Has(OlderFeedersKey)) {
        reader.Warning(OlderFeedersKey,
                       "older name of BoxFeederDatas, ignored because BoxFeederDatas is present");
    }
    config.BoxFeederDatas = ReadFeeders(reader, feedersKey);
    config.TrainListDatas = ReadTrails(reader);
    config.StartTrailCount = reader.Whole("StartTrailCount", 0);
    config.BufferCount = reader.Whole("BufferCount", 0);
    config.MaxCountTrain = reader.Whole("MaxCountTrain", 0);
    config.MoneyCount = reader.Whole("MoneyCount", 0);
    reader.WarnUnread();
    // The limit is checked only after clean reading, so the fallback 0 of a missing
    // "MaxCountTrain" is not judged as a limit.
    if (reader.Failed()) {
        return std::nullopt;
    }
    // The content fields are defaults the level file replaces; the limit is the configuration's
    // own.
    const std::size_t before = findings.size();
    LevelRules::CheckLimit(config.MaxCountTrain, file, findings);
    if (AddedError(findings, before)) {
        return std::nullopt;
    }
    return config;
}

std::optional<MaterialSo> LevelAssetReader::ReadPalette(const engine::Json& json, std::string name,
                                                        std::string_view file,
                                                        LevelFindings& findings) {
    FieldReader reader = ReaderOf(json, file, findings);
    if (reader.Failed()) {
        return std::nullopt;
    }
    MaterialSo palette;
    palette.Name = std::move(name);
    reader.Require("MaterialsData");
    std::optional<FieldReader> entries = reader.Object("MaterialsData");
    reader.WarnUnread();
    if (!entries) {
        return std::nullopt;
    }
    const std::vector<std::string> keys = entries->Members();
    // A palette without colours is still returned; only errors refuse it.
    if (keys.empty()) {
        reader.Warning("MaterialsData", "the palette has no colours");
    }
    for (const std::string& key : keys) {
        if (key.empty()) {
            entries->Error(key, "a colour key needs at least one character");
            // Faulty entries are skipped rather than ending the loop, so one pass reports the
            // faults of the other colours as well.
            continue;
        }
        std::optional<FieldReader> value = entries->Object(key);
        if (!value) {
            continue;
        }
        MaterialsData entry;
        entry.ColorMaterial = ReadMaterial(*value, key, "ColorMaterial");
        entry.ItemMaterial = ReadMaterial(*value, key, "ItemMaterial");
        value->Require({"Color", "Symbol"});
        // Counted after the two materials are read, so that their errors do not make this entry's
        // own colour look unreadable.
        const int errors = reader.ErrorCount();
        entry.Color = value->ColorValue("Color", entry.Color);
        // A missing or unreadable colour leaves the fallback in the entry; comparing that would
        // warn of a match the file does not contain.
        const bool hasColor = value->Has("Color") && reader.ErrorCount() == errors;
        entry.Symbol = NonEmptyText(*value, "Symbol", "needs a symbol, found an empty text");
        value->WarnUnread();
        // Only entries stored earlier are compared, so a pair is reported once, on the later
        // entry. If three entries share a symbol, the second gets one warning and the third two.
        for (const auto& [otherKey, other] : palette.MaterialsData) {
            if (hasColor && other.Color == entry.Color) {
                value->Warning("Color", "same colour value as " + Quoted(otherKey) +
                                            "; in play they count as one colour");
            }
            if (!entry.Symbol.empty() && other.Symbol == entry.Symbol) {
                value->Warning("Symbol", "same symbol as " + Quoted(otherKey));
            }
        }
        // Stored after the comparison, or the entry would match itself. It is moved from here and
        // must not be used afterwards.
        palette.MaterialsData.emplace(key, std::move(entry));
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return palette;
}

std::optional<LevelConfig> LevelAssetReader::Merge(LevelConfig config,
                                                   LevelConfig::LevelConfigJsonData data,
                                                   const MapShape* mapShape,
                                                   std::string_view levelFile,
                                                   LevelFindings& findings) {
    const auto warn = [&](const char* field, std::string text) {
        findings.push_back(
            {LevelFinding::Severity::Warning, std::string(levelFile), field, std::move(text)});
    };
    // "MapName" is informational: a file without it names no map.
    if (data.MapName != config.Map) {
        // Both names are compared before Init below, which takes the record over by move.
        const std::string named =
            data.MapName.empty() ? "names no map" : "names map " + Quoted(data.MapName);
        warn("MapName",
             named + " but the configuration's map " + Quoted(config.Map) + " is played");
    }
    // A configuration without a palette counts as having an empty palette name, so a file that
    // names one gets the warning.
    const std::string paletteName = config.MaterialSo ? config.MaterialSo->Name : std::string();
    if (data.ColorPaletteName != paletteName) {
        warn("ColorPaletteName", "names palette " + Quoted(data.ColorPaletteName) +
                                     " but the configuration's palette " + Quoted(paletteName) +
                                     " is used");
    }
    // Init leaves the map, the palette and the train limit alone, so the configuration's own are
    // the ones checked and returned.
    config.Init(std::move(data));
    const std::size_t before = findings.size();
    // The rules see the merged level, as it will be played, and not either source alone. The
    // configuration's file is passed next to the level file, so that a finding can name the one it
    // belongs to.
    LevelRules::Check(config, mapShape, levelFile, LevelRules::ConfigFileOf(config), findings);
    if (AddedError(findings, before)) {
        return std::nullopt;
    }
    return config;
}

// Backslashes are refused on every platform, so a name means the same everywhere, and a NUL is
// refused because it would end a C-string path early. Dots inside a name are fine: "level.1"
// passes, ".." does not.
bool LevelAssetReader::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace game
