// AttributeRule: laying a rule out flat and evaluating it with the engine's guards and warnings.
#include "game/targeting/conditions/AttributeRule.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "game/targeting/conditions/GameAttributeValues.h"

namespace game {
namespace {

// The parts are views joined before one log call, so one failure gives one entry. Temporary
// strings passed as parts live until the call ends, which is long enough because nothing here
// keeps a view.
void Warn(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts) {
        line += part;
    }
    engine::Log::Warning(line);
}

// Attribute values and operands are short: plain loops beat calls into the C library, and
// lower-casing the value as it is compared spares copying it.
bool EqualsLowered(const char* value, const char* operand, std::size_t length) {
    // Only the value is lower-cased, so the operand has to be in lower case already: value "US"
    // matches operand "us", while operand "US" matches nothing. The caller guarantees that both
    // buffers hold `length` characters.
    for (std::size_t at = 0; at < length; ++at) {
        if (GameAttributeValues::LowerCase(value[at]) != operand[at]) {
            return false;
        }
    }
    return true;
}

// The sizes are compared first, which keeps the character loop inside both texts.
bool EqualsLowered(std::string_view value, std::string_view operand) {
    return value.size() == operand.size() &&
           EqualsLowered(value.data(), operand.data(), operand.size());
}

// Whether the operand occurs in the lower-cased value, searched as std::string_view::find does.
bool ContainsLowered(std::string_view value, std::string_view operand) {
    // Without this guard the unsigned subtraction below would wrap around and the loop would read
    // past the value.
    if (operand.size() > value.size()) {
        return false;
    }
    // The number of positions where the operand still fits: a value of 5 characters and an operand
    // of 2 give 4 starts, 0 to 3. An operand of length zero is found at the first start, even in a
    // value of length zero.
    const std::size_t starts = value.size() - operand.size() + 1;
    for (std::size_t at = 0; at < starts; ++at) {
        if (EqualsLowered(value.data() + at, operand.data(), operand.size())) {
            return true;
        }
    }
    return false;
}

// Asked once per operand while the rule is laid out, so that Contains can turn such an operand
// down without searching.
bool HasUpperCase(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return GameAttributeValues::LowerCase(c) != c; });
}

// Makes a copy, so it serves the warnings only; the comparisons lower-case character by character
// instead.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = GameAttributeValues::LowerCase(c);
    }
    return lowered;
}

// Quoted("abc", "is not a number") gives: 'abc' is not a number.
std::string Quoted(std::string_view text, std::string_view what) {
    std::string line = "'";
    line += text;
    line += "' ";
    line += what;
    return line;
}

}  // namespace

// Takes a default-built number format instead of the current one, as there are no operands to read
// with it.
AttributeRule::AttributeRule() : AttributeRule(AttributeCondition{}, NumberFormat()) {}

AttributeRule::AttributeRule(const AttributeCondition& condition)
    : AttributeRule(condition, NumberFormat::Current()) {}

AttributeRule::AttributeRule(const AttributeCondition& condition, const NumberFormat& format)
    : format_(format) {
    // Absent and empty lists count alike here but not in Check: a top group whose list of tests is
    // absent can be empty and still fails, because it is marked broken below.
    empty_ = (!condition.Attributes || condition.Attributes->empty()) &&
             (!condition.AttributeConditions || condition.AttributeConditions->empty());

    // Breadth first, so the nested groups of every group lie side by side.
    std::vector<const AttributeCondition*> order{&condition};
    // Runs parallel to `order` and `groups_`: the same index means the same group in all three.
    // The top group is level 1.
    std::vector<int> depths{1};
    groups_.push_back({});
    // The list grows while it is walked, so the loop goes by index and asks for the size each
    // time; an iterator would not survive the push_back calls.
    for (std::size_t index = 0; index < order.size(); ++index) {
        const AttributeCondition& source = *order[index];
        // Filled as a local and stored at the end of the pass, since adding the children's places
        // can move the contents of `groups_` and would leave a reference dangling.
        Group group;
        group.type = Store(source.ComparisonType);
        group.childrenAbsent = !source.AttributeConditions;
        // Has to come after the type is stored, which it looks up, and before `broken` is set,
        // which needs the combination it works out.
        AddTests(group, source.Attributes, format);
        group.broken = group.combination.logic == Logic::Invalid || !source.Attributes;
        if (source.AttributeConditions && !source.AttributeConditions->empty()) {
            // A group at level 64 may exist but may not have children. Stopping here also bounds
            // the recursion of EvaluateGroup.
            if (depths[index] >= MaxDepth) {
                failure_ = "groups are nested deeper than " + std::to_string(MaxDepth) + " levels";
                break;
            }
            // Taken before the children's places are added, so it is the index of the first of
            // them. A top group with two children gets firstChild 1 and places 1 and 2; the first
            // child's own children then start at 3.
            group.firstChild = static_cast<std::uint32_t>(groups_.size());
            group.childCount = static_cast<std::uint32_t>(source.AttributeConditions->size());
            for (const AttributeCondition& child : *source.AttributeConditions) {
                order.push_back(&child);
                depths.push_back(depths[index] + 1);
                groups_.push_back({});
            }
        }
        groups_[index] = group;
    }
    // One default group stays behind because Check and FailCheck take groups_.front() before they
    // look at `failure_`.
    if (!failure_.empty()) {
        groups_.assign(1, Group{});
        tests_.clear();
        comparisons_.clear();
    }
}

