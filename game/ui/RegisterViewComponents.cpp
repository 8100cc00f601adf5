// RegisterViewComponents: the views' template factories, beside the views they make.
#include "game/ui/RegisterViewComponents.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/DirectoryConstants.h"
#include "game/ui/DebugView.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/GameplayView.h"
#include "game/ui/InputPanel.h"
#include "game/ui/InternetCheckView.h"
#include "game/ui/InternetConnectionView.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/MenuView.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/NumberField.h"
#include "game/ui/PreDebugView.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/WaitingTrackPanel.h"
#include "game/ui/WinCelebration.h"
#include "game/ui/WinPopUp.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;

// A component of type T on the object at the path named by `key`, once the tree is built.
// Views are found as TemplateBuilder::Resolve finds objects (the first of a name; an empty path
// is a missing one) and named in the builder's words, unlike TemplateReferences::BindComponent,
// which refuses a path that two siblings answer and names the object that holds the field.
template <class T>
void BindLater(FieldReader& fields, const char* key, TemplateBuilder& builder,
               std::function<void(T&)> bind) {
    // The path is read and checked for emptiness at once, while the reader is at hand; whether an
    // object and its component answer to it can be told only when the whole tree exists.
    const std::string path = fields.Text(key);
    if (path.empty()) {
        fields.Fail(key, "is missing");
    }
    // The queued work runs after the factory has returned and its reader is gone, so the path, the
    // field's naming and the callback are held by value. The builder is held by reference and must
    // still be there when its queue runs.
    builder.Defer([&builder, path, naming = fields.Naming(key), bind = std::move(bind)] {
        T* component = builder.Resolve(path).GetComponent<T>();
        if (!component) {
            throw TemplateError(naming + ": no such component at \"" + path + "\"");
        }
        // The callback gets a reference, so a setter bound this way never has to expect null: a
        // missing component has already ended the build with an error.
        bind(*component);
    });
}

// Every view finds its canvas scaler on its own object or among its children.
template <class T>
T& AddView(SceneObject& object, TemplateBuilder& builder) {
    // The component is added at once, so the caller can fill plain fields straight away, while the
    // scaler is looked for later because the children may not be built yet. The queued lambda
    // keeps references to the view and its object, so neither may move or go before the queue has
    // run.
    T& view = object.AddComponent<T>();
    builder.Defer([&view, &object] {
        view.SetCanvasScaler(object.GetComponentInChildren<engine::CanvasScaler>(true));
    });
    return view;
}

// The input guard drives a CanvasGroup on the view's own object: the template's when it has one.
void AddPopUpFields(SceneObject& object, PopUpView& view, FieldReader& fields,
                    TemplateBuilder& builder) {
    view.SetDuration(fields.Number("duration", PopUpView::kDefaultDuration));
    // Zero is accepted, but it does not open the buttons at once: InputGuard takes the larger of
    // guard and duration, so a guard of 0 with a duration of 0.2 still waits 0.2 s.
    view.SetInputGuard(fields.NotNegative("inputGuard", PopUpView::kDefaultInputGuard));
    // Looking for the group now could miss one that the template lists after this component, and a
    // second would then be added beside it. Once the tree is built, the search finds the
    // template's own group if there is one, and only otherwise adds a new one.
    builder.Defer([&view, &object] {
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        view.SetInputGroup(group ? group : &object.AddComponent<engine::CanvasGroup>());
    });
    view.SetCurve(engine::AnimationCurve::Read(fields, "curve"));
    // No early check is made here, unlike in BindLater: an empty path goes on to Resolve, which
    // treats it as a missing object. A pop-up built from a template therefore has to name its
    // scale target, even when that is the view's own object.
    const std::string target = fields.Text("scaleTarget");
    builder.Defer([&view, &builder, target] {
        view.SetScaleTarget(&builder.Resolve(target).GetTransform());
    });
}

