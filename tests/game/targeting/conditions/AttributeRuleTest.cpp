// Tests of the condition engine's evaluation: group types, combinations, operators, warnings.
#include "game/targeting/conditions/AttributeRule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "RuleTestSupport.h"
#include "game/targeting/conditions/AttributeSources.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A test of one attribute with one action, as JSON.
std::string One(const std::string& name, const std::string& type, const std::string& op,
                const std::string& values) {
    // The arguments are pasted in without escaping, and values must be a complete JSON list such
    // as ["10"], brackets included.
    return R"({"Name":")" + name + R"(","ComparisonType":")" + type +
           R"(","Actions":[{"Operator":")" + op + R"(","Values":)" + values + "}]}";
}

// The tests are passed as comma-joined objects without brackets, because the brackets are added
// here, while groups must bring its own. An empty tests string therefore gives an empty list, not
// an absent one.
std::string Group(const std::string& type, const std::string& tests,
                  const std::string& groups = "[]") {
    return R"({"ComparisonType":")" + type + R"(","Attributes":[)" + tests +
           R"(],"AttributeConditions":)" + groups + "}";
}

// The fixture sets level to 10, so this test is true and the next one false. These strings must
// stay above the case tables, which copy them during initialization in order of definition.
const std::string Pass = One("level", "$and", "$eq", R"(["10"])");
const std::string Miss = One("level", "$and", "$eq", R"(["11"])");
// No operator is called "$in", so evaluating this test gives false and one warning. Placed after a
// deciding test, it shows whether evaluation really stopped: no warning means it was not reached.
const std::string Broken = One("level", "$and", "$in", R"(["10"])");
const std::string BrokenWarning =
    "Error in check ComparisonAnd: '$in' is not a comparison operator";

// The warnings are the complete expected list in order, so an empty list asserts silence.
struct Case {
    const char* name;
    std::string rule;
    bool expected;
    std::vector<std::string> warnings;
};

// Holds the attribute values that the case tables below rely on; a change to one of them changes
// the expected results of many rows.
class AttributeRuleCases : public ::testing::TestWithParam<Case> {
protected:
    AttributeRuleCases() {
        sources_.AddValue("level", "10");
        sources_.AddValue("country", "US");
        // This is 2^24 + 1, which a 32-bit float cannot hold: it is read as 16777216.
        sources_.AddValue("big", "16777217");
        sources_.AddValue("word", "abc");
        // A source without a value differs from an unknown name: comparing it gives a warning,
        // while an unknown name counts as the empty string.
        sources_.AddValue("nothing", std::nullopt);
        // The exception must not leave Check; its text becomes the warning of the test that read
        // the value.
        sources_.Add("boom",
                     [](std::string&) -> bool { throw std::runtime_error("disk on fire"); });
    }

    AttributeSources sources_;
    WarningCapture capture_;
};

TEST_P(AttributeRuleCases, ChecksAndWarns) {
    const Case& c = GetParam();
    // The capture already exists when the rule is built, so warnings given during construction
    // would be compared as well.
    const AttributeRule rule(ReadRule(c.rule), NumberFormat());
    EXPECT_EQ(rule.Check(sources_, NumberFormat()), c.expected);
    EXPECT_EQ(capture_.Warnings(), c.warnings);
}

