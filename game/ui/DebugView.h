// DebugView: the testers' panel: coins and boosters added, the attribute values printed, the
// ad provider's debugger opened, a chosen level played, and the level being played completed.
// It exists from start-up, closed, and stays open until one of its buttons closes it.
#pragma once

#include "game/ui/BaseView.h"

namespace engine {
class Button;
}

namespace game {

class IDebugCommands;
class NumberField;

class DebugView final : public BaseView {
public:
    static constexpr const char* ClassName = "DebugView";
    // Coins one press of the currency button adds.
    static constexpr int kHardCurrencyGift = 100;
    static constexpr int kBusterGift = 1;

    // Set by the template; children of the view, living as long as it. The level field and its
    // button go together: a template has both or neither.
    engine::Button* AddHardCurrButton = nullptr;
    engine::Button* AttributeButton = nullptr;
    engine::Button* MediationDebuggerButton = nullptr;
    engine::Button* CompleteLevelButton = nullptr;
    NumberField* LevelNumberField = nullptr;
    engine::Button* PlaySelectedLevelButton = nullptr;
    engine::Button* AddVipBuster = nullptr;
    engine::Button* AddAddMaxBuster = nullptr;

    // The state machine hands its commands over once it is built; they live for the run.
    void Initialize(IDebugCommands& commands);
    using BaseView::Initialize;
    void Initialize() override;
    void Show() override;

    // The field's number raised or lowered into 1 to the last level, stored as the current level
    // and played; a field that holds no number does nothing.
    void TryPlayLevel();
    void CompleteLevel();
    // Whether a release of the debug panel opens this view at once, without the long hold.
    bool OpensAtOnce() const;

private:
    template <class TBuster>
    void AddBuster();

    IDebugCommands* commands_ = nullptr;
};

}  // namespace game
