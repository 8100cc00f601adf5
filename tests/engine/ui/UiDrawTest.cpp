// Drawing: the calls a canvas tree makes on the renderer, their order, colours and output pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "UiTestScene.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// The canvas is 1080 × 1920 and the viewport 540 × 960, so sizes and positions halve and y then
// gains 20. For the button, y becomes 200 × 0.5 + 20 = 120.
TEST(UiDraw, DrawsParentsBeforeChildrenInSiblingOrderInOutputPixels) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    canvas.AddComponent<Image>().SetColor(Color::Hex(0x202020));
    Button& play = t.MakeButton(canvas, "Play", {100, 200, 400, 100});
    play.Object().GetComponent<Image>()->SetColor(Color::Hex(0xff0000));
    // The caption has no RectTransform, so its text is laid out in the button's own rectangle.
    SceneObject& caption = t.scene.CreateObject("Caption", &play.Object());
    TextLabel& label = caption.AddComponent<TextLabel>();
    label.SetText("Play");
    label.SetFontSize(40);
    label.SetColor(Color::White());
    SceneObject& bar = t.MakeBox(canvas, "Bar", {0, 1000, 1000, 20});
    Image& barImage = bar.AddComponent<Image>();
    barImage.SetColor(Color::Hex(0x00ff00));
    barImage.SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 1000 canvas pixels is 250, which is 125 in the output, measured from the left.
    barImage.SetFillAmount(0.25f);
    // The last three boxes must leave no line at all: one is inactive, one has a fully clear
    // colour and one has a label without text.
    SceneObject& hidden = t.MakeBox(canvas, "Hidden", {0, 0, 10, 10});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    SceneObject& clear = t.MakeBox(canvas, "Clear", {0, 0, 10, 10});
    clear.AddComponent<Image>().SetColor(Color::Clear());
    SceneObject& emptyText = t.MakeBox(canvas, "EmptyText", {0, 0, 10, 10});
    emptyText.AddComponent<TextLabel>();

    // Half-size output, letterboxed 20 pixels down.
    RecordingRenderer renderer({540, 1000});
    // The clip to the viewport comes first and is lifted last, so it brackets whatever the
    // canvases draw.
    t.ui.Draw(renderer, {0, 20, 540, 960});
    EXPECT_EQ(renderer.calls, (Calls{
                                  "Clip 0,20,540,960",
                                  "FillRect 0,20,540,960 (13,13,13,100)",
                                  "FillRect 50,120,200,50 (100,0,0,100)",
                                  "Text \"Play\" 50,120,200,50 20 (100,100,100,100) center",
                                  "FillRect 0,520,125,10 (0,100,0,100)",
                                  "Clip none",
                              }));
}

// The final colour is the image's colour times the button's state colour, with the alpha also
// multiplied by that of the group above.
TEST(UiDraw, GroupAlphaAndButtonStateTintTheColours) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Button& button = t.MakeButton(canvas, "Button", {0, 0, 100, 100});
    button.SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    button.SetDisabledColor({1, 1, 1, 0.5f});
    SceneObject& label = t.MakeBox(button.Object(), "Label", {0, 0, 100, 100});
    label.AddComponent<TextLabel>().SetText("x");

    RecordingRenderer renderer;
    const auto drawButton = [&] {
        renderer.calls.clear();
        t.ui.Draw(renderer);
        // Entry 0 is the clip line, so the button's own image is entry 1 and its label entry 2.
        return renderer.calls.at(1);
    };
    EXPECT_EQ(drawButton(), "FillRect 0,0,100,100 (100,100,100,50)");
    t.Down(50, 50);
    EXPECT_EQ(drawButton(), "FillRect 0,0,100,100 (50,50,50,50)");
    // The press darkens the button's image only: the label keeps its default black and takes
    // nothing but the group's alpha.
    EXPECT_EQ(renderer.calls.at(2), "Text \"x\" 0,0,100,100 36 (0,0,0,50) center");
    t.Up(50, 50);
    button.SetInteractable(false);
    // The disabled colour's alpha and the group's multiply, 0.5 × 0.5 = 0.25.
    EXPECT_EQ(drawButton(), "FillRect 0,0,100,100 (100,100,100,25)");
}

