// OutlineTweens: tweens of an outline's colour and width. The outline is their target, so
// killing the outline's tweens ends them, and so is its object, so they end with it.
#pragma once

#include "engine/core/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class OutlineEffect;
}

namespace game {

engine::TweenHandle TweenOutlineColor(engine::OutlineEffect& outline, engine::Color to,
                                      float duration);
engine::TweenHandle TweenOutlineWidth(engine::OutlineEffect& outline, float to, float duration);
// Ends every tween of the outline, without completing it.
void KillOutlineTweens(engine::OutlineEffect& outline);

}  // namespace game