// When no member decides, the result is the opposite of resultOnStop, so a group without members
// is true for "$and" and "$not" and false for "$or" and "$nor". Invalid also gets values, but
// broken groups and tests are turned down before these are used.
AttributeRule::Combination AttributeRule::CombinationOf(Logic logic) {
    // "$and" stops at a false member, "$or" at a true one, "$not" (none of) at a true one and
    // "$nor" (not all) at a false one.
    return {logic, logic == Logic::Or || logic == Logic::Not,
            logic == Logic::Or || logic == Logic::Nor};
}

// Texts are kept as offsets, not views, because the pool moves as it grows. An absent text views
// as zero characters, so code that must tell the two apart has to test `absent`.
AttributeRule::Text AttributeRule::Store(const std::optional<std::string>& text) {
    if (!text) {
        return {0, 0, true};
    }
    // The offset is the pool's size before the text is appended: with "$and" stored first,
    // "country" gets offset 4 and length 7.
    Text stored{static_cast<std::uint32_t>(pool_.size()), static_cast<std::uint32_t>(text->size()),
                false};
    pool_ += *text;
    return stored;
}

void AttributeRule::AddTests(Group& group, const std::optional<std::vector<Attribute>>& tests,
                             const NumberFormat& format) {
    static constexpr std::pair<std::string_view, Logic> logics[] = {
        {"$and", Logic::And}, {"", Logic::And},     {"$or", Logic::Or},
        {"$not", Logic::Not}, {"$nor", Logic::Nor},
    };
    static constexpr std::pair<std::string_view, Operator> operators[] = {
        {"$eq", Operator::Eq},   {"", Operator::Eq},
        {"$ne", Operator::Ne},   {"$gt", Operator::Gt},
        {"$gte", Operator::Gte}, {"$lt", Operator::Lt},
        {"$lte", Operator::Lte}, {"$contains", Operator::Contains},
    };
    // The match is exact and case-sensitive, so "$AND" is Invalid, and so is an absent type.
    const auto logicOf = [&](Text type) {
        for (const auto& [key, logic] : logics) {
            if (!type.absent && View(type) == key) {
                return logic;
            }
        }
        return Logic::Invalid;
    };
    // Set before the early return below, so that a group without a list of tests still has its
    // logic; the failure messages use it to tell an unknown type from an absent list.
    group.combination = CombinationOf(logicOf(group.type));
    // The tests of one group are added in a single run, so a start and a count describe them.
    group.firstTest = static_cast<std::uint32_t>(tests_.size());
    if (!tests) {
        return;
    }
    group.testCount = static_cast<std::uint32_t>(tests->size());
    for (const Attribute& source : *tests) {
        Test test;
        test.name = Store(source.Name);
        test.type = Store(source.ComparisonType);
        test.combination = CombinationOf(logicOf(test.type));
        test.actionsAbsent = !source.Actions;
        test.broken = test.combination.logic == Logic::Invalid || test.actionsAbsent;
        test.firstComparison = static_cast<std::uint32_t>(comparisons_.size());
        // A named empty list lets the conditional below yield a reference; a temporary there would
        // make it copy the actions.
        static const std::vector<AttributeAction> noActions;
        for (const AttributeAction& action : source.Actions ? *source.Actions : noActions) {
            const Text op = Store(action.Operator);
            Operator kind = Operator::Invalid;
            for (const auto& [key, candidate] : operators) {
                if (!op.absent && View(op) == key) {
                    kind = candidate;
                }
            }
            // Tried before the operator, so an action with an unknown operator and no list becomes
            // MissingValues, which ends the whole group when reached, not Invalid, which only
            // makes its test false.
            if (!action.Values) {
                comparisons_.push_back({op, Operator::MissingValues});
            } else if (kind == Operator::Invalid) {
                // With an empty list there is no operand to reach the unknown operator, so the
                // action leaves no step and no warning.
                if (!action.Values->empty()) {
                    comparisons_.push_back({op, Operator::Invalid});
                }
            } else {
                // "$eq" with the values "us" and "ca" becomes two Eq steps. Under "$or" one match
                // is enough, under "$and" the value would have to equal both.
                for (const std::optional<std::string>& value : *action.Values) {
                    Comparison comparison{Store(value), kind};
                    // The parsed number is used only by checks whose format equals this one. An
                    // absent operand is neither numeric nor upper-case.
                    comparison.numeric = value && format.Parse(*value, comparison.number);
                    comparison.upperCase = value && HasUpperCase(*value);
                    comparisons_.push_back(comparison);
                }
            }
        }
        // Counted by difference, since an action can add no step, one or several.
        test.comparisonCount =
            static_cast<std::uint32_t>(comparisons_.size()) - test.firstComparison;
        tests_.push_back(test);
    }
}

