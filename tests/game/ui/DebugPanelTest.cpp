// Tests for the testers' debug panel on the booted game, pressed as a tester presses it: the
// hidden area held over the level number opens the digit pad, the pad's own area held opens the
// debug view, and each of its buttons does its work; with the bootstrapper's debug flag a tap on
// the area opens the debug view at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/MediationDebuggerOverlay.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/flow/MenuState.h"
#include "game/flow/WinState.h"
#include "game/targeting/conditions/AttributeSources.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "game/ui/DebugView.h"
#include "game/ui/MenuView.h"
#include "game/ui/PreDebugView.h"
#include "game/ui/SettingsPopUp.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

// Boots the whole game for each test and works the debug screens through laid-out rectangles,
// pointer events and button clicks. A level must be playing before the gameplay area can be held,
// and the pad must be open before its own area is; OpenDebugView keeps that order, and PlayTyped
// then works the level field. Tests that need other levels or the debug flag change a copy of the
// assets before the game boots from it. The template test goes round the screens and builds
// damaged copies of their templates directly.
constexpr float kHold = 3;

// The inherited constructors let a derived fixture boot the game from another assets folder, as
// LevelField and DebugBuild do with Root().
class DebugPanelTest : public PlayedGame {
protected:
    using PlayedGame::PlayedGame;

