/*
 * Plays the win's confetti and sends coins to the wallet, built entirely from tweens that carry
 * this object as their id. Play resets everything through Stop, then schedules the confetti's end,
 * the wallet's first count and one flight per coin. Each flight ends in Land, which hides the
 * coin, raises the count and bounces the wallet. A new tween added here needs the same id, or Stop
 * won't reach it.
 */
#include "game/ui/WinCelebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {
namespace {

constexpr float kWalletBounce = 1.15f;
constexpr float kWalletBounceTime = 0.08f;

}  // namespace

void WinCelebration::Play(int reward, int before, float delay) {
    Stop();
    for (engine::UiParticleEmitter* emitter : Confetti) {
        emitter->Clear();
        emitter->Play();
        // An empty tween used as a timer: it stops the emitter `delay` + 0.3 seconds from now.
        engine::Platform::Tweens()
            .Value(0, 1, kConfettiBurst, [](float) {})
            .SetId(this)
            .SetDelay(delay)
            .OnComplete([emitter] { emitter->Stop(); });
    }
    // One coin flies per unit of reward, up to the coin objects available; a reward of zero or
    // less leaves only the confetti.
    const int flying = std::min(reward, static_cast<int>(Coins.size()));
    if (flying <= 0) {
        return;
    }
    const int start = std::max(0, before);
    engine::Platform::Tweens().Value(0, 1, delay, [](float) {}).SetId(this).OnStart([this, start] {
        ShowWallet(start);
    });
    for (int i = 0; i < flying; ++i) {
        // Each landing coin brings its share, the last the rest.
        const int after = start + reward * (i + 1) / flying;
        // With `before` 100, a reward of 10 and 4 coins, the wallet steps through 102, 105, 107
        // and 110: multiplying before dividing makes the last step exact.
        LaunchCoin(*Coins[static_cast<std::size_t>(i)],
                   delay + kCoinSpacing * static_cast<float>(i), after);
    }
}

void WinCelebration::Stop() {
    engine::Platform::Tweens().Kill(this);
    for (engine::RectTransform* coin : Coins) {
        coin->Object().SetActive(false);
    }
    for (engine::UiParticleEmitter* emitter : Confetti) {
        emitter->Stop();
    }
    // A bounce killed halfway would otherwise leave the wallet enlarged.
    if (Wallet) {
        Wallet->Object().GetTransform().SetLocalScale(engine::Vec3::Uniform(1));
    }
}

void WinCelebration::LaunchCoin(engine::RectTransform& coin, float delay, int walletAfter) {
    coin.SetAnchoredPosition(From);
    engine::RectTransform* moved = &coin;
    const engine::Vec2 from = From;
    const engine::Vec2 to = To;
    engine::Platform::Tweens()
        .Value(0, 1, kCoinFlight,
               [moved, from, to](float t) {
                   // The sine is 0 at both ends and 1 at t = 0.5, so the arc adds up to 220 pixels
                   // midway without moving its endpoints.
                   const float lift = kArcHeight * std::sin(std::numbers::pi_v<float> * t);
                   moved->SetAnchoredPosition(
                       {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t - lift});
               })
        .SetId(this)
        .SetDelay(delay)
        .SetEase(engine::Ease::InQuad)
        .OnStart([moved] { moved->Object().SetActive(true); })
        .OnComplete([this, moved, walletAfter] { Land(*moved, walletAfter); });
}

void WinCelebration::Land(engine::RectTransform& coin, int walletAfter) {
    coin.Object().SetActive(false);
    ShowWallet(walletAfter);
    if (Wallet) {
        engine::Transform& wallet = Wallet->Object().GetTransform();
        // Jumps to 1.15 at once, then shrinks back to 1 over 0.16 seconds.
        wallet.SetLocalScale(engine::Vec3::Uniform(kWalletBounce));
        engine::Platform::Tweens().Scale(wallet, 1, kWalletBounceTime * 2).SetId(this);
    }
}

void WinCelebration::ShowWallet(int count) {
    if (WalletCount) {
        WalletCount->SetText(std::to_string(count));
    }
}

}  // namespace game