// The win pop-up's celebration: every part optional, so a template without them plays nothing.
void ReadCelebration(SceneObject& object, FieldReader& fields, TemplateBuilder& builder,
                     WinCelebration& celebration) {
    using References = engine::TemplateReferences;
    // Has is asked before each reference because the binders are for fields that must be there.
    // The callbacks write through the celebration reference after this function has returned, so
    // the caller must pass one that lives on, as the win pop-up's own does.
    if (fields.Has("flyingCoins")) {
        References::BindComponents<engine::RectTransform>(
            object, fields, "flyingCoins", builder, "RectTransform",
            [&celebration](std::vector<engine::RectTransform*> coins) {
                celebration.Coins = std::move(coins);
            });
    }
    if (fields.Has("confetti")) {
        References::BindComponents<engine::UiParticleEmitter>(
            object, fields, "confetti", builder, "UiParticleEmitter",
            [&celebration](std::vector<engine::UiParticleEmitter*> emitters) {
                celebration.Confetti = std::move(emitters);
            });
    }
    if (fields.Has("walletCount")) {
        References::BindComponent<engine::TextLabel>(
            object, fields, "walletCount", builder, "TextLabel",
            [&celebration](engine::TextLabel& label) { celebration.WalletCount = &label; });
    }
    if (fields.Has("wallet")) {
        References::BindComponent<engine::RectTransform>(
            object, fields, "wallet", builder, "RectTransform",
            [&celebration](engine::RectTransform& wallet) { celebration.Wallet = &wallet; });
    }
    // The current values serve as the defaults, so a template that leaves out either pair keeps
    // what the celebration was created with.
    celebration.From = fields.Pair("coinFrom", celebration.From);
    celebration.To = fields.Pair("coinTo", celebration.To);
}

// A booster's button group: its button and labels are required, its three looks optional.
void ReadBusterData(SceneObject& object, FieldReader& fields, TemplateBuilder& builder,
                    BusterData& booster) {
    using References = engine::TemplateReferences;
    // The callbacks keep a reference to the booster's data and fill it later. That data has to
    // stay at one address until the builder's queue has run, so a temporary or an element of a
    // growing vector would not do here.
    References::BindComponent<engine::Button>(
        object, fields, "button", builder, "Button",
        [&booster](engine::Button& button) { booster.Button = &button; });
    References::BindComponent<engine::TextLabel>(
        object, fields, "textCount", builder, "TextLabel",
        [&booster](engine::TextLabel& text) { booster.TextCount = &text; });
    References::BindComponent<engine::TextLabel>(
        object, fields, "textLockText", builder, "TextLabel",
        [&booster](engine::TextLabel& text) { booster.TextLockText = &text; });
    // Each row ties a template key to the member it fills, so another optional object takes one
    // more row. All four keys may be absent, and a member whose key is absent keeps its initial
    // value.
    const std::pair<const char*, SceneObject * BusterData::*> looks[] = {
        {"lockGO", &BusterData::LockGO},
        {"activateGO", &BusterData::ActivateGO},
        {"adsGO", &BusterData::AdsGO},
        {"countGO", &BusterData::CountGO},
    };
    for (const auto& [key, look] : looks) {
        if (fields.Has(key)) {
            // The init-capture copies the pointer to member into the callback, because the table
            // and the loop's bindings are gone by the time it runs.
            References::BindObject(
                object, fields, key, builder,
                [&booster, look = look](SceneObject& target) { booster.*look = &target; });
        }
    }
    // The group has a reader of its own, finished here once its last field has been read; the
    // reader of the component around it goes on and is finished by the factory.
    fields.Finish();
}

void ReadBooster(SceneObject& object, FieldReader& fields, const char* key,
                 TemplateBuilder& builder, BusterData& booster) {
    // The group is a nested object under its key, so both boosters can use the same field names
    // inside it: "button" under "bonusVip" and "button" under "bonusAddCount" do not clash. The
    // dereference below relies on Fail not returning when the group is absent.
    std::optional<FieldReader> group = fields.Object(key);
    if (!group) {
        fields.Fail(key, "needs an object with the booster's button and labels");
    }
    ReadBusterData(object, *group, builder, booster);
}

