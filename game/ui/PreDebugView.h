// PreDebugView: the digit pad a long press on the hidden area opens. The digits open nothing;
// the pad shows them and empties itself with a shake when full. Holding the view's own area long
// enough opens the debug view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "game/ui/BaseView.h"

namespace engine {
class Button;
class PointerDownHandler;
class PointerUpHandler;
class TextLabel;
}  // namespace engine

namespace game {

class PreDebugView final : public BaseView {
public:
    static constexpr const char* ClassName = "PreDebugView";
    static constexpr int kDefaultNeedCodeCount = 4;
    static constexpr float kDefaultSecondsToRealDebug = 3;
    // The pad's shake when it empties, on unscaled time.
    static constexpr float kShakeDuration = 0.25f;
    static constexpr float kShakeStrength = 0.25f;
    static constexpr int kShakeVibrato = 2;

    // Set by the template; children of the view, living as long as it.
    engine::TextLabel* CodeText = nullptr;
    // Button i types digit i.
    std::vector<engine::Button*> DigitButtons;
    engine::PointerDownHandler* HoldDown = nullptr;
    engine::PointerUpHandler* HoldUp = nullptr;
    int NeedCodeCount = kDefaultNeedCodeCount;
    float SecondsToRealDebug = kDefaultSecondsToRealDebug;

    void Initialize() override;
    void Show() override;
    void Hide() override;

    void NumberClick(int number);
    void StartClickRealDebug();
    void EndClickReadDebug();

    const std::string& EnteredCode() const { return enterText_; }

private:
    void ClearEnterCode();
    void ShowCode();
    void Shake();
    engine::Routine ShakeCode();

    std::string enterText_;
    double debugClick_ = 0;
    engine::RoutineHandle shake_;
};

}  // namespace game
