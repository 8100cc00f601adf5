// Coins and boosters' stocks: defaults, taking and adding, storing at once, and stored values
// that cannot be counts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/CurrencyService.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// Checks how currency counts are read, changed, reported and stored, from single repositories up
// to a service that holds several. Repositories reach their store through the platform, so a test
// chooses the store by installing it before it builds or calls them. The fixture installs an
// in-memory store and collects logged warnings, and the tests about persistence swap in SQLite
// files. Each key here is the one that the repository of that currency reads and writes, which
// lets a test look past the repository at the stored value.
constexpr const char* kCoinsKey = "currency_amount_hard_curr";
constexpr const char* kVipKey = "currency_amount_buster_vip_train";
constexpr const char* kAddMaxKey = "currency_amount_buster_add_max_trains";

class Currency : public ::testing::Test {
protected:
    Currency() {
        engine::Platform::InstallPreferences(&store);
        // The sink captures the fixture, so the destructor has to remove it before the collected
        // warnings go away. Other log levels are dropped, which lets tests demand an exact number
        // of warnings.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
    }
    ~Currency() override {
        engine::Log::SetSink(nullptr);
        engine::Platform::InstallPreferences(nullptr);
    }

    // A repository of coins whose changes are logged as "count".
    std::unique_ptr<CurrencyRepository> Coins(int count) {
        // The count is stored before the repository is built, so the repository finds it there and
        // its default of 0 plays no part.
        store.SetInt(kCoinsKey, count);
        auto coins = std::make_unique<CurrencyRepository>(CurrencyType::hard_curr, 0);
        // The event carries a 64-bit count and this handler narrows it to int, which suits the
        // small counts used with this helper. It captures the fixture, so the repository must not
        // outlive it.
        coins->OnCurrencyCountChanged.Subscribe([this](int value) { reported.push_back(value); });
        return coins;
    }

    engine::MemoryPreferenceStore store;
    std::vector<std::string> warnings;
    std::vector<int> reported;
};