    // The pointer held `seconds` over the middle of the object, as laid out on the screen.
    void Hold(engine::SceneObject& object, float seconds) {
        // Laid out afresh before the rectangle is read, so that an object shown or moved since the
        // last layout is pressed where it is now.
        runtime.Ui().Layout({0, 0, device.ScreenSize().x, device.ScreenSize().y});
        const engine::RectF rect = object.GetComponent<engine::RectTransform>()->Rect();
        const engine::Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
        runtime.Pointer({engine::PointerEvent::Kind::Down, middle});
        // Game time passes between Down and Up at one unmoved point. With 0 seconds the same call
        // is a tap.
        Run(seconds);
        runtime.Pointer({engine::PointerEvent::Kind::Up, middle});
    }
    // Needs the gameplay screen to exist, so a level has to be started first.
    engine::SceneObject& GameplayArea() {
        return *View<GameplayView>().Object().Find("SafeArea/TopBar/DebugArea");
    }
    // The expectation puts the path into the failure report, which a bare lookup would not.
    engine::SceneObject& Part(BaseView& view, const char* path) {
        engine::SceneObject* part = view.Object().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    void Press(BaseView& view, const char* path) {
        Click(*Part(view, path).GetComponent<engine::Button>());
    }
    // The frame drawn as a player sees it, kept for people to look at.
    void DrawArtefact(const char* name) {
        std::string error;
        auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
        // A failed ASSERT leaves only this helper, and the calling test goes on without the
        // picture.
        ASSERT_TRUE(renderer) << error;
        runtime.Draw(*renderer);
        renderer->Present();
        const std::filesystem::path file = std::filesystem::path(RAILBOX_ARTEFACT_DIR) / name;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(renderer->SavePng(file, &error)) << error;
        // The renderer is destroyed when this function returns, so the runtime has to let go of it
        // first.
        runtime.ReleaseRenderer(*renderer);
    }
    // The pad's text as shown, with an underscore for each digit not yet typed.
    std::string Code() { return View<PreDebugView>().CodeText->Text(); }

    // Opened from the level being played, through the pad.
    DebugView& OpenDebugView() {
        // The first hold opens the pad and the second is made on the pad itself, so the two cannot
        // change places.
        Hold(GameplayArea(), kHold);
        Hold(Part(View<PreDebugView>(), "Hold"), kHold);
        return View<DebugView>();
    }
    // Typed on the level field's keys, then played.
    void PlayTyped(const std::string& keys) {
        DebugView& debug = View<DebugView>();
        for (const char key : keys) {
            // A minus and '<' have keys of their own, and a digit is added to the common name: '7'
            // presses "Keys/Key7". So "129<" presses 1, 2, 9 and Erase.
            const std::string name = key == '-'   ? "Keys/Minus"
                                     : key == '<' ? "Keys/Erase"
                                                  : std::string("Keys/Key") + key;
            Press(debug, name.c_str());
        }
        Press(debug, "PlayLevel");
    }
};

TEST_F(DebugPanelTest, HoldingTheHiddenAreaLongEnoughOpensThePadAndThePadsAreaTheDebugView) {
    Play(1);
    // Two seconds, one short of what the area asks for.
    Hold(GameplayArea(), kHold - 1);
    EXPECT_FALSE(View<PreDebugView>().IsOpen()) << "held too briefly";
    Hold(GameplayArea(), kHold);
    ASSERT_TRUE(View<PreDebugView>().IsOpen());
    EXPECT_FALSE(View<DebugView>().IsOpen());
    // Four empty places: opening the pad by the hold types nothing into it.
    EXPECT_EQ(Code(), "____");
    DrawArtefact("PreDebugView.png");

    engine::SceneObject& hold = Part(View<PreDebugView>(), "Hold");
    // The pad's own area asks for the same length: after two seconds the pad is still there and
    // the debug view is not.
    Hold(hold, kHold - 1);
    EXPECT_TRUE(View<PreDebugView>().IsOpen());
    EXPECT_FALSE(View<DebugView>().IsOpen());
    Hold(hold, kHold);
    EXPECT_FALSE(View<PreDebugView>().IsOpen());
    EXPECT_TRUE(View<DebugView>().IsOpen());
    DrawArtefact("DebugView.png");
}

// The digits open nothing: the pad shows them, empties with a shake when full, and again when it
// is shown next.
TEST_F(DebugPanelTest, ThePadShowsTheDigitsAndEmptiesWhenFull) {
    Play(1);
    Hold(GameplayArea(), kHold);
    PreDebugView& pad = View<PreDebugView>();
    Press(pad, "Pad/Key1");
    Press(pad, "Pad/Key2");
    // Digits fill the places from the left.
    EXPECT_EQ(Code(), "12__");
    Press(pad, "Pad/Key3");
    // The fourth digit fills the pad, which empties within the same press: no time runs before the
    // text is read.
    Press(pad, "Pad/Key0");
    EXPECT_EQ(Code(), "____");
    // A twentieth of a second lands inside the shake, where the scale is off 1. A whole shake's
    // length more carries it past the end, where the scale must be exactly 1 again.
    Run(0.05f);
    EXPECT_NE(pad.CodeText->GetTransform().LocalScale().x, 1) << "shaking";
    Run(PreDebugView::kShakeDuration);
    EXPECT_EQ(pad.CodeText->GetTransform().LocalScale().x, 1) << "at rest after the shake";
    EXPECT_FALSE(View<DebugView>().IsOpen());

    // One digit is left standing on purpose, so that hiding and showing the pad has something to
    // clear.
    Press(pad, "Pad/Key7");
    pad.Hide();
    pad.Show();
    EXPECT_EQ(Code(), "____");
}

TEST_F(DebugPanelTest, TheButtonsAddCoinsAndBoostersAndCloseTheSettings) {
    Play(1);
    Hold(GameplayArea(), kHold);
    // Opened after the pad, so the settings are still up while the pad's area is held, and it is
    // the debug view's opening that has to close them.
    View<SettingsPopUp>().Show(nullptr, nullptr);
    Run(0.5f);
    Hold(Part(View<PreDebugView>(), "Hold"), kHold);
    DebugView& debug = View<DebugView>();
    ASSERT_TRUE(debug.IsOpen());
    EXPECT_FALSE(View<SettingsPopUp>().IsOpen());
    // Starting amounts are read rather than assumed, and the checks below compare only the
    // differences.
    const int coins = Coins();
    const int vip = Stock(CurrencyType::buster_vip_train).CurrencyCount();
    const int addMax = Stock(CurrencyType::buster_add_max_trains).CurrencyCount();
    Press(debug, "Buttons/AddCoins");
    // Pressed twice to show that the gift is given for each press, not once for each opening.
    Press(debug, "Buttons/AddCoins");
    Press(debug, "Buttons/AddVip");
    Press(debug, "Buttons/AddAddMax");
    EXPECT_EQ(Coins(), coins + 2 * DebugView::kHardCurrencyGift);
    EXPECT_EQ(Stock(CurrencyType::buster_vip_train).CurrencyCount(), vip + 1);
    EXPECT_EQ(Stock(CurrencyType::buster_add_max_trains).CurrencyCount(), addMax + 1);
    EXPECT_TRUE(debug.IsOpen());
}

// The ad provider's debugger over everything: what the provider runs with and its video, never a
// key; its close button takes it away, and the next press shows it again.
TEST_F(DebugPanelTest, TheAdDebuggerButtonShowsTheProvidersDebugger) {
    Play(1);
    DebugView& debug = OpenDebugView();
    Press(debug, "Buttons/AdDebugger");
    // Looked up only after the press, which is what brings the debugger up.
    auto* debugger = runtime.GetScene().FindObjectOfType<engine::MediationDebuggerOverlay>();
    ASSERT_NE(debugger, nullptr);
    std::vector<std::string> lines;
    // Walks the labels Line1 to Line12 and keeps those with text, so lines.back() is the last
    // filled line and not an empty label.
    for (int line = 1; line <= 12; ++line) {
        const std::string text = debugger->Object()
                                     .Find("Line" + std::to_string(line))
                                     ->GetComponent<engine::TextLabel>()
                                     ->Text();
        if (!text.empty()) {
            lines.push_back(text);
        }
    }
    // Stops the test here if too little is shown, since the checks below index into the list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Network: Local");
    EXPECT_EQ(lines[1], "Initialized: yes");
    EXPECT_EQ(lines.back(), "Rewarded unit 1: ready");
    // Every shown line is searched, not only the ones compared above, for the two configured
    // strings and for the device's own identifier.
    for (const std::string& line : lines) {
        for (const char* secret : {"local-mediation-sdk-key", "local-rewarded"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        EXPECT_EQ(line.find(device.DeviceUniqueIdentifier()), std::string::npos) << line;
    }
    Click(*debugger->Object().Find("Close")->GetComponent<engine::Button>());
    // Closing switches the object off without destroying it, so the pointer stays good and the
    // next press can show the same debugger again.
    EXPECT_FALSE(debugger->Object().ActiveSelf());
    EXPECT_TRUE(debug.IsOpen());
    Press(debug, "Buttons/AdDebugger");
    EXPECT_TRUE(debugger->Object().ActiveSelf());
}

// Each attribute in the order its source was added, as the source gives it; a failing source is
// named as failed and the next still prints.
TEST_F(DebugPanelTest, TheAttributeButtonPrintsEveryAttribute) {
    Play(1);
    DebugView& debug = OpenDebugView();
    // A local object installed by address, so it must be uninstalled before the test returns; the
    // InstallSources(nullptr) below does that.
    AttributeSources sources;
    sources.AddValue("current_level", "1");
    // Throws in the middle of the list, so the two sources after it show that the printing goes
    // on.
    sources.Add("soft_curr",
                [](std::string&) -> bool { throw std::runtime_error("no soft coins"); });
    // A source without a value still prints, as its name and the underscore with nothing after it.
    sources.AddValue("last_iap_popUp_show", std::nullopt);
    sources.Add("app_version", [](std::string& value) {
        value = "Test";
        return true;
    });
    GameAttributeValues::InstallSources(&sources);
    // The level is kept and set to Info so that the attribute lines get through, then put back for
    // the tests that follow.
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Info);
    std::vector<std::string> printed;
    {
        // The capture lives in a block of its own, so it has ended before the log level is
        // restored.
        engine::LogCapture capture;
        Press(debug, "Buttons/Attributes");
        for (const engine::LogCapture::Line& line : capture.Lines()) {
            // Matching "Attribute" at the start lets "AttributeFail" through as well, so the
            // failed source keeps its place in the order.
            if (line.level == engine::LogLevel::Info && line.text.find("Attribute") == 0) {
                printed.push_back(line.text);
            }
        }
    }
    engine::Log::SetLevel(level);
    GameAttributeValues::InstallSources(nullptr);
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "Attribute: current_level_1", "AttributeFail: soft_curr",
                           "Attribute: last_iap_popUp_show_", "Attribute: app_version_Test"}));
}