// Looks the names up once, so that a check reads by slot and not by name. The slots hold only for
// this sources object at this version, which is why both are remembered.
void AttributeRule::Bind(const AttributeSources& sources) const {
    for (const Test& test : tests_) {
        const std::optional<std::size_t> slot =
            test.name.absent ? std::nullopt : sources.Find(View(test.name));
        test.slot = test.name.absent ? NoName : slot ? static_cast<std::int64_t>(*slot) : NoSource;
    }
    boundSources_ = &sources;
    boundVersion_ = sources.Version();
}

bool AttributeRule::Check() const {
    return Check(GameAttributeValues::Sources());
}

bool AttributeRule::Check(const AttributeSources& sources) const {
    return Check(sources, NumberFormat::Current());
}

// A rule that failed its layout or has a broken top group is turned down before any value is read.
bool AttributeRule::Check(const AttributeSources& sources, const NumberFormat& format) const {
    const Group& top = groups_.front();
    if (!failure_.empty() || top.broken) [[unlikely]] {
        return FailCheck();
    }
    // The address alone is not enough: the same sources object with another version may no longer
    // match the stored slots.
    if (boundSources_ != &sources || boundVersion_ != sources.Version()) [[unlikely]] {
        Bind(sources);
    }
    // The formats are compared by content. If they differ, the numbers read in the constructor do
    // not apply and each operand reached is parsed again from its text.
    const Context context{sources, format, format == format_};
    return EvaluateGroup(context, top);
}

// Runs the group's own tests first, then the nested groups, each in configured order, and stops at
// the first result that decides. With "$and" and results true, false, the second equals stopsOn
// and the group is false without looking further.
bool AttributeRule::EvaluateGroup(const Context& context, const Group& group) const {
    const auto [logic, stopsOn, resultOnStop] = group.combination;
    const Test* test = tests_.data() + group.firstTest;
    const Test* const testsEnd = test + group.testCount;
    for (; test != testsEnd; ++test) {
        const Outcome outcome = EvaluateTest(context, *test);
        // A failed test makes its group false under every logic, so an error cannot turn a "$not"
        // group true. The parent group then sees an ordinary false, which under "$nor" decides for
        // true.
        if (outcome == Outcome::Failed) [[unlikely]] {
            return false;
        }
        if ((outcome == Outcome::True) == stopsOn) {
            return resultOnStop;
        }
    }
    // Gives the same result as an empty list of nested groups.
    if (group.childrenAbsent) {
        return !resultOnStop;
    }
    // The children lie side by side in `groups_`, so a pointer can walk them.
    const Group* child = groups_.data() + group.firstChild;
    const Group* const childrenEnd = child + group.childCount;
    for (; child != childrenEnd; ++child) {
        // Noticed only when the walk gets here: an earlier member that decides hides the broken
        // child. Once reached, it makes this group false, even an "$or" whose later children would
        // be true.
        if (child->broken) [[unlikely]] {
            return FailGroup(*child);
        }
        if (EvaluateGroup(context, *child) == stopsOn) {
            return resultOnStop;
        }
    }
    return !resultOnStop;
}

