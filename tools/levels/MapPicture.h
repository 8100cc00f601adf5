// MapPicture: a plain drawing of a map for level authors: paths with their direction, nodes
// with their names and roles, switches with their bridges, trigger and solid volumes, the
// feeders with a level's boxes in their lines, the numbered lanes of the waiting path (the bought
// one dashed) and the exit gate, with labels placed where they overlap nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/RectF.h"

namespace engine {
class ResourceStore;
class SdlRenderer;
}  // namespace engine

namespace game {
class LevelConfig;
}

namespace tools {

class MapPicture {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    struct Label {
        std::string Text;
        engine::RectF Box;
    };

    MapPicture(const MapPicture&) = delete;
    MapPicture& operator=(const MapPicture&) = delete;
    ~MapPicture();

    // Builds the map through the game's own code (so a broken map is refused with the game's
    // message in `error`) and draws it with the software renderer. With `level`, its boxes stand
    // in the feeders' lines in their palette colours, front first; a closed feeder's hidden
    // boxes are outlined. nullptr with `error` when the map or the renderer fails.
    static std::unique_ptr<MapPicture> Draw(engine::ResourceStore& resources,
                                            const std::string& mapName,
                                            const game::LevelConfig* level,
                                            const std::string& title, std::string* error);

    bool Save(const std::filesystem::path& out, std::string* error);

    // Authors see the map straight from above: heights are not drawn.
    engine::Vec2 PixelOf(engine::Vec3 ground) const { return camera_.WorldToScreen(ground); }
    // The colour drawn at a pixel of the picture; nothing outside it.
    std::optional<engine::Color> ColorAt(engine::Vec2 pixel);
    // The labels drawn, none overlapping another, and how many found no free place.
    const std::vector<Label>& Labels() const { return labels_; }
    int LabelsLeftOut() const { return labelsLeftOut_; }

private:
    class Painter;

    MapPicture() = default;

    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Camera camera_;
    std::vector<Label> labels_;
    int labelsLeftOut_ = 0;
};

}  // namespace tools
