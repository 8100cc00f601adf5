// The analytics part of the bootstrapper's start-up data: the host and the project key, and the
// shipped scene's, which sends nowhere.
#include <gtest/gtest.h>

#include "engine/core/ResourceStore.h"
#include "engine/core/TemplateBuilder.h"
#include "game/services/AnalyticsInitialDataReader.h"

namespace game {
namespace {

// Checks how the analytics JSON becomes UploaderSettings and what is said when it cannot be read.
// ReadAnalyticsInitialData gets inline values and then the analytics field of the shipped
// bootstrap scene, while ResourceStore::ParseJson gets text that is not valid JSON. Refusals are
// judged by their message, which must name the field, the record or the file without repeating a
// value that may be the project key.
TEST(AnalyticsStartupData, HostAndKeyAreReadAndAMistypedFieldIsRefusedByNameNotByValue) {
    const engine::UploaderSettings settings = ReadAnalyticsInitialData(
        engine::Json::parse(R"({"host": "https://eu.example.com", "projectKey": "phc_k"})"));
    EXPECT_EQ(settings.Host, "https://eu.example.com");
    EXPECT_EQ(settings.ProjectKey, "phc_k");
    EXPECT_EQ(ReadAnalyticsInitialData(engine::Json::object()).Host, "");

    // Each row pairs a value with a fragment its message must contain. The last two are not
    // objects and have no field to name, so the record's own name is expected.
    const char* refused[][2] = {
        {R"({"host": 5})", "\"host\""},
        {R"({"ProjectKey": "phc_secret"})", "did you mean \"projectKey\""},
        {R"({"projectKey": ["phc_secret"]})", "projectKey"},
        {R"({"projectKey": {"value": "phc_secret"}})", "projectKey"},
        {R"("phc_secret")", "analytics"},
        {R"(["phc_secret"])", "analytics"},
    };
    for (const auto& [json, named] : refused) {
        try {
            ReadAnalyticsInitialData(engine::Json::parse(json));
            ADD_FAILURE() << json << " was read";
        } catch (const engine::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("phc_secret"), std::string::npos) << e.what();
        }
    }
}

// A start-up file that is no JSON is named with the place of the fault, never with the text
// there, which may be the key.
TEST(AnalyticsStartupData, ABrokenFileIsNamedWithoutTheTextNearTheFault) {
    // The first text never closes the key's string; the second has the key without quotes, so
    // parsing stops right at it.
    for (const char* text : {R"({"analytics": {"host": "", "projectKey": "phc_secret_key}})",
                             R"({"analytics": {"host": "", "projectKey": phc_secret_key}})"}) {
        std::string error;
        EXPECT_FALSE(engine::ResourceStore::ParseJson(text, "Scenes/Bootstrap.json", &error));
        EXPECT_NE(error.find("Scenes/Bootstrap.json"), std::string::npos) << error;
        EXPECT_NE(error.find("column"), std::string::npos) << error;
        // Searching for the prefix alone also catches a message that quotes just part of the key.
        EXPECT_EQ(error.find("phc_"), std::string::npos) << error;
    }
}

TEST(AnalyticsStartupData, ACaFileNamesTheAuthoritiesToTrust) {
    EXPECT_EQ(ReadAnalyticsInitialData(
                  engine::Json::parse(R"({"host": "https://a.example", "caFile": "/etc/ca.pem"})"))
                  .CaFile,
              "/etc/ca.pem");
    EXPECT_EQ(ReadAnalyticsInitialData(engine::Json::object()).CaFile, "");
}

TEST(AnalyticsStartupData, TheShippedBootstrapNamesNoHost) {
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    const auto scene = resources.LoadJson("Scenes/Bootstrap");
    ASSERT_TRUE(scene);
    const engine::Json& fields = (*scene)["objects"][0]["components"][0];
    // The indexes above are fixed, so a reordered scene fails here instead of having another
    // component's fields read.
    ASSERT_EQ(fields["type"], "GameBootstrapper");
    EXPECT_EQ(ReadAnalyticsInitialData(fields["analytics"]).Host, "");
}

}  // namespace
}  // namespace game
