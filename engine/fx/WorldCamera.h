// WorldCamera: how the level's world is framed on the canvas: the bars kept free for the UI, the
// margin round the tracks or a fixed view size, the oblique height lift and the ground's colour.
// The world renderer frames its camera with these settings, widened on screens taller than
// 20:9; a scene without one shows no world.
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
        // Half the ground height seen between the bars, centred on the tracks, as an
        // orthographic camera's size; 0 fits the tracks and their margin instead.
        float TargetSize = 0;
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
