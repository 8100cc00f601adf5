// FixtureLevels: small levels on level 1's map (one start trail, one feeder of two lines) in a
// full copy of the game's assets, for the solver's and the solution player's tests. In each, red
// one-wagon trains come first on the trail and a yellow box stands at the front of the red ones,
// so the reds must wait, parked or going round, until the train behind them takes it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "tests/support/TempFolder.h"

namespace tools::testing {

class FixtureLevels {
public:
    // The level the fixtures replace.
    static constexpr int kLevel = 1;

    FixtureLevels() {
        std::filesystem::copy(RAILBOX_ASSETS_DIR, Root(), std::filesystem::copy_options::recursive);
    }

    // `reds` red trains, then the yellow one unless `yellowTrain` is false, with a moving limit
    // of `maxMoving`. Six reds under a limit of three are won only by well-timed rounds of the
    // parked reds; five reds under a limit of one can never be won, since four places and no
    // room to move keep a fifth red from going anywhere; with no yellow train the yellow box
    // blocks its line for good.
    void Write(int reds, int maxMoving, bool yellowTrain = true) const {
        engine::Json trains = engine::Json::array();
        engine::Json boxes = engine::Json::array({Box("Yellow")});
        for (int i = 0; i < reds; ++i) {
            trains.push_back(Train("Red"));
            boxes.push_back(Box("Red"));
        }
        if (yellowTrain) {
            trains.push_back(Train("Yellow"));
        }
        engine::Json level = Read(LevelFile());
        level["TrainListDatas"] = engine::Json::array({{{"TrainDatas", trains}}});
        level["BoxFeederDatas"][0]["BoxLineDatas"] =
            engine::Json::array({{{"BoxDatas", boxes}}, {{"BoxDatas", engine::Json::array()}}});
        WriteJson(LevelFile(), level);
        engine::Json config = Read(ConfigFile());
        config["MaxCountTrain"] = maxMoving;
        WriteJson(ConfigFile(), config);
    }

    const std::filesystem::path& Root() const { return folder_.Path(); }

private:
    static engine::Json Train(const char* colour) {
        return {{"CountWagons", 1}, {"MaterialDataName", colour}};
    }
    static engine::Json Box(const char* colour) { return {{"MaterialDataName", colour}}; }
    std::filesystem::path LevelFile() const {
        return Root() / ("Levels/Json/Level" + std::to_string(kLevel) + ".json");
    }
    std::filesystem::path ConfigFile() const {
        return Root() / ("Levels/Configs/Level" + std::to_string(kLevel) + ".json");
    }
    static engine::Json Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return engine::Json::parse(in);
    }
    static void WriteJson(const std::filesystem::path& file, const engine::Json& json) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << json.dump(4);
    }

    ::tests::TempFolder folder_{"fixture-levels"};
};

}  // namespace tools::testing
