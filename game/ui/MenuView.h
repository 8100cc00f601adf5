// MenuView: the menu screen with a play button and a settings button.
#pragma once

#include <functional>

#include "game/ui/BaseView.h"

namespace engine {
class Button;
}

namespace game {

class MenuView final : public BaseView {
public:
    static constexpr const char* ClassName = "MenuView";

    std::function<void()> OnPlay;
    std::function<void()> OnSettings;

    void Initialize() override;
    using BaseView::Show;
    void Show(std::function<void()> settingsClickAction, std::function<void()> playClickAction);

    void SetPlayButton(engine::Button* play) { playButton_ = play; }
    void SetSettingsButton(engine::Button* settings) { settingsButton_ = settings; }

private:
    // Children of the view: live as long as the view.
    engine::Button* playButton_ = nullptr;
    engine::Button* settingsButton_ = nullptr;
};

}  // namespace game
