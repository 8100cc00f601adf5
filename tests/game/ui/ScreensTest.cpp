// The loading screen's bar and the menu and settings screens' buttons.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/MenuView.h"
#include "game/ui/SettingsPopUp.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressButton.h"

namespace game {
namespace {

// A pop-up's buttons answer once it has appeared.
constexpr float kAppeared = PopUpView::kDefaultInputGuard + 0.1f;

using Screens = GameFixture;

engine::Button& ButtonAt(BaseView& view, const char* path) {
    engine::SceneObject* object = view.Object().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::Button>();
}

void Click(engine::Button& button) {
    tests::PressButton(button);
}

TEST_F(Screens, LoadingBarSegmentsAreSharesOfTheDuration) {
    GameLoadView& view = views.GetView<GameLoadView>(true);
    std::vector<double> marks;
    // Both callbacks append to one list, so the marks stand in the order they fired, and a
    // callback that ran twice would break the count of two.
    view.OnLoadLevel = [&] { marks.push_back(runtime.Time().time); };
    view.OnLoadingComplete = [&] { marks.push_back(runtime.Time().time); };
    // Fills the bar beforehand, so the zero read after Show can only come from a reset.
    view.ProgressBar()->SetValue(1);
    view.Show(2);
    EXPECT_EQ(view.ProgressBar()->Value(), 0) << "the bar starts at 0 whatever it showed";
    const double start = runtime.Time().time;
    Run(0.5f);
    // With a duration of 2, the first mark is due at 0.1 s with the bar at 0.35. By 0.5 s, 0.4 s
    // of the next 0.7 s segment has passed, so the bar has gained 4/7 of another 0.35 and stands
    // at about 0.55.
    EXPECT_NEAR(view.ProgressBar()->Value(), 0.35f + 0.35f * (0.4f / 0.7f), 0.02f);
    Run(1);
    ASSERT_EQ(marks.size(), 2u);
    // Callbacks fire on frame steps, so each mark may be off by one frame of 1/60 s, plus a little
    // for rounding.
    EXPECT_NEAR(marks[0] - start, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(marks[1] - start, 1.1, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(view.ProgressBar()->Value(), 1);
}

TEST_F(Screens, ReopeningTheLoadingScreenDiscardsTheEarlierBar) {
    GameLoadView& view = views.GetView<GameLoadView>(true);
    int loadLevel = 0;
    int complete = 0;
    view.OnLoadLevel = [&] { ++loadLevel; };
    view.OnLoadingComplete = [&] { ++complete; };
    view.Show(2);
    // Stops short of the 0.1 s mark, so the first showing has not yet called back. If its bar
    // lived on after the reopening, the counts below would reach two.
    Run(0.05f);
    view.Hide();
    view.Show(2);
    Run(1.5f);
    EXPECT_EQ(loadLevel, 1);
    EXPECT_EQ(complete, 1);
}

TEST_F(Screens, HidingTheLoadingScreenStopsTheBarWhereItIs) {
    GameLoadView& view = views.GetView<GameLoadView>(true);
    int loadLevel = 0;
    int complete = 0;
    view.OnLoadLevel = [&] { ++loadLevel; };
    view.OnLoadingComplete = [&] { ++complete; };
    view.Show(2);
    Run(0.05f);
    view.Hide();
    // Read after Hide and compared exactly later, so even one more step of the bar would fail the
    // test. The 1.5 s run goes past both marks, at 0.1 s and 1.1 s.
    const float shown = view.ProgressBar()->Value();
    Run(1.5f);
    EXPECT_EQ(loadLevel, 0);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(view.ProgressBar()->Value(), shown);
}

TEST_F(Screens, MenuButtonsRunTheCallbacksOfTheLastShow) {
    MenuView& menu = views.GetView<MenuView>(true);
    int play = 0;
    int settings = 0;
    // These callbacks add 10 and the later ones add 1, so a stale callback would show as 10, or as
    // 11 if both ran.
    menu.Show([&] { settings += 10; }, [&] { play += 10; });
    menu.Show([&] { ++settings; }, [&] { ++play; });
    Click(ButtonAt(menu, "Play"));
    Click(ButtonAt(menu, "Settings"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(settings, 1);
}

TEST_F(Screens, SettingsButtonsRunTheirCallbackAndCloseWithoutOneOnlyClose) {
    SettingsPopUp& popUp = views.GetView<SettingsPopUp>(true);
    int home = 0;
    popUp.Show([&] { ++home; }, nullptr);
    Run(kAppeared);
    Click(ButtonAt(popUp, "Panel/Home"));
    EXPECT_EQ(home, 1);
    EXPECT_FALSE(popUp.IsOpen());
    // The same pop-up is opened again after closing itself, so the input guard has to be waited
    // out anew before each press.
    popUp.Show(nullptr, nullptr);
    Run(kAppeared);
    Click(ButtonAt(popUp, "Panel/Restart"));
    EXPECT_FALSE(popUp.IsOpen());
    popUp.Show(nullptr, nullptr);
    Run(kAppeared);
    Click(ButtonAt(popUp, "Panel/Close"));
    EXPECT_FALSE(popUp.IsOpen());
}

}  // namespace
}  // namespace game
