// LevelAssetReader: the field-by-field reading and checking of the level assets.
#include "game/level/LevelAssetReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <utility>

namespace game {
namespace {

using engine::Json;

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// "string \"3\"", "number 2.5", "null": what was found instead, kept short.
std::string Describe(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return std::string(value.type_name()) + " " + text;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Walks one file's JSON, noting each fault with the path of its field.
class FieldReader {
public:
    FieldReader(std::string_view file, LevelFindings& findings)
        : file_(file), findings_(findings) {}

    bool Failed() const { return failed_; }

    void Error(const std::string& field, std::string text) {
        failed_ = true;
        findings_.push_back({LevelFinding::Severity::Error, file_, field, std::move(text)});
    }
    void Warning(const std::string& field, std::string text) {
        findings_.push_back({LevelFinding::Severity::Warning, file_, field, std::move(text)});
    }

    bool IsObject(const Json& json, const std::string& field) {
        if (json.is_object()) {
            return true;
        }
        Error(field, "needs an object, found " + Describe(json));
        return false;
    }

    // The value under `key`, or nullptr; a required key that is missing is an error.
    const Json* Find(const Json& object, const std::string& path, std::string_view key,
                     bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Error(Join(path, key), "missing key");
            }
            return nullptr;
        }
        return &*it;
    }

    bool ReadString(const Json& object, const std::string& path, std::string_view key,
                    std::string& value, bool required = true) {
        const Json* found = Find(object, path, key, required);
        if (!found) {
            return false;
        }
        if (!found->is_string()) {
            Error(Join(path, key), "needs a text, found " + Describe(*found));
            return false;
        }
        value = found->get<std::string>();
        return true;
    }

    bool ReadInt(const Json& object, const std::string& path, std::string_view key,
                 std::int32_t& value, bool required = true) {
        const Json* found = Find(object, path, key, required);
        if (!found) {
            return false;
        }
        bool fits = false;
        if (found->is_number_unsigned()) {
            fits = std::in_range<std::int32_t>(found->get<std::uint64_t>());
        } else if (found->is_number_integer()) {
            fits = std::in_range<std::int32_t>(found->get<std::int64_t>());
        }
        if (!fits) {
            Error(Join(path, key), "needs a whole number, found " + Describe(*found));
            return false;
        }
        value = found->get<std::int32_t>();
        return true;
    }

    const Json* FindArray(const Json& object, const std::string& path, std::string_view key,
                          bool required = true) {
        const Json* found = Find(object, path, key, required);
        if (found && !found->is_array()) {
            Error(Join(path, key), "needs a list, found " + Describe(*found));
            return nullptr;
        }
        return found;
    }

    void WarnUnknownKeys(const Json& object, const std::string& path,
                         std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Warning(Join(path, key), "unknown key, ignored");
            }
        }
    }

    // Each element of a list read by `read`, which gets the element and its path.
    template <class T, class Read>
    std::vector<T> ReadList(const Json& list, const std::string& path, Read read) {
        std::vector<T> result;
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = Index(path, i);
            if (IsObject(list[i], field)) {
                result.push_back(read(list[i], field));
            }
        }
        return result;
    }

private:
    std::string file_;
    LevelFindings& findings_;
    bool failed_ = false;
};

BoxData ReadBox(FieldReader& reader, const Json& json, const std::string& path) {
    BoxData box;
    reader.ReadString(json, path, "MaterialDataName", box.MaterialDataName);
    reader.WarnUnknownKeys(json, path, {"MaterialDataName"});
    return box;
}

BoxLineData ReadLine(FieldReader& reader, const Json& json, const std::string& path) {
    BoxLineData line;
    if (const Json* boxes = reader.FindArray(json, path, "BoxDatas")) {
        line.BoxDatas = reader.ReadList<BoxData>(
            *boxes, Join(path, "BoxDatas"),
            [&](const Json& box, const std::string& field) { return ReadBox(reader, box, field); });
    }
    reader.WarnUnknownKeys(json, path, {"BoxDatas"});
    return line;
}

