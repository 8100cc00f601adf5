// FeederWorld: the train world plus a box pool of the real box template (Prefabs/Box), a palette,
// and helpers that lay out feeders beside a straight track and describe their boxes by colour.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/boxes/BoxSpawner.h"
#include "game/boxes/RegisterBoxComponents.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/level/BoxFeederData.h"
#include "game/level/MaterialSo.h"
#include "tests/support/TrainWorld.h"

namespace game {

class FeederWorld : public TrainWorld {
protected:
    FeederWorld() {
        engine::RegisterFxComponents(runtime.Components());
        RegisterBoxComponents(runtime.Components());
        engine::RegisterMapComponents(runtime.Components(), physics);
        boxPool = std::make_unique<engine::ObjectPool<Box>>(engine::PoolData<Box>{
            6, &boxContainer.GetTransform(), [this](engine::SceneObject* parent) -> Box& {
                std::string error;
                engine::SceneObject* copy =
                    runtime.Scenes().Instantiate("Prefabs/Box", parent, &error);
                Box* box = copy ? copy->GetComponent<Box>() : nullptr;
                if (!box) {
                    throw std::runtime_error(error);
                }
                return *box;
            }});
        nearRed = red;
        nearRed.Color.g += 1e-6f;
        farRed = red;
        farRed.Color.g += 1e-4f;
        palette.MaterialsData = {
            {"Red", red}, {"Blue", blue}, {"NearRed", nearRed}, {"FarRed", farRed}};
        spawner = std::make_unique<BoxSpawner>(*boxPool, palette);
    }

    // A feeder at `at` whose trigger lies over the track at x = 0; its lines run from x = 2
    // (front) towards +x, one line above the other.
    TrainBoxFeeder& MakeFeeder(const std::string& name, BoxFeederType type, int lines,
                               engine::Vec3 at = {0, 12, 0}) {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& trigger = object.AddComponent<engine::Collider>(physics);
        trigger.SetBox({3, 1});
        trigger.SetTrigger(true);
        auto& feeder = object.AddComponent<TrainBoxFeeder>();
        feeder.BoxFeederType = type;
        std::vector<BoxLine> boxLines;
        for (int i = 0; i < lines; ++i) {
            const float y = 1.2f * static_cast<float>(i);
            engine::SceneObject& spawn = Scene().CreateObject("Spawn" + std::to_string(i), &object);
            spawn.GetTransform().SetLocalPosition({12, y, 0});
            engine::SceneObject& end = Scene().CreateObject("End" + std::to_string(i), &object);
            end.GetTransform().SetLocalPosition({2, y, 0});
            boxLines.emplace_back(&spawn.GetTransform(), &end.GetTransform());
        }
        feeder.SetBoxLines(std::move(boxLines));
        return feeder;
    }

    // One feeder's data: a list of colour keys per line.
    static BoxFeederData Data(const std::vector<std::vector<std::string>>& lines) {
        BoxFeederData data;
        for (const auto& keys : lines) {
            BoxLineData line;
            for (const std::string& key : keys) {
                line.BoxDatas.push_back({key});
            }
            data.BoxLineDatas.push_back(line);
        }
        return data;
    }

    // The palette key of a box's colour, "-" for a colourless one.
    std::string Key(const Box& box) const {
        for (const auto& [key, material] : palette.MaterialsData) {
            if (box.Color == material.Color) {
                return key;
            }
        }
        return "-";
    }
    std::vector<std::string> Keys(const BoxLine& line) const {
        std::vector<std::string> keys;
        for (const Box* box : line.Boxes()) {
            keys.push_back(Key(*box));
        }
        return keys;
    }
    std::vector<std::string> Keys(const TrainBoxFeeder& feeder, std::size_t line) const {
        return Keys(feeder.BoxLines()[line]);
    }

    // Boxes handed out by the pool and not given back.
    int BoxesInUse() const { return boxPool->Size() - boxPool->Count(); }

    engine::SceneObject& boxContainer = Scene().CreateObject("Boxes");
    std::unique_ptr<engine::ObjectPool<Box>> boxPool;
    MaterialsData nearRed;
    MaterialsData farRed;
    MaterialSo palette;
    std::unique_ptr<BoxSpawner> spawner;
    engine::SplinePath& track = Straight("track", 0, 0, 80);
};

}  // namespace game
