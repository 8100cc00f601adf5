// Tests of the checks by placement and by group through the game's installed values.
#include "game/targeting/conditions/AttributeCalculation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuleTestSupport.h"
#include "game/targeting/conditions/AttributeConditionsContainer.h"
#include "game/targeting/conditions/GameAttributeValues.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test runs against process-wide state: the constructor installs a pointer to this fixture's
// sources and loads the rule tables, and the destructor takes both back so that nothing reaches
// the next test.
class AttributeCalculationTest : public ::testing::Test {
protected:
    AttributeCalculationTest() {
        sources_.AddValue("level", "12");
        GameAttributeValues::InstallSources(&sources_);
        AttributeConfigList config;
        std::string error;
        // The placements cover a real rule, a group whose lists are null, a name missing from the
        // attribute list and a null condition. EXPECT is used because gtest's ASSERT macros cannot
        // be used in a constructor.
        EXPECT_TRUE(AttributeRuleReader::ReadConfigList(engine::Json::parse(R"({
            "Placements": [
                {"Placement": "banner_show", "AttributeName": "high"},
                {"Placement": "level_timer", "AttributeName": "empty"},
                {"Placement": "play_on_iap", "AttributeName": "unknown"},
                {"Placement": "win_hard_multiply", "AttributeName": "none"}],
            "Attributes": [
                {"Name": "high", "AttributeCondition": {"Attributes": [
                    {"Name": "level", "Actions": [{"Operator": "$gte", "Values": ["10"]}]}]}},
                {"Name": "empty", "AttributeCondition": {"ComparisonType": "$not",
                    "Attributes": null, "AttributeConditions": null}},
                {"Name": "none", "AttributeCondition": null}]})"),
                                                        config, error))
            << error;
        AttributeConditionsContainer::Load(config);
    }
    // The body runs before the members are destroyed, so the installed pointer is withdrawn while
    // sources_ still exists.
    ~AttributeCalculationTest() override {
        AttributeConditionsContainer::Clear();
        GameAttributeValues::InstallSources(nullptr);
    }

    AttributeSources sources_;
    WarningCapture capture_;
};

TEST_F(AttributeCalculationTest, ChecksThroughThePlacement) {
    EXPECT_TRUE(AttributeCalculation::CheckAttributes("banner_show"));
    // A second value for the same name takes the place of 12. Nothing is reloaded, yet the next
    // check reads 3, which fails the ">= 10" test.
    sources_.AddValue("level", "3");
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("banner_show"));
    EXPECT_THAT(capture_.Warnings(), IsEmpty());
}

// A "$not" group over nothing is true when evaluated on its own, so the false result for
// level_timer shows that the placement path treats an empty rule as no rule.
TEST_F(AttributeCalculationTest, PlacementsWithoutARuleAreFalse) {
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("no_such_placement"));
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("play_on_iap"));
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("win_hard_multiply"));
    // Absent lists count as empty before the group is evaluated.
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("level_timer"));
    EXPECT_THAT(capture_.Warnings(), IsEmpty());
}

TEST_F(AttributeCalculationTest, EmptyGroupDirectlyGivesItsDefault) {
    for (const auto& [type, expected] : {std::pair{"$and", true}, std::pair{"$or", false},
                                         std::pair{"$not", true}, std::pair{"$nor", false}}) {
        // The type is the only field set; the lists keep their defaults, which hold no members, so
        // the result is the type's own default.
        AttributeCondition condition;
        condition.ComparisonType = type;
        EXPECT_EQ(AttributeCalculation::CheckAttribute(condition), expected) << type;
    }
    // A prebuilt rule is also checked against the installed sources: level is 12, which is below
    // 13.
    const AttributeRule rule(ReadRule(
        R"({"Attributes":[{"Name":"level","Actions":[{"Operator":"$lt","Values":["13"]}]}]})"));
    EXPECT_TRUE(AttributeCalculation::CheckAttribute(rule));
}

TEST_F(AttributeCalculationTest, UnloadedTablesWarn) {
    // The destructor clears the tables again, so clearing twice has to work.
    AttributeConditionsContainer::Clear();
    EXPECT_FALSE(AttributeCalculation::CheckAttributes("banner_show"));
    EXPECT_THAT(capture_.Warnings(),
                ElementsAre("Error in GetAttributeGroup: the placement tables are not loaded"));
}

// Attribute names are matched with their case: "Country" gives the empty string of an unknown
// name, while a source that exists without a value gives nullopt.
TEST_F(AttributeCalculationTest, GetParameterValueLowerCasesAndTellsMissingSources) {
    sources_.AddValue("country", "US");
    sources_.AddValue("refferer", std::nullopt);
    EXPECT_EQ(GameAttributeValues::GetParameterValue("country"), "us");
    EXPECT_EQ(GameAttributeValues::GetParameterValue("Country"), "");
    EXPECT_EQ(GameAttributeValues::GetParameterValue("refferer"), std::nullopt);
}

}  // namespace
}  // namespace game::test
