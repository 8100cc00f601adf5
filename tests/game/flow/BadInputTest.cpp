// Bad input on the booted game: the bootstrapper's ad provider settings out of range get one
// warning each, naming the key and the value found, and the game plays on with the default in
// their place; booster stocks stored as no count are named once, read as the default and kept
// until a use stores a count; a level whose data cannot be played is refused with one error
// naming the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/flow/MenuState.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/MessagePopUp.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

// Spoils two settings in a copy of the assets, leaving the shipped scene as it is: 2 lies above
// the fill rate's top of 1, and -5 is no length above 0. The provider is found by position, as the
// first component of the first object, so a change of that order in the scene needs the same
// change here.
struct BadProviderAssets : AssetsCopy {
    BadProviderAssets() {
        engine::Json bootstrap = ReadJson("Scenes/Bootstrap.json");
        engine::Json& provider = bootstrap["objects"][0]["components"][0]["adProvider"];
        provider["fillRate"] = 2;
        provider["videoLength"] = -5;
        WriteJson("Scenes/Bootstrap.json", bootstrap);
    }
};

// The log is read from before the boot.
class BadStartUpData : private BadProviderAssets, protected engine::LogCapture, public PlayedGame {
protected:
    // Bases are built in the order they are declared: the files are spoiled first, then the log
    // capture starts, then the game boots from Root(). Another order would boot on whole data or
    // lose the warnings of the boot.
    BadStartUpData() : PlayedGame(Root()) {}

    // Keeps log order and picks by level and by the word "adProvider", so an unrelated warning
    // does not upset the exact comparison in the test.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const Line& line : Lines()) {
            if (line.level == engine::LogLevel::Warning &&
                line.text.find("adProvider") != std::string::npos) {
                found.push_back(line.text);
            }
        }
        return found;
    }
};

TEST_F(BadStartUpData, EachAdSettingOutOfRangeIsNamedOnceAndItsDefaultPlays) {
    const std::vector<std::string> expected = {
        "GameBootstrapper adProvider: field \"fillRate\" needs a number from 0 to 1, found "
        "number 2; using 1",
        "GameBootstrapper adProvider: field \"videoLength\" needs a number above 0, found number "
        "-5; using 5",
    };
    // Comparing whole lists checks the number, the order and the wording of the warnings at once.
    EXPECT_EQ(Warnings(), expected);

    // Filled at the default rate, the video plays for the default length.
    Play(1);
    // Gives the first video time to load, as Continue needs one to show.
    Run(2);
    Lose();
    Run(kPopUpAppears);
    Click(*View<LosePopUp>().Object().Find("Panel/Continue")->GetComponent<engine::Button>());
    Run(0.1f);
    auto* overlay = runtime.GetScene().FindObjectOfType<engine::RewardedVideoOverlay>();
    ASSERT_NE(overlay, nullptr) << "a video was filled";
    // Only about 0.1 s of the video has played, so a default length of 5 s still reads 5.
    EXPECT_EQ(overlay->Object().Find("Countdown")->GetComponent<engine::TextLabel>()->Text(),
              std::string(engine::RewardedVideoOverlay::kRemainingPrefix) + "5");
    EXPECT_EQ(Warnings(), expected) << "said once, at start-up";
}

// Booster stocks stored by an older or a tampered game: no counts.
class StoredStocksThatAreNoCounts : protected engine::LogCapture, public PlayedGame {
protected:
    // The whole keys of the store; their shared start, "currency_amount_", is what StockWarnings
    // searches for.
    static constexpr const char* kVipKey = "currency_amount_buster_vip_train";
    static constexpr const char* kAddMaxKey = "currency_amount_buster_add_max_trains";

    // The two stocks are wrong in different ways: one is text where a number belongs, the other a
    // number below zero. The log capture is the earlier base, so it already listens when the game
    // boots on them.
    StoredStocksThatAreNoCounts()
        : PlayedGame(RAILBOX_ASSETS_DIR, [](engine::PreferenceStore& store) {
              store.SetString(kVipKey, "lots");
              store.SetInt(kAddMaxKey, -2);
          }) {}

    std::vector<std::string> StockWarnings() const {
        std::vector<std::string> found;
        for (const Line& line : Lines()) {
            if (line.level == engine::LogLevel::Warning &&
                line.text.find("currency_amount_") != std::string::npos) {
                found.push_back(line.text);
            }
        }
        return found;
    }
};

