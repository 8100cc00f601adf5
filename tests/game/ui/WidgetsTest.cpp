// Widgets: built from their template fields and run on the virtual clock: the pressed button's
// scale on unscaled time and its click, the pulse, the fades and the effects that remove
// themselves, the safe area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FreshRegistries.h"
#include "game/core/ServiceContainer.h"
#include "game/ui/BackgroundFade.h"
#include "game/ui/NotifyTextAnimation.h"
#include "game/ui/ScaleButton.h"
#include "tests/support/GameFixture.h"
#include "tools/harness/RecordingSound.h"

namespace game {
namespace {

// Fixture that registers a recording sound service and builds one-object templates under uiRoot. A
// test builds its widget, sends pointer events or calls straight to the component, moves the
// virtual clock with Run and then reads the scale, colour or position that results.
class Widgets : public GameFixture {
protected:
    // Members are constructed before this body, so registries is in place and sound exists when
    // its pointer is registered.
    Widgets() { ServiceContainer::Container().Register<ISoundService>(&sound); }

    engine::SceneObject* Build(const std::string& json, std::string* error = nullptr) {
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        return builder.Build(engine::Json::parse(json), &uiRoot, "Widget", error);
    }
    // For templates that should build: a refusal is reported with the builder's own error text.
    engine::SceneObject& BuildOk(const std::string& json) {
        std::string error;
        engine::SceneObject* object = Build(json, &error);
        EXPECT_NE(object, nullptr) << error;
        return *object;
    }
    // The error of a template that must not build.
    std::string Refusal(const std::string& json) {
        std::string error;
        EXPECT_EQ(Build(json, &error), nullptr);
        return error;
    }
    // Reads x alone, which is enough for the widgets here as they are checked for one common
    // scale.
    float Scale(const engine::SceneObject& object) const {
        return object.GetTransform().LocalScale().x;
    }

    FreshRegistries registries;
    RecordingSound sound;
};

// The press takes 0.1 s to reach 0.8 of the scale. The tests below run 0.2 s to be past its end
// and 0.05 s to stop halfway.
constexpr const char* kScaleButton = R"({"name": "Play", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
    {"type": "ScaleButton", "scaleDuration": 0.1, "scaleValue": 0.8}]})";

TEST_F(Widgets, AScaleButtonShrinksWhilePressedEvenWhenTheGameIsPausedAndClicksOnThePress) {
    engine::SceneObject& object = BuildOk(kScaleButton);
    auto& button = *object.GetComponent<ScaleButton>();
    // With the time scale at 0 a tween on scaled time would stand still, so reaching 0.8 below
    // proves that the button uses unscaled time.
    runtime.SetTimeScale(0);
    const engine::PointerEvent event{};

    button.HandlePointerDown(event);
    EXPECT_EQ(sound.Count(SoundType::Click), 1) << "the press clicks, before any release";
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(object), 0.8f);

    button.HandlePointerUp(event);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(object), 1);
    // The count is still 1, so the release adds no second click.
    EXPECT_EQ(sound.Count(SoundType::Click), 1);
}

TEST_F(Widgets, AScaleButtonDraggedOffReturnsAndIsLeftAloneByTheReleaseOutside) {
    engine::SceneObject& object = BuildOk(kScaleButton);
    auto& button = *object.GetComponent<ScaleButton>();
    const engine::PointerEvent event{};
    button.HandlePointerDown(event);
    // Half of the 0.1 s tween: the pointer leaves while the button is still shrinking, and the
    // return has to take over from there.
    Run(0.05f);
    button.HandlePointerExit(event);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(object), 1);

    // A scale set by hand shows whether the release starts another tween.
    object.GetTransform().SetLocalScale(engine::Vec3{0.5f, 0.5f, 0.5f});
    // The release comes after the exit already ended the press. 0.5 is neither the pressed scale
    // 0.8 nor the resting 1, so a tween toward either would be seen.
    button.HandlePointerUp(event);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(object), 0.5f);
}

TEST_F(Widgets, APulsatingImagePulsesBetweenItsFactorsOfTheAuthoredScale) {
    engine::SceneObject& object = BuildOk(R"({"name": "Glow", "scale": [2, 2, 1],
        "components": [{"type": "PulsatingImage"}]})");
    // Both start outside the expected range, so the first frame replaces them.
    float least = 10;
    float most = 0;
    // One pulse lasts 2π / 1.5 s.
    for (int frame = 0; frame < 300; ++frame) {
        // 300 frames of 1/60 s make 5 s, longer than the pulse of about 4.19 s, so both extremes
        // are passed wherever the pulse starts.
        Run(1.0f / 60);
        least = std::min(least, Scale(object));
        most = std::max(most, Scale(object));
    }
    // The factors multiply the authored scale of 2: 2 × 0.95 = 1.9 and 2 × 1.05 = 2.1. Sampling by
    // frames can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(least, 1.9f, 1e-3f);
    EXPECT_NEAR(most, 2.1f, 1e-3f);
}