// Plain values are read on the spot and references are bound once the tree is built, so the view's
// pointers are not ready when this function returns. The wagon count and the waiting track may be
// left out, while the other references are asked for without a Has check.
void AddGameplayView(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    using References = engine::TemplateReferences;
    FieldReader reader = FieldReader::Component(fields);
    GameplayView& view = AddView<GameplayView>(object, builder);
    // Both groups fill structs held inside the view itself, so the references their callbacks keep
    // stay good for as long as the view does.
    ReadBooster(object, reader, "bonusVip", builder, view.BonusVip);
    ReadBooster(object, reader, "bonusAddCount", builder, view.BonusAddCount);
    References::BindComponent<engine::Button>(
        object, reader, "settingsButton", builder, "Button",
        [&view](engine::Button& b) { view.SetSettingsButton(&b); });
    References::BindComponent<engine::Button>(
        object, reader, "restartButton", builder, "Button",
        [&view](engine::Button& b) { view.SetRestartButton(&b); });
    References::BindComponent<engine::TextLabel>(
        object, reader, "levelNumberText", builder, "TextLabel",
        [&view](engine::TextLabel& t) { view.SetLevelNumberText(&t); });
    // A template without this label leaves SetCountWagons uncalled, so the view's code must cope
    // with not having one; the same goes for the waiting track below.
    if (reader.Has("countWagons")) {
        References::BindComponent<engine::TextLabel>(
            object, reader, "countWagons", builder, "TextLabel",
            [&view](engine::TextLabel& t) { view.SetCountWagons(&t); });
    }
    References::BindComponent<engine::Image>(
        object, reader, "vignette", builder, "Image",
        [&view](engine::Image& image) { view.SetVignette(&image); });
    if (reader.Has("waitingTrack")) {
        References::BindComponent<WaitingTrackPanel>(
            object, reader, "waitingTrack", builder, "WaitingTrackPanel",
            [&view](WaitingTrackPanel& panel) { view.SetWaitingTrack(&panel); });
    }
    References::BindComponent<InputPanel>(object, reader, "inputPanel", builder, "InputPanel",
                                          [&view](InputPanel& panel) { view.Input = &panel; });
    // Only the path's text is kept. An empty one is refused here with the field's name, but
    // whether a template exists at that path is not checked in this function.
    const std::string effect = reader.Text("maxCapacityImageTemplate");
    if (effect.empty()) {
        reader.Fail("maxCapacityImageTemplate", "needs the resource path of the effect's template");
    }
    view.SetMaxCapacityTemplate(effect);
    reader.Finish();
}

void AddMessagePopUp(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    using References = engine::TemplateReferences;
    FieldReader reader = FieldReader::Component(fields);
    MessagePopUp& view = AddView<MessagePopUp>(object, builder);
    // The shared pop-up fields sit in the same JSON object as the message's own, so the helper
    // reads them through this reader and must be called before Finish.
    AddPopUpFields(object, view, reader, builder);
    // The delay may be zero, which leaves no pause before the fade, but the fade itself must last
    // longer than zero.
    view.SetDelayBeforeFade(
        reader.NotNegative("delayBeforeFade", MessagePopUp::kDefaultDelayBeforeFade));
    view.SetFadeDuration(reader.Positive("fadeDuration", MessagePopUp::kDefaultFadeDuration));
    // An empty text is passed on without an error, since the view has a meaning for it.
    view.SetVipBusterMessage(reader.Text("vipBusterMessage"));
    References::BindComponent<engine::TextLabel>(
        object, reader, "messageText", builder, "TextLabel",
        [&view](engine::TextLabel& t) { view.SetMessageText(&t); });
    // This group is named by the template and kept apart from the input group, which
    // AddPopUpFields takes from the view's own object. The two pointers may lead to the same
    // component when the template names that object.
    References::BindComponent<engine::CanvasGroup>(
        object, reader, "canvasGroup", builder, "CanvasGroup",
        [&view](engine::CanvasGroup& group) { view.SetCanvasGroup(&group); });
    reader.Finish();
}

void AddPreDebugView(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    using References = engine::TemplateReferences;
    FieldReader reader = FieldReader::Component(fields);
    PreDebugView& view = AddView<PreDebugView>(object, builder);
    view.NeedCodeCount = reader.Index("needCodeCount", view.NeedCodeCount);
    // One is the smallest count with a place to show: at 0 ShowCode would draw no underscore, and
    // the pad would look empty of any field.
    if (view.NeedCodeCount < 1) {
        reader.Fail("needCodeCount", "needs a whole number from 1");
    }
    // A zero is allowed and makes a release open the debug view however short the press was, since
    // the held time is compared with >=.
    view.SecondsToRealDebug = reader.NotNegative("secondsToRealDebug", view.SecondsToRealDebug);
    References::BindComponent<engine::TextLabel>(
        object, reader, "codeText", builder, "TextLabel",
        [&view](engine::TextLabel& t) { view.CodeText = &t; });
    // The order in the template decides what each button types, because Initialize uses the
    // position in this list as the digit. Listing the keys as 1 to 9 and then 0 would make the key
    // marked 1 type 0.
    References::BindComponents<engine::Button>(
        object, reader, "digitButtons", builder, "Button",
        [&view](std::vector<engine::Button*> buttons) { view.DigitButtons = std::move(buttons); });
    // One path gives both halves of the hold: the binder finds the press handler, and the release
    // handler is taken from the same object. That second search may find nothing, and the check
    // queued at the end of this function reports it.
    References::BindComponent<engine::PointerDownHandler>(
        object, reader, "holdArea", builder, "PointerDownHandler and PointerUpHandler",
        [&view](engine::PointerDownHandler& down) {
            view.HoldDown = &down;
            view.HoldUp = down.Object().GetComponent<engine::PointerUpHandler>();
        });
    reader.Finish();
    // This is queued after the binding that fills HoldUp and has to run after it, or each template
    // would be refused. Checking here turns a missing handler into an error that names the field,
    // before Initialize subscribes to HoldUp without a null test.
    builder.Defer([&view, &object, &builder] {
        if (!view.HoldUp) {
            throw engine::TemplateReferences::ObjectError(
                object, builder,
                "field \"holdArea\" needs a PointerUpHandler beside its PointerDownHandler");
        }
    });
}

