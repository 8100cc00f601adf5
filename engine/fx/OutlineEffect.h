// OutlineEffect: the outline drawn round an object's meshes: colour, width, mode and whether it
// shows (the component's enabled flag). Game code sets it; the renderer only reads it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {

class OutlineEffect : public SceneBehaviour {
public:
    // Numbered as authored data stores them.
    enum class Mode {
        OutlineAll = 0,      // every part, also where other things hide it
        OutlineVisible = 1,  // only the parts that can be seen
        OutlineHidden = 2,   // only the hidden parts
    };

    Color OutlineColor() const { return color_; }
    void SetOutlineColor(Color color) { color_ = color; }
    float OutlineWidth() const { return width_; }
    void SetOutlineWidth(float width) { width_ = width; }
    Mode OutlineMode() const { return mode_; }
    void SetOutlineMode(Mode mode) { mode_ = mode; }

    // Back to a new outline's settings.
    void Reset() {
        color_ = Color::White();
        width_ = 2;
        mode_ = Mode::OutlineAll;
    }

private:
    Color color_ = Color::White();
    float width_ = 2;
    Mode mode_ = Mode::OutlineAll;
};

}  // namespace engine