TEST_F(Widgets, ABackgroundFadeFadesInFromClearEachTimeItShows) {
    engine::SceneObject& object = BuildOk(R"({"name": "Shade", "components": [
        {"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "BackgroundFade", "image": "", "duration": 0.5, "endValue": 0.6}]})");
    auto& image = *object.GetComponent<engine::Image>();
    Run(0.25f);
    // Halfway through the 0.5 s fade the alpha must lie clearly between 0 and 0.6. The wide bounds
    // leave the shape of the curve open.
    EXPECT_GT(image.GetColor().a, 0.05f);
    EXPECT_LT(image.GetColor().a, 0.55f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.6f);

    // No time runs between hiding, showing and the check, so the alpha must be reset by the
    // activation itself and not by a later frame.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0) << "shown again, it starts from clear";
    Run(0.6f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.6f);
}

TEST_F(Widgets, AMoveUpEffectRisesBlinksAndRemovesItselfAfterNineTenthsOfASecond) {
    engine::SceneObject& object = BuildOk(R"({"name": "Plus", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 800]}, {"type": "Image"},
        {"type": "MoveUp"}]})");
    // The handle can still be asked after the object has removed itself, when rect and image refer
    // to destroyed components.
    const engine::ObjectHandle handle = object.Handle();
    auto& rect = *object.GetComponent<engine::RectTransform>();
    auto& image = *object.GetComponent<engine::Image>();
    Run(0.3f);
    // At 0.3 s the blink is back near full alpha, so a plain fade-out would fail here.
    EXPECT_NEAR(image.GetColor().a, 1, 0.06f);
    EXPECT_LT(rect.AnchoredPosition().y, 800) << "up the screen is toward canvas y 0";
    // The checks stand on both sides of 0.9 s: the object lives at 0.3 + 0.5 = 0.8 s and is gone
    // at 0.95 s.
    Run(0.5f);
    ASSERT_TRUE(handle.Alive());
    Run(0.15f);
    EXPECT_FALSE(handle.Alive());
}

TEST_F(Widgets, ANotifyTextRisesFadesAndGoesWithItsTweens) {
    engine::SceneObject& object = BuildOk(R"({"name": "Notify", "active": false, "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 500]},
        {"type": "TextLabel", "color": [1, 1, 1, 1]},
        {"type": "NotifyTextAnimation", "offset": 100, "duration": 1, "text": ""}]})");
    const engine::ObjectHandle handle = object.Handle();
    auto& notify = *object.GetComponent<NotifyTextAnimation>();
    auto& label = *object.GetComponent<engine::TextLabel>();
    auto& rect = *object.GetComponent<engine::RectTransform>();
    // The text is set while the object is still inactive, and PlayAnimation then activates it.
    notify.UpdateText("+3");
    notify.PlayAnimation();
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(label.Text(), "+3");
    Run(0.6f);
    // The offset of 100 is taken from y 500, giving 400 at 0.6 s. The fade lasts the full second,
    // so the alpha is still between its ends.
    EXPECT_NEAR(rect.AnchoredPosition().y, 400, 1e-3f) << "the rise takes 0.6 of the fade";
    EXPECT_GT(label.GetColor().a, 0);
    EXPECT_LT(label.GetColor().a, 1);
    // The total is now 1.05 s, just past the duration of 1 s.
    Run(0.45f);
    EXPECT_FALSE(handle.Alive());
    // A tween left over would go on working for an object that no longer exists.
    EXPECT_EQ(engine::Platform::Tweens().ActiveCount(), 0u);
}

class NotchedDevice final : public engine::BasicDevice {
public:
    NotchedDevice() : BasicDevice("test") { SetScreenSize({1000, 2000}); }
    // On the 1000 by 2000 screen this gives anchors from 50/1000 and 100/2000, both 0.05, to (50 +
    // 900)/1000 and (100 + 1800)/2000, both 0.95.
    engine::RectF SafeArea() const override { return {50, 100, 900, 1800}; }
};

TEST_F(Widgets, ASafeAreaAnchorsItsRectangleToTheUncoveredPartOfTheScreen) {
    NotchedDevice notched;
    // The special device has to be in place before the frame in which the widget reads the safe
    // area.
    engine::Platform::InstallDevice(&notched);
    engine::SceneObject& object = BuildOk(R"({"name": "Safe", "components": [
        {"type": "RectTransform"}, {"type": "SafeArea"}]})");
    Run(1.0f / 60);
    // notched is a local, so the fixture's device goes back before it is destroyed. No frame runs
    // afterwards, so the anchors keep the values taken from notched.
    engine::Platform::InstallDevice(&device);
    auto& rect = *object.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 0.95f);
}

TEST_F(Widgets, BadWidgetFieldsAreRefusedByName) {
    struct Case {
        const char* json;
        const char* named;
    };
    // The cases cover a value out of range, a misspelled key, a required field left out and a
    // value of the wrong type. The misspelled key is reported under its own spelling, so unknown
    // fields are refused and not ignored.
    const Case cases[] = {
        {R"({"components": [{"type": "ScaleButton", "scaleValue": -1}]})", "scaleValue"},
        {R"({"components": [{"type": "ScaleButton", "scaleDuraton": 1}]})", "scaleDuraton"},
        {R"({"components": [{"type": "BackgroundFade", "duration": 1}]})", "image"},
        {R"({"components": [{"type": "BackgroundFade", "image": "", "endValue": 2}]})", "endValue"},
        {R"({"components": [{"type": "NotifyTextAnimation", "text": "", "curve": 3}]})", "curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Refusal has already checked that nothing was built, which leaves the named field to
        // check here.
        EXPECT_NE(Refusal(c.json).find(c.named), std::string::npos);
    }
}

}  // namespace
}  // namespace game