AttributeRule::Outcome AttributeRule::EvaluateTest(const Context& context, const Test& test) const {
    // A name without a source keeps this present text of length zero. That differs from a source
    // that returns nothing, whose value is absent and makes the comparisons warn.
    std::optional<std::string_view> read = std::string_view();
    if (test.slot >= 0) [[likely]] {
        try {
            // `value_` is lent as the text buffer, so the view read may point into it and holds
            // only until the buffer is written again, by the next test at the latest.
            read = GameAttributeValues::ReadParameterText(
                context.sources, static_cast<std::size_t>(test.slot), value_);
        } catch (const std::exception& error) {
            return FailTest(test, error.what());
        } catch (...) {
            return FailTest(test, "the value source failed");
        }
    } else if (test.slot == NoName) [[unlikely]] {
        return FailTest(test, "the attribute name is absent");
    }
    // Comes after the read, so an error thrown by the source is the one reported when the test is
    // broken too.
    if (test.broken) [[unlikely]] {
        return FailTest(test);
    }
    Value value{read.value_or(std::string_view()), !read};

    const auto [logic, stopsOn, resultOnStop] = test.combination;
    // With "$or", value "CA" and Eq steps "us" and "ca", the first step is false and does not
    // decide; the second is true, equals stopsOn and gives True.
    const Comparison* comparison = comparisons_.data() + test.firstComparison;
    const Comparison* const end = comparison + test.comparisonCount;
    for (; comparison != end; ++comparison) {
        bool r = false;
        switch (comparison->kind) {
            case Operator::Eq:
                r = IsEqual(value, *comparison);
                break;
            case Operator::Ne:
                // Where IsEqual gives false for an absent value or operand, "$ne" is therefore
                // true; for the absent value the warning is still logged.
                r = !IsEqual(value, *comparison);
                break;
            case Operator::Contains:
                r = Contains(value, *comparison);
                break;
            case Operator::Gt:
            case Operator::Gte:
            case Operator::Lt:
            case Operator::Lte:
                r = CompareNumbers(context, *comparison, value);
                break;
            default:
                // Reached only if no earlier step decided the test.
                return FailComparison(test, *comparison);
        }
        if (r == stopsOn) {
            return resultOnStop ? Outcome::True : Outcome::False;
        }
    }
    return resultOnStop ? Outcome::False : Outcome::True;
}

// An absent operand is a plain mismatch without a warning, unlike in Contains.
bool AttributeRule::IsEqual(const Value& value, const Comparison& operand) const {
    if (value.absent) [[unlikely]] {
        return FailEqual();
    }
    return !operand.text.absent && EqualsLowered(value.text, View(operand.text));
}

bool AttributeRule::Contains(const Value& value, const Comparison& operand) const {
    if (value.absent || operand.text.absent) [[unlikely]] {
        return FailContains(value);
    }
    // The upper-case flag saves a search that could not succeed.
    return !operand.upperCase && ContainsLowered(value.text, View(operand.text));
}

// The value is parsed at the first number comparison and remembered in `value`, so further
// operands of the same test reuse the result, a failed parse included.
bool AttributeRule::CompareNumbers(const Context& context, const Comparison& operand,
                                   Value& value) const {
    if (value.absent) [[unlikely]] {
        return FailOperator(operand, value);
    }
    if (!value.read) {
        value.numeric = ReadNumber(context, value);
        value.read = true;
    }
    if (!value.numeric || operand.text.absent) [[unlikely]] {
        return FailOperator(operand, value);
    }
    float number = operand.number;
    // Either the constructor's number and flag are used or the text is parsed now into the local,
    // leaving the rule unchanged. Value "5" against "$gt" "3" compares 5 > 3 and is true.
    if (context.operandsRead ? !operand.numeric : !context.format.Parse(View(operand.text), number))
        [[unlikely]] {
        return FailOperator(operand, value);
    }
    switch (operand.kind) {
        case Operator::Gt:
            return value.number > number;
        case Operator::Gte:
            return value.number >= number;
        case Operator::Lt:
            return value.number < number;
        // Only the four ordering operators get here, so this is Lte.
        default:
            return value.number <= number;
    }
}