BoxFeederData ReadFeeder(FieldReader& reader, const Json& json, const std::string& path) {
    BoxFeederData feeder;
    std::int32_t type = 0;
    if (reader.ReadInt(json, path, "FeederType", type)) {
        if (type == 0 || type == 1) {
            feeder.FeederType = static_cast<BoxFeederType>(type);
        } else {
            reader.Error(Join(path, "FeederType"),
                         "needs 0 (open) or 1 (closed), found " + std::to_string(type));
        }
    }
    if (const Json* lines = reader.FindArray(json, path, "BoxLineDatas")) {
        feeder.BoxLineDatas = reader.ReadList<BoxLineData>(
            *lines, Join(path, "BoxLineDatas"), [&](const Json& line, const std::string& field) {
                return ReadLine(reader, line, field);
            });
    }
    reader.WarnUnknownKeys(json, path, {"FeederType", "BoxLineDatas"});
    return feeder;
}

TrainData ReadTrain(FieldReader& reader, const Json& json, const std::string& path) {
    TrainData train;
    reader.ReadInt(json, path, "CountWagons", train.CountWagons);
    reader.ReadString(json, path, "MaterialDataName", train.MaterialDataName);
    reader.WarnUnknownKeys(json, path, {"CountWagons", "MaterialDataName"});
    return train;
}

TrainListData ReadTrail(FieldReader& reader, const Json& json, const std::string& path) {
    TrainListData trail;
    if (const Json* trains = reader.FindArray(json, path, "TrainDatas")) {
        trail.TrainDatas = reader.ReadList<TrainData>(
            *trains, Join(path, "TrainDatas"), [&](const Json& train, const std::string& field) {
                return ReadTrain(reader, train, field);
            });
    }
    reader.WarnUnknownKeys(json, path, {"TrainDatas"});
    return trail;
}

std::vector<BoxFeederData> ReadFeeders(FieldReader& reader, const Json& list,
                                       std::string_view key) {
    return reader.ReadList<BoxFeederData>(list, std::string(key),
                                          [&](const Json& feeder, const std::string& field) {
                                              return ReadFeeder(reader, feeder, field);
                                          });
}

