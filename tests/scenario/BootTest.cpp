// The game booted headless on a temporary data folder: bootstrap, loading screen, gameplay.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "app/Application.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Device.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/connectivity/CheckInternetConnection.h"
#include "game/core/HandlerContainer.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/BootstrapState.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameLoadState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/StateMachine.h"
#include "game/services/IAdsService.h"
#include "game/services/IHapticHandler.h"
#include "game/services/ISoundHandler.h"
#include "game/services/ISoundService.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/InternetCheckView.h"
#include "game/ui/InternetConnectionView.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/HeadlessLaunch.h"
#include "tests/support/TempFolder.h"

namespace {

// Picks a path from two random numbers but does not create it, so a test that writes there before
// a launch makes the folder itself. The destructor removes the whole tree, and a path that was
// never made is no error for remove_all.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("railbox-test-" + std::to_string(seed()) + std::to_string(seed()));
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class Boot : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the application a test body holds and the folder is
    // removed after the application has ended.
    TempFolder data;

    // May be called again in one test; the second launch then finds the data the first one left in
    // the same folder.
    std::unique_ptr<app::Application> Launch() { return tests::LaunchHeadless(data.Path()); }
    static game::StateMachine& Machine() {
        return game::GameBootstrapper::Instance()->GetGame().GetStateMachine();
    }
    // Compares addresses: the machine is in TState when its active state is the very object it
    // holds for that type.
    template <class TState>
    static bool InState() {
        return Machine().ActiveState() == &Machine().GetState<TState>();
    }
};

TEST_F(Boot, LoadingBarRunsItsThreeSegmentsThenGameplayIsEntered) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(InState<game::GameLoadState>()) << "bootstrap goes straight on to loading";
    const engine::Device& device = engine::Platform::GetDevice();
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.VSyncCount(), 0);
    EXPECT_FALSE(device.MultiTouchEnabled());
    EXPECT_TRUE(device.AllowedOrientations().portrait);
    EXPECT_FALSE(device.AllowedOrientations().landscapeLeft ||
                 device.AllowedOrientations().landscapeRight ||
                 device.AllowedOrientations().portraitUpsideDown);
    EXPECT_FALSE(Machine().GetState<game::BootstrapState>().IsActive());
    EXPECT_TRUE(game::ServiceContainer::Container().Has<game::ISoundService>());
    EXPECT_TRUE(game::ServiceContainer::Container().Has<game::IRoutineRunner>());
    EXPECT_TRUE(game::HandlerContainer::Container().Has<game::ISoundHandler>());
    EXPECT_TRUE(game::HandlerContainer::Container().Has<game::IHapticHandler>());

    auto& views = *game::ServiceContainer::Container().Get<game::IViewContainer>();
    game::GameLoadView& view = views.GetView<game::GameLoadView>(true);
    std::optional<double> opened;
    // Subscribed before the first frame is stepped, so the opening is not missed; its time is the
    // zero point for both measurements below.
    view.OnOpen.Subscribe([&](game::BaseView&) { opened = application->GetRuntime().Time().time; });

    std::optional<double> entered;
    std::optional<double> reachedFirstMark;
    // The limit of 600 keeps a game that never reaches gameplay from looping for good; entered
    // then stays empty and the assertion after the loop fails.
    for (int frame = 0; frame < 600 && !entered; ++frame) {
        application->StepFrame();
        const double now = application->GetRuntime().Time().time;
        // The small margin lets a float that lands a rounding error under 0.35 count as having
        // reached the mark. Only the time of the first such frame is kept.
        if (!reachedFirstMark && view.ProgressBar()->Value() >= 0.35f - 1e-4f) {
            reachedFirstMark = now;
        }
        if (InState<game::GameplayState>()) {
            entered = now;
        }
    }
    ASSERT_TRUE(opened) << "the loading screen opens once the game scene is loaded";
    ASSERT_TRUE(entered);
    // Times are read after whole frames, so an event can be seen up to one step late; the 1e-6
    // covers rounding.
    const double frame = engine::FrameTime::kFixedStep;
    // The 0.35 tested in the loop is a value of the bar, while this one is in seconds.
    EXPECT_NEAR(*reachedFirstMark - *opened, 0.35, frame + 1e-6);
    EXPECT_NEAR(*entered - *opened, 3.85, frame + 1e-6) << "0.55 of the nominal 7 s";
    EXPECT_FALSE(view.IsOpen()) << "leaving the loading state hides its screen";
    EXPECT_TRUE(Machine().GetState<game::GameplayState>().IsActive());
}

