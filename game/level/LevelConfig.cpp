// LevelConfig: the merge of a level file and the authoring export.
#include "game/level/LevelConfig.h"

#include <system_error>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "game/level/DataExtensions.h"
#include "game/level/LevelAssetReader.h"

namespace game {
namespace {

// Callers may pass a null error when they do not want the reason; the text is then dropped.
void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

}  // namespace

std::string LevelConfig::MapResourcePath() const {
    // The two parts are joined as they are, with no separator added. An empty map gives an empty
    // path rather than the bare folder.
    return Map.empty() ? std::string() : MapsFolderPath + Map;
}

const MaterialsData* LevelConfig::GetMaterialDataByName(std::string_view name) const {
    return MaterialSo ? MaterialSo->GetMaterialDataByName(name) : nullptr;
}

// Replaces the content lists and counts outright, so defaults from the configuration do not mix
// with the level file's. The two names in the record are ignored.
void LevelConfig::Init(LevelConfigJsonData data) {
    BoxFeederDatas = std::move(data.BoxFeederDatas);
    TrainListDatas = std::move(data.TrainListDatas);
    StartTrailCount = data.StartTrailCount;
    BufferCount = data.BufferCount;
    MoneyCount = data.MoneyCount;
}

// The reverse of Init, plus the map and palette names. MaxCountTrain is not part of the record, so
// an export does not carry it.
LevelConfig::LevelConfigJsonData LevelConfig::ToJsonData() const {
    LevelConfigJsonData data;
    data.MapName = Map;
    data.ColorPaletteName = MaterialSo ? MaterialSo->Name : std::string();
    data.BoxFeederDatas = BoxFeederDatas;
    data.TrainListDatas = TrainListDatas;
    data.StartTrailCount = StartTrailCount;
    data.BufferCount = BufferCount;
    data.MoneyCount = MoneyCount;
    return data;
}

std::optional<std::filesystem::path> LevelConfig::SaveToJson(
    const std::filesystem::path& dataFolder, std::string* error) const {
    const std::string name = Name.empty() ? DefaultName : Name;
    // Checked before the disk is touched, so a name such as "a/b" cannot create folders or write
    // outside the Json folder.
    if (!LevelAssetReader::IsPlainName(name)) {
        SetError(error, "configuration name \"" + name + "\" is not a plain file name");
        return std::nullopt;
    }
    const std::filesystem::path directory = dataFolder / "Resources" / "Levels" / "Json";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        SetError(error, directory.string() + ": cannot create the folder (" + ec.message() + ")");
        return std::nullopt;
    }
    // The extension is appended to the whole name, so "level.1" becomes "level.1.json" and keeps
    // its own dot.
    const std::filesystem::path file = directory / (name + ".json");
    if (!engine::AtomicFile::Write(file, DataExtensions::ToIndentedJson(ToJsonData()) + "\n",
                                   error)) {
        return std::nullopt;
    }
    engine::Log::Info("LevelConfig saved in: " + file.string());
    return file;
}

}  // namespace game
