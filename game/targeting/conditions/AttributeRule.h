// AttributeRule: a rule's top group laid out in flat arrays, evaluated without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/targeting/conditions/AttributeCondition.h"
#include "game/targeting/conditions/AttributeSources.h"
#include "game/targeting/conditions/NumberFormat.h"

namespace game {

class AttributeRule {
public:
    // Groups nested deeper than this make the whole rule fail when it is checked.
    static constexpr int MaxDepth = 64;

    // An "$and" group without tests or nested groups.
    AttributeRule();
    // Operands are read as numbers once, here, with the current number format.
    explicit AttributeRule(const AttributeCondition& condition);
    AttributeRule(const AttributeCondition& condition, const NumberFormat& format);

    // True when the top group's lists of tests and of nested groups are both empty or absent.
    bool IsEmpty() const { return empty_; }

    // Evaluates the top group, catching every error: a failure makes the affected part false
    // and logs one warning. Every attribute test reads its value from the sources anew, numbers
    // are read with `format`. Not reentrant: the rule keeps one value buffer and the slots of
    // the sources it last read from.
    bool Check(const AttributeSources& sources, const NumberFormat& format) const;
    bool Check(const AttributeSources& sources) const;
    // Reads through the game's installed attribute values with the current number format.
    bool Check() const;

private:
    enum class Logic : std::uint8_t { And, Or, Not, Nor, Invalid };
    // Invalid stands for an operator that is absent or not in the table, MissingValues for an
    // action without a list of operands.
    enum class Operator : std::uint8_t {
        Eq,
        Ne,
        Gt,
        Gte,
        Lt,
        Lte,
        Contains,
        Invalid,
        MissingValues
    };
    enum class Outcome : std::uint8_t { False, True, Failed };
    // A test's slot when the sources have no such name, or the test has no name at all.
    static constexpr std::int64_t NoSource = -1;
    static constexpr std::int64_t NoName = -2;

    // A string of the rule, kept in the rule's text pool.
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool absent = false;
    };
    // How a group combines its members or a test its comparisons, worked out once: the member
    // result that decides (stopsOn) and what it then gives; when nothing decides, the opposite.
    struct Combination {
        Logic logic = Logic::And;
        bool stopsOn = false;
        bool resultOnStop = false;
    };
    struct Group {
        Text type;
        Combination combination;
        // An unknown type or an absent list of tests: checking the group fails.
        bool broken = false;
        bool childrenAbsent = false;
        std::uint32_t firstTest = 0;
        std::uint32_t testCount = 0;
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
    };
    struct Test {
        Text name;
        Text type;
        Combination combination;
        // An unknown type or an absent list of actions: the test fails once its value is read.
        bool broken = false;
        bool actionsAbsent = false;
        std::uint32_t firstComparison = 0;
        std::uint32_t comparisonCount = 0;
        // The slot of the value's source in the sources last bound.
        mutable std::int64_t slot = NoSource;
    };
    // One step of a test's combination: an operand with its action's operator. The actions of a
    // test are flattened into these in order; an action whose operator is not in the table
    // becomes one Invalid step holding the operator's text (its first operand would end the
    // combination), one without operands none at all, one without a list of operands a
    // MissingValues step.
    struct Comparison {
        Text text;
        Operator kind = Operator::Invalid;
        bool numeric = false;
        // An operand with an upper-case ASCII letter never occurs in a lower-cased value.
        bool upperCase = false;
        float number = 0.0f;
    };
    // What one attribute test knows of its value while its operands are compared. The text is
    // as the source gave it: the comparisons lower-case it as they go.
    struct Value {
        std::string_view text;
        bool absent = false;
        bool read = false;
        bool numeric = false;
        float number = 0.0f;
    };
    struct Context {
        const AttributeSources& sources;
        const NumberFormat& format;
        bool operandsRead;
    };

    static Combination CombinationOf(Logic logic);
    Text Store(const std::optional<std::string>& text);
    std::string_view View(Text text) const { return {pool_.data() + text.offset, text.length}; }
    void AddTests(Group& group, const std::optional<std::vector<Attribute>>& tests,
                  const NumberFormat& format);
    void Bind(const AttributeSources& sources) const;

    // The evaluation's steps are forced inline into the group loop: as calls, their prologues,
    // epilogues and the value kept in memory cost more than the comparisons themselves.
    bool EvaluateGroup(const Context& context, const Group& group) const;
    [[gnu::always_inline]] inline Outcome EvaluateTest(const Context& context,
                                                       const Test& test) const;
    [[gnu::always_inline]] inline bool IsEqual(const Value& value, const Comparison& operand) const;
    [[gnu::always_inline]] inline bool Contains(const Value& value,
                                                const Comparison& operand) const;
    [[gnu::always_inline]] inline bool CompareNumbers(const Context& context,
                                                      const Comparison& operand,
                                                      Value& value) const;
    [[gnu::always_inline]] inline bool ReadNumber(const Context& context, Value& value) const;

    // The failures, each logging its warning, kept out of the evaluation's way.
    [[gnu::cold]] bool FailCheck() const;
    [[gnu::cold]] bool FailGroup(const Group& group) const;
    [[gnu::cold]] Outcome FailTest(const Test& test, std::string_view error) const;
    [[gnu::cold]] Outcome FailTest(const Test& test) const;
    [[gnu::cold]] Outcome FailComparison(const Test& test, const Comparison& comparison) const;
    [[gnu::cold]] bool FailEqual() const;
    [[gnu::cold]] bool FailContains(Value value) const;
    [[gnu::cold]] bool FailOperator(const Comparison& operand, Value value) const;
    std::string LogicError(Text type) const;
    std::string OperatorError(Text op) const;

    std::vector<Group> groups_;
    std::vector<Test> tests_;
    std::vector<Comparison> comparisons_;
    std::string pool_;
    NumberFormat format_;
    std::string failure_;
    bool empty_ = true;

    mutable const AttributeSources* boundSources_ = nullptr;
    mutable std::uint64_t boundVersion_ = 0;
    mutable std::string value_;
};

}  // namespace game