TEST_F(Boot, TheGameSceneCarriesTheConnectivityCheckWithItsScreensHidden) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    for (int frame = 0; frame < 600 && !InState<game::GameplayState>(); ++frame) {
        application->StepFrame();
    }
    ASSERT_TRUE(InState<game::GameplayState>());
    const game::CheckInternetConnection* check = game::CheckInternetConnection::Instance();
    ASSERT_NE(check, nullptr);
    // rfind from position 0 can match at index 0 alone, which makes this a test for the prefix.
    EXPECT_EQ(check->Url().rfind("https://", 0), 0u) << check->Url();
    EXPECT_GT(check->TimeOutSeconds(), 0);
    EXPECT_FALSE(check->IsChecking()) << "nothing in the game asks for a check";
    auto& views = *game::ServiceContainer::Container().Get<game::IViewContainer>();
    EXPECT_FALSE(views.GetView<game::InternetCheckView>(false).IsOpen());
    EXPECT_FALSE(views.GetView<game::InternetConnectionView>(false).IsOpen());
}

TEST_F(Boot, InstallRecordIsWrittenOnceAndKeptBySecondLaunch) {
    std::string installTime;
    std::string installVersion;
    {
        // The block ends the first application before the second is launched, so the second has to
        // take the record from the data folder. The prefs reference is scoped with it and fetched
        // again afterwards.
        auto first = Launch();
        ASSERT_NE(first, nullptr);
        engine::PreferenceStore& prefs = engine::Platform::Preferences();
        installTime = prefs.GetString("time_from_install");
        installVersion = prefs.GetString("install_version");
        EXPECT_NE(installTime.find("\"Year\""), std::string::npos) << installTime;
        EXPECT_EQ(installVersion, RAILBOX_VERSION);
        // Both launches run the same version, so an overwritten record would look the same as a
        // kept one. This marker survives if the second launch leaves the record alone.
        prefs.SetString("install_version", "0.0.1-first");
    }
    auto second = Launch();
    ASSERT_NE(second, nullptr);
    engine::PreferenceStore& prefs = engine::Platform::Preferences();
    EXPECT_EQ(prefs.GetString("time_from_install"), installTime);
    EXPECT_EQ(prefs.GetString("install_version"), "0.0.1-first");
}

TEST_F(Boot, EnteringGameplayAgainExitsAndEntersIt) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    // Loading is still active after the launch, so the first call cuts it short and the second
    // enters gameplay from itself.
    Machine().Enter<game::GameplayState>();
    Machine().Enter<game::GameplayState>();
    EXPECT_TRUE(InState<game::GameplayState>());
    EXPECT_TRUE(Machine().GetState<game::GameplayState>().IsActive());
    EXPECT_FALSE(Machine().GetState<game::GameLoadState>().IsActive());
}

TEST_F(Boot, PauseAndResumeReachOnAppPauseInOrderAndStoreTheLeaveTime) {
    std::vector<bool> seen;  // outlives the application, which pauses once more as it ends
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    game::GameBootstrapper::Instance()->OnAppPause.Subscribe(
        [&](bool paused) { seen.push_back(paused); });
    engine::PreferenceStore& prefs = engine::Platform::Preferences();
    // Emptied first, so the time found after the pause must come from this pause.
    prefs.SetString("leave_time", "");
    application->GetRuntime().ApplicationPause(true);
    // A copy taken between pause and resume; comparing it with the stored value afterwards shows
    // whether resuming changed it.
    const std::string leftAt = prefs.GetString("leave_time");
    application->GetRuntime().ApplicationPause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_NE(leftAt.find("\"Second\""), std::string::npos) << "going to the background stores it";
    EXPECT_EQ(prefs.GetString("leave_time"), leftAt) << "coming back stores nothing";
}

