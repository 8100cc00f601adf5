// RegisterWidgetComponents: the widgets' factories, their field checks and references.
#include "game/ui/RegisterWidgetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/BackgroundFade.h"
#include "game/ui/CellSizeScalerGridLayoutGroup.h"
#include "game/ui/ClickParticleSpawner.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/FingerAnimator.h"
#include "game/ui/FlexibleGridLayout.h"
#include "game/ui/InputPanel.h"
#include "game/ui/LoaderDots.h"
#include "game/ui/MoveUp.h"
#include "game/ui/NotifyTextAnimation.h"
#include "game/ui/NumberField.h"
#include "game/ui/PulsatingImage.h"
#include "game/ui/QuorviFingerAnimator.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScaleButton.h"
#include "game/ui/Tutor.h"
#include "game/ui/WaitingTrackPanel.h"
#include "game/ui/WebLinkButton.h"
#include "game/ui/WorldPin.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using References = engine::TemplateReferences;

// Each factory here turns one JSON component entry into a live component. It wraps the entry in a
// FieldReader, adds the component, copies the fields into it and ends with Finish. Where a
// component's current value is passed along with the key, that value is the fallback for an absent
// field. References to other objects go through TemplateReferences with a small setter that writes
// into the new component, captured by reference, so the component has to outlive its binding.
// RegisterWidgetComponents, at the end, ties each template name to its factory.
void AddScaleButton(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    ScaleButton& button = object.AddComponent<ScaleButton>();
    engine::ReadButtonFields(fields, button);
    button.SetScaleDuration(fields.NotNegative("scaleDuration", button.ScaleDuration()));
    button.SetScaleValue(fields.NotNegative("scaleValue", button.ScaleValue()));
    fields.Finish();
}

// The component's own initial values are the fallbacks, so an entry that gives only maxScale
// changes that and leaves minScale and pulseSpeed as they were constructed.
void AddPulsatingImage(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    PulsatingImage& pulse = object.AddComponent<PulsatingImage>();
    pulse.MinScale = fields.Number("minScale", pulse.MinScale);
    pulse.MaxScale = fields.Number("maxScale", pulse.MaxScale);
    pulse.PulseSpeed = fields.Number("pulseSpeed", pulse.PulseSpeed);
    fields.Finish();
}

// Radius is the one field; it is read through NotNegative, so its range is checked while the
// template is read and not while the dots are drawn.
void AddLoaderDots(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    LoaderDots& dots = object.AddComponent<LoaderDots>();
    dots.Radius = fields.NotNegative("radius", dots.Radius);
    fields.Finish();
}

// The duration and end value are plain settings, while the image is a reference that the setter
// stores as a raw pointer, so the fade does not own it.
void AddBackgroundFade(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    BackgroundFade& fade = object.AddComponent<BackgroundFade>();
    fade.Duration = fields.NotNegative("duration", fade.Duration);
    fade.EndValue = fields.Fraction("endValue", fade.EndValue);
    // Bound without a Has test, unlike the image of MoveUp: an entry for this widget is expected
    // to name its image.
    References::BindComponent<engine::Image>(
        object, fields, "image", builder, "Image",
        [&fade](engine::Image& image) { fade.FadedImage = &image; });
    fields.Finish();
}

void AddMoveUp(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    MoveUp& move = object.AddComponent<MoveUp>();
    // The Has test is what makes the image optional. Without the field no binding is asked for,
    // and BlinkingImage keeps the value it was constructed with.
    if (fields.Has("image")) {
        References::BindComponent<engine::Image>(
            object, fields, "image", builder, "Image",
            [&move](engine::Image& image) { move.BlinkingImage = &image; });
    }
    fields.Finish();
}

// Fills the motion (offset, duration, curve) first and then binds the label that it applies to.
void AddNotifyTextAnimation(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    NotifyTextAnimation& notify = object.AddComponent<NotifyTextAnimation>();
    // Read with Number and not NotNegative, as the duration is, because an offset may point either
    // way.
    notify.Offset = fields.Number("offset", notify.Offset);
    notify.Duration = fields.NotNegative("duration", notify.Duration);
    // No fallback is passed here, unlike the two fields above: whatever Read returns replaces the
    // component's curve.
    notify.Curve = engine::AnimationCurve::Read(fields, "curve");
    References::BindComponent<engine::TextLabel>(
        object, fields, "text", builder, "TextLabel",
        [&notify](engine::TextLabel& label) { notify.Text = &label; });
    fields.Finish();
}