TEST(UiDraw, CanvasesDrawBySortOrderThenHierarchyOrder) {
    UiTestScene t;
    // Made first but with the highest sort order, so its blue fill must come last whatever its
    // place in the hierarchy.
    SceneObject& front = t.MakeCanvas("Front", 2);
    SceneObject& holder = t.scene.CreateObject("UiRoot");
    SceneObject& first = t.MakeCanvas("First");
    SceneObject& second = t.MakeCanvas("Second");
    // Moving both under one holder keeps them equal in sort order, which leaves sibling order to
    // decide between them.
    first.SetParent(&holder);
    second.SetParent(&holder);
    SceneObject& off = t.MakeCanvas("Off", -1);
    // Its order of -1 would put a white fill first if an inactive canvas were drawn.
    off.SetActive(false);
    const struct {
        SceneObject* canvas;
        std::uint32_t rgb;
    } fills[] = {{&front, 0x0000ff}, {&first, 0xff0000}, {&second, 0x00ff00}, {&off, 0xffffff}};
    for (const auto& f : fills) {
        t.MakeBox(*f.canvas, "Fill", {0, 0, 10, 10})
            .AddComponent<Image>()
            .SetColor(Color::Hex(f.rgb));
    }

    RecordingRenderer renderer;
    t.ui.Draw(renderer);
    EXPECT_EQ(renderer.calls, (Calls{
                                  "Clip 0,0,1080,1920",
                                  "FillRect 0,0,10,10 (100,0,0,100)",
                                  "FillRect 0,0,10,10 (0,100,0,100)",
                                  "FillRect 0,0,10,10 (0,0,100,100)",
                                  "Clip none",
                              }));

    // A view shown moves to the last place among its siblings and so draws above the other.
    first.SetAsLastSibling();
    renderer.calls.clear();
    t.ui.Draw(renderer);
    EXPECT_EQ(renderer.calls.at(1), "FillRect 0,0,10,10 (0,100,0,100)");
    EXPECT_EQ(renderer.calls.at(2), "FillRect 0,0,10,10 (100,0,0,100)");
}

TEST(UiDraw, ScaledPopUpShrinksItsTextToo) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    SceneObject& popup = t.MakeBox(canvas, "PopUp", {0, 0, 200, 100});
    TextLabel& label = popup.AddComponent<TextLabel>();
    label.SetText("Win");
    label.SetFontSize(50);
    label.SetAlignment(TextAlign::Left);
    popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    // The output is twice the reference size and the pop-up is scaled by half, so the factors
    // cancel: 200 × 0.5 × 2 = 200, and the font stays at 50. The corner stays at zero because the
    // box scales about its top-left pivot.
    RecordingRenderer renderer({2160, 3840});
    t.ui.Draw(renderer);
    EXPECT_EQ(renderer.calls.at(1), "Text \"Win\" 0,0,200,100 50 (0,0,0,100) left");
}

// Particles still in place (no speed), so only the emitter's rectangle, the output scale and
// the age decide where and how they are drawn.
TEST(UiDraw, UiParticlesAreDiscsFromTheEmittersCentreFadingAsTheyAge) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    SceneObject& box = t.MakeBox(canvas, "Burst", {100, 200, 40, 40});
    UiParticleEmitter& emitter = box.AddComponent<UiParticleEmitter>();
    emitter.Simulation().SetSettings({.rate = 1,
                                      .lifetime = 2,
                                      .speed = 0,
                                      .maxParticles = 10,
                                      .size = 10,
                                      .color = {1, 0, 0, 1}});
    // One second at a rate of 1 gives a single particle; the next step passes false so that it
    // ages without a second one being born.
    emitter.Simulation().Step(1, true);
    emitter.Simulation().Step(0.5f, false);
    ASSERT_EQ(emitter.Simulation().Particles().size(), 1u);
    // Read from the simulation, so the test does not depend on whether a particle also ages during
    // the step that creates it.
    const float age = emitter.Simulation().Particles().front().age;

    RecordingRenderer renderer({540, 960});
    t.ui.Draw(renderer);
    // An assertion that stops the test here, since the next check indexes into the list.
    ASSERT_EQ(renderer.calls.size(), 3u);
    // The box's centre is (120, 220), halved to (60, 110). Size is a diameter, so the radius is 5,
    // halved to 2.5. The alpha falls in a straight line over the lifetime of 2, and Text rounds it
    // the same way as the recorded call.
    EXPECT_EQ(renderer.calls[1],
              "Circle 60,110 2.5 " + RecordingRenderer::Text(Color{1, 0, 0, 1 - age / 2}));

    // Two more seconds take the particle past its lifetime, so just the clip lines remain.
    emitter.Simulation().Step(2, false);
    renderer.calls.clear();
    t.ui.Draw(renderer);
    EXPECT_EQ(renderer.calls, (Calls{"Clip 0,0,540,960", "Clip none"})) << "lived out";
}

}  // namespace
}  // namespace engine
