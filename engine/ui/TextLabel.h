// TextLabel: a line of text in its object's rectangle, vertically centred, at a size in canvas
// pixels. The renderer keeps the rendered text, so an unchanged label costs no new rendering.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextLabel : public SceneBehaviour {
public:
    const std::string& Text() const { return text_; }
    // Reuses the label's storage, so a label updated every frame with short texts allocates once.
    void SetText(std::string_view text) { text_.assign(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    TextAlign Alignment() const { return alignment_; }
    void SetAlignment(TextAlign alignment) { alignment_ = alignment; }
    // Off by default, so a caption over a button does not take the button's presses.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    std::string text_;
    float fontSize_ = 36;
    Color color_ = Color::Black();
    TextAlign alignment_ = TextAlign::Center;
    bool raycastTarget_ = false;
};

}  // namespace engine
