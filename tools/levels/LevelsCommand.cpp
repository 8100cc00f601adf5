// LevelsCommand: the check over the level assets, the export of a configuration and the
// drawing of a level's map.
#include "tools/levels/LevelsCommand.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/TerminalText.h"
#include "game/level/LevelAssetReader.h"
#include "game/level/LevelConfigLoader.h"
#include "game/level/LevelRules.h"
#include "game/world/MapRules.h"
#include "game/world/TrainFit.h"
#include "tools/levels/HeadlessMap.h"
#include "tools/levels/MapLayout.h"
#include "tools/levels/MapMaker.h"
#include "tools/levels/MapPicture.h"
#include "tools/levels/TemplateText.h"
#include "tools/levels/TouchSizes.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using game::LevelAssetReader;
using game::LevelConfigLoader;
using game::LevelFinding;
using game::LevelFindings;

// KindOf settles the kind from the path alone, and it picks both the assets folder (RootOf) and
// the check that is run (CheckTarget).
enum class AssetKind { Config, LevelFile, Palette, Map, Unknown };

// One file to check. Shown is the name its findings carry; Root is the key of its store in
// CheckLevels, so files with an equal Root share one store.
struct Target {
    fs::path File;
    std::string Shown;
    fs::path Root;
    AssetKind Kind = AssetKind::Unknown;
};

// 12 for "Level12"; nothing for any other name.
std::optional<int> LevelNumberOf(const std::string& stem) {
    constexpr std::string_view kPrefix = "Level";
    // A leading zero is refused so that each number has one spelling: Level7 gives 7, while
    // Level07 and Level0 give nothing. The size test comes first, so the character after the
    // prefix exists when it is read.
    if (stem.size() <= kPrefix.size() || stem.compare(0, kPrefix.size(), kPrefix) != 0 ||
        stem[kPrefix.size()] == '0') {
        return std::nullopt;
    }
    int number = 0;
    const char* begin = stem.data() + kPrefix.size();
    const char* end = stem.data() + stem.size();
    const auto [last, ec] = std::from_chars(begin, end, number);
    // The whole rest must be a number that fits an int: Level12b stops before the end,
    // Level99999999999 reports a range error and Level-3 parses as -3, so each of them is refused.
    if (ec != std::errc() || last != end || number < 1) {
        return std::nullopt;
    }
    return number;
}

bool InLevelsFolder(const fs::path& file, std::string_view folder) {
    const fs::path parent = file.parent_path();
    return parent.filename() == folder && parent.parent_path().filename() == "Levels";
}

// Folders are tried before the file name, because Level3.json is a configuration in Levels/Configs
// but a level file in Levels/Json. Outside the known folders, only a .json file with a LevelN stem
// counts as a level file.
AssetKind KindOf(const fs::path& file) {
    if (InLevelsFolder(file, "Configs")) {
        return AssetKind::Config;
    }
    if (InLevelsFolder(file, "Json")) {
        return AssetKind::LevelFile;
    }
    if (InLevelsFolder(file, "Maps")) {
        return AssetKind::Map;
    }
    if (file.parent_path().filename() == "Palettes") {
        return AssetKind::Palette;
    }
    if (file.extension() == ".json" && LevelNumberOf(file.stem().string())) {
        return AssetKind::LevelFile;
    }
    return AssetKind::Unknown;
}

// Three steps up from the relative path Levels/Maps/Dock.json leave an empty path, which stands
// for the current folder and is spelled as a dot here.
fs::path NonEmpty(fs::path path) {
    return path.empty() ? fs::path(".") : path;
}

// The assets folder a file lies in, or the given one for a file outside such a folder.
fs::path RootOf(const fs::path& file, AssetKind kind, const fs::path& assetsDir) {
    switch (kind) {
        case AssetKind::Config:
        case AssetKind::Map:
            return NonEmpty(file.parent_path().parent_path().parent_path());
        case AssetKind::LevelFile:
            return InLevelsFolder(file, "Json")
                       ? NonEmpty(file.parent_path().parent_path().parent_path())
                       : assetsDir;
        case AssetKind::Palette:
            return NonEmpty(file.parent_path().parent_path());
        case AssetKind::Unknown:
            break;
    }
    return assetsDir;
}

// The level asset files of an assets folder, folder by folder, each folder sorted.
std::vector<Target> ScanAssets(const fs::path& root) {
    std::vector<Target> targets;
    for (const char* folder : {"Levels/Configs", "Levels/Json", "Palettes", "Levels/Maps"}) {
        std::vector<fs::path> files;
        std::error_code ec;
        // The error_code forms report failure without throwing: a missing folder leaves the
        // iterator at its end and adds nothing, so an assets folder need not have all four.
        for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            // What is no regular file is kept, so that its reading names it.
            if (it->path().extension() == ".json") {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            targets.push_back({file, file.generic_string(), root, KindOf(file)});
        }
    }
    return targets;
}

