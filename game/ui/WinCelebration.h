// WinCelebration: what the win pop-up plays once it has appeared: the reward's coins fly in an
// arc from the reward to the wallet one after another, the wallet counting up as each lands and
// bouncing, and a burst of confetti. All on game time, on the tween engine; it holds no input,
// so Next may be pressed while coins still fly.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class RectTransform;
class TextLabel;
class UiParticleEmitter;
}  // namespace engine

namespace game {

class WinCelebration {
public:
    static constexpr float kCoinFlight = 0.55f;
    static constexpr float kCoinSpacing = 0.09f;
    static constexpr float kConfettiBurst = 0.3f;
    static constexpr float kArcHeight = 220;

    // Children of the win pop-up: they live as long as it does. The coins are inactive objects
    // centred on the panel; `From` and `To` are panel-centred canvas pixels.
    std::vector<engine::RectTransform*> Coins;
    std::vector<engine::UiParticleEmitter*> Confetti;
    engine::TextLabel* WalletCount = nullptr;
    engine::RectTransform* Wallet = nullptr;
    engine::Vec2 From;
    engine::Vec2 To;

    // `reward` coins go to a wallet that held `before` when the pop-up was shown; the flight
    // starts after `delay` seconds. The wallet shows `before` from the next frame on, whatever
    // its own panel shows when the reward is paid, and counts up to `before + reward`.
    void Play(int reward, int before, float delay);
    // Ends what is still playing: coins hidden, the wallet at its total, no new confetti.
    void Stop();

private:
    void LaunchCoin(engine::RectTransform& coin, float delay, int walletAfter);
    void Land(engine::RectTransform& coin, int walletAfter);
    void ShowWallet(int count);
};

}  // namespace game