TEST_F(StoredStocksThatAreNoCounts, AreNamedOnceReadAsTheDefaultAndKeptUntilAUseStoresACount) {
    // Taken before any level is played, so these warnings come from start-up; the list is kept to
    // compare with the log at the end.
    const std::vector<std::string> warnings = StockWarnings();
    // An assertion that ends the test, because the next lines index both entries.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(kVipKey), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find(kAddMaxKey), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("-2"), std::string::npos) << warnings[1];

    // The VIP booster is unlocked at level 3, so its button shows a count and can be pressed.
    Play(3);
    EXPECT_EQ(View<GameplayView>().BonusVip.TextCount->Text(),
              std::to_string(ConstantValues::DefaultCountBusters));
    EXPECT_EQ(preferences.GetString(kVipKey, ""), "lots") << "nothing stored is lost by reading";
    EXPECT_EQ(preferences.GetInt(kAddMaxKey, 0), -2);

    Click(*View<GameplayView>().BonusVip.Button);
    // One use takes one from the default that was read, and the result replaces the text "lots".
    // The fallback of -1 tells a key that holds no number from a real count.
    EXPECT_EQ(preferences.GetInt(kVipKey, -1), ConstantValues::DefaultCountBusters - 1);
    EXPECT_EQ(preferences.GetInt(kAddMaxKey, 0), -2) << "untouched until its booster is used";
    // Neither reading the stocks again in play nor storing over one of them adds a warning.
    EXPECT_EQ(StockWarnings(), warnings);
}

// Level 2 broken in one field, refused by the files' reader or by the level's assembly.
struct BrokenLevel {
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    const char* file;
    // A JSON pointer: "/TrainListDatas/0/TrainDatas/0/MaterialDataName" leads to the first train
    // of the first list.
    const char* field;
    // Held as JSON, so that one case can put in a string and another a number.
    engine::Json value;
    // Text the refusal has to contain; it may be just a part of the message, such as the missing
    // map's name.
    const char* named;
};

// Changes one field and writes the rest back as it was read, so a refusal can be put down to that
// field.
struct BrokenLevelAssets : AssetsCopy {
    explicit BrokenLevelAssets(const BrokenLevel& broken) {
        engine::Json level = ReadJson(broken.file);
        level[engine::Json::json_pointer(broken.field)] = broken.value;
        WriteJson(broken.file, level);
    }
};

class UnplayableLevel : private BrokenLevelAssets,
                        public PlayedGame,
                        public ::testing::WithParamInterface<BrokenLevel> {
protected:
    // GoogleTest's GetParam is static, so it can be used here although the parameter base is the
    // last to be built. The broken file is written before the game boots from Root().
    UnplayableLevel() : BrokenLevelAssets(GetParam()), PlayedGame(Root()) {}
};

// The cases touch both files of a level, its configuration and its train data, and both numbers
// lie just where the rule ends or beyond it: 0 where 1 is the least, -20 where 0 is.
INSTANTIATE_TEST_SUITE_P(
    BadInput, UnplayableLevel,
    ::testing::Values(
        BrokenLevel{"UnknownColour", "Levels/Json/Level2.json",
                    "/TrainListDatas/0/TrainDatas/0/MaterialDataName", "Mauve",
                    "'Mauve' is not in palette"},
        BrokenLevel{"MissingMap", "Levels/Configs/Level2.json", "/Map", "NoSuchMap", "NoSuchMap"},
        BrokenLevel{"NoTrainCanStart", "Levels/Configs/Level2.json", "/MaxCountTrain", 0,
                    "Levels/Configs/Level2.json: MaxCountTrain: the most trains "
                    "moving at once needs to be 1 or more, found 0"},
        BrokenLevel{"CoinsTakenForAWin", "Levels/Json/Level2.json", "/MoneyCount", -20,
                    "Levels/Json/Level2.json: MoneyCount: a win pays coins from 0 "
                    "up, found -20"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) { return info.param.name; });

TEST_P(UnplayableLevel, IsRefusedWithOneErrorNamingTheFieldAndThePlayerIsToldInTheMenu) {
    // Capturing starts after the boot, so errors counted below come from the attempt to play the
    // level.
    engine::LogCapture log;
    LevelParameters::SetLevelNumber(2);
    // The test enters no state itself: the loading bar does it, after 0.55 of 7 s, about 3.9 s,
    // which leaves time within the 5 s to refuse the level and reach the menu.
    Run(5);
    EXPECT_TRUE(InState<MenuState>());
    // The gameplay state keeps its refusal after it has been left, so it can still be read from
    // the menu.
    const std::string& refusal = Machine().GetState<GameplayState>().Refusal();
    EXPECT_NE(refusal.find(GetParam().named), std::string::npos) << refusal;
    std::vector<std::string> errors;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    // The log must hold this text and no other error; a second report of the same failure would
    // fail here too.
    EXPECT_EQ(errors, std::vector<std::string>{refusal});
    EXPECT_EQ(View<MessagePopUp>().Object().GetComponentInChildren<engine::TextLabel>(true)->Text(),
              "Level 2 cannot be played");
    // A refusal neither skips the level nor sends the player back to an earlier one.
    EXPECT_EQ(LevelParameters::LevelNumber(), 2);
}

}  // namespace
}  // namespace game