void AddError(LevelFindings& findings, const std::string& file, std::string field,
              std::string text) {
    findings.push_back({LevelFinding::Severity::Error, file, std::move(field), std::move(text)});
}

// A line for the terminal: the files' names and values in it may hold control characters.
std::string Shown(std::string_view line) {
    return engine::TerminalText::Escape(line);
}

// "Levels/Configs/Level2.json: Map: missing key": the first error of a referenced file.
std::string FirstError(const LevelFindings& findings) {
    // Warnings are passed over, and an empty Field is left out with its colon. The fixed word
    // after the loop answers a list without errors, so the caller's message still has a reason.
    for (const LevelFinding& finding : findings) {
        if (finding.IsError()) {
            return finding.File + ": " + (finding.Field.empty() ? "" : finding.Field + ": ") +
                   finding.Text;
        }
    }
    return "unreadable";
}

// The target's JSON, read through the store of its assets folder when it lies in one, so a file
// that other files name as well is read once.
std::optional<engine::Json> ParseTarget(const Target& target, const engine::ResourceStore& assets,
                                        LevelFindings& findings) {
    const fs::path relative = target.File.lexically_relative(target.Root);
    if (relative.empty() || *relative.begin() == "..") {
        return LevelAssetReader::ParseFile(
            target.File, target.Shown, findings,
            target.Kind == AssetKind::Map ? engine::ReadLimits::kMap : engine::ReadLimits::kLevel);
    }
    const engine::RegularFile::Reading reading = assets.Read(relative.generic_string());
    if (!reading) {
        AddError(findings, target.Shown, "", reading.Reason);
        return std::nullopt;
    }
    return LevelAssetReader::ParseText(*reading.Text, target.Shown, findings);
}

void CheckConfig(const Target& target, const engine::ResourceStore& assets,
                 LevelFindings& findings) {
    const std::string stem = target.File.stem().string();
    const auto number = LevelNumberOf(stem);
    if (!number) {
        // Not a reason to stop: the content is still read and checked under its stem, and only the
        // search for the matching level file needs the number.
        AddError(findings, target.Shown, "",
                 "a configuration is named Level followed by its number (Level1.json)");
    }
    const auto json = ParseTarget(target, assets, findings);
    if (!json) {
        return;
    }
    std::string paletteName;
    const auto config =
        LevelAssetReader::ReadConfig(*json, stem, target.Shown, paletteName, findings);
    // Placed before the test of config, so a missing level file is reported even when ReadConfig
    // gave nothing.
    if (number && !assets.Exists(LevelConfigLoader::LevelFilePath(*number))) {
        AddError(findings, target.Shown, "",
                 "level " + std::to_string(*number) + " has no level file " +
                     LevelConfigLoader::LevelFilePath(*number) + ".json");
    }
    if (!config) {
        return;
    }
    if (const std::string mapPath = config->MapResourcePath(); !assets.Exists(mapPath)) {
        AddError(findings, target.Shown, "Map",
                 "no map '" + config->Map + "' (" + mapPath + ".json is missing)");
    }
    const std::string palettePath = LevelConfigLoader::PalettePath(paletteName);
    if (!assets.Exists(palettePath)) {
        AddError(findings, target.Shown, "MaterialSo",
                 "no palette '" + paletteName + "' (" + palettePath + ".json is missing)");
        return;
    }
    // Kept apart from findings so that a broken palette adds one error to this configuration,
    // quoting its first fault, instead of its whole list.
    LevelFindings paletteFindings;
    const auto palette = LevelConfigLoader(assets).LoadPalette(paletteName, paletteFindings);
    if (!palette) {
        AddError(findings, target.Shown, "MaterialSo",
                 "palette '" + paletteName + "' cannot be read: " + FirstError(paletteFindings));
        return;
    }
    // The level file replaces these defaults at play; faults in them only matter to an export.
    LevelFindings defaults;
    // Names the key the file uses, so a finding points at something that can be found there. The
    // older key is chosen only when it is present and BoxFeederDatas is not; with both or neither,
    // BoxFeederDatas is named.
    const char* feedersKey =
        json->contains("BoxFeederDatas") || !json->contains(LevelAssetReader::OlderFeedersKey)
            ? "BoxFeederDatas"
            : LevelAssetReader::OlderFeedersKey;
    game::LevelRules::CheckContent(config->BoxFeederDatas, config->TrainListDatas, *palette,
                                   nullptr, target.Shown, defaults, feedersKey);
    game::LevelRules::CheckCounts(config->StartTrailCount, config->BufferCount, config->MoneyCount,
                                  target.Shown, defaults);
    // Errors are lowered to warnings here too, so faulty defaults alone do not make RunLevelsCheck
    // return 1.
    for (LevelFinding& finding : defaults) {
        finding.Level = LevelFinding::Severity::Warning;
        finding.Text = "in the defaults the level file replaces: " + finding.Text;
        findings.push_back(std::move(finding));
    }
}