TEST_F(DebugPanelTest, CompleteLevelWinsTheLevelBeingPlayedAndIsHiddenInTheMenu) {
    Play(1);
    DebugView& debug = OpenDebugView();
    engine::SceneObject& complete = Part(debug, "Buttons/CompleteLevel");
    EXPECT_TRUE(complete.ActiveSelf());
    Press(debug, "Buttons/CompleteLevel");
    EXPECT_TRUE(InState<WinState>());
    // Winning level 1 has already moved the stored number on to the next level.
    EXPECT_EQ(LevelParameters::LevelNumber(), 2);
    EXPECT_FALSE(debug.IsOpen());

    Machine().Enter<MenuState>();
    // The menu has a hidden area of its own, so OpenDebugView, which holds the one on the gameplay
    // screen, is of no use here.
    Hold(*View<MenuView>().Object().Find("DebugArea"), kHold);
    Hold(Part(View<PreDebugView>(), "Hold"), kHold);
    ASSERT_TRUE(debug.IsOpen());
    // The same button object as before: the reference taken during play is read again after the
    // view reopens from the menu.
    EXPECT_FALSE(complete.ActiveSelf());
}

// The level typed is raised or lowered into 1 to the last level, stored and played; a field
// without a number does nothing.
struct TypedLevel {
    // Characters as PlayTyped takes them, where '<' is the erase key.
    const char* keys;
    // The level expected after the typed number has been brought into range.
    int played;
};

