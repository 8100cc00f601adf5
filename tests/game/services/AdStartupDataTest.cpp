// The ads' part of the bootstrapper's start-up data: the keys, and the shipped provider settings
// read without a warning.
#include <gtest/gtest.h>

#include "../../engine/audio/LogCapture.h"
#include "engine/ads/LocalMediationSettings.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/TemplateBuilder.h"
#include "game/services/AdInitialDataReader.h"

namespace game {
namespace {

// Reads the ads' keys from JSON, first from small texts and then from the shipped bootstrap scene.
// The first test covers accepted, missing and refused fields; the second takes the real component
// and passes its parts to the two readers.
TEST(AdStartupData, KeysAreReadAndAMistypedFieldIsRefusedByName) {
    const AdInitialData data = ReadAdInitialData(engine::Json::parse(
        R"({"mediationKey": "m", "interstitialKey": "i", "rewardedKey": "r", "defaultGap": 3})"));
    EXPECT_EQ(data.MediationKey, "m");
    EXPECT_EQ(data.InterstitialKey, "i");
    EXPECT_EQ(data.RewardedKey, "r");
    EXPECT_EQ(data.DefaultGap, 3);
    EXPECT_EQ(ReadAdInitialData(engine::Json::object()).RewardedKey, "");

    // Each row pairs a text with what the error must contain: a wrong type names the field, a
    // wrong spelling suggests the right one.
    const char* refused[][2] = {
        {R"({"rewardedKey": 5})", "\"rewardedKey\""},
        {R"({"RewardedKey": "r"})", "did you mean \"rewardedKey\""},
    };
    for (const auto& [json, named] : refused) {
        try {
            ReadAdInitialData(engine::Json::parse(json));
            ADD_FAILURE() << json << " was read";
        } catch (const engine::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
    }
}

TEST(AdStartupData, TheShippedBootstrapCarriesKeysAndSaneProviderSettings) {
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    const auto scene = resources.LoadJson("Scenes/Bootstrap");
    ASSERT_TRUE(scene);
    // The component is found by position, so its type is asserted before its fields are read.
    const engine::Json& fields = (*scene)["objects"][0]["components"][0];
    ASSERT_EQ(fields["type"], "GameBootstrapper");
    EXPECT_FALSE(ReadAdInitialData(fields["ads"]).RewardedKey.empty());
    // The capture starts just before the read, so only lines logged from here on count.
    engine::LogCapture log;
    engine::LocalMediationSettings::Read(fields["adProvider"], "Bootstrap");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
