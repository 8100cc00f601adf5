// The player's attribute sources over a store in memory, a device the tests set up and a clock
// they move: each source's value, the two that store their first read, the printout and the
// failures of sources whose service is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/CurrencyService.h"
#include "game/level/DataExtensions.h"
#include "game/level/SystemLanguage.h"
#include "game/services/IAdsService.h"
#include "game/targeting/AttributeNames.h"
#include "game/targeting/AttributePlacementNames.h"
#include "game/targeting/GameAttributeSources.h"
#include "game/targeting/NumberText.h"
#include "game/targeting/TimeSave.h"
#include "game/targeting/conditions/AttributeCalculation.h"
#include "game/targeting/conditions/GameAttributeValues.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/targeting/conditions/RuleTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using ::testing::ElementsAreArray;

// A device with a fixed version, 1.2.3, and a language that a test can change between two reads,
// since each call returns the field as it stands.
class LanguageDevice final : public engine::BasicDevice {
public:
    LanguageDevice() : BasicDevice("1.2.3") {}
    int SystemLanguage() const override { return language; }
    // The game:: is needed because inside this class the plain name SystemLanguage means the
    // method above, not the enum.
    int language = static_cast<int>(game::SystemLanguage::English);
};

// An ads service that shows nothing and whose answer to IsNoAds is a plain flag, so a test can
// switch the no_ads attribute without any purchase or store.
class StoredFlagAds final : public IAdsService {
public:
    void Initialize(const AdInitialData&) override {}
    // Answers at once with false, meaning no reward, so a caller that waits for its callback is
    // not left hanging.
    void ShowRewarded(const std::string&, std::function<void(bool)> callback) override {
        callback(false);
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    bool IsNoAds() const override { return noAds; }
    bool noAds = false;
};

// The process's time zone for as long as it lives; POSIX zone texts need no zone database.
class TimeZone {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer be valid once setenv has run.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        Set(zone);
    }
    // Puts back the earlier zone, or removes the variable if there was none. tzset follows in both
    // cases, so that the C library takes up the change before the next local time is worked out.
    ~TimeZone() {
        if (old_) {
            Set(old_->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    // Not copyable, because each copy would restore the zone on its own and the first to go would
    // end it for the others.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    static void Set(const char* zone) {
        // The 1 overwrites a value that is already there; with 0 setenv would keep the old zone
        // and still report success.
        setenv("TZ", zone, 1);
        tzset();
    }
    // Empty when TZ was not set at all, which differs from TZ set to an empty text and has to be
    // restored differently.
    std::optional<std::string> old_;
};

// Joins a store, a device, a clock and two services to one GameAttributeSources and installs its
// sources for the condition engine, so a test can read a value either raw through Raw or
// lower-cased through GameAttributeValues.
class AttributeSourcesOfThePlayer : public testing::Test {
protected:
    // The order matters. The currency service is built only after the store, device and clock are
    // in place, which is why it is an optional filled by emplace. attributes_ was built earlier,
    // while services_ was still empty, so its sources must look a service up when they are read.
    AttributeSourcesOfThePlayer() {
        engine::Platform::InstallPreferences(&store_);
        engine::Platform::InstallDevice(&device_);
        engine::Platform::InstallUtcClock([this] { return now_; });
        currency_.emplace();
        services_.Register<ICurrencyService>(&*currency_);
        services_.Register<IAdsService>(&ads_);
        GameAttributeValues::InstallSources(&attributes_.Sources());
    }
    // Undoes the installs from the sources back to the store, before the members go. The platform
    // and GameAttributeValues hold pointers into this fixture and would otherwise keep them after
    // the test.
    ~AttributeSourcesOfThePlayer() override {
        GameAttributeValues::InstallSources(nullptr);
        engine::Platform::InstallUtcClock({});
        engine::Platform::InstallDevice(nullptr);
        engine::Platform::InstallPreferences(nullptr);
    }

    // The value as its source gives it, before lower-casing; throws what the source throws.
    std::string Raw(const char* name) {
        const AttributeSources& sources = attributes_.Sources();
        const std::optional<std::size_t> slot = sources.Find(name);
        // An ASSERT cannot be used in a function that returns a value. An unknown name is recorded
        // as a failure here, and the read below then goes on with slot 0.
        EXPECT_TRUE(slot) << name;
        std::string buffer;
        // The result is made into a string of its own before the local buffer goes away. The
        // marker keeps a source without a value apart from one whose value is an empty text.
        return std::string(sources.Read(slot.value_or(0), buffer).value_or("<no value>"));
    }

    engine::MemoryPreferenceStore store_;
    LanguageDevice device_;
    // The quarter second is there on purpose: it shows which sources keep fractions, such as
    // current_time, and which count whole seconds.
    Clock::time_point now_ =
        std::chrono::sys_days{std::chrono::March / 9 / 2024} + 17h + 5min + 42s + 250ms;
    std::optional<CurrencyService> currency_;
    StoredFlagAds ads_;
    TypeRegistry<IService> services_;
    // Declared after services_, because members are built in this order and it is given that
    // registry.
    GameAttributeSources attributes_{services_};
};

TEST(AttributeNameTables, NamesAndPlacementsInTheirOrder) {
    // The order is part of what is fixed here: the sources' slots and the printout's lines both
    // follow it, so a name added in the middle moves all that come after it.
    EXPECT_THAT(AttributeNames::All, ElementsAreArray<std::string>({"hard_curr",
                                                                    "soft_curr",
                                                                    "level",
                                                                    "rv_views",
                                                                    "int_views",
                                                                    "no_ads",
                                                                    "time_from_install",
                                                                    "offline_time",
                                                                    "online_time",
                                                                    "total_online_time",
                                                                    "refferer",
                                                                    "total_gross",
                                                                    "last_product_bought",
                                                                    "install_version",
                                                                    "app_version",
                                                                    "country",
                                                                    "current_time",
                                                                    "api_type",
                                                                    "payments_amount",
                                                                    "active_offers",
                                                                    "first_payment_time",
                                                                    "last_payment_time",
                                                                    "iap_popup_placement",
                                                                    "last_iap_popUp_show",
                                                                    "no_ads_popup_show_count"}));
    EXPECT_THAT(
        AttributePlacementNames::All,
        ElementsAreArray<std::string>({"banner_show", "play_on_iap", "play_on_rv_iap",
                                       "level_timer", "win_hard_multiply", "currency_core_pins",
                                       "rewarded_core_pins", "default_play_on_rv"}));
    // The install record the bootstrap state writes is what the attributes read.
    EXPECT_STREQ(ConstantKeys::TimeFromInstallKey, AttributeNames::Time_From_Install);
    // Two constants in different classes must spell the same key. If one were changed alone, the
    // version would be written under one name and read under another.
    EXPECT_STREQ(ConstantKeys::InstallVersionKey, AttributeNames::Install_Version);
}

TEST_F(AttributeSourcesOfThePlayer, EverySourceIsAddedInTheNamesOrder) {
    const AttributeSources& sources = attributes_.Sources();
    // Compared before the loop, which runs over the sources and would miss a name that has none.
    ASSERT_EQ(sources.Count(), AttributeNames::All.size());
    for (std::size_t slot = 0; slot < sources.Count(); ++slot) {
        EXPECT_EQ(sources.NameAt(slot), AttributeNames::All[slot]) << slot;
    }
}

// The values kept in the store under the attribute's own name: their default on a fresh store,
// the stored value once written, and the default again for a value of another type.
TEST_F(AttributeSourcesOfThePlayer, StoredValuesReadTheirKeyOrTheirDefault) {
    enum class Kind { Int, Float, String };
    // The text in stored serves twice: it is parsed into the value to write, and it is the text
    // expected back. 12.5 has an exact binary form, so it survives the trip through a float.
    const struct {
        const char* name;
        Kind kind;
        const char* fresh;
        const char* stored;
    } cases[] = {
        {AttributeNames::RV_Views, Kind::Int, "0", "7"},
        {AttributeNames::INT_Views, Kind::Int, "0", "-3"},
        {AttributeNames::Payments_Amount, Kind::Int, "0", "2"},
        {AttributeNames::No_Ads_PopUp_Show_Count, Kind::Int, "0", "11"},
        {AttributeNames::Total_Gross, Kind::Float, "0", "12.5"},
        {AttributeNames::Last_Product_Bought, Kind::String, "", "starter_pack"},
        {AttributeNames::Install_Version, Kind::String, "", "0.9.0"},
        {AttributeNames::Active_Offers, Kind::String, "", "spring,vip"},
        {AttributeNames::IAP_PopUp_Placement, Kind::String, "", "Win"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Raw(c.name), c.fresh) << c.name;
        // Checked between the first read and the first write, the one moment when a key could come
        // only from the read.
        EXPECT_FALSE(store_.HasKey(c.name)) << c.name << ": reading writes nothing";
        switch (c.kind) {
            case Kind::Int:
                store_.SetInt(c.name, std::stoi(c.stored));
                break;
            case Kind::Float:
                store_.SetFloat(c.name, std::stof(c.stored));
                break;
            case Kind::String:
                store_.SetString(c.name, c.stored);
                break;
        }
        EXPECT_EQ(Raw(c.name), c.stored) << c.name;
        // Writes a 5 of the wrong type over the good value. A number's source must not parse the
        // text "5", and a text's source must not print the int 5; both go back to their default.
        if (c.kind == Kind::String) {
            store_.SetInt(c.name, 5);
        } else {
            store_.SetString(c.name, "5");
        }
        EXPECT_EQ(Raw(c.name), c.fresh) << c.name << ": stored under another type";
    }
}

TEST_F(AttributeSourcesOfThePlayer, CoinsAreTheLiveCountAndTheSoftCurrencyFails) {
    EXPECT_EQ(Raw(AttributeNames::Hard_Curr), "0");
    currency_->Get(CurrencyType::hard_curr).AddCurrency(125);
    EXPECT_EQ(Raw(AttributeNames::Hard_Curr), "125");
    // 125 - 200 would be -75. The count stays at 125, so a change that goes too far is refused as
    // a whole instead of stopping at 0.
    currency_->Get(CurrencyType::hard_curr).AddCurrency(-200);
    EXPECT_EQ(Raw(AttributeNames::Hard_Curr), "125") << "a count never goes below 0";
    EXPECT_THROW(Raw(AttributeNames::Soft_Curr), std::out_of_range);

    // A rule on the soft currency fails its test with the engine's warning.
    test::WarningCapture warnings;
    // The $not makes the case telling: if the failed read were taken as a plain false, negating it
    // would make the rule hold. The rule must be false all the same, with one warning.
    EXPECT_FALSE(AttributeCalculation::CheckAttribute(test::ReadRule(
        R"({"ComparisonType":"$not","Attributes":[{"Name":"soft_curr",
            "Actions":[{"Operator":"$gt","Values":["0"]}]}]})")));
    ASSERT_EQ(warnings.Warnings().size(), 1u);
    EXPECT_THAT(warnings.Warnings()[0], ::testing::StartsWith("Error in check soft_curr/$and: "));
}

TEST_F(AttributeSourcesOfThePlayer, LevelIsTheStoredLevelNumber) {
    EXPECT_EQ(Raw(AttributeNames::Level), "1");
    // Level 1 is a default given on reading, so asking for it must leave no key behind.
    EXPECT_FALSE(store_.HasKey(ConstantKeys::LevelNumberKey));
    LevelParameters::SetLevelNumber(12);
    EXPECT_EQ(Raw(AttributeNames::Level), "12");
}

TEST_F(AttributeSourcesOfThePlayer, NoAdsIsWrittenAsABooleanAndComparedLowerCased) {
    EXPECT_EQ(Raw(AttributeNames::NO_Ads), "False");
    ads_.noAds = true;
    EXPECT_EQ(Raw(AttributeNames::NO_Ads), "True");
    // Rules go through GetParameterValue, which lower-cases, so a condition on this attribute is
    // written "true" or "false".
    EXPECT_EQ(GameAttributeValues::GetParameterValue(AttributeNames::NO_Ads), "true");
}

TEST_F(AttributeSourcesOfThePlayer, SourcesWhoseServiceIsNotRegisteredFail) {
    // Declared before the sources that are given it, so it is destroyed after them.
    TypeRegistry<IService> empty;
    const GameAttributeSources unserved(empty);
    std::string buffer;
    for (const char* name : {AttributeNames::Hard_Curr, AttributeNames::NO_Ads}) {
        // Building the sources on an empty registry succeeds; the failure comes with the read, and
        // only for the sources that need a service.
        EXPECT_THROW(unserved.Sources().Read(*unserved.Sources().Find(name), buffer),
                     std::out_of_range)
            << name;
    }
    // Level needs the store and no service, so it reads normally from the same object.
    EXPECT_EQ(unserved.Sources().Read(*unserved.Sources().Find(AttributeNames::Level), buffer),
              "1");
}

// On a fresh store the install is now: "0", and the time is stored; later reads count from it.
TEST_F(AttributeSourcesOfThePlayer, TimeFromInstallStoresItsFirstRead) {
    EXPECT_EQ(Raw(AttributeNames::Time_From_Install), "0");
    const std::string stored = store_.GetString(AttributeNames::Time_From_Install);
    // The JSON has no field below the second, so 42.25 is stored as 42 and later reads are
    // measured from there.
    EXPECT_EQ(stored, R"({"Year":2024,"Month":3,"Day":9,"Hour":17,"Minute":5,"Second":42})");
    now_ += 10s;
    EXPECT_EQ(Raw(AttributeNames::Time_From_Install), "10");
    // The clock now stands at 53.05 seconds, which is 11.05 after the stored 42 and gives 11.
    // Measured from the true first read at 42.25 it would be 10.8 and give 10.
    now_ += 800ms;
    EXPECT_EQ(Raw(AttributeNames::Time_From_Install), "11") << "whole seconds from a whole second";
    EXPECT_EQ(store_.GetString(AttributeNames::Time_From_Install), stored);
}

TEST_F(AttributeSourcesOfThePlayer, LastIapPopUpShowCountsFromADayBeforeItsFirstRead) {
    // The stored start is the same time on the day before, so the first read is already 24 * 3600
    // = 86400 seconds.
    EXPECT_EQ(Raw(AttributeNames::Last_IAP_PopUp_Show), "86400");
    EXPECT_EQ(store_.GetString(AttributeNames::Last_IAP_PopUp_Show),
              R"({"Year":2024,"Month":3,"Day":8,"Hour":17,"Minute":5,"Second":42})");
    now_ += 5s;
    EXPECT_EQ(Raw(AttributeNames::Last_IAP_PopUp_Show), "86405");
}

// A stored time that cannot be read counts as now, and is left as it is.
TEST_F(AttributeSourcesOfThePlayer, AnUnreadableStoredTimeReadsAsNow) {
    for (const char* name : {AttributeNames::Time_From_Install, AttributeNames::Last_IAP_PopUp_Show,
                             AttributeNames::First_Payment_Time}) {
        // The key exists in both cases, so this is not the path of a first read, which would store
        // a time. Even an empty text must stay as it was.
        for (const char* text : {"", "not a time"}) {
            store_.SetString(name, text);
            // Takes the warnings that reading a bad text may log. Their wording is not checked
            // here.
            test::WarningCapture warnings;
            EXPECT_EQ(Raw(name), "0") << name << " '" << text << "'";
            EXPECT_EQ(store_.GetString(name), text) << name;
        }
    }
}

TEST_F(AttributeSourcesOfThePlayer, PlayTimesComeFromThePlayTimeAccounting) {
    // Stores the moment that lies the given time before now, in the same JSON form the game reads.
    // The fraction is lost on the way, so 30 seconds ago is stored as second 12, and 42.25 - 12
    // still gives 30.
    const auto storeTime = [this](const char* key, Clock::duration ago) {
        store_.SetString(key, DataExtensions::ToJson(TimeSave(now_ - ago)));
    };
    for (const char* name : {AttributeNames::Offline_Time, AttributeNames::Online_Time,
                             AttributeNames::Total_Online_Time, AttributeNames::First_Payment_Time,
                             AttributeNames::Last_Payment_Time}) {
        // A missing time counts as no time passed, and these reads come before anything is stored
        // because the cases below fill the same store.
        EXPECT_EQ(Raw(name), "0") << name << " with nothing stored";
    }
    storeTime(ConstantKeys::LeaveSaveKey, 100s);
    storeTime(ConstantKeys::EnterSaveKey, 30s);
    store_.SetInt(ConstantKeys::TotalOnlineSaveKey, 500);
    storeTime(ConstantKeys::FirstPaymentSaveKey, 3600s);
    storeTime(ConstantKeys::LastPaymentSaveKey, 60s);
    EXPECT_EQ(Raw(AttributeNames::Offline_Time), "100");
    EXPECT_EQ(Raw(AttributeNames::Online_Time), "30");
    // The 500 seconds stored from earlier runs plus the 30 since this run was entered.
    EXPECT_EQ(Raw(AttributeNames::Total_Online_Time), "530");
    EXPECT_EQ(Raw(AttributeNames::First_Payment_Time), "3600");
    EXPECT_EQ(Raw(AttributeNames::Last_Payment_Time), "60");
    // The stored total under the attribute's name is the earlier runs only.
    EXPECT_EQ(store_.GetInt(AttributeNames::Total_Online_Time), 500);
}

TEST_F(AttributeSourcesOfThePlayer, RefererIsAlwaysEmpty) {
    // A value is stored under the attribute's name to show that the source does not look at it.
    store_.SetString(AttributeNames::Refferer, "campaign");
    EXPECT_EQ(Raw(AttributeNames::Refferer), "");
    // An empty value can still be compared: a rule that asks for an empty text holds, so empty is
    // not treated as a failed read.
    EXPECT_TRUE(AttributeCalculation::CheckAttribute(test::ReadRule(
        R"({"Attributes":[{"Name":"refferer","Actions":[{"Operator":"$eq","Values":[""]}]}]})")));
}

TEST_F(AttributeSourcesOfThePlayer, DeviceFactsAreTheInstalledDevicesFacts) {
    EXPECT_EQ(Raw(AttributeNames::App_Version), "1.2.3");
    EXPECT_EQ(Raw(AttributeNames::Api_Type), "LinuxPlayer");
    EXPECT_EQ(GameAttributeValues::GetParameterValue(AttributeNames::Api_Type), "linuxplayer");
}

// Each language stands for one country, so Arabic gives DZ whatever the player's real country is.
// Hungarian and Unknown have no code and give an empty text, not a failure.
TEST_F(AttributeSourcesOfThePlayer, CountryIsTheCodeOfTheSystemLanguage) {
    const struct {
        game::SystemLanguage language;
        const char* country;
    } cases[] = {
        {game::SystemLanguage::English, "US"}, {game::SystemLanguage::German, "DE"},
        {game::SystemLanguage::Arabic, "DZ"},  {game::SystemLanguage::Hungarian, ""},
        {game::SystemLanguage::Unknown, ""},
    };
    for (const auto& c : cases) {
        // The same sources are used for all cases, so the language must be asked for on each read.
        device_.language = static_cast<int>(c.language);
        EXPECT_EQ(Raw(AttributeNames::Country), c.country) << static_cast<int>(c.language);
    }
    device_.language = static_cast<int>(game::SystemLanguage::English);
    EXPECT_EQ(GameAttributeValues::GetParameterValue(AttributeNames::Country), "us");
}

// The second case adds 7200 seconds to the first. The third passes midnight: 23:30 plus two hours
// is 01:30, or 5400. The last falls back to the day before: 03:00:00.5 less five hours is
// 22:00:00.5, or 79200.5.
TEST_F(AttributeSourcesOfThePlayer, CurrentTimeIsTheLocalSecondsSinceMidnight) {
    const struct {
        const char* zone;
        Clock::duration utcTimeOfDay;
        const char* seconds;
    } cases[] = {
        {"UTC0", 17h + 5min + 42s + 250ms, "61542.25"},
        // Two hours east of Greenwich, in POSIX's reversed sign.
        {"XYZ-2", 17h + 5min + 42s + 250ms, "68742.25"},
        {"XYZ-2", 23h + 30min, "5400"},
        {"XYZ+5", 3h + 0min + 0s + 500ms, "79200.5"},
    };
    for (const auto& c : cases) {
        // Lives for one turn of the loop, so each case restores the zone before the next sets its
        // own.
        const TimeZone zone(c.zone);
        now_ = std::chrono::sys_days{std::chrono::March / 9 / 2024} + c.utcTimeOfDay;
        EXPECT_EQ(Raw(AttributeNames::Current_Time), c.seconds) << c.zone;
    }
}

TEST(NumberTextTest, ShortestTextThatReadsBack) {
    EXPECT_EQ(NumberText::Of(12.0), "12");
    // The float has to be written as a float. Widened to a double first, it would come out as
    // 0.10000000149011612.
    EXPECT_EQ(NumberText::Of(0.1f), "0.1");
    EXPECT_EQ(NumberText::Of(-3.25), "-3.25");
    EXPECT_EQ(NumberText::Of(0.0), "0");
}

// Every attribute in the names' order, as its source gives it; the soft currency as failed.
// Printing stores the two self-initialising times and nothing else.
TEST_F(AttributeSourcesOfThePlayer, PrintShowsEveryAttributeInOrder) {
    // Pins the zone because the current_time line is in local time and would otherwise depend on
    // the machine running the test.
    const TimeZone zone("UTC0");
    // Keys that belong to the values behind the attributes. They are searched along with the
    // attribute names, so a write under either kind of key is noticed.
    const char* keys[] = {ConstantKeys::LevelNumberKey,      ConstantKeys::NoAdsKey,
                          ConstantKeys::EnterSaveKey,        ConstantKeys::LeaveSaveKey,
                          ConstantKeys::FirstPaymentSaveKey, ConstantKeys::LastPaymentSaveKey,
                          "currency_amount_hard_curr"};
    std::vector<std::string> everyKey(keys, keys + std::size(keys));
    everyKey.insert(everyKey.end(), AttributeNames::All.begin(), AttributeNames::All.end());

    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Info);
    std::vector<std::string> printed;
    {
        // The scope ends the capture before the log level is put back, and the lines are copied
        // out while it still lives.
        engine::LogCapture capture;
        GameAttributeValues::PrintAllAttributeValues();
        for (const engine::LogCapture::Line& line : capture.Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
            printed.push_back(line.text);
        }
    }
    engine::Log::SetLevel(level);
    // The values stand as the sources give them, so False and LinuxPlayer keep their capitals, and
    // an empty value leaves the line ending in the underscore.
    EXPECT_THAT(printed, ElementsAreArray<std::string>({
                             "Attribute: hard_curr_0",
                             "AttributeFail: soft_curr",
                             "Attribute: level_1",
                             "Attribute: rv_views_0",
                             "Attribute: int_views_0",
                             "Attribute: no_ads_False",
                             "Attribute: time_from_install_0",
                             "Attribute: offline_time_0",
                             "Attribute: online_time_0",
                             "Attribute: total_online_time_0",
                             "Attribute: refferer_",
                             "Attribute: total_gross_0",
                             "Attribute: last_product_bought_",
                             "Attribute: install_version_",
                             "Attribute: app_version_1.2.3",
                             "Attribute: country_US",
                             "Attribute: current_time_61542.25",
                             "Attribute: api_type_LinuxPlayer",
                             "Attribute: payments_amount_0",
                             "Attribute: active_offers_",
                             "Attribute: first_payment_time_0",
                             "Attribute: last_payment_time_0",
                             "Attribute: iap_popup_placement_",
                             "Attribute: last_iap_popUp_show_86400",
                             "Attribute: no_ads_popup_show_count_0",
                         }));
    // Filled in the order of everyKey, where the attribute names keep their own order. That is why
    // the install time is expected before the popup time.
    std::vector<std::string> written;
    for (const std::string& key : everyKey) {
        if (store_.HasKey(key)) {
            written.push_back(key);
        }
    }
    EXPECT_THAT(written, ElementsAreArray<std::string>({AttributeNames::Time_From_Install,
                                                        AttributeNames::Last_IAP_PopUp_Show}));
}

}  // namespace
}  // namespace game
