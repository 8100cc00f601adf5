// Tests of the JSON form of the rule records: defaults, absent lists and the errors.
#include "game/targeting/conditions/AttributeRuleReader.h"

#include <gtest/gtest.h>

#include "game/targeting/conditions/AttributeRule.h"

namespace game {
namespace {

// Parses the text and hands it to the reader; the tests reuse one condition and one error string
// over several calls.
bool Read(const std::string& text, AttributeCondition& condition, std::string& error) {
    return AttributeRuleReader::ReadCondition(engine::Json::parse(text), condition, error);
}

// An absent key is not the same for every field: the type becomes "$and" and the nested groups an
// empty list, while Actions and Values stay without a value, which evaluation later reports as an
// error.
TEST(AttributeRuleReader, AbsentKeysTakeTheDefaults) {
    AttributeCondition condition;
    std::string error;
    ASSERT_TRUE(Read(R"({"Attributes":[{"Name":"level","Actions":[{"Operator":"$gt"}]}]})",
                     condition, error))
        << error;
    EXPECT_EQ(condition.ComparisonType, "$and");
    ASSERT_TRUE(condition.AttributeConditions.has_value());
    EXPECT_TRUE(condition.AttributeConditions->empty());
    const Attribute& test = condition.Attributes->at(0);
    EXPECT_EQ(test.ComparisonType, "$and");
    EXPECT_FALSE(test.Actions->at(0).Values.has_value());

    // The condition still holds the first result here. Finding no Actions proves that a read
    // replaces the earlier content instead of adding to it.
    ASSERT_TRUE(Read(R"({"Attributes":[{"Name":"level"}]})", condition, error));
    EXPECT_FALSE(condition.Attributes->at(0).Actions.has_value());
}

// An explicit null overrides the default that an absent key would get, so even ComparisonType and
// AttributeConditions end up without a value.
TEST(AttributeRuleReader, NullMakesFieldsAbsent) {
    AttributeCondition condition;
    std::string error;
    ASSERT_TRUE(Read(R"({"ComparisonType":null,"Attributes":null,"AttributeConditions":null})",
                     condition, error));
    EXPECT_FALSE(condition.ComparisonType.has_value());
    EXPECT_FALSE(condition.Attributes.has_value());
    EXPECT_FALSE(condition.AttributeConditions.has_value());

    ASSERT_TRUE(Read(R"({"Attributes":[{"Name":null,"Actions":[{"Values":["a",null]}]}]})",
                     condition, error));
    const Attribute& test = condition.Attributes->at(0);
    EXPECT_FALSE(test.Name.has_value());
    EXPECT_FALSE(test.Actions->at(0).Operator.has_value());
    EXPECT_EQ(test.Actions->at(0).Values->at(0), "a");
    // A null inside Values stays in the list as an element without a value, so the operands after
    // it would keep their positions.
    EXPECT_FALSE(test.Actions->at(0).Values->at(1).has_value());
}

// The name becomes part of the gtest test name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct BadRule {
    const char* name;
    const char* json;
    const char* error;
};

class AttributeRuleReaderErrors : public ::testing::TestWithParam<BadRule> {};

TEST_P(AttributeRuleReaderErrors, NameTheField) {
    AttributeCondition condition;
    std::string error;
    EXPECT_FALSE(Read(GetParam().json, condition, error));
    // The whole message is compared, including the path to the field, so a change of wording or of
    // path format breaks these cases.
    EXPECT_EQ(error, GetParam().error);
}

// Paths count from zero: in ["1",2] the number is reported as Values[1]. An error at the root has
// no path in front. The last row differs from the real key only in the case of its first letter,
// so keys are matched exactly.
const BadRule badRules[] = {
    {"NotAnObject", "[1]", "a group (an object) was expected, found a list"},
    {"ScalarForList", R"({"Attributes":"level"})",
     "Attributes: a list was expected, found a string"},
    {"ListForString", R"({"Attributes":[{"Name":["level"]}]})",
     "Attributes[0].Name: a string was expected, found a list"},
    {"NumberForString", R"({"Attributes":[{"Name":"a","Actions":[{"Values":["1",2]}]}]})",
     "Attributes[0].Actions[0].Values[1]: a string was expected, found a number"},
    {"NullTest", R"({"Attributes":[null]})",
     "Attributes[0]: an attribute test (an object) was expected, found null"},
    {"UnknownField", R"({"AttributeConditions":[{"comparisonType":"$or"}]})",
     "AttributeConditions[0]: unknown field 'comparisonType' in a group"},
};
INSTANTIATE_TEST_SUITE_P(Cases, AttributeRuleReaderErrors, ::testing::ValuesIn(badRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a chain of groups in which depth counts the innermost "{}" too: 1 gives "{}" and 3 gives
// two wrappers around it.
std::string Nested(int depth) {
    std::string text;
    for (int level = 1; level < depth; ++level) {
        text += R"({"AttributeConditions":[)";
    }
    text += "{}";
    for (int level = 1; level < depth; ++level) {
        text += "]}";
    }
    return text;
}

TEST(AttributeRuleReader, NestingIsLimited) {
    AttributeCondition condition;
    std::string error;
    // The limit itself is still allowed; one group more is refused.
    EXPECT_TRUE(Read(Nested(AttributeRule::MaxDepth), condition, error)) << error;
    EXPECT_FALSE(Read(Nested(AttributeRule::MaxDepth + 1), condition, error));
    // Only a part of the message is looked for, which leaves room for a path before it.
    EXPECT_NE(error.find("groups are nested deeper than 64 levels"), std::string::npos) << error;
    // A depth far past the limit must also come back as an ordinary failure, so neither parsing
    // nor reading may exhaust the stack.
    EXPECT_FALSE(Read(Nested(100000), condition, error));
}

TEST(AttributeRuleReader, ReadsTheConfiguration) {
    AttributeConfigList config;
    std::string error;
    ASSERT_TRUE(AttributeRuleReader::ReadConfigList(
        engine::Json::parse(R"({"Placements":[{"Placement":"banner_show","AttributeName":"r"}],
            "Attributes":[{"Name":"r","AttributeCondition":{"ComparisonType":"$or"}},
                          {"Name":"none","AttributeCondition":null},{"Name":"plain"}]})"),
        config, error))
        << error;
    ASSERT_EQ(config.Placements.size(), 1u);
    EXPECT_EQ(config.Placements[0].AttributeName, "r");
    ASSERT_EQ(config.Attributes.size(), 3u);
    EXPECT_EQ(config.Attributes[0].AttributeCondition->ComparisonType, "$or");
    // A null condition leaves the attribute without a rule, while an absent key, as in "plain",
    // gives it a default condition.
    EXPECT_FALSE(config.Attributes[1].AttributeCondition.has_value());
    EXPECT_TRUE(config.Attributes[2].AttributeCondition.has_value());

    // The same config is read into again: a null list becomes an empty one, and the placement from
    // the first read must be gone.
    ASSERT_TRUE(AttributeRuleReader::ReadConfigList(engine::Json::parse(R"({"Placements":null})"),
                                                    config, error));
    EXPECT_TRUE(config.Placements.empty());

    EXPECT_FALSE(AttributeRuleReader::ReadConfigList(
        engine::Json::parse(
            R"({"Attributes":[{"Name":"r","AttributeCondition":{"Attributes":3}}]})"),
        config, error));
    // The path starts at the configuration's root, so it runs through the attribute's index before
    // it enters the condition.
    EXPECT_EQ(error,
              "Attributes[0].AttributeCondition.Attributes: a list was expected, found a number");
}

}  // namespace
}  // namespace game
