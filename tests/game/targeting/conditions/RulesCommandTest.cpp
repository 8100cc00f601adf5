// Tests of `railbox rules eval`: results, values files, placements and bad files.
#include "app/RulesCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "RuleTestSupport.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Rule, values and configuration files are written to a folder of the test's own, RunRulesEval is
// called on them in-process, and its exit code, output and error text are compared. A rule that
// evaluates to false still exits with 0; code 2 is kept for input that cannot be used. The derived
// fixture adds a player's folder with a preference store and compares its bytes before and after a
// run, since evaluating must leave it untouched. Warnings are gathered over a whole test, while
// the two streams are emptied before each run.
class RulesCommandTest : public ::testing::Test {
protected:
    // The test's name is part of the folder name, so tests of this file do not meet in one folder.
    RulesCommandTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("rules_command_" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(folder_);
    }
    ~RulesCommandTest() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // A FIFO with no writer: opening it to read would wait for good.
    std::string Fifo(const std::string& name) {
        const std::filesystem::path path = folder_ / name;
        // mkfifo fails on a name that exists, so each name can be used once in a test.
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path.string();
    }

    // Emptying both streams first lets a test call this repeatedly and judge each run by its own
    // text.
    int Run(const RulesEvalArgs& args) {
        out_.str("");
        err_.str("");
        return RunRulesEval(args, out_, err_);
    }

    std::filesystem::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
    game::test::WarningCapture capture_;
};

const char* levelRule =
    R"({"Attributes":[{"Name":"level","Actions":[{"Operator":"$gt","Values":["9"]}]}]})";

TEST_F(RulesCommandTest, EvaluatesTheRuleAgainstTheValues) {
    const std::string rule = Write("rule.json", levelRule);
    // As text "10" sorts before "9", so true here needs a comparison of numbers.
    EXPECT_EQ(Run({rule, Write("high.json", R"({"level":"10"})"), "", ""}), 0);
    EXPECT_EQ(out_.str(), "true\n");
    // The value is a JSON number this time, and is accepted like a string. 3 is not above 9, which
    // is a result and not a failure, so the code stays 0.
    EXPECT_EQ(Run({rule, Write("low.json", R"({"level":3})"), "", ""}), 0);
    EXPECT_EQ(out_.str(), "false\n");
    EXPECT_TRUE(capture_.Warnings().empty());
}

TEST_F(RulesCommandTest, NamesWithoutValuesHaveNoSource) {
    // With no values file the level reads as an empty string, which $gt cannot turn into a number:
    // it warns and answers false, and the run still succeeds.
    EXPECT_EQ(Run({Write("rule.json", levelRule), "", "", ""}), 0);
    EXPECT_EQ(out_.str(), "false\n");
    EXPECT_THAT(capture_.Warnings(),
                ::testing::ElementsAre("Error in IsFirstMore($gt): '' is not a number"));
}