std::vector<TrainListData> ReadTrails(FieldReader& reader, const Json& list) {
    return reader.ReadList<TrainListData>(list, "TrainListDatas",
                                          [&](const Json& trail, const std::string& field) {
                                              return ReadTrail(reader, trail, field);
                                          });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

bool ReadColor(FieldReader& reader, const Json& object, const std::string& path,
               std::string_view key, engine::Color& color) {
    std::string text;
    if (!reader.ReadString(object, path, key, text)) {
        return false;
    }
    const auto parsed = ParseHexColor(text);
    if (!parsed) {
        reader.Error(Join(path, key),
                     "needs a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        return false;
    }
    color = *parsed;
    return true;
}

// The material is named after its palette field ("Red.ColorMaterial").
void ReadMaterial(FieldReader& reader, const Json& object, const std::string& path,
                  std::string_view key, engine::Material& material) {
    const Json* found = reader.Find(object, path, key, true);
    const std::string field = Join(path, key);
    if (!found || !reader.IsObject(*found, field)) {
        return;
    }
    material.Name = field.substr(field.find('.') + 1);
    ReadColor(reader, *found, field, "Color", material.Color);
    if (reader.ReadString(*found, field, "Pattern", material.Pattern) && material.Pattern.empty()) {
        reader.Error(Join(field, "Pattern"), "needs a pattern name, found an empty text");
    }
    reader.WarnUnknownKeys(*found, field, {"Color", "Pattern"});
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

void CheckColorKey(FieldReader& reader, const MaterialSo& palette, const std::string& key,
                   const std::string& field) {
    if (palette.GetMaterialDataByName(key)) {
        return;
    }
    std::string text = "colour key " + Quoted(key) + " is not in palette " + Quoted(palette.Name);
    for (const auto& [paletteKey, entry] : palette.MaterialsData) {
        if (Lowered(paletteKey) == Lowered(key)) {
            text += " (keys are case-sensitive: did you mean " + Quoted(paletteKey) + "?)";
            break;
        }
    }
    reader.Error(field, std::move(text));
}

// The boxes and wagons of one colour value in play, with the keys that name it.
struct ColorTally {
    engine::Color Color;
    std::vector<std::string> Keys;
    std::int64_t Boxes = 0;
    std::int64_t Wagons = 0;
};

ColorTally& TallyOf(std::vector<ColorTally>& tallies, const std::string& key,
                    const MaterialsData& entry) {
    auto it = std::find_if(tallies.begin(), tallies.end(),
                           [&](const ColorTally& tally) { return tally.Color == entry.Color; });
    if (it == tallies.end()) {
        tallies.push_back({entry.Color, {}, 0, 0});
        it = std::prev(tallies.end());
    }
    if (std::find(it->Keys.begin(), it->Keys.end(), key) == it->Keys.end()) {
        it->Keys.push_back(key);
    }
    return *it;
}

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::optional<engine::Json> LevelAssetReader::ParseText(std::string_view text,
                                                        std::string_view file,
                                                        LevelFindings& findings) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string reason = e.what();
        // nlohmann's texts begin with "[json.exception.parse_error.101] ".
        if (const auto close = reason.find("] "); close != std::string::npos) {
            reason.erase(0, close + 2);
        }
        findings.push_back(
            {LevelFinding::Severity::Error, std::string(file), "", "not valid JSON: " + reason});
        return std::nullopt;
    }
}

std::optional<engine::Json> LevelAssetReader::ParseFile(const std::filesystem::path& path,
                                                        std::string_view file,
                                                        LevelFindings& findings) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        findings.push_back({LevelFinding::Severity::Error, std::string(file), "", "missing file"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        findings.push_back(
            {LevelFinding::Severity::Error, std::string(file), "", "the file cannot be read"});
        return std::nullopt;
    }
    return ParseText(text.str(), file, findings);
}

std::optional<LevelConfig::LevelConfigJsonData> LevelAssetReader::ReadLevelFile(
    const engine::Json& json, std::string_view file, LevelFindings& findings) {
    FieldReader reader(file, findings);
    if (!reader.IsObject(json, "")) {
        return std::nullopt;
    }
    LevelConfig::LevelConfigJsonData data;
    reader.ReadString(json, "", "MapName", data.MapName);
    reader.ReadString(json, "", "ColorPaletteName", data.ColorPaletteName);
    if (const Json* feeders = reader.FindArray(json, "", "BoxFeederDatas")) {
        data.BoxFeederDatas = ReadFeeders(reader, *feeders, "BoxFeederDatas");
    }
    if (const Json* trails = reader.FindArray(json, "", "TrainListDatas")) {
        data.TrainListDatas = ReadTrails(reader, *trails);
    }
    reader.ReadInt(json, "", "StartTrailCount", data.StartTrailCount);
    reader.ReadInt(json, "", "BufferCount", data.BufferCount);
    reader.ReadInt(json, "", "MoneyCount", data.MoneyCount);
    reader.WarnUnknownKeys(json, "",
                           {"MapName", "ColorPaletteName", "BoxFeederDatas", "TrainListDatas",
                            "StartTrailCount", "BufferCount", "MoneyCount"});
    if (reader.Failed()) {
        return std::nullopt;
    }
    return data;
}

std::optional<LevelConfig> LevelAssetReader::ReadConfig(const engine::Json& json, std::string name,
                                                        std::string_view file,
                                                        std::string& paletteName,
                                                        LevelFindings& findings) {
    FieldReader reader(file, findings);
    if (!reader.IsObject(json, "")) {
        return std::nullopt;
    }
    LevelConfig config;
    config.Name = std::move(name);
    if (reader.ReadString(json, "", "Map", config.Map) && !IsPlainName(config.Map)) {
        reader.Error("Map", config.Map.empty()
                                ? "needs the name of the level's map template, found an empty text"
                                : "needs a map template's name, found \"" + config.Map + "\"");
    }
    paletteName.clear();
    if (reader.ReadString(json, "", "MaterialSo", paletteName) && !IsPlainName(paletteName)) {
        reader.Error("MaterialSo", paletteName.empty()
                                       ? "needs the name of a palette, found an empty text"
                                       : "needs a palette's name, found \"" + paletteName + "\"");
    }
    const char* feedersKey = "BoxFeederDatas";
    if (!json.contains(feedersKey) && json.contains(OlderFeedersKey)) {
        feedersKey = OlderFeedersKey;
    } else if (json.contains(OlderFeedersKey)) {
        reader.Warning(OlderFeedersKey,
                       "older name of BoxFeederDatas, ignored because BoxFeederDatas is present");
    }
    if (const Json* feeders = reader.FindArray(json, "", feedersKey, false)) {
        config.BoxFeederDatas = ReadFeeders(reader, *feeders, feedersKey);
    }
    if (const Json* trails = reader.FindArray(json, "", "TrainListDatas", false)) {
        config.TrainListDatas = ReadTrails(reader, *trails);
    }
    reader.ReadInt(json, "", "StartTrailCount", config.StartTrailCount, false);
    reader.ReadInt(json, "", "BufferCount", config.BufferCount, false);
    reader.ReadInt(json, "", "MaxCountTrain", config.MaxCountTrain);
    reader.ReadInt(json, "", "MoneyCount", config.MoneyCount, false);
    reader.WarnUnknownKeys(
        json, "",
        {"Map", "MaterialSo", "BoxFeederDatas", OlderFeedersKey, "TrainListDatas",
         "StartTrailCount", "BufferCount", "MaxCountTrain", "MoneyCount"});
    if (reader.Failed()) {
        return std::nullopt;
    }
    return config;
}

std::optional<MaterialSo> LevelAssetReader::ReadPalette(const engine::Json& json, std::string name,
                                                        std::string_view file,
                                                        LevelFindings& findings) {
    FieldReader reader(file, findings);
    if (!reader.IsObject(json, "")) {
        return std::nullopt;
    }
    MaterialSo palette;
    palette.Name = std::move(name);
    const Json* entries = reader.Find(json, "", "MaterialsData", true);
    reader.WarnUnknownKeys(json, "", {"MaterialsData"});
    if (!entries || !reader.IsObject(*entries, "MaterialsData")) {
        return std::nullopt;
    }
    if (entries->empty()) {
        reader.Warning("MaterialsData", "the palette has no colours");
    }
    for (const auto& [key, value] : entries->items()) {
        const std::string field = Join("MaterialsData", key);
        if (key.empty()) {
            reader.Error(field, "a colour key needs at least one character");
            continue;
        }
        if (!reader.IsObject(value, field)) {
            continue;
        }
        game::MaterialsData entry;
        ReadMaterial(reader, value, field, "ColorMaterial", entry.ColorMaterial);
        ReadMaterial(reader, value, field, "ItemMaterial", entry.ItemMaterial);
        const bool hasColor = ReadColor(reader, value, field, "Color", entry.Color);
        if (reader.ReadString(value, field, "Symbol", entry.Symbol) && entry.Symbol.empty()) {
            reader.Error(Join(field, "Symbol"), "needs a symbol, found an empty text");
        }
        reader.WarnUnknownKeys(value, field, {"ColorMaterial", "ItemMaterial", "Color", "Symbol"});
        for (const auto& [otherKey, other] : palette.MaterialsData) {
            if (hasColor && other.Color == entry.Color) {
                reader.Warning(Join(field, "Color"), "same colour value as " + Quoted(otherKey) +
                                                         "; in play they count as one colour");
            }
            if (!entry.Symbol.empty() && other.Symbol == entry.Symbol) {
                reader.Warning(Join(field, "Symbol"), "same symbol as " + Quoted(otherKey));
            }
        }
        palette.MaterialsData.emplace(key, std::move(entry));
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return palette;
}

void LevelAssetReader::CheckContent(const std::vector<BoxFeederData>& feeders,
                                    const std::vector<TrainListData>& trails,
                                    const MaterialSo& palette, const MapShape* mapShape,
                                    std::string_view file, LevelFindings& findings,
                                    std::string_view feedersKey) {
    FieldReader reader(file, findings);
    std::vector<ColorTally> tallies;
    for (std::size_t i = 0; i < feeders.size(); ++i) {
        const std::string feederField = Index(std::string(feedersKey), i);
        const bool feederPlaced = !mapShape || i < mapShape->BoxLineCounts.size();
        if (!feederPlaced) {
            reader.Warning(feederField,
                           "the map has " +
                               Plural(static_cast<std::int64_t>(mapShape->BoxLineCounts.size()),
                                      "feeder", "feeders") +
                               "; this entry is ignored");
        }
        const auto& lines = feeders[i].BoxLineDatas;
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const std::string lineField = Index(Join(feederField, "BoxLineDatas"), j);
            bool placed = feederPlaced;
            if (feederPlaced && mapShape && std::cmp_greater_equal(j, mapShape->BoxLineCounts[i])) {
                placed = false;
                reader.Warning(lineField,
                               "the map's feeder " + std::to_string(i) + " has " +
                                   Plural(mapShape->BoxLineCounts[i], "box line", "box lines") +
                                   "; this entry is ignored");
            }
            const auto& boxes = lines[j].BoxDatas;
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const std::string& key = boxes[k].MaterialDataName;
                const std::string field =
                    Join(Index(Join(lineField, "BoxDatas"), k), "MaterialDataName");
                CheckColorKey(reader, palette, key, field);
                const MaterialsData* entry = palette.GetMaterialDataByName(key);
                if (placed && entry) {
                    ++TallyOf(tallies, key, *entry).Boxes;
                }
            }
        }
    }
    for (std::size_t i = 0; i < trails.size(); ++i) {
        const std::string trailField = Index("TrainListDatas", i);
        const bool placed = !mapShape || std::cmp_less(i, mapShape->StartTrailCount);
        if (!placed) {
            reader.Warning(trailField,
                           "the map has " +
                               Plural(mapShape->StartTrailCount, "start trail", "start trails") +
                               "; this entry is ignored");
        }
        const auto& trains = trails[i].TrainDatas;
        for (std::size_t j = 0; j < trains.size(); ++j) {
            const TrainData& train = trains[j];
            const std::string trainField = Index(Join(trailField, "TrainDatas"), j);
            if (train.CountWagons < 1) {
                reader.Error(
                    Join(trainField, "CountWagons"),
                    "a train needs at least one wagon, found " + std::to_string(train.CountWagons));
            }
            CheckColorKey(reader, palette, train.MaterialDataName,
                          Join(trainField, "MaterialDataName"));
            const MaterialsData* entry = palette.GetMaterialDataByName(train.MaterialDataName);
            if (placed && entry && train.CountWagons > 0) {
                TallyOf(tallies, train.MaterialDataName, *entry).Wagons += train.CountWagons;
            }
        }
    }
    for (const ColorTally& tally : tallies) {
        if (tally.Boxes >= tally.Wagons) {
            continue;
        }
        std::string names;
        for (const std::string& key : tally.Keys) {
            names += (names.empty() ? "" : ", ") + Quoted(key);
        }
        reader.Error(std::string(feedersKey),
                     (tally.Keys.size() == 1 ? "colour " : "colours ") + names + " (" +
                         palette.MaterialsData.find(tally.Keys.front())->second.Symbol + ") has " +
                         Plural(tally.Boxes, "box", "boxes") + " for the " +
                         Plural(tally.Wagons, "wagon", "wagons") +
                         " of its trains: the level can never be won");
    }
}

