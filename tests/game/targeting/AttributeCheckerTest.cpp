// The rule checker a scene carries: built from its template fields, checked by its button with
// the authored values, its log line timed on the engine's clock, and its refused fields.
#include "game/targeting/AttributeChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/targeting/conditions/RuleTestSupport.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

using engine::Json;
using namespace std::chrono_literals;

// Level of 10 or more, and a country of "us".
const char* kRule = R"({"Attributes": [
    {"Name": "level", "Actions": [{"Operator": "$gte", "Values": ["10"]}]},
    {"Name": "country", "Actions": [{"Operator": "$eq", "Values": ["us"]}]}]})";

// Builds checkers from template text and controls the clock they measure with. Each reading of the
// clock gives the current time and then moves it on by tick_, so the time between two successive
// readings is exactly one tick. The clock function holds a pointer to this fixture, which is why
// the destructor uninstalls it.
class AttributeCheckerTest : public GameFixture {
protected:
    AttributeCheckerTest() {
        engine::Platform::InstallUtcClock([this] {
            const auto now = now_;
            now_ += tick_;
            return now;
        });
    }
    ~AttributeCheckerTest() override { engine::Platform::InstallUtcClock({}); }

    // The fields are pasted into the component after a comma, so they must be at least one valid
    // JSON member. The node also gets a child named "Check" with a button, for checkButton to
    // refer to.
    engine::SceneObject* Build(const std::string& fields, std::string* error) {
        const Json node =
            Json::parse(R"({"name": "Checker", "components": [{"type": "AttributeChecker", )" +
                        fields + R"(}], "children": [{"name": "Check",
            "components": [{"type": "Image"}, {"type": "Button"}]}]})");
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        return builder.Build(node, nullptr, "Checker.json", error);
    }
    // `result` is the value authored in the template, which the checker reports until its first
    // check, and not the outcome the test expects.
    AttributeChecker& BuildChecker(const std::string& parameters, bool result = false) {
        std::string error;
        engine::SceneObject* object = Build(
            R"("parameters": )" + parameters + R"(, "dataToCheck": )" + kRule + R"(, "result": )" +
                (result ? "true" : "false") + R"(, "checkButton": "Check")",
            &error);
        EXPECT_NE(object, nullptr) << error;
        return *object->GetComponent<AttributeChecker>();
    }
    // Clicks the checker's button and gives the lines it logged.
    std::vector<std::string> ClickCheck(AttributeChecker& checker) {
        const engine::LogLevel level = engine::Log::Level();
        // The result line is logged at Info, so the level is set to let it through and put back
        // afterwards for the tests that follow.
        engine::Log::SetLevel(engine::LogLevel::Info);
        std::vector<std::string> lines;
        {
            engine::LogCapture capture;
            // Goes through the button and does not call the checker, so the link made from the
            // checkButton field is tested as well.
            checker.Object().Find("Check")->GetComponent<engine::Button>()->OnClick.Invoke();
            for (const engine::LogCapture::Line& line : capture.Lines()) {
                lines.push_back(line.text);
            }
        }
        engine::Log::SetLevel(level);
        return lines;
    }

    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::March / 9 / 2024} + 17h;
    // Zero keeps the clock still, so checks take "0ms" unless a test sets a tick.
    std::chrono::system_clock::duration tick_ = 0s;
};

// Level 12 passes the limit of 10 and 9 does not, while "US" matches the rule's "us" whatever the
// case. In the last case 3 would fail and 30 passes, so a true result shows which of the two
// values was used.
TEST_F(AttributeCheckerTest, TheButtonChecksTheRuleWithTheAuthoredValues) {
    const struct {
        const char* parameters;
        bool result;
    } cases[] = {
        {R"([{"Name": "level", "Value": "12"}, {"Name": "country", "Value": "US"}])", true},
        {R"([{"Name": "level", "Value": "9"}, {"Name": "country", "Value": "US"}])", false},
        // A name authored twice takes the later value.
        {R"([{"Name": "level", "Value": "3"}, {"Name": "country", "Value": "us"},
             {"Name": "level", "Value": "30"}])",
         true},
    };
    for (const auto& c : cases) {
        // Authored as the opposite of what is expected, so a click that changed nothing would fail
        // the test.
        AttributeChecker& checker = BuildChecker(c.parameters, !c.result);
        EXPECT_EQ(checker.Result(), !c.result) << "the authored result until the first check";
        const std::string shown = c.result ? "True" : "False";
        EXPECT_THAT(ClickCheck(checker),
                    ::testing::ElementsAre("End Check with result: " + shown + "; Time spend 0ms"))
            << c.parameters;
        EXPECT_EQ(checker.Result(), c.result) << c.parameters;
    }
}

TEST_F(AttributeCheckerTest, ANameNotAuthoredReadsAsEmpty) {
    // Level is good enough at 12, so a false result can only come from the missing country. The
    // authored true shows that the check really overwrote it.
    AttributeChecker& checker = BuildChecker(R"([{"Name": "level", "Value": "12"}])", true);
    test::WarningCapture warnings;
    checker.CheckAttribute();
    EXPECT_FALSE(checker.Result()) << "country reads as \"\", which is not \"us\"";
    EXPECT_TRUE(warnings.Warnings().empty());
}

TEST_F(AttributeCheckerTest, TheTimeSpentIsMeasuredOnTheEnginesClock) {
    AttributeChecker& checker = BuildChecker(R"([{"Name": "level", "Value": "12"}])");
    // Set after the build, so only the check is timed. One tick between start and end gives 1.5
    // ms; a further reading in between would make it 3 ms. The result is False because no country
    // is authored.
    tick_ = 1500us;
    EXPECT_THAT(ClickCheck(checker),
                ::testing::ElementsAre("End Check with result: False; Time spend 1.5ms"));
}

// Each case breaks one thing, and the error must name it: a missing rule, a wrong type, an entry
// without its value, a child that does not exist, or an unknown field. For a list entry the name
// includes its position, as in parameters[0].Value.
TEST_F(AttributeCheckerTest, RefusedFieldsAreNamed) {
    const struct {
        const char* fields;
        const char* named;
    } cases[] = {
        {R"("parameters": [])", "dataToCheck"},
        {R"("dataToCheck": {"Attributes": "level"})", "Attributes"},
        {R"("parameters": [{"Name": "level"}], "dataToCheck": {})", "parameters[0].Value"},
        {R"("dataToCheck": {}, "result": "yes")", "result"},
        {R"("dataToCheck": {}, "checkButton": "NoSuchChild")", "checkButton"},
        {R"("dataToCheck": {}, "parameter": [])", "parameter"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Build(c.fields, &error), nullptr) << c.fields;
        EXPECT_THAT(error, ::testing::HasSubstr(c.named)) << c.fields;
    }
}

}  // namespace
}  // namespace game