// The level's pieces as the level camera draws them on a phone.
void CheckTouchSizes(HeadlessMap& headless, const engine::ResourceStore& assets,
                     const game::Map& map, const std::vector<game::TrainListData>& trails,
                     const game::TrainFit::Sizes& sizes, const std::string& levelFile,
                     LevelFindings& findings) {
    // One string serves both steps. If the measurement fails, its reason is here and the camera is
    // not read; if the camera read fails, it fills the string afterwards. The test below catches
    // both, so pieces are not judged with a camera whose settings could not be read.
    std::string error;
    const auto pieces = headless.PieceSizes(&error);
    const engine::WorldCamera::Settings camera =
        error.empty() ? HeadlessMap::LevelCameraSettings(assets, &error)
                      : engine::WorldCamera::Settings{};
    if (!pieces || !error.empty()) {
        findings.push_back({LevelFinding::Severity::Warning, levelFile, "",
                            "the pieces' sizes on a phone are not measured: " + error});
        return;
    }
    TouchSizes::Check(headless.GetScene(), map, camera, trails, *pieces, sizes, levelFile,
                      findings);
}

void CheckLevelFile(const Target& target, engine::ResourceStore& assets, LevelFindings& findings) {
    const auto number = LevelNumberOf(target.File.stem().string());
    const auto json = ParseTarget(target, assets, findings);
    if (!json) {
        return;
    }
    // Read before the name is tested, so a misnamed file still has its content checked; without a
    // number there is no configuration to go on with.
    auto data = LevelAssetReader::ReadLevelFile(*json, target.Shown, findings);
    if (!number) {
        AddError(findings, target.Shown, "",
                 "a level file is named Level followed by its number (Level1.json)");
        return;
    }
    LevelFindings configFindings;
    auto config = LevelConfigLoader(assets).LoadConfig(*number, configFindings);
    if (!config) {
        AddError(findings, target.Shown, "",
                 "level " + std::to_string(*number) +
                     "'s configuration cannot be loaded: " + FirstError(configFindings));
        return;
    }
    // Tested after the configuration is loaded, so one run can report faults on both sides. The
    // map is built only once both are there.
    if (!data) {
        return;
    }
    // Owns everything built from here on: map points into its scene, so headless must stay alive
    // until the last check is done.
    HeadlessMap headless(assets);
    const game::Map* map = headless.PlayedMap(config->Map, target.Shown, findings);
    // ShapeOf is skipped for a refused map, but Merge still runs with a null shape, so the faults
    // it can find without the map are reported as well.
    const std::optional<game::MapShape> shape =
        map ? std::optional(game::MapRules::ShapeOf(*map)) : std::nullopt;
    // Copied before Merge, because config is moved from there and the warning at the end still
    // needs the name.
    const std::string mapName = config->Map;
    const auto level = LevelAssetReader::Merge(std::move(*config), std::move(*data),
                                               shape ? &*shape : nullptr, target.Shown, findings);
    if (!level || !map) {
        return;
    }
    std::string error;
    if (const auto sizes = headless.TrainSizes(&error)) {
        game::TrainFit::Check(*map, level->TrainListDatas, *sizes, target.Shown, findings);
        CheckTouchSizes(headless, assets, *map, level->TrainListDatas, *sizes, target.Shown,
                        findings);
    } else {
        findings.push_back({LevelFinding::Severity::Warning, target.Shown, "",
                            "the trains are not measured against map '" + mapName +
                                "': the train prefabs cannot be built: " + error});
    }
}

void CheckPalette(const Target& target, const engine::ResourceStore& assets,
                  LevelFindings& findings) {
    const auto json = ParseTarget(target, assets, findings);
    if (json) {
        LevelAssetReader::ReadPalette(*json, target.File.stem().string(), target.Shown, findings);
    }
}

