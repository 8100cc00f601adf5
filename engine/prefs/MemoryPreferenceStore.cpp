/*
 * Keeps values in an ordered map of variants and makes a group of writes all-or-nothing by copying
 * the map and the outbox beforehand and putting the copies back on failure. The setters funnel
 * into Set, which answers a write of the chosen failing key by raising changeFailed_ instead of
 * storing. WriteTogether and AddToCount lower that flag before they write and read it afterwards
 * to learn the outcome.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

namespace engine {

// Null stands both for an absent key and for a value held under another type. The pointer leads
// into the map, so it must not be used after that entry is written.
template <class T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPreferenceStore::Set(std::string_view key, Value value) {
    // With no failing key chosen, no write is refused, not even one under an empty key.
    if (!failingKey_.empty() && key == failingKey_) {
        changeFailed_ = true;
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool MemoryPreferenceStore::WriteTogether(std::string_view what,
                                          const std::function<void()>& writes) {
    // A nested call takes no copies and reports true; a failure inside it stays in the flag for
    // the outermost call to act on.
    if (changeDepth_ > 0) {
        writes();
        return true;
    }
    const auto valuesBefore = values_;
    const MemoryAnalyticsOutbox outboxBefore = outbox_;
    changeDepth_ = 1;
    changeFailed_ = false;
    try {
        writes();
    } catch (...) {
        changeDepth_ = 0;
        values_ = valuesBefore;
        outbox_ = outboxBefore;
        throw;
    }
    changeDepth_ = 0;
    if (changeFailed_) {
        values_ = valuesBefore;
        outbox_ = outboxBefore;
        Log::Error(
            fmt::format("preference store in memory: a write failed: {} could not be saved", what));
        return false;
    }
    return true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
    const std::int64_t* value = Find<std::int64_t>(key);
    // A count of 3'000'000'000 lies past INT_MAX, so it reads as the fallback here and in full
    // through GetCount.
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : fallback;
}

std::int64_t MemoryPreferenceStore::GetCount(std::string_view key, std::int64_t fallback) const {
    const std::int64_t* value = Find<std::int64_t>(key);
    return value ? *value : fallback;
}

std::optional<std::int64_t> MemoryPreferenceStore::AddToCount(std::string_view key,
                                                              std::int64_t amount,
                                                              std::int64_t absent) {
    const std::int64_t* stored = Find<std::int64_t>(key);
    // A value that is no count (another type, below 0) counts as absent.
    const std::int64_t current = stored && *stored >= 0 ? *stored : absent;
    const std::optional<std::int64_t> next = AddedCount(current, amount);
    if (!next) {
        return std::nullopt;
    }
    // The flag is borrowed to judge this one write, then restored, so that an earlier failure in
    // the surrounding change still undoes it.
    const bool failedBefore = changeFailed_;
    changeFailed_ = false;
    Set(key, *next);
    if (changeFailed_) {
        return std::nullopt;
    }
    changeFailed_ = failedBefore;
    // With room for 3 and an amount of 10 the gain is 3, less than was asked, so the warning
    // follows.
    if (amount > 0 && *next - std::max<std::int64_t>(current, 0) < amount) {
        WarnCeiling("preference store in memory", key, amount);
    }
    return next;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, std::int64_t{value});
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

}  // namespace engine
