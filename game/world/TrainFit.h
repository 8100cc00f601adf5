// TrainFit: whether a level's trains fit the room its map gives them: a waiting train clear of
// the waiting path's entry, a served train clear of the exit gate, two queued trains on their
// start trail. A map can be valid and still lock a level whose trains are too long for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/ConstantValues.h"
#include "game/level/LevelFinding.h"
#include "game/level/TrainListData.h"

namespace engine {
class SceneObject;
}

namespace game {

class Map;

class TrainFit {
public:
    // A train's sizes along its track, in metres.
    struct Sizes {
        float FirstWagonOffset = ConstantValues::OffsetFirstWagon;
        float WagonOffset = ConstantValues::OffsetWagon;
        // From a wagon's centre back to the rear edge of its collider.
        float WagonBack = 0;
        // From an engine's centre forward to the front edge of its collision trigger: how far
        // ahead a train stops for another train's wagon.
        float TriggerReach = 0;

        // From the engine's centre to the back of its last wagon.
        float Length(int wagons) const;
    };

    // The sizes of the train built from an engine template (the object whose child carries the
    // TrainCollisionHandler with its trigger) and a wagon template (its own Collider), both
    // facing +y; nothing, with the reason in `error`, when a part is missing.
    static std::optional<Sizes> Measure(const engine::SceneObject& engine,
                                        const engine::SceneObject& wagon, std::string* error);

    // Warnings on `levelFile`, each naming the train field and the map's object at fault, where
    // the trains of `trails` (trail i for the map's start trail i) do not fit `map`.
    static void Check(const Map& map, const std::vector<TrainListData>& trails, const Sizes& sizes,
                      const std::string& levelFile, LevelFindings& findings);
};

}  // namespace game
