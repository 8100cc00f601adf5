// The player's attributes as the booted game installs them: headless on a temporary data folder
// and a fixed clock, the condition engine and the debug panel's printout read the real player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/targeting/AttributeNames.h"
#include "game/targeting/AttributePlacementNames.h"
#include "game/targeting/conditions/AttributeCalculation.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/targeting/conditions/RuleTestSupport.h"
#include "tests/support/HeadlessLaunch.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Launches the application against a temporary folder and a clock held in now_. The clock goes in
// before any launch because boot records times, and comes out while now_ still exists, since the
// installed function reads it through this fixture.
class AttributesAtBoot : public ::testing::Test {
protected:
    AttributesAtBoot() {
        engine::Platform::InstallUtcClock([this] { return now_; });
    }
    ~AttributesAtBoot() override { engine::Platform::InstallUtcClock({}); }

    std::unique_ptr<app::Application> Launch() { return tests::LaunchHeadless(data_.Path()); }

    // Collects the printout as plain lines. The log level is raised to Info for the call, because
    // the attributes are printed at that level, and then put back so other tests keep theirs.
    static std::vector<std::string> Printed() {
        const engine::LogLevel level = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Info);
        std::vector<std::string> printed;
        {
            // The inner scope ends the capture before the level is restored. The texts are copied
            // out first because they are returned after the capture is gone.
            engine::LogCapture capture;
            GameAttributeValues::PrintAllAttributeValues();
            for (const engine::LogCapture::Line& line : capture.Lines()) {
                printed.push_back(line.text);
            }
        }
        engine::Log::SetLevel(level);
        return printed;
    }

    tests::TempFolder data_{"attributes-boot"};
    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::March / 9 / 2024} + 17h + 5min + 42s;
};

TEST_F(AttributesAtBoot, ThePrintoutReadsThePlayerOfTheRunningGame) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    // Moved after the launch, so the ten seconds lie between the times boot recorded and the
    // printout.
    now_ += 10s;
    ServiceContainer::Container()
        .Get<ICurrencyService>()
        ->Get(CurrencyType::hard_curr)
        .AddCurrency(40);
    // Written straight into the running game's store under the attribute's own name, which is the
    // key its source reads.
    engine::Platform::Preferences().SetInt(AttributeNames::RV_Views, 3);

    const std::vector<std::string> printed = Printed();
    // Stops the test here if a line is missing, because the checks below index into the list.
    ASSERT_EQ(printed.size(), AttributeNames::All.size());
    const std::string version = engine::Platform::GetDevice().ApplicationVersion();
    EXPECT_EQ(printed[0], "Attribute: hard_curr_40");
    // A source that fails still takes its line, so the later positions keep matching the order of
    // the names.
    EXPECT_EQ(printed[1], "AttributeFail: soft_curr");
    EXPECT_EQ(printed[2], "Attribute: level_1");
    EXPECT_EQ(printed[3], "Attribute: rv_views_3");
    // The printout keeps the capital F. Rules see the lower-cased value, as the next test shows
    // with "false".
    EXPECT_EQ(printed[5], "Attribute: no_ads_False");
    // Boot recorded the install and the start of this run ten seconds ago.
    EXPECT_EQ(printed[6], "Attribute: time_from_install_10");
    EXPECT_EQ(printed[8], "Attribute: online_time_10");
    EXPECT_EQ(printed[13], "Attribute: install_version_" + version);
    EXPECT_EQ(printed[14], "Attribute: app_version_" + version);
    for (std::size_t at = 0; at < printed.size(); ++at) {
        EXPECT_THAT(printed[at], ::testing::HasSubstr(AttributeNames::All[at]));
    }
}

TEST_F(AttributesAtBoot, PlacementsAreFalseWithoutAConfigurationAndRulesSeeThePlayer) {
    auto application = Launch();
    ASSERT_NE(application, nullptr);
    // Begun after the launch, so warnings logged during boot are not in the list compared below.
    test::WarningCapture warnings;
    EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
    EXPECT_THAT(warnings.Warnings(),
                ElementsAre("Error in GetAttributeGroup: the placement tables are not loaded"));
    // Two attributes must hold together: the level a new player starts on, and no_ads, whose
    // "False" is lower-cased before it is compared.
    EXPECT_TRUE(AttributeCalculation::CheckAttribute(test::ReadRule(R"({"Attributes":[
        {"Name":"level","Actions":[{"Operator":"$eq","Values":["1"]}]},
        {"Name":"no_ads","Actions":[{"Operator":"$eq","Values":["false"]}]}]})")));
}

TEST_F(AttributesAtBoot, TheSourcesGoWithTheGame) {
    // The returned application is destroyed at once, and the sources must be uninstalled with it.
    // Otherwise the reads below would reach into a game that is gone.
    Launch().reset();
    EXPECT_EQ(GameAttributeValues::Sources().Count(), 0u);
    EXPECT_EQ(GameAttributeValues::GetParameterValue(AttributeNames::Level), "");
}

}  // namespace
}  // namespace game
