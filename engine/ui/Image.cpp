// Image: fill amount and the filled part of the rectangle.
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

RectF Image::FilledPart(RectF rect) const {
    switch (fillMethod_) {
        case FillMethod::None:
            return rect;
        case FillMethod::Horizontal:
            return {rect.x, rect.y, rect.w * fillAmount_, rect.h};
        case FillMethod::Vertical: {
            const float h = rect.h * fillAmount_;
            return {rect.x, rect.y + rect.h - h, rect.w, h};
        }
    }
    return rect;
}

}  // namespace engine
