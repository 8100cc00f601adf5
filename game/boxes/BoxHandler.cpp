// BoxHandler: one spawner per level, shared by the map's feeders.
#include "game/boxes/BoxHandler.h"

#include "game/boxes/TrainBoxFeeder.h"

namespace game {

// Copies the configuration first, since the spawner keeps a reference to that copy as its palette,
// then starts the feeders with data of the same index.
BoxHandler::BoxHandler(std::span<TrainBoxFeeder* const> boxFeeders, const LevelConfig& config,
                       engine::ObjectPool<Box>& boxPool)
    : levelConfig_(std::make_unique<const LevelConfig>(config)),
      spawner_(std::make_unique<BoxSpawner>(boxPool, *levelConfig_)) {
    const std::vector<BoxFeederData>& datas = levelConfig_->BoxFeederDatas;
    for (std::size_t i = 0; i < boxFeeders.size() && i < datas.size(); ++i) {
        // A null feeder still uses up its index, so the data at that index goes to no feeder.
        if (boxFeeders[i]) {
            boxFeeders[i]->Init(datas[i], *spawner_);
        }
    }
}

}  // namespace game
