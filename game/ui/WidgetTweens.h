// WidgetTweens: the small tweens the widgets share: a rise up the screen and an alpha fade, each
// bound to the object it moves, so it ends when that object goes.
#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game::WidgetTweens {

// Moves the object `distance` up the screen: a UI object's anchored position toward the top of
// its canvas, a world object along +y, which the camera draws upward.
engine::TweenHandle Rise(engine::SceneObject& object, float distance, float duration);
// The alpha of the image's or the label's colour, from what it is now to `to`.
engine::TweenHandle Fade(engine::Image& image, float to, float duration);
engine::TweenHandle Fade(engine::TextLabel& label, float to, float duration);

}  // namespace game::WidgetTweens
