// AttributeRule: laying a rule out flat and evaluating it with the engine's guards and warnings.
#include "game/targeting/conditions/AttributeRule.h"

#include <initializer_list>

#include "engine/core/Log.h"
#include "game/targeting/conditions/GameAttributeValues.h"

namespace game {
namespace {

constexpr std::int64_t NoSource = -1;
constexpr std::int64_t NoName = -2;

void Warn(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts) {
        line += part;
    }
    engine::Log::Warning(line);
}

// Attribute values and operands are short: a plain loop beats a call into the C library.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (a[at] != b[at]) {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view text, std::string_view what) {
    std::string line = "'";
    line += text;
    line += "' ";
    line += what;
    return line;
}

}  // namespace

AttributeRule::AttributeRule() : AttributeRule(AttributeCondition{}, NumberFormat()) {}

AttributeRule::AttributeRule(const AttributeCondition& condition)
    : AttributeRule(condition, NumberFormat::Current()) {}

AttributeRule::AttributeRule(const AttributeCondition& condition, const NumberFormat& format)
    : format_(format) {
    empty_ = (!condition.Attributes || condition.Attributes->empty()) &&
             (!condition.AttributeConditions || condition.AttributeConditions->empty());

    // Breadth first, so the nested groups of every group lie side by side.
    std::vector<const AttributeCondition*> order{&condition};
    std::vector<int> depths{1};
    groups_.push_back({});
    for (std::size_t index = 0; index < order.size(); ++index) {
        const AttributeCondition& source = *order[index];
        Group group;
        group.type = Store(source.ComparisonType);
        group.testsAbsent = !source.Attributes;
        group.childrenAbsent = !source.AttributeConditions;
        AddTests(group, source.Attributes, format);
        if (source.AttributeConditions && !source.AttributeConditions->empty()) {
            if (depths[index] >= MaxDepth) {
                failure_ = "groups are nested deeper than " + std::to_string(MaxDepth) + " levels";
                break;
            }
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
    if (!failure_.empty()) {
        groups_.assign(1, Group{});
        tests_.clear();
        comparisons_.clear();
    }
    slots_.assign(tests_.size(), NoSource);
}

AttributeRule::Text AttributeRule::Store(const std::optional<std::string>& text) {
    if (!text) {
        return {0, 0, true};
    }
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
    const auto logicOf = [&](Text type) {
        for (const auto& [key, logic] : logics) {
            if (!type.absent && View(type) == key) {
                return logic;
            }
        }
        return Logic::Invalid;
    };
    group.logic = logicOf(group.type);
    group.firstTest = static_cast<std::uint32_t>(tests_.size());
    if (!tests) {
        return;
    }
    group.testCount = static_cast<std::uint32_t>(tests->size());
    for (const Attribute& source : *tests) {
        Test test;
        test.name = Store(source.Name);
        test.type = Store(source.ComparisonType);
        test.logic = logicOf(test.type);
        test.actionsAbsent = !source.Actions;
        test.firstComparison = static_cast<std::uint32_t>(comparisons_.size());
        static const std::vector<AttributeAction> noActions;
        for (const AttributeAction& action : source.Actions ? *source.Actions : noActions) {
            const Text op = Store(action.Operator);
            Operator kind = Operator::Invalid;
            for (const auto& [key, candidate] : operators) {
                if (!op.absent && View(op) == key) {
                    kind = candidate;
                }
            }
            if (!action.Values) {
                comparisons_.push_back({op, Operator::MissingValues});
            } else if (kind == Operator::Invalid) {
                if (!action.Values->empty()) {
                    comparisons_.push_back({op, Operator::Invalid});
                }
            } else {
                for (const std::optional<std::string>& value : *action.Values) {
                    Comparison comparison{Store(value), kind};
                    comparison.numeric = value && format.Parse(*value, comparison.number);
                    comparisons_.push_back(comparison);
                }
            }
        }
        test.comparisonCount =
            static_cast<std::uint32_t>(comparisons_.size()) - test.firstComparison;
        tests_.push_back(test);
    }
}

void AttributeRule::Bind(const AttributeSources& sources) const {
    if (boundSources_ == &sources && boundVersion_ == sources.Version()) {
        return;
    }
    for (std::size_t index = 0; index < tests_.size(); ++index) {
        const Test& test = tests_[index];
        const std::optional<std::size_t> slot =
            test.name.absent ? std::nullopt : sources.Find(View(test.name));
        slots_[index] = test.name.absent ? NoName
                        : slot           ? static_cast<std::int64_t>(*slot)
                                         : NoSource;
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

bool AttributeRule::Check(const AttributeSources& sources, const NumberFormat& format) const {
    if (!failure_.empty()) {
        Warn({"Error in CheckAttributes: ", failure_});
        return false;
    }
    const Group& top = groups_.front();
    if (top.logic == Logic::Invalid) {
        Warn({"Error in CheckAttributes: ", LogicError(top.type)});
        return false;
    }
    if (top.testsAbsent) {
        Warn({"Error in CheckAttributes: the group has no list of attribute tests"});
        return false;
    }
    Bind(sources);
    const Context context{sources, format, format == format_};
    return EvaluateGroup(context, top);
}

namespace {

// The four logical types differ only in which member result stops them and what they then
// give: "$and" stops at a false one, "$or" at a true one, "$not" (none of) at a true one and
// "$nor" (not all) at a false one; when nothing stops them, they give the opposite.
template <typename LogicType>
bool StopsOn(LogicType logic) {
    return logic == LogicType::Or || logic == LogicType::Not;
}
template <typename LogicType>
bool ResultOnStop(LogicType logic) {
    return logic == LogicType::Or || logic == LogicType::Nor;
}

}  // namespace

bool AttributeRule::EvaluateGroup(const Context& context, const Group& group) const {
    const bool stopsOn = StopsOn(group.logic);
    const bool resultOnStop = ResultOnStop(group.logic);
    for (std::uint32_t index = group.firstTest; index < group.firstTest + group.testCount;
         ++index) {
        const Outcome outcome = EvaluateTest(context, index);
        if (outcome == Outcome::Failed) {
            return false;
        }
        if ((outcome == Outcome::True) == stopsOn) {
            return resultOnStop;
        }
    }
    if (group.childrenAbsent) {
        return !resultOnStop;
    }
    for (std::uint32_t index = group.firstChild; index < group.firstChild + group.childCount;
         ++index) {
        const Group& child = groups_[index];
        if (child.logic == Logic::Invalid) {
            Warn({"Error in check additionalGroups ", View(child.type), ": ",
                  LogicError(child.type)});
            return false;
        }
        if (child.testsAbsent) {
            Warn({"Error in check additionalGroups ", View(child.type),
                  ": the group has no list of attribute tests"});
            return false;
        }
        if (EvaluateGroup(context, child) == stopsOn) {
            return resultOnStop;
        }
    }
    return !resultOnStop;
}

AttributeRule::Outcome AttributeRule::EvaluateTest(const Context& context,
                                                   std::size_t index) const {
    const Test& test = tests_[index];
    const auto fail = [&](std::string_view error) {
        Warn({"Error in check ", View(test.name), "/", View(test.type), ": ", error});
        return Outcome::Failed;
    };
    Value value;
    const std::int64_t slot = slots_[index];
    if (slot == NoName) {
        return fail("the attribute name is absent");
    }
    if (slot != NoSource) {
        try {
            const std::optional<std::string_view> read = GameAttributeValues::ReadParameterValue(
                context.sources, static_cast<std::size_t>(slot), value_);
            value.absent = !read;
            value.text = read.value_or(std::string_view());
        } catch (const std::exception& error) {
            return fail(error.what());
        } catch (...) {
            return fail("the value source failed");
        }
    }
    if (test.logic == Logic::Invalid) {
        return fail(LogicError(test.type));
    }
    if (test.actionsAbsent) {
        return fail("the attribute test has no list of actions");
    }
    return Combine(context, test, value);
}

AttributeRule::Outcome AttributeRule::Combine(const Context& context, const Test& test,
                                              Value& value) const {
    static constexpr std::string_view names[] = {"ComparisonAnd", "ComparisonOr", "ComparisonNot",
                                                 "ComparisonNor"};
    const bool stopsOn = StopsOn(test.logic);
    const bool resultOnStop = ResultOnStop(test.logic);
    const Comparison* comparison = comparisons_.data() + test.firstComparison;
    const Comparison* const end = comparison + test.comparisonCount;
    for (; comparison != end; ++comparison) {
        bool r = false;
        switch (comparison->kind) {
            case Operator::Eq:
                r = IsEqual(value, *comparison);
                break;
            case Operator::Ne:
                r = !IsEqual(value, *comparison);
                break;
            case Operator::Contains:
                r = Contains(value, *comparison);
                break;
            case Operator::Invalid:
                Warn({"Error in check ", names[static_cast<int>(test.logic)], ": ",
                      OperatorError(comparison->text)});
                return Outcome::False;
            case Operator::MissingValues:
                Warn({"Error in check ", View(test.name), "/", View(test.type),
                      ": an action has no list of values"});
                return Outcome::Failed;
            default:
                r = CompareNumbers(context, *comparison, value);
                break;
        }
        if (r == stopsOn) {
            return resultOnStop ? Outcome::True : Outcome::False;
        }
    }
    return resultOnStop ? Outcome::False : Outcome::True;
}

bool AttributeRule::IsEqual(const Value& value, const Comparison& operand) const {
    if (value.absent) {
        Warn({"Error in IsEqual($eq): the attribute has no value"});
        return false;
    }
    return !operand.text.absent && SameText(value.text, View(operand.text));
}

bool AttributeRule::Contains(const Value& value, const Comparison& operand) const {
    constexpr std::string_view prefix = "Error in IsValueContainsOther($contains): ";
    if (value.absent) {
        Warn({prefix, "the attribute has no value"});
        return false;
    }
    if (operand.text.absent) {
        Warn({prefix, "the operand is absent"});
        return false;
    }
    return value.text.find(View(operand.text)) != std::string_view::npos;
}

bool AttributeRule::CompareNumbers(const Context& context, const Comparison& operand,
                                   Value& value) const {
    const Operator kind = operand.kind;
    static constexpr std::string_view prefixes[] = {
        "Error in IsFirstMore($gt): ", "Error in IsFirstMoreOrEqual($gte): ",
        "Error in IsFirstSmaller($lt): ", "Error in IsFirstSmallerOrEqual($lte): "};
    const std::string_view prefix =
        prefixes[static_cast<int>(kind) - static_cast<int>(Operator::Gt)];
    if (value.absent) {
        Warn({prefix, "the attribute has no value"});
        return false;
    }
    if (!value.read) {
        value.numeric = context.format.Parse(value.text, value.number);
        value.read = true;
    }
    if (!value.numeric) {
        Warn({prefix, Quoted(value.text, "is not a number")});
        return false;
    }
    if (operand.text.absent) {
        Warn({prefix, "the operand is absent"});
        return false;
    }
    float number = operand.number;
    const bool numeric =
        context.operandsRead ? operand.numeric : context.format.Parse(View(operand.text), number);
    if (!numeric) {
        Warn({prefix, Quoted(View(operand.text), "is not a number")});
        return false;
    }
    switch (kind) {
        case Operator::Gt:
            return value.number > number;
        case Operator::Gte:
            return value.number >= number;
        case Operator::Lt:
            return value.number < number;
        default:
            return value.number <= number;
    }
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