// Every level past 3 a copy of level 1, so any number in range can be played.
struct AllLevelsAssets : AssetsCopy {
    AllLevelsAssets() {
        // Starts at 4, so levels 1 to 3 keep their own files.
        for (int level = 4; level <= ConstantValues::MaxLevel; ++level) {
            CopyLevel(1, level);
        }
    }
};

// Bases are built in the order listed, so the copied levels must come before DebugPanelTest, whose
// constructor boots the game from them.
class LevelField : private AllLevelsAssets,
                   public DebugPanelTest,
                   public testing::WithParamInterface<TypedLevel> {
protected:
    LevelField() : DebugPanelTest(Root()) {}
};

TEST_P(LevelField, PlaysTheTypedLevelWithinTheLevels) {
    // Starts on level 3, which none of the typed 1, 2, 12 and 17 equals, so a press that did
    // nothing would show.
    Play(3);
    OpenDebugView();
    PlayTyped(GetParam().keys);
    EXPECT_EQ(LevelParameters::LevelNumber(), GetParam().played);
    EXPECT_FALSE(View<DebugView>().IsOpen());
    // The number is stored by the press itself, while the map and the state need the game to run
    // before they can be checked.
    Run(1);
    ASSERT_TRUE(InState<GameplayState>());
    // The copies keep the template name of level 1, so of the levels in the table only level 2
    // shows a map of another name.
    EXPECT_EQ(Entry().Map()->TemplateName, GetParam().played == 2 ? "Level2" : "Level1");
    EXPECT_EQ(View<GameplayView>()
                  .Object()
                  .Find("SafeArea/TopBar/Level")
                  ->GetComponent<engine::TextLabel>()
                  ->Text(),
              "Level " + std::to_string(GetParam().played));
}

// 2 and 17 are in range and played as typed; 0 and -5 are raised to 1; 99 and 9999 are lowered to
// the last level. In the last row the erase key takes the 9 off 129 and leaves 12.
INSTANTIATE_TEST_SUITE_P(DebugPanel, LevelField,
                         testing::Values(TypedLevel{"2", 2}, TypedLevel{"17", 17},
                                         TypedLevel{"0", 1}, TypedLevel{"-5", 1},
                                         TypedLevel{"99", ConstantValues::MaxLevel},
                                         TypedLevel{"9999", ConstantValues::MaxLevel},
                                         TypedLevel{"129<", 12}));