// "$not" is the negation of "$or" and "$nor" that of "$and", which also explains the results for
// empty groups: true for "$and" and "$not", false for the others. Tests come before nested groups,
// and evaluation stops at the first deciding member. An unknown operator merely makes its test
// false, so "$not" turns it into true. A nested group with a bad type or no test list instead
// makes the group around it false whatever its type. In the last row "$x" makes "$and" false, and
// the outer "$not" sees an ordinary false and gives true.
const Case groupCases[] = {
    {"EmptyAndIsTrue", Group("$and", ""), true, {}},
    {"EmptyEmptyKeyIsAnd", Group("", ""), true, {}},
    {"EmptyOrIsFalse", Group("$or", ""), false, {}},
    {"EmptyNotIsTrue", Group("$not", ""), true, {}},
    {"EmptyNorIsFalse", Group("$nor", ""), false, {}},
    {"AndStopsAtFirstFalse", Group("$and", Miss + "," + Broken), false, {}},
    {"AndAllTrue", Group("$and", Pass + "," + Pass), true, {}},
    {"OrStopsAtFirstTrue", Group("$or", Pass + "," + Broken), true, {}},
    {"OrNoneTrue", Group("$or", Miss + "," + Miss), false, {}},
    {"NotStopsAtFirstTrue", Group("$not", Pass + "," + Broken), false, {}},
    {"NotNoneTrue", Group("$not", Miss + "," + Miss), true, {}},
    {"NorStopsAtFirstFalse", Group("$nor", Miss + "," + Broken), true, {}},
    {"NorAllTrueIsFalse", Group("$nor", Pass + "," + Pass), false, {}},
    {"NorTrueTestsFailingNestedGroup",
     Group("$nor", Pass, "[" + Group("$and", Miss) + "]"),
     true,
     {}},
    {"NestedGroupsAfterTests", Group("$or", Miss, "[" + Group("$and", Pass) + "]"), true, {}},
    {"NestedGroupStopsLaterGroups",
     Group("$and", Pass, "[" + Group("$or", Miss) + "," + Group("$bad", "") + "]"),
     false,
     {}},
    {"AbsentNestedGroupsGiveDefault",
     R"({"ComparisonType":"$not","Attributes":[)" + Miss + R"(],"AttributeConditions":null})",
     true,
     {}},
    {"UnknownOperatorIsAFalseTestUnderNot", Group("$not", Broken), true, {BrokenWarning}},
    {"UnknownTopType",
     Group("$xor", Pass),
     false,
     {"Error in CheckAttributes: '$xor' is not a comparison type"}},
    {"AbsentTopType",
     R"({"ComparisonType":null})",
     false,
     {"Error in CheckAttributes: the comparison type is absent"}},
    {"AbsentTopTests",
     R"({"Attributes":null})",
     false,
     {"Error in CheckAttributes: the group has no list of attribute tests"}},
    {"UnknownNestedType",
     Group("$not", "", "[" + Group("$bad", Pass) + "]"),
     false,
     {"Error in check additionalGroups $bad: '$bad' is not a comparison type"}},
    {"AbsentNestedTests",
     Group("$or", "", R"([{"Attributes":null}])"),
     false,
     {"Error in check additionalGroups $and: the group has no list of attribute tests"}},
    {"BrokenNestedMakesParentFalseOnly",
     Group("$not", "", "[" + Group("$and", "", "[" + Group("$x", "") + "]") + "]"),
     true,
     {"Error in check additionalGroups $x: '$x' is not a comparison type"}},
};
// The suites share one fixture and differ only in their prefix and table, so the same case name
// may occur in more than one table.
INSTANTIATE_TEST_SUITE_P(Groups, AttributeRuleCases, ::testing::ValuesIn(groupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One type combines the operands of all the actions of a test, in order. With "$or" and "$gt" over
// ["5","x"], 10 > 5 decides and "x" is never read as a number. A comparison that fails to parse is
// just false, so "$not" makes it true; an unknown operator makes the whole test false, even under
// "$not". A test with no action list goes further and makes its group false: the "$not" group in
// AbsentActions would otherwise be true. Faults count only when reached, so an unknown operator
// without operands stays silent.
const Case testCases[] = {
    {"AndNeedsEveryOperand",
     Group("$and", One("level", "$and", "$eq", R"(["10","11"])")),
     false,
     {}},
    {"OrSkipsOperandsAfterMatch",
     Group("$and", One("level", "$or", "$gt", R"(["5","x"])")),
     true,
     {}},
    {"OrComparesUntilMatch", Group("$and", One("level", "$or", "$eq", R"(["9","10"])")), true, {}},
    {"NotOfFailingParseIsTrue",
     Group("$and", One("word", "$not", "$gt", R"(["5"])")),
     true,
     {"Error in IsFirstMore($gt): 'abc' is not a number"}},
    {"NorTrueAtFirstFalse", Group("$and", One("level", "$nor", "$eq", R"(["10","9"])")), true, {}},
    {"NorAllTrueIsFalse", Group("$and", One("level", "$nor", "$eq", R"(["10","10"])")), false, {}},
    {"EmptyKeyTypeIsAnd", Group("$and", One("level", "", "$eq", R"(["10","11"])")), false, {}},
    {"ActionsCombineInOrder",
     Group("$and", R"({"Name":"level","ComparisonType":"$or","Actions":[)"
                   R"({"Operator":"$lt","Values":["5"]},{"Operator":"$gte","Values":["10"]}]})"),
     true,
     {}},
    {"UnknownOperatorFailsNot",
     Group("$or", One("level", "$not", "$in", R"(["1"])")),
     false,
     {"Error in check ComparisonNot: '$in' is not a comparison operator"}},
    {"UnknownOperatorFailsOr",
     Group("$or", One("level", "$or", "$in", R"(["1"])")),
     false,
     {"Error in check ComparisonOr: '$in' is not a comparison operator"}},
    {"UnknownOperatorFailsNor",
     Group("$or", One("level", "$nor", "$in", R"(["1"])")),
     false,
     {"Error in check ComparisonNor: '$in' is not a comparison operator"}},
    {"AbsentOperator",
     Group("$and", R"({"Name":"level","Actions":[{"Operator":null,"Values":["1"]}]})"),
     false,
     {"Error in check ComparisonAnd: the operator is absent"}},
    {"UnknownOperatorWithoutOperandsIsNeverLooked",
     Group("$and", One("level", "$and", "$in", "[]")),
     true,
     {}},
    {"UnknownTestType",
     Group("$or", One("level", "$xx", "$eq", R"(["10"])")),
     false,
     {"Error in check level/$xx: '$xx' is not a comparison type"}},
    {"AbsentName",
     Group("$or", R"({"Actions":[{"Operator":"$eq","Values":[""]}]})"),
     false,
     {"Error in check /$and: the attribute name is absent"}},
    {"AbsentActions",
     Group("$not", R"({"Name":"level"})"),
     false,
     {"Error in check level/$and: the attribute test has no list of actions"}},
    {"AbsentValuesReachedAfterFirstAction",
     Group("$and", R"({"Name":"level","Actions":[{"Operator":"$eq","Values":["10"]},)"
                   R"({"Operator":"$eq"}]})"),
     false,
     {"Error in check level/$and: an action has no list of values"}},
    {"AbsentValuesNotReachedAfterDecision",
     Group("$and", R"({"Name":"level","ComparisonType":"$or","Actions":[)"
                   R"({"Operator":"$eq","Values":["10"]},{"Operator":"$eq"}]})"),
     true,
     {}},
    {"FailingSource",
     Group("$or", One("boom", "$and", "$eq", R"(["1"])")),
     false,
     {"Error in check boom/$and: disk on fire"}},
};
INSTANTIATE_TEST_SUITE_P(Tests, AttributeRuleCases, ::testing::ValuesIn(testCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the attribute's value is lower-cased: "US" becomes "us" and equals the operand "us" but not
// "US". Ordering operators compare 32-bit floats, so 16777217 is not greater than 16777216 but
// passes "$gte". An unknown name acts as the empty string, which equals "" and is not a number. An
// absent operand is silently unequal for "$eq", while "$contains" and the ordering operators warn.
// "$ne" negates the result of "$eq", so it is true even when "$eq" fails with a warning, and that
// warning names IsEqual.
const Case operatorCases[] = {
    {"ValueIsLowerCased", Group("$and", One("country", "$and", "$eq", R"(["US"])")), false, {}},
    {"LowerCasedValueEqual", Group("$and", One("country", "$and", "$eq", R"(["us"])")), true, {}},
    {"EmptyOperatorKeyIsEq", Group("$and", One("country", "$and", "", R"(["us"])")), true, {}},
    {"ContainsIsCaseSensitive",
     Group("$and", One("country", "$and", "$contains", R"(["U"])")),
     false,
     {}},
    {"ContainsSubstring", Group("$and", One("country", "$and", "$contains", R"(["s"])")), true, {}},
    {"ContainsEmptyOperand",
     Group("$and", One("country", "$and", "$contains", R"([""])")),
     true,
     {}},
    {"ContainsAbsentOperand",
     Group("$and", One("country", "$and", "$contains", "[null]")),
     false,
     {"Error in IsValueContainsOther($contains): the operand is absent"}},
    {"NoSourceEqualsEmpty", Group("$and", One("unknown", "$and", "$eq", R"([""])")), true, {}},
    {"NoSourceContainsNothing",
     Group("$and", One("unknown", "$and", "$contains", R"(["a"])")),
     false,
     {}},
    {"NoSourceIsNotANumber",
     Group("$and", One("unknown", "$and", "$gt", R"(["1"])")),
     false,
     {"Error in IsFirstMore($gt): '' is not a number"}},
    {"GreaterComparesNumbers", Group("$and", One("level", "$and", "$gt", R"(["9"])")), true, {}},
    {"GreaterOrEqual", Group("$and", One("level", "$and", "$gte", R"(["10"])")), true, {}},
    {"Smaller", Group("$and", One("level", "$and", "$lt", R"(["10"])")), false, {}},
    {"SmallerOrEqual", Group("$and", One("level", "$and", "$lte", R"(["1e1"])")), true, {}},
    {"FloatPrecisionGreater",
     Group("$and", One("big", "$and", "$gt", R"(["16777216"])")),
     false,
     {}},
    {"FloatPrecisionGreaterOrEqual",
     Group("$and", One("big", "$and", "$gte", R"([" 16777216 "])")),
     true,
     {}},
    {"OperandNotANumberGte",
     Group("$and", One("level", "$and", "$gte", R"(["ten"])")),
     false,
     {"Error in IsFirstMoreOrEqual($gte): 'ten' is not a number"}},
    {"OperandAbsentLt",
     Group("$and", One("level", "$and", "$lt", "[null]")),
     false,
     {"Error in IsFirstSmaller($lt): the operand is absent"}},
    {"ValueNotANumberLte",
     Group("$and", One("word", "$and", "$lte", R"(["1"])")),
     false,
     {"Error in IsFirstSmallerOrEqual($lte): 'abc' is not a number"}},
    {"EqAbsentOperandIsUnequalSilently",
     Group("$and", One("level", "$and", "$eq", "[null]")),
     false,
     {}},
    {"NeOfAbsentOperandIsTrue", Group("$and", One("level", "$and", "$ne", "[null]")), true, {}},
    {"NeOverFailingEqIsTrue",
     Group("$and", One("nothing", "$and", "$ne", R"(["x"])")),
     true,
     {"Error in IsEqual($eq): the attribute has no value"}},
    {"NeOfEqual", Group("$and", One("level", "$and", "$ne", R"(["10"])")), false, {}},
    {"ValueWithoutValueContains",
     Group("$and", One("nothing", "$and", "$contains", R"([""])")),
     false,
     {"Error in IsValueContainsOther($contains): the attribute has no value"}},
    {"ValueWithoutValueGt",
     Group("$and", One("nothing", "$and", "$gt", R"(["1"])")),
     false,
     {"Error in IsFirstMore($gt): the attribute has no value"}},
};
INSTANTIATE_TEST_SUITE_P(Operators, AttributeRuleCases, ::testing::ValuesIn(operatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the calls of a function source to pin down when values are fetched.
TEST(AttributeRule, ReadsEachTestsValueOnceAndStopsReading) {
    int reads = 0;
    AttributeSources sources;
    sources.Add("level", [&](std::string& value) {
        ++reads;
        value = "7";
        return true;
    });
    // 7 is greater than 1, 2 and 3, so the first test decides the "$or" and the two tests after it
    // must not fetch level again.
    const AttributeRule rule(
        ReadRule(Group("$or", One("level", "$and", "$gt", R"(["1","2","3"])") + "," +
                                  One("level", "$and", "$lt", R"(["1"])") + "," +
                                  One("level", "$and", "$eq", "[]"))));
    EXPECT_TRUE(rule.Check(sources));
    // One read serves all three operands of the first test.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(rule.Check(sources));
    // Nothing is kept between checks: the second one fetches the value anew, so a changed value is
    // seen.
    EXPECT_EQ(reads, 2);
}

TEST(AttributeRule, SeesSourcesAddedAfterAnEarlierCheck) {
    AttributeSources sources;
    const AttributeRule rule(ReadRule(Group("$and", One("country", "$and", "$eq", R"(["de"])"))));
    // The name has no source yet, so it counts as the empty string, which differs from "de".
    EXPECT_FALSE(rule.Check(sources));
    sources.AddValue("country", "DE");
    EXPECT_TRUE(rule.Check(sources));
    // The same rule then runs against sources that know no names. False here proves that it
    // remembers neither the earlier sources nor their value.
    AttributeSources other;
    EXPECT_FALSE(rule.Check(other));
}

TEST(AttributeRule, ReadsNumbersWithTheGivenSeparators) {
    AttributeSources sources;
    sources.AddValue("level", "15");
    sources.AddValue("gross", "1.234,5");
    // The comma is the decimal separator and the dot groups digits, so "1.234,5" is 1234.5 and
    // "1.5" is 15.
    const NumberFormat grouped(",", ".");
    WarningCapture capture;
    // Laid out with the C separators, checked with others: operands are read again.
    const AttributeRule rule(
        ReadRule(Group("$and", One("gross", "$and", "$gt", R"(["1234,4"])") + "," +
                                   One("level", "$and", "$eq", R"(["15"])") + "," +
                                   One("level", "$and", "$gte", R"(["1.5"])") + "," +
                                   One("level", "$and", "$lte", R"(["1.5"])"))),
        NumberFormat());
    // 1234.5 exceeds 1234.4, and level 15 is both at least and at most "1.5" read as 15. An
    // operand kept from construction as 1.5 would fail the last test.
    EXPECT_TRUE(rule.Check(sources, grouped));
    // Under the C separators the first value is no number, so the "$and" stops there and the three
    // level tests are not reached.
    EXPECT_FALSE(rule.Check(sources, NumberFormat()));
    // The single warning comes from the second check. Building the rule gave none, although
    // "1234,4" is not a number in the format it was built with.
    EXPECT_THAT(capture.Warnings(),
                ElementsAre("Error in IsFirstMore($gt): '1.234,5' is not a number"));
}

// Values are lower-cased as they are compared, never copied: fixed values and values written by
// a function source alike, long ones too, and other UTF-8 characters are left as they are.
TEST(AttributeRule, ComparesLowerCasedValuesOfEverySource) {
    AttributeSources sources;
    sources.AddValue("fixed", "GeM_BuNdLe");
    sources.Add("written", [](std::string& value) {
        value = "StArTeR";
        return true;
    });
    // 301 characters with a single "b" in the middle, so the operand "aaabccc" matches only across
    // that point.
    sources.AddValue("long", std::string(150, 'A') + "B" + std::string(150, 'C'));
    // Only the ASCII letter C changes, which gives "Äbc"; an operand with "ä" must stay unequal.
    sources.AddValue("accented", "ÄbC");
    struct LowerCase {
        std::string name;
        std::string op;
        std::string operand;
        bool expected;
    };
    // Operands keep their case, so one with a capital letter cannot match. "gem_bundle_" is one
    // character longer than the value, so the search must not run past the value's end.
    const LowerCase cases[] = {
        {"fixed", "$eq", "gem_bundle", true},
        {"fixed", "$eq", "GeM_BuNdLe", false},
        {"fixed", "$ne", "gem_bundle", false},
        {"fixed", "$contains", "m_bun", true},
        {"fixed", "$contains", "M_bun", false},
        {"fixed", "$contains", "gem_bundle_", false},
        {"written", "$eq", "starter", true},
        {"written", "$contains", "tart", true},
        {"long", "$contains", "aaabccc", true},
        {"long", "$contains", "aaaBccc", false},
        {"long", "$eq", std::string(150, 'a') + "b" + std::string(150, 'c'), true},
        {"accented", "$eq", "Äbc", true},
        {"accented", "$eq", "äbc", false},
    };
    for (const LowerCase& c : cases) {
        // The operand is pasted into the JSON as it is, so the rows must not contain quotes or
        // backslashes.
        const AttributeRule rule(
            ReadRule(Group("$and", One(c.name, "$and", c.op, "[\"" + c.operand + "\"]"))));
        EXPECT_EQ(rule.Check(sources), c.expected) << c.name << " " << c.op << " " << c.operand;
    }
}

// A separator with a letter is matched against the lower-cased value, whatever the case the
// source gave; later comparisons of the same value still see it lower-cased.
TEST(AttributeRule, SeparatorsWithLettersReadTheLowerCasedValue) {
    AttributeSources sources;
    sources.AddValue("size", "1D5");
    sources.AddValue("word", "XD");
    // With "d" as the decimal separator, the value "1D5" is lower-cased to "1d5" and read as 1.5.
    const NumberFormat letter("d", "");
    WarningCapture capture;
    // The value is read as a number for both operands, as 1.5 > 5 fails and 1.5 > 1 holds. The
    // second test then compares it as text, so number reading must leave the lower-cased form
    // intact.
    const AttributeRule rule(
        ReadRule(Group("$and", One("size", "$or", "$gt", R"(["5","1"])") + "," +
                                   One("size", "$and", "$eq", R"(["1d5"])"))),
        letter);
    EXPECT_TRUE(rule.Check(sources, letter));
    const AttributeRule word(ReadRule(Group("$and", One("word", "$and", "$lt", R"(["1"])"))),
                             letter);
    EXPECT_FALSE(word.Check(sources, letter));
    // The warning quotes the lower-cased text, not the "XD" that the source holds.
    EXPECT_THAT(capture.Warnings(),
                ElementsAre("Error in IsFirstSmaller($lt): 'xd' is not a number"));
}

TEST(AttributeRule, NestingDeeperThanTheLimitFailsWithOneWarning) {
    // Builds the records directly, because the JSON reader refuses such depth itself. The pointer
    // stays valid because each list gets just one element; the innermost group keeps the default
    // type "$and".
    const auto nested = [](int depth) {
        AttributeCondition top;
        AttributeCondition* group = &top;
        for (int level = 1; level < depth; ++level) {
            group->ComparisonType = "$not";
            group->AttributeConditions->emplace_back();
            group = &group->AttributeConditions->back();
        }
        return top;
    };
    AttributeSources sources;
    WarningCapture capture;
    // With 65 groups, 64 negations of true would give true, so the false result can only come from
    // the limit.
    EXPECT_TRUE(AttributeRule(nested(AttributeRule::MaxDepth + 1)).Check(sources) == false);
    EXPECT_THAT(capture.Warnings(),
                ElementsAre("Error in CheckAttributes: groups are nested deeper than 64 levels"));
    // Without this the warning of the first check would still be in the list when the second is
    // tested for silence.
    capture.Clear();
    // 63 "$not" groups around an empty "$and": an odd number of negations of true.
    EXPECT_FALSE(AttributeRule(nested(AttributeRule::MaxDepth)).Check(sources));
    EXPECT_THAT(capture.Warnings(), IsEmpty());
}

TEST(AttributeRule, DefaultRuleIsEmpty) {
    EXPECT_TRUE(AttributeRule().IsEmpty());
    AttributeCondition absentLists;
    // Absent lists count as empty for IsEmpty, although evaluating a group without a test list
    // gives a warning.
    absentLists.Attributes.reset();
    absentLists.AttributeConditions.reset();
    EXPECT_TRUE(AttributeRule(absentLists).IsEmpty());
    EXPECT_FALSE(AttributeRule(ReadRule(Group("$and", Pass))).IsEmpty());
}

}  // namespace
}  // namespace game::test
