// The view container and the base views: one instance per type, open and close steps,
// the canvas match rule and the pop-up's scale-in.
#include <string>
#include <vector>

#include "game/ui/MenuView.h"
#include "game/ui/SettingsPopUp.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// Opens and closes views fetched by type from the view container and checks their state, their
// place under the UI root and the order of their events. Recorder turns a view's open and close
// callbacks into strings in the order they arrive. Its subscriptions hold its own address, so it
// has to stay alive and in place while a watched view can still raise events.
struct Recorder {
    std::vector<std::string> events;
    void Watch(BaseView& view) {
        view.OnOpen.Subscribe([this](BaseView&) { events.push_back("open"); });
        view.OnClose.Subscribe([this](BaseView&) { events.push_back("close"); });
    }
};

using Views = GameFixture;

TEST_F(Views, OneInstancePerTypeAndTheFlagOnlyMattersOnCreation) {
    // True makes the new view start closed. On a view that exists already neither value of the
    // flag changes it, as the calls below check in both states.
    MenuView& menu = views.GetView<MenuView>(true);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(&views.GetView<MenuView>(false), &menu);
    EXPECT_FALSE(menu.IsOpen()) << "an existing view keeps its state";
    menu.Show();
    EXPECT_TRUE(views.GetView<MenuView>(true).IsOpen());
    EXPECT_EQ(menu.Object().Parent(), &uiRoot);
}

TEST_F(Views, ShowOpensOnceAndMovesToFrontHideClosesEveryTime) {
    MenuView& menu = views.GetView<MenuView>(true);
    SettingsPopUp& settings = views.GetView<SettingsPopUp>(true);
    Recorder record;
    record.Watch(menu);
    menu.Show();
    settings.Show();
    menu.Show();
    EXPECT_EQ(uiRoot.Children().back(), &menu.Object()) << "shown again: to the front";
    menu.Hide();
    menu.Hide();
    // Three Show calls give the menu one "open": its second Show only reorders it. Hide raises
    // "close" even on a view that is closed already.
    EXPECT_EQ(record.events, (std::vector<std::string>{"open", "close", "close"}));
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(Views, CanvasMatchFollowsTheScreenRatio) {
    struct Case {
        float width, height, match;
    };
    // The widths over heights are 0.5625, 0.75 and 0.45: the wide 0.75 screen gets 1, the two
    // narrower ones 0.
    for (const Case& c : {Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{1080, 2400, 0}}) {
        EXPECT_EQ(ViewContainer::CanvasMatchFor(c.width, c.height), c.match)
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(views.Match(), 0) << "the test device is 1080 x 1920";
}

TEST_F(Views, PopUpScalesInOnUnscaledTime) {
    // With game time stopped, only unscaled time can move the scale.
    runtime.SetTimeScale(0);
    SettingsPopUp& settings = views.GetView<SettingsPopUp>(true);
    Recorder record;
    record.Watch(settings);
    settings.Show();
    EXPECT_EQ(settings.ScaleTarget().LocalScale().x, 0);
    Run(0.1f);
    const float half = settings.ScaleTarget().LocalScale().x;
    EXPECT_GT(half, 0.1f);
    // The bound lies above 1, so a curve that overshoots its end also passes.
    EXPECT_LT(half, 1.2f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(settings.ScaleTarget().LocalScale().x, 1);
    settings.Show();
    EXPECT_EQ(settings.ScaleTarget().LocalScale().x, 0) << "shown again: snaps and scales in";
    Run(0.25f);
    EXPECT_EQ(record.events, (std::vector<std::string>{"open"}));
}

TEST_F(Views, PopUpHiddenDuringItsScaleInStaysHidden) {
    SettingsPopUp& settings = views.GetView<SettingsPopUp>(true);
    settings.Show();
    Run(0.05f);
    settings.Hide();
    // Longer than the whole scale-in, so a tween left running would have time to show itself.
    Run(0.5f);
    EXPECT_FALSE(settings.IsOpen());
}

struct NoTemplateView : BaseView {
    static constexpr const char* ClassName = "NoSuchView";
};

TEST_F(Views, MissingTemplateNamesThePathAndIsTriedAgain) {
    try {
        views.GetView<NoTemplateView>(true);
        FAIL() << "a view without a template cannot be made";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Views/NoSuchView.json"), std::string::npos)
            << e.what();
    }
    // A failed creation leaves nothing behind that a second call could return.
    EXPECT_THROW(views.GetView<NoTemplateView>(true), std::runtime_error);
}

}  // namespace
}  // namespace game
