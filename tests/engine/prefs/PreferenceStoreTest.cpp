// The behaviour every preference store shares, run on the SQLite store and the memory store.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/analytics/OutboxEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Runs one set of typed tests on two kinds of store and reaches both through the PreferenceStore
// interface. A maker struct builds the store for its type. The fixture owns the maker and asks it
// for a store while the test object is being constructed, so each test works on its own store and
// leaves nothing for the next. The last test stands outside the typed suite because it calls
// FailWritesOf on the memory store itself.
struct MemoryStoreMaker {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteStoreMaker {
    // The folder belongs to the maker rather than to Make, because the database file has to stay
    // in place for as long as the returned store is in use.
    tests::TempFolder folder{"prefs"};
    std::unique_ptr<PreferenceStore> Make() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(folder.Path() / "preferences.db", &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
};

template <class Maker>
class PreferenceStoreContract : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: maker_ must exist before store_
    // calls Make, and the store must be closed before the maker's folder goes.
    Maker maker_;
    std::unique_ptr<PreferenceStore> store_ = maker_.Make();
};

using Makers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreContract, Makers);

TYPED_TEST(PreferenceStoreContract, AbsentKeyReadsFallbackAndIsNotCreatedByReading) {
    PreferenceStore& store = *this->store_;
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetFloat("level", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    // Asked again after three reads with fallbacks: a store that saved a fallback on reading would
    // have the key by now.
    EXPECT_FALSE(store.HasKey("level"));
}

TYPED_TEST(PreferenceStoreContract, ValuesReadBackExactly) {
    PreferenceStore& store = *this->store_;
    const int ints[] = {0, -1, 31, INT_MAX, INT_MIN};
    for (int value : ints) {
        // One key is overwritten in each round, so replacing a value is tested too. The fallback 7
        // is not in the list, so a lost value cannot pass.
        store.SetInt("int", value);
        EXPECT_EQ(store.GetInt("int", 7), value);
    }
    const float floats[] = {0.25f, -0.0f, 0.1f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        store.SetFloat("float", value);
        float read = store.GetFloat("float", 7);
        EXPECT_EQ(read, value);
        // -0.0f compares equal to 0.0f, so a lost sign shows only in the sign bit.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
    }
    // NaN is unequal even to itself, so it is tested with isnan outside the loop.
    store.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("float", 7)));

    // The length 10 counts 3 letters, the NUL and 6 letters; without it the string would end at
    // the NUL after "nul".
    const std::string strings[] = {"", "{\"Year\":2024,\"Month\":3}", "naïve ✓",
                                   std::string("nul\0inside", 10),
                                   "'); DROP TABLE preferences; --"};
    for (const std::string& value : strings) {
        store.SetString("string", value);
        EXPECT_EQ(store.GetString("string", "fallback"), value);
    }
    // The last int written is still there after the float and string writes under other keys.
    EXPECT_EQ(store.GetInt("int", 7), INT_MIN);
}

TYPED_TEST(PreferenceStoreContract, ReadingUnderAnotherTypeGivesFallback) {
    PreferenceStore& store = *this->store_;
    store.SetInt("a", 5);
    store.SetFloat("b", 2.5f);
    store.SetString("c", "12");
    // No value is converted: 5 does not read as 5.0, nor the text "12" as the number 12.
    EXPECT_EQ(store.GetFloat("a", -1), -1);
    EXPECT_EQ(store.GetString("a", "-"), "-");
    EXPECT_EQ(store.GetInt("b", -1), -1);
    EXPECT_EQ(store.GetString("b", "-"), "-");
    EXPECT_EQ(store.GetInt("c", -1), -1);
    EXPECT_EQ(store.GetFloat("c", -1), -1);
    EXPECT_TRUE(store.HasKey("a") && store.HasKey("b") && store.HasKey("c"));

    // Writing under a new type replaces the value and its type.
    store.SetString("a", "text");
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("a"), "text");
}

TYPED_TEST(PreferenceStoreContract, KeysMatchExactly) {
    PreferenceStore& store = *this->store_;
    store.SetInt("level_attempt_1", 1);
    store.SetInt("Level_attempt_1", 2);
    store.SetInt("", 3);
    store.SetInt("it's", 4);
    EXPECT_EQ(store.GetInt("level_attempt_1"), 1);
    EXPECT_EQ(store.GetInt("Level_attempt_1"), 2);
    EXPECT_EQ(store.GetInt(""), 3);
    EXPECT_EQ(store.GetInt("it's"), 4);
    // A prefix of a stored key and a longer key that starts with one are both absent, so neither
    // prefix nor pattern matching is at work.
    EXPECT_FALSE(store.HasKey("level_attempt_"));
    EXPECT_FALSE(store.HasKey("level_attempt_10"));
}

// The game's tests run on the memory store: a change must be all or nothing there too.
TYPED_TEST(PreferenceStoreContract, AChangeLeftByAnExceptionKeepsNoneOfItsValuesOrEvents) {
    PreferenceStore& store = *this->store_;
    store.SetInt("level", 1);
    EXPECT_THROW(store.WriteTogether([&] {
        store.SetInt("level", 2);
        // The inner change ends normally but belongs to the outer one: the later exception has to
        // take "coins" back as well.
        store.WriteTogether([&] { store.SetInt("coins", 10); });
        store.Outbox().Append(OutboxEvent::New("tallyra", "level_start", "{}"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.Outbox().Count(), 0u);
}

TEST(MemoryPreferenceStore, AFailedWriteUndoesItsWholeChangeAndOnlyItself) {
    MemoryPreferenceStore store;
    store.FailWritesOf("coins");
    store.WriteTogether([&] {
        store.SetInt("level", 2);
        store.Outbox().Append(OutboxEvent::New("tallyra", "level_complete", "{}"));
        // The failing write comes last, so the level and the event before it must be undone.
        // WriteTogether still returns normally, without an exception.
        store.SetInt("coins", 10);
    });
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.Outbox().Count(), 0u);
    store.SetInt("coins", 10);
    store.SetInt("level", 3);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("level"), 3) << "a write outside a change stands alone";
}

}  // namespace
}  // namespace engine
