// AnimationSlot: where a scene component keeps one authored animation (a tween player) that
// it plays and pauses. The prefab attaches the player; an empty slot plays nothing, so the
// rules run the same with or without the animations.
#pragma once

#include <functional>

namespace game {

class AnimationSlot {
public:
    // Any player with Play() and Pause(); it must outlive the slot's use (both sit on the
    // same prefab).
    template <class Player>
    void Attach(Player& player) {
        play_ = [&player] { player.Play(); };
        pause_ = [&player] { player.Pause(); };
    }
    void Detach() {
        play_ = nullptr;
        pause_ = nullptr;
    }
    bool IsAttached() const { return static_cast<bool>(play_); }

    void Play() {
        ++plays_;
        playing_ = true;
        if (play_) {
            play_();
        }
    }
    void Pause() {
        ++pauses_;
        playing_ = false;
        if (pause_) {
            pause_();
        }
    }

    // What was asked of the slot: whether the last request was Play, and how many of each.
    bool Playing() const { return playing_; }
    int Plays() const { return plays_; }
    int Pauses() const { return pauses_; }

private:
    std::function<void()> play_;
    std::function<void()> pause_;
    bool playing_ = false;
    int plays_ = 0;
    int pauses_ = 0;
};

}  // namespace game
