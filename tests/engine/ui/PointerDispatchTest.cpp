// Pointer dispatch: the topmost raycast target under the pointer gets the event; clicks need
// down and up on the same button; inactive, non-raycast and pass-through objects are skipped.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Two buttons overlapping in the square 150..200 × 150..200; Upper is the later sibling.
struct TwoButtons {
    // The initialisers run in declaration order, so the scene must stay declared ahead of the
    // canvas and the buttons built in it. The click handlers capture this, which ties them to the
    // address of this object.
    TwoButtons()
        : canvas(t.MakeCanvas()),
          lower(t.MakeButton(canvas, "Lower", {100, 100, 100, 100})),
          upper(t.MakeButton(canvas, "Upper", {150, 150, 100, 100})) {
        lower.OnClick.Subscribe([this] { clicks.push_back("Lower"); });
        upper.OnClick.Subscribe([this] { clicks.push_back("Upper"); });
        // At the scaler's default reference size the factor is 1, so canvas and output coordinates
        // are the same numbers throughout these tests.
        t.ui.Layout({0, 0, 1080, 1920});
    }

    UiTestScene t;
    SceneObject& canvas;
    Button& lower;
    Button& upper;
    std::vector<std::string> clicks;
};

// Inheriting the scene lets the test bodies use its members directly, while the struct can still
// be created on its own in a loop.
class PointerDispatch : public ::testing::Test, protected TwoButtons {};

// The tap at (175, 175) lies inside both buttons, so the name recorded tells which one dispatch
// chose.
TEST_F(PointerDispatch, TopmostTargetWinsAndSkippedTargetsLetTheLowerOneThrough) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Button& upper);
        const char* clicked;
    };
    const Case cases[] = {
        {"later sibling on top", [](Button&) {}, "Upper"},
        {"inactive upper", [](Button& u) { u.Object().SetActive(false); }, "Lower"},
        {"upper image not a raycast target",
         [](Button& u) { u.Object().GetComponent<Image>()->SetRaycastTarget(false); }, "Lower"},
        {"upper image disabled",
         [](Button& u) { u.Object().GetComponent<Image>()->SetEnabled(false); }, "Lower"},
        {"upper under a group that lets raycasts through",
         [](Button& u) { u.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "Lower"},
        {"upper moved below by sibling order", [](Button& u) { u.Object().SetSiblingIndex(0); },
         "Lower"},
    };
    for (const Case& c : cases) {
        // A new pair for each case keeps one change, such as a disabled image, from leaking into
        // the next; the fixture's own pair stays untouched.
        TwoButtons fresh;
        c.change(fresh.upper);
        fresh.t.Tap(175, 175);
        EXPECT_EQ(fresh.clicks, std::vector<std::string>{c.clicked}) << c.name;
    }
}

TEST_F(PointerDispatch, ClickNeedsDownAndUpOnTheSameButton) {
    // (120, 120) lies in Lower alone, since Upper starts at 150; (230, 230) lies in Upper alone,
    // since Lower ends at 200.
    EXPECT_TRUE(t.Down(120, 120));
    t.Move(230, 230);
    t.Up(230, 230);
    EXPECT_TRUE(clicks.empty());

    t.Down(230, 230);
    t.Up(120, 120);
    EXPECT_TRUE(clicks.empty());

    // Leaving and coming back before the release still clicks.
    t.Down(120, 120);
    t.Move(600, 600);
    t.Move(125, 125);
    t.Up(125, 125);
    EXPECT_EQ(clicks, std::vector<std::string>{"Lower"});

    // Down reports whether a target was hit. With nothing pressed, the release over Lower adds no
    // click, and the count stays at the one from before.
    EXPECT_FALSE(t.Down(600, 600));
    t.Up(120, 120);
    EXPECT_EQ(clicks.size(), 1u);
}

// A button that is off still takes the hit, so the tap in the overlap must not fall through to
// Lower.
TEST_F(PointerDispatch, ButtonThatCannotBeUsedSwallowsThePressWithoutClicking) {
    upper.SetInteractable(false);
    t.Tap(175, 175);
    upper.SetInteractable(true);
    // The buttons' own flags are on again here; the group above them now switches both off, which
    // is why IsInteractable is false at the end although Upper itself was set to true.
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    t.Tap(175, 175);
    t.Tap(120, 120);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(upper.IsInteractable());
}

// The pressed look goes away while the pointer is outside and returns when it comes back, all
// within one press; the release clears both the look and the pressed object.
TEST_F(PointerDispatch, PressedStateFollowsThePointerUntilRelease) {
    t.Down(120, 120);
    EXPECT_TRUE(lower.IsPressed());
    EXPECT_EQ(t.ui.PressedObject(), &lower.Object());
    t.Move(600, 600);
    EXPECT_FALSE(lower.IsPressed());
    t.Move(110, 110);
    EXPECT_TRUE(lower.IsPressed());
    t.Up(110, 110);
    EXPECT_FALSE(lower.IsPressed());
    EXPECT_EQ(t.ui.PressedObject(), nullptr);
}

TEST_F(PointerDispatch, ButtonHiddenWhileHeldDoesNotClickOnRelease) {
    t.Down(120, 120);
    // Switching the object off cancels the press. It is switched on again at once so that the
    // release does land on an active button, and only the cancelled press can explain the missing
    // click.
    lower.Object().SetActive(false);
    lower.Object().SetActive(true);
    t.Up(120, 120);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(lower.IsPressed());
}

