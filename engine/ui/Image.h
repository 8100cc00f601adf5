// Image: a coloured rectangle filling its object's rectangle, optionally filled only in part
// (a bar). The sprite name is kept for when sprites are drawn; today the colour is what shows.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/render/RectF.h"

namespace engine {

class Image : public SceneBehaviour {
public:
    // How a fill amount below 1 cuts the rectangle: from the left edge, or up from the bottom.
    enum class FillMethod { None, Horizontal, Vertical };

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // Whether the pointer hits this image (and so its object or a parent handles the event).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The part of `rect` that is drawn. The whole rectangle stays the raycast area.
    RectF FilledPart(RectF rect) const;

private:
    Color color_ = Color::White();
    std::string sprite_;
    bool raycastTarget_ = true;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
};

}  // namespace engine