void CheckTarget(const Target& target, engine::ResourceStore& assets, LevelFindings& findings) {
    switch (target.Kind) {
        case AssetKind::Config:
            CheckConfig(target, assets, findings);
            return;
        case AssetKind::LevelFile:
            CheckLevelFile(target, assets, findings);
            return;
        case AssetKind::Palette:
            CheckPalette(target, assets, findings);
            return;
        case AssetKind::Map:
            HeadlessMap::CheckFile(assets, target.File.stem().string(), target.Shown, findings);
            return;
        case AssetKind::Unknown:
            break;
    }
    AddError(findings, target.Shown, "",
             "not a level asset: expected a file in Levels/Configs, Levels/Json, Levels/Maps or "
             "Palettes, or a level file named LevelN.json");
}

}  // namespace

// The views, prefabs and scenes of an assets folder, checked as the game checks them at boot.
void CheckTemplates(const fs::path& root, engine::ResourceStore& assets,
                    LevelsCheckReport& report) {
    HeadlessMap headless(assets);
    // A folder with views is a game's: every view the game makes must be there.
    std::error_code ec;
    // With the error_code form a missing Views folder answers false, which selects Present, so a
    // partial folder is not held to the full set of views.
    const auto scope = fs::is_directory(root / "Views", ec) ? engine::SceneManager::Scope::Required
                                                            : engine::SceneManager::Scope::Present;
    const engine::SceneManager::TemplateCheck check = headless.CheckTemplates(scope);
    for (const auto& fault : check.Faults) {
        AddError(report.Findings, fs::path(fault.File).generic_string(), "", fault.Text);
    }
    report.FilesChecked += check.FilesChecked;
}

// Gathers targets first and checks them afterwards, so findings on templates and missing paths
// come before those of the level files. With no paths, assetsDir is scanned; otherwise it serves
// only as the root of files that lie in no assets folder of their own.
LevelsCheckReport CheckLevels(const fs::path& assetsDir, const std::vector<fs::path>& paths) {
    LevelsCheckReport report;
    std::vector<Target> targets;
    // One store a folder, keeping what it read: each file is read once however often it is met.
    std::map<fs::path, engine::ResourceStore> stores;
    const auto storeOf = [&](const fs::path& root) -> engine::ResourceStore& {
        // The store is built only for a root not met before, and map nodes do not move, so
        // returned references stay valid as stores are added. Paths compare part by part as
        // written: assets and ./assets get two stores.
        auto [store, made] = stores.try_emplace(root, root);
        if (made) {
            store->second.KeepReadings();
        }
        return store->second;
    };
    auto scan = [&](const fs::path& root) {
        CheckTemplates(root, storeOf(root), report);
        auto found = ScanAssets(root);
        // The folder is taken as an assets root, not as any folder of files: given assets/Levels,
        // the scan looks for assets/Levels/Levels/Configs and the like, finds nothing there and
        // reports this error.
        if (found.empty()) {
            AddError(report.Findings, root.generic_string(), "",
                     "no level assets (Levels/Configs, Levels/Json, Palettes, Levels/Maps) in this "
                     "folder");
        }
        targets.insert(targets.end(), found.begin(), found.end());
    };
    if (paths.empty()) {
        scan(assetsDir);
    }
    for (const fs::path& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            scan(path);
        } else if (!fs::exists(path, ec)) {
            AddError(report.Findings, path.generic_string(), "", "no such file");
        } else {
            // The kind has to be known first, since RootOf counts folders by it. A file of unknown
            // kind is still queued, so that CheckTarget reports it and it is counted.
            const AssetKind kind = KindOf(path);
            targets.push_back({path, path.generic_string(), RootOf(path, kind, assetsDir), kind});
        }
    }
    for (const Target& target : targets) {
        CheckTarget(target, storeOf(target.Root), report.Findings);
        ++report.FilesChecked;
    }
    return report;
}

int RunLevelsCheck(const fs::path& assetsDir, const std::vector<std::string>& paths,
                   std::ostream& out) {
    const std::vector<fs::path> files(paths.begin(), paths.end());
    const LevelsCheckReport report = CheckLevels(assetsDir, files);
    int errors = 0;
    for (const LevelFinding& finding : report.Findings) {
        out << Shown(finding.ToString()) << '\n';
        errors += finding.IsError() ? 1 : 0;
    }
    const int warnings = static_cast<int>(report.Findings.size()) - errors;
    out << "levels check: " << report.FilesChecked
        << (report.FilesChecked == 1 ? " file, " : " files, ") << errors
        << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings") << '\n';
    // Warnings do not change the result, so a caller testing it stops only for errors.
    return errors > 0 ? 1 : 0;
}

