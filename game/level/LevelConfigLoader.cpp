// LevelConfigLoader: level N from the resource store, or its refusal.
#include "game/level/LevelConfigLoader.h"

#include <algorithm>
#include <utility>

#include "game/core/DirectoryConstants.h"
#include "game/level/LevelAssetReader.h"

namespace game {
namespace {

// Findings name files as resource paths with their extension: "Levels/Json/Level2.json".
std::string FileName(const std::string& resourcePath) {
    // Only findings carry the extension. The store is asked for the bare resource path, so this
    // name must not be passed to Read or Exists.
    return resourcePath + ".json";
}

}  // namespace

std::string LevelConfigLoader::ConfigPath(int levelNumber) {
    // The folder constant already ends in the file name's stem, so only the plain number is added,
    // without padding: 12 gives "Levels/Configs/Level12".
    return DirectoryConstants::LevelsConfigsFolderPath + std::to_string(levelNumber);
}

std::string LevelConfigLoader::LevelFilePath(int levelNumber) {
    return LevelsJsonFolderPath + std::to_string(levelNumber);
}

std::string LevelConfigLoader::PalettePath(std::string_view paletteName) {
    // The view is turned into a string first because a C string and a string_view cannot be joined
    // with +.
    return PalettesFolderPath + std::string(paletteName);
}

std::optional<std::string> LevelConfigLoader::LoadText(const std::string& resourcePath,
                                                       const std::string& file,
                                                       LevelFindings& findings) const {
    engine::RegularFile::Reading reading = resources_.Read(resourcePath);
    if (!reading) {
        // The field stays empty because the fault concerns the whole file; Merged then leaves the
        // field part out of its message.
        findings.push_back({LevelFinding::Severity::Error, file, "", reading.Reason});
    }
    // A member of a local is not moved implicitly on return, so without the move the whole text
    // would be copied.
    return std::move(reading.Text);
}

// Path, text, then parsing: each step returns early on failure, after the step that failed has had
// `findings` to report to. ReadConfigText calls this for the palette that a configuration names.
std::optional<MaterialSo> LevelConfigLoader::LoadPalette(std::string_view paletteName,
                                                         LevelFindings& findings) const {
    const std::string path = PalettePath(paletteName);
    const std::string file = FileName(path);
    const auto text = LoadText(path, file, findings);
    if (!text) {
        return std::nullopt;
    }
    return ReadPaletteText(paletteName, *text, file, findings);
}

std::optional<MaterialSo> LevelConfigLoader::ReadPaletteText(std::string_view paletteName,
                                                             std::string_view text,
                                                             std::string_view file,
                                                             LevelFindings& findings) {
    // Two stages can fail here: the text may not parse as JSON, or the parsed JSON may not make a
    // palette. Both report on `file`, which is only a label and is never opened.
    const auto json = LevelAssetReader::ParseText(text, file, findings);
    if (!json) {
        return std::nullopt;
    }
    return LevelAssetReader::ReadPalette(*json, std::string(paletteName), file, findings);
}

std::optional<LevelConfig> LevelConfigLoader::LoadConfig(int levelNumber,
                                                         LevelFindings& findings) const {
    const std::string path = ConfigPath(levelNumber);
    const std::string file = FileName(path);
    const auto text = LoadText(path, file, findings);
    if (!text) {
        return std::nullopt;
    }
    // From here on the stored file and a text handed in by LoadWithConfigText take the same way,
    // so both are held to the same checks.
    return ReadConfigText(levelNumber, *text, file, findings);
}

std::optional<LevelConfig> LevelConfigLoader::ReadConfigText(int levelNumber, std::string_view text,
                                                             std::string_view file,
                                                             LevelFindings& findings) const {
    const auto json = LevelAssetReader::ParseText(text, file, findings);
    if (!json) {
        return std::nullopt;
    }
    // Filled by ReadConfig. The palette's name is not kept in the configuration, so it has to be
    // carried separately to the lookup below.
    std::string paletteName;
    auto config = LevelAssetReader::ReadConfig(*json, "Level" + std::to_string(levelNumber), file,
                                               paletteName, findings);
    if (!config) {
        return std::nullopt;
    }
    // Asked before loading so that a wrong name is reported on the configuration's own field,
    // where it can be corrected, and not as an unreadable palette file. A configuration naming "X"
    // gets "no palette 'X' (Palettes/X.json is missing)" on MaterialSo.
    if (!resources_.Exists(PalettePath(paletteName))) {
        findings.push_back({LevelFinding::Severity::Error, std::string(file), "MaterialSo",
                            "no palette '" + paletteName + "' (" +
                                FileName(PalettePath(paletteName)) + " is missing)"});
        return std::nullopt;
    }
    config->MaterialSo = LoadPalette(paletteName, findings);
    // The palette exists but could not be read; its findings name the palette file. Returning
    // nothing here keeps the rule that a configuration from this method has its palette.
    if (!config->MaterialSo) {
        return std::nullopt;
    }
    return config;
}

std::optional<LevelConfig::LevelConfigJsonData> LevelConfigLoader::LoadLevelFile(
    int levelNumber, LevelFindings& findings) const {
    const std::string path = LevelFilePath(levelNumber);
    const std::string file = FileName(path);
    const auto text = LoadText(path, file, findings);
    if (!text) {
        return std::nullopt;
    }
    return ReadLevelText(*text, file, findings);
}

std::optional<LevelConfig::LevelConfigJsonData> LevelConfigLoader::ReadLevelText(
    std::string_view text, std::string_view file, LevelFindings& findings) {
    const auto json = LevelAssetReader::ParseText(text, file, findings);
    if (!json) {
        return std::nullopt;
    }
    return LevelAssetReader::ReadLevelFile(*json, file, findings);
}

LevelConfigLoader::Result LevelConfigLoader::Load(int levelNumber, const MapShape* mapShape) const {
    LevelFindings findings;
    auto config = LoadConfig(levelNumber, findings);
    // Read even when the configuration failed, so one run gathers the findings of both files. The
    // configuration goes first, and since Merged quotes the first error, its errors take
    // precedence in the refusal.
    auto data = LoadLevelFile(levelNumber, findings);
    // Findings of the merge are put on the level file. The temporary name lives until the call
    // returns, which is long enough for the view Merged receives.
    return Merged(levelNumber, std::move(config), std::move(data),
                  FileName(LevelFilePath(levelNumber)), mapShape, std::move(findings));
}

LevelConfigLoader::Result LevelConfigLoader::LoadWithLevelText(int levelNumber,
                                                               std::string_view levelText,
                                                               std::string_view file,
                                                               const MapShape* mapShape) const {
    LevelFindings findings;
    // The configuration and its palette still come from the store; `file` labels only the level
    // text and the findings of the merge.
    auto config = LoadConfig(levelNumber, findings);
    auto data = ReadLevelText(levelText, file, findings);
    return Merged(levelNumber, std::move(config), std::move(data), file, mapShape,
                  std::move(findings));
}

LevelConfigLoader::Result LevelConfigLoader::LoadWithConfigText(int levelNumber,
                                                                std::string_view configText,
                                                                std::string_view file,
                                                                const MapShape* mapShape) const {
    LevelFindings findings;
    auto config = ReadConfigText(levelNumber, configText, file, findings);
    auto data = LoadLevelFile(levelNumber, findings);
    // `file` named the configuration text, so the merge is given the stored level file's name
    // instead.
    return Merged(levelNumber, std::move(config), std::move(data),
                  FileName(LevelFilePath(levelNumber)), mapShape, std::move(findings));
}

// The common end of the three loads. It takes both halves by value and moves them on, so the
// callers' copies are spent.
LevelConfigLoader::Result LevelConfigLoader::Merged(
    int levelNumber, std::optional<LevelConfig> config,
    std::optional<LevelConfig::LevelConfigJsonData> data, std::string_view levelFile,
    const MapShape* mapShape, LevelFindings findings) {
    Result result;
    // Moved in before the merge, so that Merge appends to the same list and the findings stay in
    // the order found.
    result.Findings = std::move(findings);
    if (config && data) {
        result.Config = LevelAssetReader::Merge(std::move(*config), std::move(*data), mapShape,
                                                levelFile, result.Findings);
    }
    // Reached when either half is absent as well as when the merge yields no configuration, so
    // every result without a configuration gets a refusal.
    if (!result.Config) {
        // Warnings are skipped: with a warning first and an error second, the refusal quotes the
        // error. The full list remains in Findings.
        const auto error = std::find_if(result.Findings.begin(), result.Findings.end(),
                                        [](const LevelFinding& f) { return f.IsError(); });
        result.Refusal = "Level " + std::to_string(levelNumber) + " cannot be played: ";
        if (error != result.Findings.end()) {
            // With a field the message reads "Level 2 cannot be played: FILE: FIELD: TEXT"; with
            // an empty field it is "Level 2 cannot be played: FILE: TEXT", without a doubled
            // colon.
            result.Refusal += error->File + ": " +
                              (error->Field.empty() ? "" : error->Field + ": ") + error->Text;
        }
    }
    return result;
}

}  // namespace game
