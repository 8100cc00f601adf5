// The placement tables the game loads from its optional configuration resource: absent, sound,
// refused, changed, removed, and refreshed when the game comes back from the background.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RuleTestSupport.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "game/targeting/AttributePlacementNames.h"
#include "game/targeting/conditions/AttributeCalculation.h"
#include "game/targeting/conditions/AttributeConditionsContainer.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Tests put a configuration file into a temporary assets folder or take it away, let
// AttributeConditionsContainer load it through InitializeAttributes, UpdateAttributes or
// OnAppPause, and then ask AttributeCalculation about a placement. The container, the platform's
// resources and the value source are shared by the whole process, so the fixture installs them
// before a test and takes them back after it. The log is checked beside the answers: a check
// without tables is false and logs this warning, while a refused file logs an error.
const char* kUnloaded = "Error in GetAttributeGroup: the placement tables are not loaded";

// banner_show asks for a level of 10 or more; level_timer names a rule that is not there.
const char* kConfig = R"({
    "Placements": [
        {"Placement": "banner_show", "AttributeName": "returning"},
        {"Placement": "level_timer", "AttributeName": "no_such_rule"}],
    "Attributes": [
        {"Name": "returning", "AttributeCondition": {"Attributes": [
            {"Name": "level", "Actions": [{"Operator": "$gte", "Values": ["10"]}]}]}}]})";

class PlacementTablesLoading : public ::testing::Test {
protected:
    // The members are built before this body runs, so the installed pointers refer to finished
    // objects. A level of 12 meets the rule of kConfig, so banner_show is true whenever the tables
    // are loaded.
    PlacementTablesLoading() {
        engine::Platform::InstallResources(&resources_);
        values_.AddValue("level", "12");
        GameAttributeValues::InstallSources(&values_);
    }
    // The body runs before the members are destroyed, so no installed pointer outlives its object,
    // and the next test starts without this one's tables.
    ~PlacementTablesLoading() override {
        AttributeConditionsContainer::Clear();
        GameAttributeValues::InstallSources(nullptr);
        engine::Platform::InstallResources(nullptr);
    }

    void WriteConfig(const std::string& text) {
        const std::filesystem::path file =
            resources_.FileOf(AttributeConditionsContainer::ConfigResource);
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it. Opening it truncates, so a second call replaces the first text.
        std::ofstream(file) << text;
    }
    void RemoveConfig() {
        std::filesystem::remove(resources_.FileOf(AttributeConditionsContainer::ConfigResource));
    }
    // The lines of `level` logged since the last Mark.
    std::vector<std::string> Logged(engine::LogLevel level) const {
        std::vector<std::string> lines;
        // With a mark of 2 and five lines logged, the lines at 2, 3 and 4 are looked at; without a
        // Mark the whole test's log counts.
        for (std::size_t at = mark_; at < log_.Lines().size(); ++at) {
            if (log_.Lines()[at].level == level) {
                lines.push_back(log_.Lines()[at].text);
            }
        }
        return lines;
    }
    std::vector<std::string> Errors() const { return Logged(engine::LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Logged(engine::LogLevel::Warning); }
    void Mark() { mark_ = log_.Lines().size(); }

    tests::TempFolder assets_{"placements"};
    engine::ResourceStore resources_{assets_.Path()};
    AttributeSources values_;
    engine::LogCapture log_;
    std::size_t mark_ = 0;
};

TEST_F(PlacementTablesLoading, WithoutTheResourceEveryPlacementIsFalseWithAWarning) {
    AttributeConditionsContainer::InitializeAttributes();
    for (const char* placement : AttributePlacementNames::All) {
        EXPECT_FALSE(AttributeCalculation::CheckAttributes(placement)) << placement;
    }
    // One warning for each placement asked, and no further one from the load itself, since the
    // lists must match exactly.
    EXPECT_EQ(Warnings(), std::vector<std::string>(AttributePlacementNames::All.size(), kUnloaded));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PlacementTablesLoading, TheResourceBindsPlacementsToRules) {
    WriteConfig(kConfig);
    AttributeConditionsContainer::InitializeAttributes();
    EXPECT_TRUE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
    // The value is read at the check, so no reload is needed. As text "9" would sort after "10"
    // and pass; as a number it fails.
    values_.AddValue("level", "9");
    EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));

    // A placement that is not bound has no group; one bound to a missing rule gets the empty
    // default group, which a placement check answers with false.
    EXPECT_EQ(AttributeConditionsContainer::GetAttributeGroup(AttributePlacementNames::PlayOnIAP),
              nullptr);
    const AttributeRule* missing =
        AttributeConditionsContainer::GetAttributeGroup(AttributePlacementNames::LevelTimer);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->IsEmpty());
    // An $and over no conditions holds, so this alone would switch on a placement whose rule name
    // is mistyped; the placement check must treat the empty group apart.
    EXPECT_TRUE(AttributeCalculation::CheckAttribute(*missing)) << "an empty $and group";
    EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::LevelTimer));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(PlacementTablesLoading, ARefusedResourceIsNamedAndLeavesNoTables) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"{\"Placements\": [", "not valid JSON"},
        {R"({"Placements": [{"Placement": 3}]})", "Placements[0].Placement"},
        {R"({"Placement": []})", "Placement"},
    };
    for (const auto& c : cases) {
        // Sound tables are loaded first in each round, so the false further down shows that the
        // refused file dropped them.
        WriteConfig(kConfig);
        AttributeConditionsContainer::InitializeAttributes();
        ASSERT_TRUE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
        WriteConfig(c.text);
        AttributeConditionsContainer::InitializeAttributes();
        // Stops the test here if no error came, because the next lines index the list.
        ASSERT_EQ(Errors().size(), 1u) << c.text;
        EXPECT_THAT(Errors()[0], HasSubstr("AttributeConfig.json")) << c.text;
        EXPECT_THAT(Errors()[0], HasSubstr(c.named)) << c.text;
        EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
        EXPECT_THAT(Warnings(), ElementsAre(kUnloaded)) << c.text;
        // Without this the next round would count this round's error and warning too.
        Mark();
    }
}

TEST_F(PlacementTablesLoading, ARefreshReadsTheResourceAgainAndKeepsTablesARefusedOneWouldLose) {
    AttributeConditionsContainer::InitializeAttributes();
    WriteConfig(kConfig);
    AttributeConditionsContainer::UpdateAttributes();
    EXPECT_TRUE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));

    WriteConfig("not json");
    // Unlike InitializeAttributes, which drops the tables on a refused file, a refresh holds on to
    // them.
    AttributeConditionsContainer::UpdateAttributes();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow))
        << "the tables loaded before are kept";

    RemoveConfig();
    // A missing file is not a refused one: the refresh accepts it as having no tables.
    AttributeConditionsContainer::UpdateAttributes();
    EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
    EXPECT_THAT(Warnings(), ElementsAre(kUnloaded));
}

TEST_F(PlacementTablesLoading, ComingBackFromTheBackgroundRefreshesTheTables) {
    AttributeConditionsContainer::InitializeAttributes();
    WriteConfig(kConfig);
    AttributeConditionsContainer::OnAppPause(true);
    // The file is already there, so false shows that going to the background reads nothing; the
    // return does.
    EXPECT_FALSE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
    AttributeConditionsContainer::OnAppPause(false);
    EXPECT_TRUE(AttributeCalculation::CheckAttributes(AttributePlacementNames::BannerShow));
}

}  // namespace
}  // namespace game::test
