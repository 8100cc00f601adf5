// WorldCamera: how the level's world is framed on the canvas: the bars kept free for the UI, the
// margin round the tracks, the oblique height lift and the ground's colour. The world renderer
// fits its camera to the tracks with these settings; a scene without one shows no world.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {

class WorldCamera : public SceneBehaviour {
public:
    struct Settings {
        // Reference pixels of a 1920 pixel tall canvas, scaled with the canvas.
        float TopBar = 0;
        float BottomBar = 0;
        // Ground units kept round the tracks.
        float Margin = 1;
        // Screen lift of a unit of height, as a share of a unit of ground.
        float HeightLift = 0.35f;
        Color Ground = Color::Hex(0x4E6B3A);

        friend bool operator==(const Settings&, const Settings&) = default;
    };

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

private:
    Settings settings_;
};

}  // namespace engine
