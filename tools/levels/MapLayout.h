// MapLayout: the compact description of a level's map that `railbox levels make-map` turns into
// a map template: the main line and the junctions on it, the start trails, the feeders, the exit,
// the waiting lanes and the return loop. Layouts live in assets/Levels/Layouts, one per map, so
// a map can be made again after a format change. docs/levels.md describes the fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Vec2.h"
#include "game/level/LevelFinding.h"

namespace tools {

struct MapLayout {
    struct Trail {
        float X = 0;
        // Metres of straight track from the trail's start to its ready node.
        float Length = 0;
        engine::Vec2 Join;
    };
    struct Feeder {
        // Where the middle of the feeder lies on the main line.
        float At = 0;
        int Lines = 1;
        bool Closed = false;
        // A closed feeder's boxes shown per line.
        int Shown = 2;
        // Box places each line has room for.
        int Places = 5;
    };
    struct Exit {
        engine::Vec2 Decision;
        float X = 0;
        // Metres of straight exit track beyond its turn; the gate stands near its start.
        float Length = 12;
    };
    struct Waiting {
        engine::Vec2 Entry;
        int Lanes = 5;
        // The last lane is the place bought with a video.
        bool ExtraPlace = true;
        float Spacing = 1.2f;
        // Lane 0's x; the lanes are centred on the main line when it is not given.
        std::optional<float> FirstX;
        // Metres from the waiting entry up to each lane's stop point.
        float Room = 10;
    };
    struct Return {
        float X = 0;
        engine::Vec2 Join;
    };

    std::string Name;
    engine::Json LevelTextColor = "#FFFFFF";
    float MainX = 0;
    std::vector<Trail> Trails;
    std::vector<Feeder> Feeders;
    Exit ExitPath;
    Waiting WaitingLanes;
    Return ReturnLoop;
    // Authored parts the maker does not make (a tutor on the root and its hint canvas), copied
    // into the map as they are, after the made ones.
    engine::Json ExtraComponents = engine::Json::array();
    engine::Json ExtraChildren = engine::Json::array();

    // Reads a layout; every fault goes to `findings` on `file`, named by its field. Nothing when
    // a field is missing or malformed; the geometry is judged by the map maker.
    static std::optional<MapLayout> Read(const engine::Json& json, const std::string& file,
                                         game::LevelFindings& findings);
};

}  // namespace tools