bool AttributeRule::ReadNumber(const Context& context, Value& value) const {
    if (!context.format.IgnoresLetterCase()) [[unlikely]] {
        // Separators with letters are matched against the lower-cased value itself.
        if (value.text.data() != value_.data()) {
            value_.assign(value.text);
        }
        for (char& c : value_) {
            c = GameAttributeValues::LowerCase(c);
        }
        // The comparisons that follow see the lower-cased text; they lower-case as they go, so
        // their results stay the same.
        value.text = value_;
    }
    // Read into a local, so the value itself can stay in registers.
    float number = 0.0f;
    const bool numeric = context.format.Parse(value.text, number);
    value.number = number;
    return numeric;
}

// Serves "$ne" as well, which goes through IsEqual, so its warning also names $eq.
bool AttributeRule::FailEqual() const {
    Warn({"Error in IsEqual($eq): the attribute has no value"});
    return false;
}

bool AttributeRule::FailContains(Value value) const {
    Warn({"Error in IsValueContainsOther($contains): ",
          value.absent ? "the attribute has no value" : "the operand is absent"});
    return false;
}

// `failure_` goes first: after a failed layout the remaining group is a default one and tells
// nothing about the cause.
bool AttributeRule::FailCheck() const {
    const Group& top = groups_.front();
    Warn({"Error in CheckAttributes: ", !failure_.empty() ? failure_
                                        : top.combination.logic == Logic::Invalid
                                            ? LogicError(top.type)
                                            : "the group has no list of attribute tests"});
    return false;
}

bool AttributeRule::FailGroup(const Group& group) const {
    Warn({"Error in check additionalGroups ", View(group.type), ": ",
          group.combination.logic == Logic::Invalid ? LogicError(group.type)
                                                    : "the group has no list of attribute tests"});
    return false;
}

// Returning Failed, not False, is what makes EvaluateGroup end the whole group.
AttributeRule::Outcome AttributeRule::FailTest(const Test& test, std::string_view error) const {
    Warn({"Error in check ", View(test.name), "/", View(test.type), ": ", error});
    return Outcome::Failed;
}

AttributeRule::Outcome AttributeRule::FailTest(const Test& test) const {
    return FailTest(test, test.combination.logic == Logic::Invalid
                              ? LogicError(test.type)
                              : "the attribute test has no list of actions");
}

AttributeRule::Outcome AttributeRule::FailComparison(const Test& test,
                                                     const Comparison& comparison) const {
    // A missing list ends the group, while the unknown operator below makes just this test false,
    // so the group's other members can still decide.
    if (comparison.kind == Operator::MissingValues) {
        return FailTest(test, "an action has no list of values");
    }
    // Indexed by Logic, so the order has to follow that enum. Invalid has no entry and needs none,
    // because a broken test does not reach its comparisons.
    static constexpr std::string_view names[] = {"ComparisonAnd", "ComparisonOr", "ComparisonNot",
                                                 "ComparisonNor"};
    Warn({"Error in check ", names[static_cast<int>(test.combination.logic)], ": ",
          OperatorError(comparison.text)});
    return Outcome::False;
}

// Tells which of the number comparison's guards failed, in the order they are tried.
bool AttributeRule::FailOperator(const Comparison& operand, Value value) const {
    static constexpr std::string_view prefixes[] = {
        "Error in IsFirstMore($gt): ", "Error in IsFirstMoreOrEqual($gte): ",
        "Error in IsFirstSmaller($lt): ", "Error in IsFirstSmallerOrEqual($lte): "};
    // Relies on Gt, Gte, Lt and Lte being neighbours in the enum, in the order of the prefixes: Gt
    // gives 0, Lte gives 3.
    const std::string_view prefix =
        prefixes[static_cast<int>(operand.kind) - static_cast<int>(Operator::Gt)];
    // Absence has to be tested first, since an absent value was not parsed and also has `numeric`
    // false.
    if (value.absent) {
        Warn({prefix, "the attribute has no value"});
    } else if (!value.numeric) {
        Warn({prefix, Quoted(Lowered(value.text), "is not a number")});
    } else if (operand.text.absent) {
        Warn({prefix, "the operand is absent"});
    } else {
        Warn({prefix, Quoted(View(operand.text), "is not a number")});
    }
    return false;
}

std::string AttributeRule::LogicError(Text type) const {
    return type.absent ? std::string("the comparison type is absent")
                       : Quoted(View(type), "is not a comparison type");
}

std::string AttributeRule::OperatorError(Text op) const {
    return op.absent ? std::string("the operator is absent")
                     : Quoted(View(op), "is not a comparison operator");
}

}  // namespace game
