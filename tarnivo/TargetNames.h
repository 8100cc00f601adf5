// TargetNames: what a template message calls each kind of step target.
#pragma once

namespace engine {
// Maps a target type to the word used for it in template messages, chosen at compile time.
// TweenFromTo::ReadTarget passes kTargetName of its target type to the field reader. Forward
// declarations are enough here, because a specialisation needs only the type's identity.
class Animator;
class CanvasGroup;
class Image;
class ParticleSystem;
class RectTransform;
class SceneBehaviour;
class SceneObject;
class Transform;
class UiParticleEmitter;
}  // namespace engine

namespace tarnivo {

class TweenPlayer;

// The fallback for a type without a specialisation below.
template <class T>
inline constexpr const char* kTargetName = "target";
template <>
inline constexpr const char* kTargetName<engine::Animator> = "Animator";
template <>
inline constexpr const char* kTargetName<engine::CanvasGroup> = "CanvasGroup";
template <>
inline constexpr const char* kTargetName<engine::Image> = "Image";
template <>
inline constexpr const char* kTargetName<engine::ParticleSystem> = "ParticleSystem";
template <>
inline constexpr const char* kTargetName<engine::RectTransform> = "RectTransform";
// Specialisations match the exact type, so a class derived from SceneBehaviour gets "target"
// unless it has its own.
template <>
inline constexpr const char* kTargetName<engine::SceneBehaviour> = "component";
template <>
inline constexpr const char* kTargetName<engine::SceneObject> = "object";
template <>
inline constexpr const char* kTargetName<engine::Transform> = "Transform";
template <>
inline constexpr const char* kTargetName<engine::UiParticleEmitter> = "UiParticleEmitter";
template <>
inline constexpr const char* kTargetName<TweenPlayer> = "TweenPlayer";

}  // namespace tarnivo
