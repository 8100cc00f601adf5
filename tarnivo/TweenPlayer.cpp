// TweenPlayer: building, playing and clearing the sequence of a player's steps.
#include "tarnivo/TweenPlayer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "tarnivo/StepKinds.h"

namespace tarnivo {

// Builds one sequence from the enabled steps and plays it in the chosen direction, destroying the
// previous one first. Callbacks placed before and after the steps become start and finished events
// according to the direction captured by Play. The scene hooks start a play as AutoplayMode asks
// and clear it on destruction, or on disabling in OnEnable mode. The kept handle may outlive its
// sequence, so both state queries ask IsActive first.
bool TweenPlayer::IsPlaying() const {
    return playingSequence_.IsActive() && playingSequence_.IsPlaying();
}

bool TweenPlayer::IsPaused() const {
    return playingSequence_.IsActive() && !playingSequence_.IsPlaying();
}

void TweenPlayer::Play(AuthoredEvent::Listener onComplete) {
    // Captured before anything is built because the sequence's callbacks read it when they fire;
    // changing PlayDirection during a play takes effect at the next one.
    playTypeInternal_ = PlayDirection;
    ClearPlayingSequence();
    onFinishedEvent_.RemoveAllListeners();
    if (onComplete) {
        onFinishedEvent_.AddListener(std::move(onComplete));
    }
    // If this throws, playingSequence_ stays the empty handle left by ClearPlayingSequence.
    playingSequence_ = GenerateSequence();
    switch (playTypeInternal_) {
        case PlayType::Forward:
            playingSequence_.PlayForward();
            break;
        case PlayType::Backward:
            playingSequence_.PlayBackward();
            break;
        default:
            playingSequence_.Play();
            break;
    }
}

void TweenPlayer::Pause() {
    if (IsPlaying()) {
        playingSequence_.Pause();
    }
}

void TweenPlayer::Complete(bool withCallbacks) {
    playingSequence_.Complete(withCallbacks);
}

void TweenPlayer::Rewind(bool includeDelay) {
    playingSequence_.Rewind(includeDelay);
}

void TweenPlayer::TogglePause() {
    playingSequence_.TogglePause();
}

void TweenPlayer::ClearPlayingSequence() {
    // Null until the first GenerateSequence. Killing by target also reaches sequences that a
    // caller made through GenerateSequence and that playingSequence_ never held.
    if (tweens_) {
        tweens_->Kill(static_cast<const void*>(this));
    }
    playingSequence_.Kill();
    playingSequence_ = {};
}

// A backward play reaches the end of the sequence first, so there RaiseAtEnd raises the start
// event and this method the finished one.
void TweenPlayer::RaiseAtStart() const {
    (playTypeInternal_ == PlayType::Forward ? onStartEvent_ : onFinishedEvent_).Invoke();
}

void TweenPlayer::RaiseAtEnd() const {
    (playTypeInternal_ == PlayType::Forward ? onFinishedEvent_ : onStartEvent_).Invoke();
}

engine::TweenSequence TweenPlayer::GenerateSequence() {
    engine::TweenEngine& tweens = engine::Platform::Tweens();
    tweens_ = &tweens;
    engine::TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback([this] { RaiseAtStart(); });
    try {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            // A disabled step still counts in i, so the index in an error message is the position
            // in steps_.
            if (steps_[i]->Enabled) {
                AddTweenToSequence(sequence, *steps_[i], i);
            }
        }
    } catch (...) {
        // The partial sequence has no target yet and is not in playingSequence_, so
        // ClearPlayingSequence could not reach it.
        sequence.Kill();
        throw;
    }
    sequence.SetTarget(static_cast<const void*>(this))
        .SetTarget(Object().Handle())
        .SetAutoKill(AutoKill)
        .OnUpdate([this] { onProgressEvent_.Invoke(); });
    sequence.AppendCallback([this] { RaiseAtEnd(); });
    return sequence;
}

void TweenPlayer::AddTweenToSequence(const engine::TweenSequence& sequence, TweenAnimation& step,
                                     std::size_t index) {
    const engine::TweenHandle tween = step.GetTweenAnimation();
    step.SetTweenParams(tween);
    switch (step.Sequence) {
        case SequenceType::Join:
            sequence.Join(tween);
            break;
        case SequenceType::Append:
            sequence.Append(tween);
            break;
        default:
            // The tween has not joined the sequence, so the Kill in GenerateSequence's handler
            // would not cover it.
            tween.Kill();
            throw std::out_of_range("TweenPlayer on \"" + Object().Name() + "\": step " +
                                    std::to_string(index) + " has the sequence type " +
                                    std::to_string(static_cast<int>(step.Sequence)) +
                                    ", which is neither Append (0) nor Join (1)");
    }
}

void TweenPlayer::ResetToInitialState() {
    Progress = -1;
    // Going backwards gives the earliest step the last word when several steps reset the same
    // value.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        (*it)->ResetToInitialState();
    }
}

TweenAnimation& TweenPlayer::AddAnimation(std::string_view kind) {
    const StepKind* found = FindStepKind(kind);
    if (!found) {
        throw std::invalid_argument("TweenPlayer: \"" + std::string(kind) +
                                    "\" is not a step kind");
    }
    return AddAnimation(found->create());
}

TweenAnimation& TweenPlayer::AddAnimation(std::unique_ptr<TweenAnimation> step) {
    if (steps_.capacity() == 0) {
        steps_.reserve(4);
    }
    // The step must not be null, as it is dereferenced next. Growth of the vector moves the
    // pointers, not the steps, so returned references stay valid.
    steps_.push_back(std::move(step));
    return *steps_.back();
}

void TweenPlayer::Autoplay() {
    Play();
    if (StartPaused) {
        playingSequence_.Pause();
    }
}

void TweenPlayer::OnCreate() {
    Progress = -1;
    if (AutoplayMode == AutoplayType::OnCreate) {
        Autoplay();
    }
}

void TweenPlayer::OnEnable() {
    if (AutoplayMode == AutoplayType::OnEnable) {
        Autoplay();
    }
}

void TweenPlayer::OnDisable() {
    // In the other autoplay modes disabling leaves the sequence and the steps as they are.
    if (AutoplayMode == AutoplayType::OnEnable && playingSequence_.Engine()) {
        ClearPlayingSequence();
        ResetToInitialState();
    }
}

void TweenPlayer::OnDestroy() {
    ClearPlayingSequence();
}

}  // namespace tarnivo