TEST_F(DebugPanelTest, ALevelFieldWithoutANumberPlaysNothing) {
    Play(3);
    // Nothing typed, a sign without a digit, and a digit erased again: three ways to leave the
    // field without a number.
    for (const char* keys : {"", "-", "5<"}) {
        OpenDebugView();
        PlayTyped(keys);
        EXPECT_TRUE(View<DebugView>().IsOpen()) << '"' << keys << '"';
        EXPECT_EQ(LevelParameters::LevelNumber(), 3) << '"' << keys << '"';
        // Closed by hand, because the refused press left it open and the next round starts from
        // the gameplay screen.
        View<DebugView>().Hide();
    }
}

// A debug view's template with a fault is refused whole, naming the field.
TEST_F(DebugPanelTest, BadFieldsOfTheDebugTemplatesAreRefusedByName) {
    // Read anew for each case, so one case's damage cannot reach the next.
    const auto read = [](const char* view) {
        std::ifstream file(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Views" /
                           (std::string(view) + ".json"));
        return engine::Json::parse(file);
    };
    // The declared return type matters: without the reference the lambda would hand back a copy,
    // and the damage would never reach the template.
    const auto component = [](engine::Json& object, const char* type) -> engine::Json& {
        for (engine::Json& c : object["components"]) {
            if (c["type"] == type) {
                return c;
            }
        }
        ADD_FAILURE() << type;
        return object;
    };
    struct Case {
        const char* view;
        const char* named;
        std::function<void(engine::Json&)> damage;
    };
    // A count of zero, two paths that do not lead to what the field needs, a field left out and a
    // list one key short. The third case also expects the index within the list to be named.
    const Case cases[] = {
        {"PreDebugView", "needCodeCount",
         [&](engine::Json& v) { component(v, "PreDebugView")["needCodeCount"] = 0; }},
        {"PreDebugView", "holdArea",
         [&](engine::Json& v) { component(v, "PreDebugView")["holdArea"] = "Title"; }},
        {"PreDebugView", "digitButtons[3]",
         [&](engine::Json& v) { component(v, "PreDebugView")["digitButtons"][3] = "Pad/Key"; }},
        {"DebugView", "completeLevel",
         [&](engine::Json& v) { component(v, "DebugView").erase("completeLevel"); }},
        {"DebugView", "digitKeys",
         [&](engine::Json& v) {
             // The number field is a component of a child object, not of the view's root, so that
             // child has to be found by name first.
             for (engine::Json& child : v["children"]) {
                 if (child["name"] == "LevelField") {
                     component(child, "NumberField")["digitKeys"].erase(3);
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        engine::Json broken = read(c.view);
        c.damage(broken);
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        // Both halves are needed: nothing may be built, and the error must name the damaged field.
        EXPECT_EQ(builder.Build(broken, nullptr, std::string("Views/") + c.view, &error), nullptr)
            << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// The bootstrapper's debug flag: a tap on the hidden area opens the debug view.
struct DebugBuildAssets : AssetsCopy {
    DebugBuildAssets() {
        engine::Json bootstrap = ReadJson("Scenes/Bootstrap.json");
        // Relies on the bootstrapper being the first component of the first object in the scene
        // file.
        bootstrap["objects"][0]["components"][0]["isDebug"] = true;
        WriteJson("Scenes/Bootstrap.json", bootstrap);
    }
};

// The assets base comes first here too, so the flag is already in the copy when the game boots.
class DebugBuild : private DebugBuildAssets, public DebugPanelTest {
protected:
    DebugBuild() : DebugPanelTest(Root()) {}
};

TEST_F(DebugBuild, ATapOnTheHiddenAreaOpensTheDebugView) {
    Play(1);
    // Zero seconds, far below kHold: with the flag set the length of the press no longer counts,
    // and the pad is skipped.
    Hold(GameplayArea(), 0);
    EXPECT_TRUE(View<DebugView>().IsOpen());
    EXPECT_FALSE(View<PreDebugView>().IsOpen());
}

}  // namespace
}  // namespace game
