/*
 * Starts tweens on the shared tween engine and returns their handles to the caller. Both fades go
 * through one template, which works on whatever offers a colour; a rise picks its way by whether
 * the object has a RectTransform.
 */
#include "game/ui/WidgetTweens.h"

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game::WidgetTweens {
namespace {

template <class Graphic>
engine::TweenHandle FadeColor(Graphic& graphic, float to, float duration) {
    // Each step reads the colour again and replaces its alpha alone, so a change of red, green or
    // blue made during the fade is kept.
    return engine::Platform::Tweens()
        .Fade([&graphic] { return graphic.GetColor().a; },
              [&graphic](float alpha) {
                  engine::Color color = graphic.GetColor();
                  color.a = alpha;
                  graphic.SetColor(color);
              },
              to, duration)
        .SetTarget(&graphic)
        .SetTarget(graphic.Object().Handle());
}

}  // namespace

engine::TweenHandle Rise(engine::SceneObject& object, float distance, float duration) {
    engine::TweenEngine& tweens = engine::Platform::Tweens();
    // With a distance of 50, a rectangle at y 300 ends at 250, while a world object at y 2 ends at
    // 52.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Vec2 start = rect->AnchoredPosition();
        // Canvas y runs down the screen.
        return tweens
            .Value(0, distance, duration,
                   [rect, start](float risen) {
                       rect->SetAnchoredPosition({start.x, start.y - risen});
                   })
            .SetTarget(object.Handle());
    }
    engine::Transform& transform = object.GetTransform();
    const engine::Vec3 start = transform.Position();
    return tweens.Move(transform, {start.x, start.y + distance, start.z}, duration);
}

engine::TweenHandle Fade(engine::Image& image, float to, float duration) {
    return FadeColor(image, to, duration);
}

engine::TweenHandle Fade(engine::TextLabel& label, float to, float duration) {
    return FadeColor(label, to, duration);
}

}  // namespace game::WidgetTweens