TEST_F(PointerDispatch, HitOnAChildGoesToTheNearestHandlerAbove) {
    // Child coordinates start at the button's corner, so the caption covers 100 to 140 on both
    // axes and the tap at (110, 110) hits it first.
    SceneObject& caption = t.MakeBox(lower.Object(), "Caption", {0, 0, 40, 40});
    // The label takes the hit but handles no clicks, so dispatch climbs from it to the Button on
    // its parent.
    caption.AddComponent<TextLabel>().SetRaycastTarget(true);
    t.Tap(110, 110);
    EXPECT_EQ(clicks, std::vector<std::string>{"Lower"});
}

TEST_F(PointerDispatch, TargetWithoutHandlerBlocksWhatIsBelow) {
    // The shade is the canvas's last child and covers it whole. Its image has no handler on it or
    // above it, so the press is used up there: Down is true, yet Lower gets nothing.
    SceneObject& shade = t.MakeBox(canvas, "Shade", {0, 0, 1080, 1920});
    shade.AddComponent<Image>();
    EXPECT_TRUE(t.Down(120, 120));
    t.Up(120, 120);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerDispatch, HigherSortOrderCanvasIsOnTopWhateverItsPlace) {
    SceneObject& over = t.MakeCanvas("Over", 5);
    // First place in the hierarchy would put this canvas underneath, so the first tap reaching
    // Cover shows that sort order is compared first. At -1 it drops below the other canvas, and
    // the second tap reaches Lower.
    over.SetSiblingIndex(0);
    Button& cover = t.MakeButton(over, "Cover", {100, 100, 50, 50});
    cover.OnClick.Subscribe([this] { clicks.push_back("Cover"); });
    t.Tap(120, 120);
    over.GetComponent<Canvas>()->SetSortOrder(-1);
    t.Tap(120, 120);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cover", "Lower"}));
}

TEST_F(PointerDispatch, DownAndUpHandlersGetPositionsAndUpFollowsThePress) {
    SceneObject& area = t.MakeBox(canvas, "Area", {500, 500, 100, 100});
    // An invisible colour does not stop an image from being a raycast target.
    area.AddComponent<Image>().SetColor(Color::Clear());
    std::vector<Vec2> downs;
    std::vector<Vec2> ups;
    area.AddComponent<PointerDownHandler>().OnPointerDown.Subscribe(
        [&](Vec2 p) { downs.push_back(p); });
    area.AddComponent<PointerUpHandler>().OnPointerUp.Subscribe([&](Vec2 p) { ups.push_back(p); });

    t.Down(510, 520);
    // The up event goes to the object that took the press, even 300 pixels outside it and with the
    // position of the release.
    t.Up(900, 900);
    t.Down(900, 900);
    // This release is over the area, but its press began on empty canvas, so the up handler stays
    // silent.
    t.Up(550, 550);
    EXPECT_EQ(downs, std::vector<Vec2>{(Vec2{510, 520})});
    EXPECT_EQ(ups, std::vector<Vec2>{(Vec2{900, 900})});
}

// The button is made after the constructor's Layout and none is called here, so the tap finds it
// only if its rectangle is worked out on demand.
TEST_F(PointerDispatch, ObjectsShownSinceTheLastLayoutTakePart) {
    Button& late = t.MakeButton(canvas, "Late", {700, 700, 50, 50});
    late.OnClick.Subscribe([this] { clicks.push_back("Late"); });
    t.Tap(720, 720);
    EXPECT_EQ(clicks, std::vector<std::string>{"Late"});
}

TEST(PointerMapping, TapOnALetterboxedScaledScreenLandsOnTheButton) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    // 200 × 100 in the bottom-right corner of the canvas.
    Button& corner = t.MakeButton(canvas, "Corner", {0, 0, 200, 100});
    RectTransform& rect = *corner.Object().GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    int clicks = 0;
    corner.OnClick.Subscribe([&] { ++clicks; });

    // A 3:4 picture of 768 × 1024 output pixels, 100 pixels in from the window's left edge.
    t.ui.Layout({100, 0, 768, 1024});
    // The scale is 1024 / 1920, about 0.533, so the button covers roughly 106.7 × 53.3 output
    // pixels. A point 5 pixels in from the right edge is inside it; one 120 pixels in is just past
    // its left side.
    const Vec2 insideCorner = t.ui.ToCanvas({100 + 768 - 5, 1024 - 5});
    const Vec2 leftOfIt = t.ui.ToCanvas({100 + 768 - 120, 1024 - 5});
    t.Tap(leftOfIt.x, leftOfIt.y);
    EXPECT_EQ(clicks, 0);
    t.Tap(insideCorner.x, insideCorner.y);
    EXPECT_EQ(clicks, 1);
    // The way back must land 100 canvas pixels from the right edge and 50 from the bottom, each
    // times the scale, plus the 100 pixel offset of the picture.
    const Vec2 centre = t.ui.ToOutput(rect.Rect().Center());
    const float scale = 1024.0f / 1920;
    EXPECT_NEAR(centre.x, 100 + 768 - 100 * scale, 1e-3f);
    EXPECT_NEAR(centre.y, 1024 - 50 * scale, 1e-3f);
}

}  // namespace
}  // namespace engine