void AddCellSizeScalerGrid(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    auto& grid = object.AddComponent<CellSizeScalerGridLayoutGroup>();
    // The shared grid fields come first, so that the columns shorthand below has the last word on
    // the constraint.
    engine::ReadGridFields(fields, grid);
    // Naming columns sets both the mode and the count: "columns": 3 gives FixedColumnCount with a
    // ConstraintCount of 3. Without the field, the constraint stays as ReadGridFields left it.
    if (fields.Has("columns")) {
        grid.GridConstraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.ConstraintCount =
            fields.Index("columns", CellSizeScalerGridLayoutGroup::DEFAULT_COLUMN_COUNT);
        // A grid fixed to zero columns would have nowhere to put a cell, so 0 is refused here and
        // 1 is the smallest count accepted.
        if (grid.ConstraintCount < 1) {
            fields.Fail("columns", "needs a whole number from 1");
        }
    }
    fields.Finish();
}

// Reads the common layout fields into the grid and then its own. The values of fields left out
// remain those the grid was constructed with.
void AddFlexibleGridLayout(SceneObject& object, const Json& json, TemplateBuilder&) {
    using Fit = FlexibleGridLayout::FitType;
    FieldReader fields = FieldReader::Component(json);
    auto& grid = object.AddComponent<FlexibleGridLayout>();
    engine::ReadLayoutFields(fields, grid);
    // The strings are part of the template format, separate from the enumerators they map to. A
    // new FitType needs its own pair here before a template can ask for it.
    grid.Fit = fields.Choice("fitType", grid.Fit,
                             {{"Uniform", Fit::Uniform},
                              {"Width", Fit::Width},
                              {"Height", Fit::Height},
                              {"FixedRows", Fit::FixedRows},
                              {"FixedColumns", Fit::FixedColumns}});
    // Rows and columns are read whatever fitType was chosen, so an entry may carry both; this
    // factory does not tie either one to a mode.
    grid.Rows = fields.Index("rows", grid.Rows);
    grid.Columns = fields.Index("columns", grid.Columns);
    grid.CellSize = fields.Pair("cellSize", grid.CellSize);
    grid.Spacing = fields.Pair("spacing", grid.Spacing);
    grid.FitX = fields.Flag("fitX", grid.FitX);
    grid.FitY = fields.Flag("fitY", grid.FitY);
    grid.IsUseCustom = fields.Flag("isUseCustom", grid.IsUseCustom);
    fields.Finish();
}

void AddWorldPin(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    WorldPin& pin = object.AddComponent<WorldPin>();
    // The pin keeps a handle to its target, where the component bindings in the other factories
    // keep raw pointers.
    References::BindObject(object, fields, "target", builder,
                           [&pin](SceneObject& target) { pin.Target = target.Handle(); });
    fields.Finish();
}

// The component has no fields of its own, yet the reader is still made and finished so that the
// entry goes through the same steps as the others.
void AddSafeArea(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    object.AddComponent<SafeArea>();
    fields.Finish();
}

void AddInputPanel(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    object.AddComponent<InputPanel>();
    fields.Finish();
}

// Picks the currency by its template name and binds the label for it; the label belongs to its own
// object and the panel only points at it.
void AddCurrencyPanel(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    CurrencyPanel& panel = object.AddComponent<CurrencyPanel>();
    // The accepted strings match the enumerators' spelling, but nothing links them: renaming an
    // enumerator must leave the string alone, or existing templates stop matching.
    panel.Currency =
        fields.Choice("currencyType", panel.Currency,
                      {{"hard_curr", CurrencyType::hard_curr},
                       {"buster_vip_train", CurrencyType::buster_vip_train},
                       {"buster_add_max_trains", CurrencyType::buster_add_max_trains}});
    References::BindComponent<engine::TextLabel>(
        object, fields, "currencyText", builder, "TextLabel",
        [&panel](engine::TextLabel& label) { panel.CurrencyText = &label; });
    fields.Finish();
}

// Both fields may be left out: without a template each press logs its error, and without a
// canvas named the one on the same object is used.
void AddClickParticleSpawner(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    ClickParticleSpawner& spawner = object.AddComponent<ClickParticleSpawner>();
    spawner.ClickParticleTemplate = fields.Text("clickParticleTemplate");
    // Guarded so that an entry without the field leaves MyCanvas untouched.
    if (fields.Has("myCanvas")) {
        References::BindComponent<engine::Canvas>(
            object, fields, "myCanvas", builder, "Canvas",
            [&spawner](engine::Canvas& canvas) { spawner.MyCanvas = &canvas; });
    }
    fields.Finish();
}

// The link is checked when it is opened, so a bad one costs its button only, never its view.
void AddWebLinkButton(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    fields.Require("url");
    // GetComponent can find only what has already been added, so the order of entries in the
    // template matters: the Button has to be listed ahead of this one.
    if (!object.GetComponent<engine::Button>()) {
        fields.Fail("", "needs a Button before it on the same object");
    }
    object.AddComponent<WebLinkButton>().Url = fields.Text("url");
    fields.Finish();
}