TEST_F(Boot, TheAdsServiceHasAVideoReadyAfterTheSceneLoadAndPaysForAWatchedOne) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    auto& ads = *game::ServiceContainer::Container().Get<game::IAdsService>();
    engine::Runtime& runtime = application->GetRuntime();
    for (int frame = 0; frame < 180; ++frame) {
        application->StepFrame();
    }
    std::vector<bool> answers;
    ads.ShowRewarded("continue_reward_placement",
                     [&](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_TRUE(answers.empty()) << "the authored rewarded unit has a video loaded";
    auto* overlay = runtime.GetScene().FindObjectOfType<engine::RewardedVideoOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Lets the video play on, since closing it is what brings the answer and true is expected for
    // a watched one.
    for (int frame = 0; frame < 320; ++frame) {
        application->StepFrame();
    }
    // Lays the screen out now, so that the rectangle read from the close button is up to date for
    // the tap.
    runtime.Ui().Layout(runtime.Ui().Viewport());
    const engine::RectF close =
        overlay->Object().Find("Close")->GetComponent<engine::RectTransform>()->Rect();
    // The centre of the rectangle: x 10 and width 40 give 30. Down and Up at this same point make
    // one tap.
    const engine::Vec2 middle{close.x + close.w / 2, close.y + close.h / 2};
    runtime.Pointer({engine::PointerEvent::Kind::Down, middle});
    runtime.Pointer({engine::PointerEvent::Kind::Up, middle});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Boot, ScreenshotOfTheLoadingScreenIsWritten) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    for (int frame = 0; frame < 90; ++frame) {
        application->StepFrame();
    }
    const auto file = data.Path() / "loading.png";
    std::string error;
    ASSERT_TRUE(application->SaveScreenshot(file, &error)) << error;
    // Checks the size alone: it rules out an empty or stub file and says nothing about what the
    // picture shows.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(Boot, UnusableDataFolderIsNamedAndNothingStarts) {
    std::filesystem::create_directories(data.Path());
    // A regular file takes the place of a parent folder, so the data folder cannot be created
    // under it. Unlike permission bits this also holds for a root user, so the test does not
    // depend on who runs it.
    const auto blocker = data.Path() / "file";
    { std::ofstream(blocker) << "x"; }
    app::AppOptions options;
    options.headless = true;
    options.dataDir = blocker / "inside";
    options.assetsDir = RAILBOX_ASSETS_DIR;
    std::string error;
    EXPECT_EQ(app::Application::Create(options, &error), nullptr);
    EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
}

