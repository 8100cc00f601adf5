// TweenPlayer: plays the authored steps of a scene object as one tween sequence. Each play
// builds the sequence afresh from the enabled steps; the player raises its start event when a
// play begins and its finished event when it ends, in either direction. Listed for the
// authoring tools as "Miscellaneous/Tween Player"; at most one per object.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/tween/TweenSequence.h"
#include "tarnivo/AuthoredEvent.h"
#include "tarnivo/Enumerations.h"
#include "tarnivo/TweenAnimation.h"

namespace engine {
class TweenEngine;
}

namespace tarnivo {

class TweenPlayer : public engine::SceneBehaviour {
public:
    static constexpr std::string_view kMenu = "Miscellaneous/Tween Player";

    AutoplayType AutoplayMode = AutoplayType::OnCreate;
    // The direction of the next play.
    PlayType PlayDirection = PlayType::Forward;
    // An automatic start pauses the new sequence at once.
    bool StartPaused = false;
    // The tween engine destroys the sequence when it completes.
    bool AutoKill = true;
    // An authoring preview position; -1 on creation and reset, not read when playing.
    float Progress = -1;

    // The sequence of the last play; it may have been destroyed since (see IsPlaying).
    const engine::TweenSequence& PlayingSequence() const { return playingSequence_; }
    const std::vector<std::unique_ptr<TweenAnimation>>& AnimationSteps() const { return steps_; }
    int AnimationCount() const { return static_cast<int>(steps_.size()); }
    // The direction captured by the last play.
    PlayType PlayTypeInternal() const { return playTypeInternal_; }

    AuthoredEvent& OnStartEvent() { return onStartEvent_; }
    AuthoredEvent& OnFinishedEvent() { return onFinishedEvent_; }
    AuthoredEvent& OnProgressEvent() { return onProgressEvent_; }

    // A sequence exists, is still active and plays.
    bool IsPlaying() const;
    // A sequence exists, is still active and does not play.
    bool IsPaused() const;

    void Play() { Play(AuthoredEvent::Listener()); }
    // Always starts from a freshly built sequence; `onComplete` (if any) is called when this
    // play finishes, and dropped by the next play.
    virtual void Play(AuthoredEvent::Listener onComplete);
    // Only while playing.
    virtual void Pause();
    virtual void Complete(bool withCallbacks);
    virtual void Rewind(bool includeDelay);
    virtual void TogglePause();
    // Builds a sequence from the enabled steps without playing it. The player is its target
    // (and its object the target object, so destroying the object ends it).
    virtual engine::TweenSequence GenerateSequence();
    // Progress back to -1 and every step reset, disabled ones too, from the last to the first.
    virtual void ResetToInitialState();
    // Destroys, without completing, the tweens targeting this player and the current
    // sequence, and forgets it.
    void ClearPlayingSequence();

    template <std::derived_from<TweenAnimation> T>
    T& AddAnimation() {
        auto step = std::make_unique<T>();
        T& added = *step;
        AddAnimation(std::move(step));
        return added;
    }
    // A step of the kind with this class name; throws std::invalid_argument for a name that
    // is not a step kind.
    TweenAnimation& AddAnimation(std::string_view kind);
    TweenAnimation& AddAnimation(std::unique_ptr<TweenAnimation> step);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void SetOnStartEvent(AuthoredEvent event) { onStartEvent_ = std::move(event); }
    void SetOnFinishedEvent(AuthoredEvent event) { onFinishedEvent_ = std::move(event); }

private:
    void Autoplay();
    void AddTweenToSequence(const engine::TweenSequence& sequence, TweenAnimation& step,
                            std::size_t index);
    void RaiseAtStart() const;
    void RaiseAtEnd() const;

    engine::TweenSequence playingSequence_;
    // The engine of the sequences this player built; it outlives the scene's objects.
    engine::TweenEngine* tweens_ = nullptr;
    std::vector<std::unique_ptr<TweenAnimation>> steps_;
    AuthoredEvent onStartEvent_;
    AuthoredEvent onFinishedEvent_;
    AuthoredEvent onProgressEvent_;
    PlayType playTypeInternal_ = PlayType::Forward;
};

}  // namespace tarnivo
