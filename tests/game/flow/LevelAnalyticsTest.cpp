// Level analytics on the booted game: what the outbox holds after a level is entered, restarted
// from the lose pop-up, won, and left through the settings pop-up's home button.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "game/flow/MenuState.h"
#include "game/flow/WinState.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

class LevelAnalyticsTest : public PlayedGame {
protected:
    // The level analytics' events the outbox holds, oldest first: "name level_count
    // level_attempt".
    std::vector<std::string> LevelEvents() {
        std::vector<std::string> events;
        for (const engine::OutboxEvent& event : preferences.Outbox().Oldest(1000)) {
            if (event.Service != "tallyra") {
                continue;
            }
            const engine::Json properties = engine::Json::parse(event.Properties);
            events.push_back(event.Name + " " + properties.at("level_count").dump() + " " +
                             properties.at("level_attempt").dump());
        }
        return events;
    }
    engine::Button& ButtonAt(engine::SceneObject& view, const char* path) {
        return *view.Find(path)->GetComponent<engine::Button>();
    }
};

TEST_F(LevelAnalyticsTest, RestartingFromTheLosePopUpCountsTwoLevelsAndOneAttempt) {
    Play(1);
    EXPECT_EQ(LevelEvents(), std::vector<std::string>{"level_start 1 1"});
    Lose();
    ASSERT_TRUE(View<LosePopUp>().IsOpen());
    EXPECT_EQ(LevelEvents().size(), 1u) << "a loss reports nothing";
    Run(kPopUpAppears);
    Click(ButtonAt(View<LosePopUp>().Object(), "Panel/Restart"));
    Run(1);
    EXPECT_TRUE(InState<GameplayState>());
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start 1 1", "level_restart 2 1",
                                                       "level_start 3 2"}));
    EXPECT_EQ(preferences.GetInt("level_count"), 3);
    EXPECT_EQ(preferences.GetInt("level_attempt_1"), 2);
}

TEST_F(LevelAnalyticsTest, AWonLevelIsReportedCompleteOnceAndTheNextLevelStarted) {
    Play(1);
    ASSERT_TRUE(TapTrainsUntil([&] { return View<WinPopUp>().IsOpen(); }, 120));
    ASSERT_TRUE(InState<WinState>());
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start 1 1", "level_complete 1 1"}));
    View<WinPopUp>().OnNext();
    Run(1);
    EXPECT_EQ(LevelEvents().back(), "level_start 2 1");
}

TEST_F(LevelAnalyticsTest, HomeInTheSettingsReportsALeaveAndGoesToTheMenuWithoutAWin) {
    Play(1);
    Click(ButtonAt(View<GameplayView>().Object(), "SafeArea/TopBar/Settings"));
    ASSERT_TRUE(View<SettingsPopUp>().IsOpen());
    Run(kPopUpAppears);
    Click(ButtonAt(View<SettingsPopUp>().Object(), "Panel/Home"));
    Run(1);
    EXPECT_TRUE(InState<MenuState>());
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start 1 1", "level_leave 1 1"}));
    EXPECT_EQ(LevelParameters::LevelNumber(), 1);
}

// What the game asks of the outbox's delivery.
class RecordingDelivery final : public engine::AnalyticsDelivery {
public:
    void Start(const engine::UploaderSettings& settings) override { started.push_back(settings); }
    void SendNow() override { ++sendRequests; }

    std::vector<engine::UploaderSettings> started;
    int sendRequests = 0;
};

class LevelAnalyticsDeliveryTest : public PlayedGame {
protected:
    // Installed before the fixture boots the game.
    static void SetUpTestSuite() { engine::Platform::InstallAnalytics(&delivery); }
    static void TearDownTestSuite() { engine::Platform::InstallAnalytics(nullptr); }

    static inline RecordingDelivery delivery;
};

TEST_F(LevelAnalyticsDeliveryTest, TheBootStartsTheDeliveryOnceAndEachEventAsksForASend) {
    Play(1);
    ASSERT_EQ(delivery.started.size(), 1u);
    EXPECT_EQ(delivery.started[0].Host, "") << "the shipped start-up data sends nowhere";
    EXPECT_EQ(delivery.sendRequests, 1) << "the level start";
}

// The events are about the install: a random UUID v4 stored with the first-launch record, never
// the machine's own id (which is not to be sent) and never empty, also where the machine has
// no id at all.
TEST_F(LevelAnalyticsDeliveryTest, TheDistinctIdIsTheInstallIdStoredAtTheFirstLaunch) {
    Play(1);
    ASSERT_FALSE(delivery.started.empty());
    const std::string id = delivery.started.back().DistinctId;
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_NE(id, device.DeviceUniqueIdentifier());
    EXPECT_EQ(engine::Platform::Preferences().GetString("install_id"), id);
    EXPECT_TRUE(engine::Platform::Preferences().HasKey("time_from_install"));
}

}  // namespace
}  // namespace game