// The slots, the count and the offer are paths from the view's root; the offer may be left out.
void AddWaitingTrackPanel(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    WaitingTrackPanel& panel = object.AddComponent<WaitingTrackPanel>();
    // The setter takes the whole list in one call and moves it into the panel, replacing what
    // Slots held.
    References::BindComponents<engine::Image>(
        object, fields, "slots", builder, "Image",
        [&panel](std::vector<engine::Image*> slots) { panel.Slots = std::move(slots); });
    References::BindComponent<engine::TextLabel>(
        object, fields, "count", builder, "TextLabel",
        [&panel](engine::TextLabel& label) { panel.Count = &label; });
    if (fields.Has("offerButton")) {
        References::BindComponent<engine::Button>(
            object, fields, "offerButton", builder, "Button",
            [&panel](engine::Button& button) { panel.OfferButton = &button; });
    }
    // The fallbacks for the colours are the class constants and not the panel's current members,
    // so the three are set in full on each read.
    panel.FreeColor = fields.ColorValue("freeColor", WaitingTrackPanel::kDefaultFreeColor);
    panel.TakenColor = fields.ColorValue("takenColor", WaitingTrackPanel::kDefaultTakenColor);
    panel.WarningColor = fields.ColorValue("warningColor", WaitingTrackPanel::kDefaultWarningColor);
    fields.Finish();
}

// Each group's pictures and captions are paths from the map's root; the groups keep their order,
// which is how the gameplay state addresses them.
void AddTutor(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    Tutor& tutor = object.AddComponent<Tutor>();
    std::vector<FieldReader> groups = fields.Entries("hintGroups");
    // Sized before any binding is made, because the setters below index into HintGroups; growing
    // the vector group by group could also move the groups already filled.
    tutor.HintGroups.resize(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        FieldReader& group = groups[i];
        // Tutor::SetActive leaves a noHide group's unseen time at infinity when it is asked to
        // fade out, and WaitForOthers skips infinite times, so later hints do not wait for such a
        // group.
        tutor.HintGroups[i].NoHide = group.Flag("noHide", false);
        References::BindComponents<engine::Image>(object, group, "imagesToFade", builder, "Image",
                                                  [&tutor, i](std::vector<engine::Image*> images) {
                                                      // The index is captured by value, since the loop
                                                      // variable changes and then goes away, and the group
                                                      // is looked up again through the tutor.
                                                      tutor.HintGroups[i].Images =
                                                          std::move(images);
                                                  });
        References::BindComponents<engine::TextLabel>(
            object, group, "textToFade", builder, "TextLabel",
            [&tutor, i](std::vector<engine::TextLabel*> texts) {
                tutor.HintGroups[i].Texts = std::move(texts);
            });
        // Each group has a reader of its own, so it is finished here, apart from the component's
        // reader below.
        group.Finish();
    }
    fields.Finish();
}

// A frame is a pose of the drawn hand: its offset in canvas pixels from where it is authored.
std::vector<engine::Vec2> ReadHandFrames(FieldReader& fields, const char* key) {
    std::vector<engine::Vec2> frames;
    const Json* list = fields.List(key);
    // With no list there are no frames, and the caller gets an empty vector.
    if (!list) {
        return frames;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& frame = (*list)[i];
        // The order of the tests matters: an element is indexed only once the entry is known to be
        // an array of exactly 2. [12, -8] passes and becomes the offset (12, -8), while [12] stops
        // at the size test and ["a", 1] at the number test.
        if (!frame.is_array() || frame.size() != 2 || !frame[0].is_number() ||
            !frame[1].is_number()) {
            // EntryKey adds the position to the key, so the message points at the one bad frame
            // and not at the list as a whole.
            fields.Fail(FieldReader::EntryKey(key, i),
                        "needs a list of 2 numbers, found " + FieldReader::Describe(frame));
        }
        frames.push_back({frame[0].get<float>(), frame[1].get<float>()});
    }
    return frames;
}

// The image is optional; the frames come from ReadHandFrames, and its result replaces
// AnimationFrames even when it is empty.
void AddFingerAnimator(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    FingerAnimator& hand = object.AddComponent<FingerAnimator>();
    if (fields.Has("fingerImage")) {
        References::BindComponent<engine::Image>(
            object, fields, "fingerImage", builder, "Image",
            [&hand](engine::Image& image) { hand.FingerImage = &image; });
    }
    hand.AnimationFrames = ReadHandFrames(fields, "animationFrames");
    // Positive and not NotNegative: at zero frames a second no frame would ever follow the first.
    hand.AnimationFrameRate = fields.Positive("animationFrameRate", hand.AnimationFrameRate);
    fields.Finish();
}