int RunLevelsExport(const fs::path& assetsDir, int levelNumber, const fs::path& dataDir,
                    std::ostream& err) {
    if (levelNumber < 1) {
        err << "levels export: level numbers start at 1, not " << levelNumber << '\n';
        return 1;
    }
    const engine::ResourceStore assets(assetsDir);
    LevelFindings findings;
    // LoadConfig reads the configuration without merging its level file, so the exported values
    // are the configuration's own.
    const auto config = LevelConfigLoader(assets).LoadConfig(levelNumber, findings);
    if (!config) {
        err << "levels export: level " << levelNumber
            << "'s configuration is refused: " << Shown(FirstError(findings)) << '\n';
        return 1;
    }
    std::string error;
    if (!config->SaveToJson(dataDir, &error)) {
        err << "levels export: " << Shown(error) << '\n';
        return 1;
    }
    return 0;
}

int RunLevelsDraw(const fs::path& assetsDir, int levelNumber, const fs::path& file,
                  std::ostream& out, std::ostream& err) {
    if (levelNumber < 1) {
        err << "levels draw: level numbers start at 1, not " << levelNumber << '\n';
        return 1;
    }
    engine::ResourceStore assets(assetsDir);
    const LevelConfigLoader loader(assets);
    // Load merges the level file and needs both to be accepted. When it refuses, LoadConfig below
    // tries the configuration alone, so a map can be drawn while its level file is still faulty;
    // only a refused configuration ends the command here.
    LevelConfigLoader::Result level = loader.Load(levelNumber);
    std::optional<game::LevelConfig> config = std::move(level.Config);
    if (!config) {
        LevelFindings findings;
        config = loader.LoadConfig(levelNumber, findings);
        if (!config) {
            err << "levels draw: level " << levelNumber
                << "'s configuration is refused: " << Shown(FirstError(findings)) << '\n';
            return 1;
        }
        err << "levels draw: " << Shown(level.Refusal)
            << "; the boxes are drawn from the configuration's defaults\n";
    }
    std::string error;
    const std::string title = "Level " + std::to_string(levelNumber) + ": map " + config->Map;
    const auto picture = MapPicture::Draw(assets, config->Map, &*config, title, &error);
    if (!picture || !picture->Save(file, &error)) {
        err << "levels draw: " << Shown(error) << '\n';
        return 1;
    }
    out << "map picture: " << Shown(fs::absolute(file).string());
    if (const int left = picture->LabelsLeftOut(); left > 0) {
        out << " (" << left << (left == 1 ? " label" : " labels") << " left out for want of room)";
    }
    out << '\n';
    return 0;
}

int RunLevelsMakeMap(const fs::path& assetsDir, const fs::path& layout, const fs::path& file,
                     std::ostream& out, std::ostream& err) {
    const std::string shown = layout.generic_string();
    LevelFindings findings;
    std::optional<MapMaker::Made> made;
    // Each step runs only if the one before gave a result, and failures leave their reasons in
    // findings. made stays empty after such a failure, which is what the refusal below tests.
    if (const auto json =
            LevelAssetReader::ParseFile(layout, shown, findings, engine::ReadLimits::kMap)) {
        if (const auto read = MapLayout::Read(*json, shown, findings)) {
            // The layout's own name must match the file's stem: a layout named Dock is accepted
            // for out/Dock.json and refused for out/Pier.json.
            if (file.stem().string() != read->Name) {
                AddError(findings, shown, "name",
                         "the map is named \"" + read->Name + "\", so it is written to " +
                             read->Name + ".json, not " + file.filename().string());
            } else {
                made = MapMaker::Make(*read, shown, findings);
            }
        }
    }
    // The made map is checked against assetsDir before anything is written, so a map with errors
    // does not replace an existing file.
    if (made) {
        MapMaker::CheckBuilt(*made, assetsDir, shown, findings);
    }
    // made can hold a map and still be refused here, because CheckBuilt only adds findings.
    // Warnings alone let the map be written.
    if (game::HasErrors(findings) || !made) {
        for (const LevelFinding& finding : findings) {
            err << Shown(finding.ToString()) << '\n';
        }
        err << "levels make-map: " << Shown(shown) << " is refused; nothing is written\n";
        return 1;
    }
    if (std::string error;
        !engine::AtomicFile::Write(file, TemplateText::Format(made->Map), &error)) {
        err << "levels make-map: " << Shown(error) << '\n';
        return 1;
    }
    out << "map: " << Shown(fs::absolute(file).string()) << '\n';
    return 0;
}

}  // namespace tools
