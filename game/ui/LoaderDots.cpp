// LoaderDots: the dots' places and alphas from the object's local rotation, each frame.
#include "game/ui/LoaderDots.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// At rotation 0 the head stands at the top.
constexpr float kHeadDegrees = 90;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

}  // namespace

void LoaderDots::OnEnable() {
    PlaceDots();
}

void LoaderDots::Update() {
    PlaceDots();
}

void LoaderDots::PlaceDots() {
    const std::vector<engine::SceneObject*>& dots = Object().Children();
    const float count = static_cast<float>(dots.size());
    const float turn = GetTransform().LocalRotation();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Counter-clockwise on the screen from the head, so the trail follows a clockwise turn;
        // canvas y runs down.
        const float degrees = kHeadDegrees + turn + 360 * static_cast<float>(i) / count;
        const float radians = degrees * kRadiansPerDegree;
        if (auto* rect = dots[i]->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({Radius * std::cos(radians), -Radius * std::sin(radians)});
        }
        if (auto* image = dots[i]->GetComponent<engine::Image>()) {
            engine::Color color = image->GetColor();
            color.a = 1 - static_cast<float>(i) / count;
            image->SetColor(color);
        }
    }
}

}  // namespace game