// A frame of the press is the drawn hand's uniform scale.
std::vector<float> ReadPressFrames(FieldReader& fields, const char* key) {
    std::vector<float> frames;
    const Json* list = fields.List(key);
    if (!list) {
        return frames;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& frame = (*list)[i];
        // The type is tested first because get<float> throws a JSON type error on anything but a
        // number. A frame of 0.9 passes; 0 and -1 are refused, as a hand at scale 0 could not be
        // seen.
        if (!frame.is_number() || frame.get<float>() <= 0) {
            fields.Fail(FieldReader::EntryKey(key, i),
                        "needs a scale above 0, found " + FieldReader::Describe(frame));
        }
        frames.push_back(frame.get<float>());
    }
    return frames;
}

// Works like AddFingerAnimator, except that its frames are single scales checked by
// ReadPressFrames and not offsets.
void AddQuorviFingerAnimator(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    QuorviFingerAnimator& hand = object.AddComponent<QuorviFingerAnimator>();
    if (fields.Has("fingerImage")) {
        References::BindComponent<engine::Image>(
            object, fields, "fingerImage", builder, "Image",
            [&hand](engine::Image& image) { hand.FingerImage = &image; });
    }
    hand.PressFrames = ReadPressFrames(fields, "pressFrames");
    hand.AnimationFrameRate = fields.Positive("animationFrameRate", hand.AnimationFrameRate);
    fields.Finish();
}

// The wait time is the only template field; the panel's initial value stands when it is left out.
void AddDebugPanel(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader fields = FieldReader::Component(json);
    DebugPanel& panel = object.AddComponent<DebugPanel>();
    panel.WaitTime = fields.NotNegative("waitTime", panel.WaitTime);
    fields.Finish();
}

// Binds the label, the digit keys and the two optional keys, then checks the number of digit keys.
void AddNumberField(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    NumberField& field = object.AddComponent<NumberField>();
    References::BindComponent<engine::TextLabel>(
        object, fields, "text", builder, "TextLabel",
        [&field](engine::TextLabel& label) { field.Label = &label; });
    References::BindComponents<engine::Button>(
        object, fields, "digitKeys", builder, "Button",
        [&field](std::vector<engine::Button*> keys) { field.DigitKeys = std::move(keys); });
    // Pairs each optional key's field name with the member it fills, so one loop binds them all;
    // another such key needs only a row here.
    const std::pair<const char*, engine::Button * NumberField::*> keys[] = {
        {"minusKey", &NumberField::MinusKey},
        {"eraseKey", &NumberField::EraseKey},
    };
    for (const auto& [key, member] : keys) {
        if (fields.Has(key)) {
            // The member pointer is copied into the setter by an init capture, so the setter does
            // not depend on the loop's variables, and the same code can write to either button.
            References::BindComponent<engine::Button>(
                object, fields, key, builder, "Button",
                [&field, member = member](engine::Button& button) { field.*member = &button; });
        }
    }
    // Counted from the JSON list and not from DigitKeys, so the check does not depend on when the
    // setter above has run. A missing or empty list counts as 0 and is accepted here, 10 is
    // accepted, and 9 or 11 fail.
    const std::size_t digits = fields.Has("digitKeys") ? fields.List("digitKeys")->size() : 0;
    if (digits != 0 && digits != 10) {
        fields.Fail("digitKeys", "needs the 10 keys of the digits 0 to 9 in order, found " +
                                     std::to_string(digits));
    }
    fields.Finish();
}

}  // namespace

// The string is the name templates use, and it need not mirror the factory's name, as with
// CellSizeScalerGridLayoutGroup. Changing one breaks the templates that use it. A new widget needs
// a factory above and a line here.
void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Register("ScaleButton", AddScaleButton);
    registry.Register("PulsatingImage", AddPulsatingImage);
    registry.Register("BackgroundFade", AddBackgroundFade);
    registry.Register("LoaderDots", AddLoaderDots);
    registry.Register("MoveUp", AddMoveUp);
    registry.Register("NotifyTextAnimation", AddNotifyTextAnimation);
    registry.Register("SafeArea", AddSafeArea);
    registry.Register("WorldPin", AddWorldPin);
    registry.Register("CellSizeScalerGridLayoutGroup", AddCellSizeScalerGrid);
    registry.Register("FlexibleGridLayout", AddFlexibleGridLayout);
    registry.Register("InputPanel", AddInputPanel);
    registry.Register("CurrencyPanel", AddCurrencyPanel);
    registry.Register("ClickParticleSpawner", AddClickParticleSpawner);
    registry.Register("WebLinkButton", AddWebLinkButton);
    registry.Register("Tutor", AddTutor);
    registry.Register("WaitingTrackPanel", AddWaitingTrackPanel);
    registry.Register("FingerAnimator", AddFingerAnimator);
    registry.Register("QuorviFingerAnimator", AddQuorviFingerAnimator);
    registry.Register("DebugPanel", AddDebugPanel);
    registry.Register("NumberField", AddNumberField);
}

}  // namespace game