void AddDebugView(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    using References = engine::TemplateReferences;
    FieldReader reader = FieldReader::Component(fields);
    DebugView& view = AddView<DebugView>(object, builder);
    // The keys do not follow the member names closely, "completeLevel" filling CompleteLevelButton
    // for one, so the table is the place to look up which key sets which button. Unlike the
    // booster's looks, these are bound without a Has check.
    const std::pair<const char*, engine::Button * DebugView::*> buttons[] = {
        {"addHardCurrButton", &DebugView::AddHardCurrButton},
        {"attributeButton", &DebugView::AttributeButton},
        {"mediationDebuggerButton", &DebugView::MediationDebuggerButton},
        {"completeLevel", &DebugView::CompleteLevelButton},
        {"playSelectedLevelButton", &DebugView::PlaySelectedLevelButton},
        {"addVipBuster", &DebugView::AddVipBuster},
        {"addAddMaxBuster", &DebugView::AddAddMaxBuster},
    };
    for (const auto& [key, member] : buttons) {
        // The member pointer is copied into the callback for the same reason as in ReadBusterData:
        // the callback outlives the loop.
        References::BindComponent<engine::Button>(
            object, reader, key, builder, "Button",
            [&view, member = member](engine::Button& button) { view.*member = &button; });
    }
    References::BindComponent<NumberField>(
        object, reader, "levelNumberField", builder, "NumberField",
        [&view](NumberField& field) { view.LevelNumberField = &field; });
    reader.Finish();
}

}  // namespace