// Before, a broken view passed the boot and stopped the game where it was first built (the win
// pop-up at the first win, before the win was stored); now every view, prefab and scene is
// read and built at boot, and a broken one is refused naming the file and the field.
TEST_F(Boot, ABrokenTemplateIsRefusedAtBootNamingTheFileAndTheField) {
    namespace fs = std::filesystem;
    using Edit = std::function<void(const fs::path&)>;
    // Builds an edit to run later on a copy of the assets. file and change are captured by value
    // because the returned function outlives this call; the pointer is to a string literal. The
    // file is parsed whole before it is truncated, and the fields that change leaves alone are
    // written back with their values.
    const auto editJson = [](const char* file, std::function<void(engine::Json&)> change) {
        return [file, change](const fs::path& root) {
            std::ifstream in(root / file, std::ios::binary);
            engine::Json json = engine::Json::parse(in);
            change(json);
            std::ofstream(root / file, std::ios::binary | std::ios::trunc) << json.dump(1);
        };
    };
    // Takes a std::string and not a C string, so a text of 64 NUL bytes keeps its length and
    // reaches the file.
    const auto writeText = [](const char* file, std::string text) {
        return [file, text](const fs::path& root) {
            std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
        };
    };
    const struct {
        const char* name;
        Edit edit;
        // Starts with the file's path inside the assets, so joining it to the folder gives the
        // full message to look for, such as FOLDER/Views/WinPopUp.json: missing file.
        std::string says;
    } cases[] = {
        {"a view removed", [](const fs::path& root) { fs::remove(root / "Views/WinPopUp.json"); },
         "Views/WinPopUp.json: missing file"},
        {"an empty view", writeText("Views/WinPopUp.json", ""),
         "Views/WinPopUp.json: not valid JSON"},
        {"a view of NUL bytes", writeText("Views/WinPopUp.json", std::string(64, '\0')),
         "Views/WinPopUp.json: not valid JSON"},
        {"a view that is no UTF-8",
         writeText("Views/WinPopUp.json", "{\"name\": \"Win\xffPopUp\"}"),
         "Views/WinPopUp.json: not valid JSON"},
        {"a view that is a FIFO",
         [](const fs::path& root) {
             // mkfifo fails on an existing path, hence the removal before it. Opening a FIFO to
             // read blocks while nobody writes, so a boot that opened the file before checking its
             // kind would hang here. A failed assertion leaves just this lambda and the case goes
             // on.
             fs::remove(root / "Views/WinPopUp.json");
             ASSERT_EQ(::mkfifo((root / "Views/WinPopUp.json").c_str(), 0600), 0);
         },
         "Views/WinPopUp.json: is a FIFO, not a regular file"},
        {"a view with a field of no component",
         editJson("Views/GameplayView.json",
                  [](engine::Json& j) { j["components"][0]["bogus"] = 1; }),
         "Views/GameplayView.json: object \"GameplayView\": unknown field \"bogus\""},
        {"a prefab with an unknown component",
         editJson("Prefabs/Box.json",
                  [](engine::Json& j) { j["components"][0]["type"] = "NoSuchComponent"; }),
         "Prefabs/Box.json: object \"Box\": unknown component \"NoSuchComponent\""},
        {"the first scene with its objects twice",
         writeText("Scenes/Bootstrap.json", R"({"objects": [], "objects": []})"),
         "Scenes/Bootstrap.json: field \"objects\" appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps the edits apart and the shipped assets untouched.
        tests::TempFolder assets("boot-assets");
        fs::copy(RAILBOX_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
        c.edit(assets.Path());
        app::AppOptions options;
        options.headless = true;
        options.dataDir = data.Path();
        options.assetsDir = assets.Path();
        options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
        std::string error;
        EXPECT_EQ(app::Application::Create(options, &error), nullptr);
        EXPECT_NE(error.find((assets.Path() / c.says).string()), std::string::npos) << error;
        // Refused before the player's store is opened: nothing is stored for a new player.
        EXPECT_FALSE(fs::exists(data.Path() / app::Application::kPreferencesFile));
    }
}

// A missing or broken picture of the art is named at boot, before anything is played, instead of
// leaving its pieces undrawn.
TEST_F(Boot, ABrokenPictureIsRefusedAtBootNamingTheFile) {
    namespace fs = std::filesystem;
    const auto writeText = [](const char* file, std::string text) {
        return [file, text](const fs::path& root) {
            std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
        };
    };
    // The size case has its width on the rect and none on the svg element, and the picture that
    // draws nothing has a size but no shape, so the two refusals are told apart. The symbol case
    // names "Ring" while the list of sprites is empty.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> edit;
        std::string says;
    } cases[] = {
        {"a picture removed", [](const fs::path& root) { fs::remove(root / "Art/Engine.svg"); },
         "Art/Engine.svg: missing file"},
        {"a picture that is no SVG", writeText("Art/Wagon.svg", "a wagon, drawn later"),
         "Art/Wagon.svg: is no SVG picture"},
        {"a picture of no size", writeText("Art/Crate.svg", "<svg><rect width='4'/></svg>"),
         "Art/Crate.svg: has no size"},
        {"a picture that draws nothing",
         writeText("Art/Symbols/Star.svg", "<svg width='8' height='8'></svg>"),
         "Art/Symbols/Star.svg: draws nothing"},
        {"the list of pictures removed",
         [](const fs::path& root) { fs::remove(root / "Art/Art.json"); },
         "Art/Art.json: missing file"},
        {"a symbol of no sprite",
         writeText("Art/Art.json",
                   R"({"sprites": [], "symbols": [{"pattern": "Solid", "sprite": "Ring"}]})"),
         "Art/Art.json: field \"symbols[0].sprite\" names no sprite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tests::TempFolder assets("boot-assets");
        fs::copy(RAILBOX_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
        c.edit(assets.Path());
        app::AppOptions options;
        options.headless = true;
        options.dataDir = data.Path();
        options.assetsDir = assets.Path();
        options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
        std::string error;
        EXPECT_EQ(app::Application::Create(options, &error), nullptr);
        EXPECT_NE(error.find((assets.Path() / c.says).string()), std::string::npos) << error;
        // The cases share one data folder, so a store written during one of them would fail the
        // later ones as well.
        EXPECT_FALSE(fs::exists(data.Path() / app::Application::kPreferencesFile));
    }
}

// A first scene that starts no bootstrapper left `railbox play` reading a game that was never
// made (a SIGSEGV); the boot refuses it.
TEST_F(Boot, AFirstSceneWithoutTheBootstrapperIsRefused) {
    tests::TempFolder assets("boot-assets");
    std::filesystem::copy(RAILBOX_ASSETS_DIR, assets.Path(),
                          std::filesystem::copy_options::recursive);
    // Valid JSON with an empty list of objects, so what is left to refuse is the absent
    // bootstrapper and not the file's form.
    std::ofstream(assets.Path() / "Scenes/Bootstrap.json", std::ios::trunc) << R"({"objects": []})";
    app::AppOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assetsDir = assets.Path();
    std::string error;
    EXPECT_EQ(app::Application::Create(options, &error), nullptr);
    EXPECT_NE(error.find("Bootstrap.json: no active object with a GameBootstrapper"),
              std::string::npos)
        << error;
}

// A component whose frame fails, as a fault nobody foresaw would.
class FailingComponent : public engine::SceneBehaviour {
public:
    // Throws on a frame update, not while being built; the text returns in brackets at the end of
    // the logged message.
    void Update() override { throw std::runtime_error("a fault of the test's own"); }
};

// Before, a fault in a frame went out of the loop and aborted the process.
TEST_F(Boot, AFaultInAFrameEndsTheRunWithExitOneAndALoggedMessage) {
    app::AppOptions options;
    options.headless = true;
    options.frames = 30;
    options.dataDir = data.Path();
    options.assetsDir = RAILBOX_ASSETS_DIR;
    options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    std::string error;
    auto application = app::Application::Create(options, &error);
    ASSERT_NE(application, nullptr) << error;
    // Added after the boot has succeeded, so the fault comes out of a running frame and not out of
    // Create.
    application->GetRuntime().GetScene().CreateObject("Failing").AddComponent<FailingComponent>();
    std::vector<std::string> errors;
    // The sink writes to the local vector by reference and copies the text, since a string_view
    // does not own it. Other levels are dropped, so the count below concerns errors alone.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    EXPECT_EQ(application->Run(), 1);
    // Taken out before the test ends: errors is declared after application and so destroyed before
    // it, and a message logged while the application shuts down would reach a vector that is gone.
    engine::Log::SetSink({});
    // An assertion, because errors[0] is read next. One entry means the component's fault was
    // logged once in the whole run.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Railbox met a fault and stops; your progress is kept. (a fault of the test's own)");
}

// What the boot checked is what is built: a view file broken after the boot (an update half
// unpacked) no longer stops the game where the view is first made.
TEST_F(Boot, AViewIsBuiltFromWhatTheBootCheckedEvenIfItsFileChangesAfter) {
    tests::TempFolder assets("boot-assets");
    std::filesystem::copy(RAILBOX_ASSETS_DIR, assets.Path(),
                          std::filesystem::copy_options::recursive);
    app::AppOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assetsDir = assets.Path();
    options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    std::string error;
    auto application = app::Application::Create(options, &error);
    ASSERT_NE(application, nullptr) << error;
    // Opening with trunc empties the file. An empty view file is refused at boot, as a case above
    // shows, so the call below would fail if it read the file again.
    std::ofstream(assets.Path() / "Views/WinPopUp.json", std::ios::trunc) << "";
    game::WinPopUp& view =
        game::ServiceContainer::Container().Get<game::IViewContainer>()->GetView<game::WinPopUp>(
            true);
    EXPECT_FALSE(view.IsOpen());
}

}  // namespace