TEST_F(Currency, FreshInstallationHasDefaultsAndNoKeysUntilAChange) {
    CurrencyService service;
    EXPECT_EQ(service.Get(CurrencyType::hard_curr).CurrencyCount(), 0);
    EXPECT_EQ(service.Get(CurrencyType::buster_vip_train).CurrencyCount(), 3);
    EXPECT_EQ(service.Get(CurrencyType::buster_add_max_trains).CurrencyCount(), 3);
    for (const char* key : {kCoinsKey, kVipKey, kAddMaxKey}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // The default of 3 becomes the base of the first change: 3 + 2 is stored as 5. Only the
    // changed currency gets a key.
    service.Get(CurrencyType::buster_vip_train).AddCurrency(2);
    EXPECT_EQ(store.GetInt(kVipKey), 5);
    EXPECT_FALSE(store.HasKey(kCoinsKey));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Currency, TypesWithoutARepositoryFailWithTheMissingKeyFailure) {
    CurrencyService service;
    EXPECT_THROW(service.Get(CurrencyType::soft_curr), std::out_of_range);
    EXPECT_THROW(service.Get(CurrencyType::meta_curr), std::out_of_range);
    EXPECT_THROW(service.Get(static_cast<CurrencyType>(0)), std::out_of_range);
}

TEST_F(Currency, TakingStoresAndReportsOnlyWhatWasTaken) {
    struct Case {
        int count;
        int take;
        bool taken;
        int left;
    };
    // Taking 0 depends on the count: from an empty count it fails, from 5 it succeeds and reports
    // 5 although nothing changed.
    for (const Case c : {Case{1, 1, true, 0}, Case{0, 1, false, 0}, Case{0, 0, false, 0},
                         Case{5, 0, true, 5}, Case{5, 5, true, 0}, Case{4, 5, false, 4}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", take " + std::to_string(c.take));
        reported.clear();
        auto coins = Coins(c.count);
        EXPECT_EQ(coins->TryTakeCurrency(c.take), c.taken);
        EXPECT_EQ(coins->CurrencyCount(), c.left);
        EXPECT_EQ(store.GetInt(kCoinsKey), c.left);
        // A successful take reports once, with what is left, and a refused one reports nothing.
        EXPECT_EQ(reported, c.taken ? std::vector<int>{c.left} : std::vector<int>{});
    }
}

TEST_F(Currency, TheLastUnitIsTakenOnce) {
    auto coins = Coins(1);
    EXPECT_TRUE(coins->TryTakeCurrency(1));
    EXPECT_FALSE(coins->TryTakeCurrency(1));
    EXPECT_EQ(reported, std::vector<int>{0});
}

TEST_F(Currency, AnAdditionNeverTakesTheCountBelowZero) {
    auto coins = Coins(3);
    // 3 - 10 would fall below zero, so the whole addition is dropped. It is not cut down to leave
    // 0, and listeners hear nothing, as the single report of 103 below confirms.
    coins->AddCurrency(-10);
    EXPECT_EQ(coins->CurrencyCount(), 3);
    EXPECT_EQ(store.GetInt(kCoinsKey), 3);
    coins->AddCurrency(100);
    EXPECT_EQ(store.GetInt(kCoinsKey), 103);
    EXPECT_EQ(reported, (std::vector<int>{103}));
    EXPECT_TRUE(warnings.empty());
}

// The largest int plus a win is counted on past it, read back as such by the next run, and
// the count stops at the store's ceiling with a warning instead of wrapping.
TEST_F(Currency, CoinsGoPastTheLargestIntAndStopAtTheCeiling) {
    tests::TempFolder folder("coins");
    std::string error;
    auto file = engine::SqlitePreferenceStore::Open(folder.Path() / "preferences.db", &error);
    ASSERT_TRUE(file) << error;
    // The same steps run against the memory store and the SQLite store, so the two must agree on
    // large counts and on the ceiling.
    for (engine::PreferenceStore* prefs : {static_cast<engine::PreferenceStore*>(&store),
                                           static_cast<engine::PreferenceStore*>(file.get())}) {
        warnings.clear();
        engine::Platform::InstallPreferences(prefs);
        prefs->SetInt(kCoinsKey, std::numeric_limits<int>::max());
        // 2,147,483,647 + 33 = 2,147,483,680, which an int cannot hold. The temporary repository
        // is gone after this line, so the one built two lines below has to get the number from the
        // store.
        CurrencyRepository(CurrencyType::hard_curr, 0).AddCurrency(33);
        EXPECT_EQ(prefs->GetCount(kCoinsKey), 2'147'483'680);
        EXPECT_EQ(CurrencyRepository(CurrencyType::hard_curr, 0).CurrencyCount(), 2'147'483'680);
        EXPECT_TRUE(warnings.empty());

        // The count is already above zero, so adding the full ceiling must overshoot. The store
        // holds it at the ceiling and logs one warning with the key in it.
        prefs->AddToCount(kCoinsKey, engine::PreferenceStore::kCountCeiling);
        EXPECT_EQ(prefs->GetCount(kCoinsKey), engine::PreferenceStore::kCountCeiling);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(kCoinsKey), std::string::npos) << warnings[0];
        CurrencyRepository coins(CurrencyType::hard_curr, 0);
        coins.AddCurrency(std::numeric_limits<int>::max());
        EXPECT_EQ(coins.CurrencyCount(), engine::PreferenceStore::kCountCeiling);
        // A count at the ceiling is still an ordinary count: the addition before left it there,
        // and taking 1 leaves one less.
        EXPECT_TRUE(coins.TryTakeCurrency(1));
        EXPECT_EQ(prefs->GetCount(kCoinsKey), engine::PreferenceStore::kCountCeiling - 1);
    }
    // The SQLite store is destroyed when this test body ends, so the platform is pointed back at
    // the fixture's store, which lives longer.
    engine::Platform::InstallPreferences(&store);
}

TEST_F(Currency, ListenersComeAndGo) {
    auto coins = Coins(0);
    int calls = 0;
    const engine::Event<std::int64_t>::Handler counter = [&calls](std::int64_t) { ++calls; };
    coins->OnCurrencyCountChanged.Subscribe(counter);
    coins->AddCurrency(1);
    // The handler is kept in a variable so that the same one can be removed. The fixture's own
    // subscription stays, so the second addition reaches only that one: calls stays at 1 while
    // reported goes on to 2.
    coins->OnCurrencyCountChanged.Unsubscribe(counter);
    coins->AddCurrency(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

// A change is on disk when the call returns: a second store opened on the same file while the
// first is still open, as after a killed process, reads it back into a fresh service.
TEST_F(Currency, ChangesAreStoredAtOnceAndReadBackByAFreshRepository) {
    tests::TempFolder folder("currency");
    const auto path = folder.Path() / "prefs.db";
    std::string error;
    auto first = engine::SqlitePreferenceStore::Open(path, &error);
    ASSERT_TRUE(first) << error;
    engine::Platform::InstallPreferences(first.get());
    {
        CurrencyService service;
        service.Get(CurrencyType::hard_curr).AddCurrency(25);
        EXPECT_TRUE(service.Get(CurrencyType::buster_vip_train).TryTakeCurrency(1));
        // 3 - 4 is below zero, so this changes nothing and writes nothing. That is why the key is
        // still absent at the end of the test.
        service.Get(CurrencyType::buster_add_max_trains).AddCurrency(-4);
    }
    auto second = engine::SqlitePreferenceStore::Open(path, &error);
    ASSERT_TRUE(second) << error;
    // The second store must be installed before the new service is built, otherwise the service
    // could read through the first one and prove nothing about the file.
    engine::Platform::InstallPreferences(second.get());
    CurrencyService restarted;
    EXPECT_EQ(restarted.Get(CurrencyType::hard_curr).CurrencyCount(), 25);
    // The default of 3 less the one taken, so it was the result that was stored and not the
    // default.
    EXPECT_EQ(restarted.Get(CurrencyType::buster_vip_train).CurrencyCount(), 2);
    EXPECT_EQ(restarted.Get(CurrencyType::buster_add_max_trains).CurrencyCount(), 3)
        << "taking more than the count takes nothing";
    EXPECT_FALSE(second->HasKey(kAddMaxKey));
    engine::Platform::InstallPreferences(&store);
}

// Two games on one store each pay their wins: every coin of both is kept, as the additions are
// made in the store and never written over with what one game last read.
TEST_F(Currency, TwoWritersOfOneStoreLoseNoCoins) {
    tests::TempFolder folder("two-writers");
    const auto path = folder.Path() / "preferences.db";
    std::string error;
    auto first = engine::SqlitePreferenceStore::Open(path, &error);
    auto second = engine::SqlitePreferenceStore::Open(path, &error);
    ASSERT_TRUE(first && second) << error;
    engine::Platform::InstallPreferences(first.get());
    CurrencyRepository firstCoins(CurrencyType::hard_curr, 0);
    engine::Platform::InstallPreferences(second.get());
    CurrencyRepository secondCoins(CurrencyType::hard_curr, 0);
    for (int win = 0; win < 10; ++win) {
        // Each game's own store is installed before its call, so the test holds whether a
        // repository looks up the store when it is built or when it is used.
        engine::Platform::InstallPreferences(first.get());
        firstCoins.AddCurrency(45);
        engine::Platform::InstallPreferences(second.get());
        secondCoins.AddCurrency(45);
    }
    // Ten rounds of two wins of 45 make 900. Had each game written its own last known count plus
    // 45, they would have overwritten each other and ended at 450.
    EXPECT_EQ(first->GetCount(kCoinsKey), 900);
    EXPECT_EQ(secondCoins.CurrencyCount(), 900) << "a game shows what the store holds";
    engine::Platform::InstallPreferences(&store);
}

// A stored value that is no count reads as the default with one warning naming its key;
// nothing stored changes, neither that value nor the others.
TEST_F(Currency, AStoredValueThatIsNoCountReadsAsTheDefault) {
    struct Case {
        const char* what;
        // Writes the bad value with the setter of its own type. The lambdas capture nothing, so
        // they convert to this plain function pointer.
        void (*write)(engine::PreferenceStore&, const char*);
        const char* warning;
    };
    const Case cases[] = {
        {"negative", [](engine::PreferenceStore& s, const char* k) { s.SetInt(k, -4); },
         "negative (-4)"},
        {"text", [](engine::PreferenceStore& s, const char* k) { s.SetString(k, "lots"); },
         "not a whole number"},
        {"empty text", [](engine::PreferenceStore& s, const char* k) { s.SetString(k, ""); },
         "not a whole number"},
        {"fraction", [](engine::PreferenceStore& s, const char* k) { s.SetFloat(k, 2.5f); },
         "not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case keeps the value of one case from reaching the next. It ends
        // with the loop pass, so the fixture's store is installed again after the loop.
        engine::MemoryPreferenceStore fresh;
        engine::Platform::InstallPreferences(&fresh);
        warnings.clear();
        c.write(fresh, kVipKey);
        fresh.SetInt(kCoinsKey, 12);
        CurrencyService service;
        EXPECT_EQ(service.Get(CurrencyType::buster_vip_train).CurrencyCount(), 3);
        EXPECT_EQ(service.Get(CurrencyType::hard_curr).CurrencyCount(), 12);
        EXPECT_EQ(service.Get(CurrencyType::buster_add_max_trains).CurrencyCount(), 3);
        // One warning for the whole service: the valid 12 coins and the absent third key must not
        // add any of their own. The check is an ASSERT because the lines below index the first
        // element.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(kVipKey), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("read as 3"), std::string::npos) << warnings[0];
        // A second store gets the same bad write but is never given to a service, so it shows what
        // the value looks like when left alone. The cases write different types, so the comparison
        // goes through all three getters.
        engine::MemoryPreferenceStore untouched;
        c.write(untouched, kVipKey);
        EXPECT_EQ(fresh.GetString(kVipKey, "?"), untouched.GetString(kVipKey, "?"));
        EXPECT_EQ(fresh.GetInt(kVipKey, 99), untouched.GetInt(kVipKey, 99));
        EXPECT_EQ(fresh.GetFloat(kVipKey, 99), untouched.GetFloat(kVipKey, 99));
        EXPECT_EQ(fresh.GetInt(kCoinsKey), 12);
        EXPECT_FALSE(fresh.HasKey(kAddMaxKey));
    }
    engine::Platform::InstallPreferences(&store);
}

TEST_F(Currency, ZeroAndTheLargestCountAreCounts) {
    for (const int stored : {0, 1, std::numeric_limits<int>::max()}) {
        store.SetInt(kCoinsKey, stored);
        // The default of 7 is none of the stored values, so a count wrongly taken as invalid would
        // show up as 7. This matters most for 0, which must not be mistaken for a missing value.
        EXPECT_EQ(CurrencyRepository(CurrencyType::hard_curr, 7).CurrencyCount(), stored);
    }
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace game