// Each factory follows one order: wrap the JSON in a reader, add the view, read plain values,
// queue the references, then finish the reader. A field read after Finish would break that order.
// The name given to Register is a literal, separate from the view's ClassName used in the loop at
// the end, so renaming a view means changing both.
void RegisterViewComponents(engine::ComponentRegistry& registry) {
    registry.Register("GameplayView", AddGameplayView);
    registry.Register("MessagePopUp", AddMessagePopUp);
    registry.Register("PreDebugView", AddPreDebugView);
    registry.Register("DebugView", AddDebugView);
    registry.Register(
        "GameLoadView", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            FieldReader reader = FieldReader::Component(fields);
            GameLoadView& view = AddView<GameLoadView>(object, builder);
            // The curve is plain data and is set at once, while the slider is another object's
            // component and waits for the tree.
            view.SetLoadingCurve(engine::AnimationCurve::Read(reader, "loadingCurve"));
            BindLater<engine::Slider>(reader, "progressBar", builder,
                                      [&view](engine::Slider& bar) { view.SetProgressBar(&bar); });
            reader.Finish();
        });
    registry.Register("InternetCheckView",
                      [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
                          FieldReader reader = FieldReader::Component(fields);
                          InternetCheckView& view = AddView<InternetCheckView>(object, builder);
                          // The view needs a transform, which is taken from the object itself
                          // rather than searched for as a component, so BindLater does not fit and
                          // its check for an empty path is repeated by hand.
                          const std::string loader = reader.Text("loader");
                          if (loader.empty()) {
                              reader.Fail("loader", "needs the path of the spinning picture");
                          }
                          reader.Finish();
                          // The path is copied into the lambda because the string is local to this
                          // factory.
                          builder.Defer([&view, &builder, loader] {
                              view.Loader = &builder.Resolve(loader).GetTransform();
                          });
                      });
    registry.Register("InternetConnectionView", [](SceneObject& object, const Json& fields,
                                                   TemplateBuilder& builder) {
        FieldReader reader = FieldReader::Component(fields);
        InternetConnectionView& view = AddView<InternetConnectionView>(object, builder);
        BindLater<engine::Button>(reader, "closeButton", builder,
                                  [&view](engine::Button& b) { view.CloseButton = &b; });
        reader.Finish();
    });
    registry.Register(
        "MenuView", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            FieldReader reader = FieldReader::Component(fields);
            MenuView& view = AddView<MenuView>(object, builder);
            BindLater<engine::Button>(reader, "playButton", builder,
                                      [&view](engine::Button& play) { view.SetPlayButton(&play); });
            BindLater<engine::Button>(
                reader, "settingsButton", builder,
                [&view](engine::Button& settings) { view.SetSettingsButton(&settings); });
            reader.Finish();
        });
    registry.Register("SettingsPopUp", [](SceneObject& object, const Json& fields,
                                          TemplateBuilder& builder) {
        FieldReader reader = FieldReader::Component(fields);
        SettingsPopUp& view = AddView<SettingsPopUp>(object, builder);
        AddPopUpFields(object, view, reader, builder);
        BindLater<engine::Button>(reader, "closeButton", builder,
                                  [&view](engine::Button& b) { view.SetCloseButton(&b); });
        // Both buttons are optional and are handed over by reference, so their Bind methods run
        // only for buttons that exist. A template with neither still needs its close button.
        if (reader.Has("homeButton")) {
            BindLater<engine::Button>(reader, "homeButton", builder,
                                      [&view](engine::Button& b) { view.BindHomeButton(b); });
        }
        if (reader.Has("restartButton")) {
            BindLater<engine::Button>(reader, "restartButton", builder,
                                      [&view](engine::Button& b) { view.BindRestartButton(b); });
        }
        reader.Finish();
    });
    registry.Register(
        "WinPopUp", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            FieldReader reader = FieldReader::Component(fields);
            WinPopUp& view = AddView<WinPopUp>(object, builder);
            AddPopUpFields(object, view, reader, builder);
            BindLater<engine::Button>(reader, "nextButton", builder,
                                      [&view](engine::Button& b) { view.SetNextButton(&b); });
            BindLater<engine::TextLabel>(reader, "textLevel", builder,
                                         [&view](engine::TextLabel& t) { view.SetTextLevel(&t); });
            BindLater<engine::TextLabel>(reader, "textCoins", builder,
                                         [&view](engine::TextLabel& t) { view.SetTextCoins(&t); });
            // The celebration's fields lie beside the pop-up's own in the same JSON object, so
            // they are read before Finish. Celebration returns a reference into the view, which
            // keeps the queued callbacks' target alive.
            ReadCelebration(object, reader, builder, view.Celebration());
            reader.Finish();
        });
    registry.Register(
        "LosePopUp", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            FieldReader reader = FieldReader::Component(fields);
            LosePopUp& view = AddView<LosePopUp>(object, builder);
            AddPopUpFields(object, view, reader, builder);
            BindLater<engine::Button>(reader, "nextButton", builder,
                                      [&view](engine::Button& b) { view.SetNextButton(&b); });
            // The continue button is required here, so a template without it fails to build rather
            // than showing a pop-up that lacks it.
            BindLater<engine::Button>(reader, "continueButton", builder,
                                      [&view](engine::Button& b) { view.SetContinueButton(&b); });
            BindLater<engine::TextLabel>(reader, "textLevel", builder,
                                         [&view](engine::TextLabel& t) { view.SetTextLevel(&t); });
            reader.Finish();
        });
    // Views are made by class name when first shown, so each template must be there at boot.
    for (const char* view :
         {GameplayView::ClassName, MessagePopUp::ClassName, PreDebugView::ClassName,
          DebugView::ClassName, GameLoadView::ClassName, InternetCheckView::ClassName,
          InternetConnectionView::ClassName, MenuView::ClassName, SettingsPopUp::ClassName,
          WinPopUp::ClassName, LosePopUp::ClassName}) {
        // The class name is appended to the folder with nothing between them, so the constant has
        // to bring its own separator. A view added above needs its ClassName in this list too, or
        // a missing template would go unnoticed until the view is first shown.
        registry.RequireTemplate(std::string(DirectoryConstants::ViewsFolderPath) + view);
    }
}

}  // namespace game