std::optional<LevelConfig> LevelAssetReader::Merge(LevelConfig config,
                                                   LevelConfig::LevelConfigJsonData data,
                                                   const MapShape* mapShape,
                                                   std::string_view levelFile,
                                                   LevelFindings& findings) {
    FieldReader reader(levelFile, findings);
    if (data.MapName != config.Map) {
        reader.Warning("MapName", "names map " + Quoted(data.MapName) +
                                      " but the configuration's map " + Quoted(config.Map) +
                                      " is played");
    }
    const std::string paletteName = config.MaterialSo ? config.MaterialSo->Name : std::string();
    if (data.ColorPaletteName != paletteName) {
        reader.Warning("ColorPaletteName", "names palette " + Quoted(data.ColorPaletteName) +
                                               " but the configuration's palette " +
                                               Quoted(paletteName) + " is used");
    }
    config.Init(std::move(data));
    const std::size_t before = findings.size();
    if (config.MaterialSo) {
        CheckContent(config.BoxFeederDatas, config.TrainListDatas, *config.MaterialSo, mapShape,
                     levelFile, findings);
    } else {
        reader.Error("", "the configuration has no palette");
    }
    const bool added =
        std::any_of(findings.begin() + static_cast<std::ptrdiff_t>(before), findings.end(),
                    [](const LevelFinding& finding) { return finding.IsError(); });
    if (added) {
        return std::nullopt;
    }
    return config;
}

bool LevelAssetReader::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace game