TEST_F(RulesCommandTest, EvaluatesThroughAPlacement) {
    // The rule text is spliced in as the condition of "r"; the closing piece ends that attribute,
    // the list and the whole object.
    const std::string config = Write("config.json", std::string(R"({
        "Placements":[{"Placement":"banner_show","AttributeName":"r"}],
        "Attributes":[{"Name":"r","AttributeCondition":)") +
                                                        levelRule + "}]}");
    const std::string values = Write("values.json", R"({"level":"12"})");
    EXPECT_EQ(Run({"", values, "banner_show", config}), 0);
    EXPECT_EQ(out_.str(), "true\n");
    // The configuration does not bind level_timer, and an unbound placement is simply false, not
    // an error.
    EXPECT_EQ(Run({"", values, "level_timer", config}), 0);
    EXPECT_EQ(out_.str(), "false\n");
}

TEST_F(RulesCommandTest, BadFilesAreNamedWithExitCodeTwo) {
    const std::string rule = Write("rule.json", levelRule);
    // All files are written while this table is built, before the first run, so each case needs a
    // file name of its own. In unclosed.json the third line has four spaces, a brace, "Name", a
    // colon and a space, which puts the stray comma in column 14. In escape.json the JSON escape
    // becomes a control character, and the message must show it as the text \x1b instead of
    // sending it to the terminal.
    const struct {
        RulesEvalArgs args;
        std::string named;
        std::string says;
    } cases[] = {
        {{Write("broken.json", "{\"Attributes\": ["), "", "", ""},
         "broken.json",
         "is not valid JSON"},
        {{Write("config_as_rule.json", R"({"Placements":[]})"), "", "", ""},
         "config_as_rule.json",
         "not a rule record: unknown field 'Placements'"},
        {{Write("scalar.json", R"({"Attributes":{}})"), "", "", ""},
         "scalar.json",
         "Attributes: a list was expected"},
        {{(folder_ / "missing.json").string(), "", "", ""}, "missing.json", "cannot be read"},
        {{rule, Write("values.json", R"(["level"])"), "", ""},
         "values.json",
         "not a table of attribute values"},
        {{rule, "", "banner_show", Write("config.json", R"({"Placements":3})")},
         "config.json",
         "Placements: a list was expected, found a number"},
        {{rule, "", "banner_show", ""}, "--config", "go together"},
        {{(folder_ / "rules").string(), "", "", ""}, "rules", "cannot be read: it is a folder"},
        {{Fifo("rule.fifo"), "", "", ""}, "rule.fifo", "cannot be read: it is a FIFO"},
        {{rule, Fifo("values.fifo"), "", ""}, "values.fifo", "cannot be read: it is a FIFO"},
        {{Write("unclosed.json", "{\n  \"Attributes\": [\n    {\"Name\": ,}\n"), "", "", ""},
         "unclosed.json",
         "is not valid JSON: line 3, column 14: syntax error while parsing value - unexpected ','"},
        {{Write("escape.json", R"({"Attributes":[{"Nam\u001b[2Je":"x"}]})"), "", "", ""},
         "escape.json",
         "unknown field 'Nam\\x1b[2Je'"},
    };
    // The table holds only the path of this folder, so it can be made here, but it has to exist
    // before the loop.
    std::filesystem::create_directories(folder_ / "rules");
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.named;
        EXPECT_THAT(err_.str(), HasSubstr(c.named));
        EXPECT_THAT(err_.str(), HasSubstr(c.says));
        // A refused run prints no result, so a script reading the output cannot take it for an
        // answer.
        EXPECT_EQ(out_.str(), "");
    }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    // Sorted by name, so two snapshots compare equal whatever order the folder is listed in. A
    // file added or removed changes the map as well as changed bytes do.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class RulesFromPlayerTest : public RulesCommandTest {
protected:
    RulesFromPlayerTest() { std::filesystem::create_directories(player_); }

    RulesEvalArgs FromPlayer(const std::string& rule) {
        // Writes the same rule.json on every call, so run one rule before preparing the next.
        RulesEvalArgs args{Write("rule.json", rule), "", "", ""};
        args.fromPlayer = true;
        args.dataDir = player_;
        return args;
    }

    // The base class is built first, so folder_ is already set when this path is formed.
    std::filesystem::path player_ = folder_ / "player";
};

TEST_F(RulesFromPlayerTest, ReadsThePlayersStoredValuesAndChangesNothing) {
    {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(player_ / "preferences.db", &error);
        ASSERT_NE(store, nullptr) << error;
        // The store's keys are not the names rules use: 12 here is read as level, 40 as hard_curr,
        // and the 1 of is_no_ads_active as "true". The block closes the store before its bytes are
        // taken and before the command opens it.
        store->SetInt("actual_level_number", 12);
        store->SetInt("currency_amount_hard_curr", 40);
        store->SetInt("is_no_ads_active", 1);
        store->SetInt("rv_views", 3);
    }
    const std::map<std::string, std::string> before = Contents(player_);
    // time_from_install was never stored, so it reads as a first read does: "0".
    const std::string rule = R"({"Attributes":[
        {"Name":"level","Actions":[{"Operator":"$gte","Values":["10"]}]},
        {"Name":"hard_curr","Actions":[{"Operator":"$eq","Values":["40"]}]},
        {"Name":"no_ads","Actions":[{"Operator":"$eq","Values":["true"]}]},
        {"Name":"rv_views","Actions":[{"Operator":"$eq","Values":["3"]}]},
        {"Name":"time_from_install","Actions":[{"Operator":"$eq","Values":["0"]}]},
        {"Name":"last_iap_popUp_show","Actions":[{"Operator":"$gte","Values":["86400"]}]}]})";
    // Every condition has to hold for true, so the last one also requires that
    // last_iap_popUp_show, which was never stored, reads as 86400 or more.
    EXPECT_EQ(Run(FromPlayer(rule)), 0) << err_.str();
    EXPECT_EQ(out_.str(), "true\n");
    // 12 is not below 10, so the same store must also be able to give false.
    EXPECT_EQ(Run(FromPlayer(R"({"Attributes":[
        {"Name":"level","Actions":[{"Operator":"$lt","Values":["10"]}]}]})")),
              0);
    EXPECT_EQ(out_.str(), "false\n");
    EXPECT_TRUE(capture_.Warnings().empty());
    EXPECT_EQ(Contents(player_), before);

    std::string error;
    // Opened again only after the bytes were compared, so this look cannot disturb that check. The
    // defaults used for the two missing keys must not have been saved.
    auto store = engine::SqlitePreferenceStore::Open(player_ / "preferences.db", &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(store->HasKey("time_from_install"));
    EXPECT_FALSE(store->HasKey("last_iap_popUp_show"));
}

TEST_F(RulesFromPlayerTest, AMissingOrDamagedStoreIsRefusedAndLeftAsItIs) {
    // A rule without conditions needs no value, so the refusal can come only from the store.
    const std::string rule = R"({"Attributes":[]})";
    EXPECT_EQ(Run(FromPlayer(rule)), 2);
    EXPECT_THAT(err_.str(), HasSubstr((player_ / "preferences.db").string()));
    EXPECT_THAT(err_.str(), HasSubstr("no player's store"));
    EXPECT_TRUE(Contents(player_).empty()) << "a look makes no store";

    std::ofstream(player_ / "preferences.db") << "not a database, but a player's notes";
    const std::map<std::string, std::string> before = Contents(player_);
    EXPECT_EQ(Run(FromPlayer(rule)), 2);
    EXPECT_THAT(err_.str(), HasSubstr((player_ / "preferences.db").string()));
    EXPECT_THAT(err_.str(), HasSubstr("damaged"));
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Contents(player_), before) << "nothing moved aside or replaced";
}

TEST_F(RulesFromPlayerTest, DoesNotGoWithAValuesFile) {
    RulesEvalArgs args = FromPlayer(R"({"Attributes":[]})");
    // The player's folder holds no store either, yet the clash of the two options must be
    // reported.
    args.attributesPath = Write("values.json", "{}");
    EXPECT_EQ(Run(args), 2);
    EXPECT_THAT(err_.str(), HasSubstr("--from-player and --attributes"));
    EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace app
