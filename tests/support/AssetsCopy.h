// AssetsCopy: the game's whole assets folder copied into a fresh temporary folder, for booted
// games over levels and start-up data a test writes or changes before the boot.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "tests/support/TempFolder.h"

namespace game {

class AssetsCopy {
public:
    AssetsCopy() {
        std::filesystem::copy(RAILBOX_ASSETS_DIR, Root(), std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Root() const { return folder_.Path(); }

    engine::Json ReadJson(const std::string& relative) const {
        std::ifstream in(Root() / relative, std::ios::binary);
        return engine::Json::parse(in);
    }
    void WriteJson(const std::string& relative, const engine::Json& json) const {
        const std::filesystem::path path = Root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << json.dump(2);
    }
    // Level `to` becomes a copy of level `from`, its configuration and its level file.
    void CopyLevel(int from, int to) const {
        for (const char* folder : {"Levels/Configs/Level", "Levels/Json/Level"}) {
            WriteJson(folder + std::to_string(to) + ".json",
                      ReadJson(folder + std::to_string(from) + ".json"));
        }
    }

private:
    tests::TempFolder folder_{"assets"};
};

}  // namespace game
