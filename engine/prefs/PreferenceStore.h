// PreferenceStore: int, float and string values by key that persist between runs, counts added
// to in the store itself, and the analytics outbox kept with them. A value read under another
// type than it was written with reads as the default.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsOutbox;

class PreferenceStore {
public:
    // The most a count holds: the largest integer a JSON number (a double) keeps exact, so a
    // count reads the same in an analytics event and in a browser's JavaScript.
    static constexpr std::int64_t kCountCeiling = 9'007'199'254'740'991;

    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    // An int value of any size a count may reach; the fallback when there is none.
    virtual std::int64_t GetCount(std::string_view key, std::int64_t fallback = 0) const = 0;

    // Each write is durable when the call returns.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Adds `amount` to the count under `key` in the store, in the change under way when there is
    // one, so that two writers of one store lose nothing of each other's additions. A key with no
    // count yet (or a value that is no count: another type, below 0) starts from `absent`. The
    // count stops at kCountCeiling (with a warning) and never goes below 0: an amount that would
    // take it there changes nothing. Returns the count stored, or nothing when it would go below 0
    // or the write failed.
    virtual std::optional<std::int64_t> AddToCount(std::string_view key, std::int64_t amount,
                                                   std::int64_t absent = 0) = 0;

    // Runs `writes` (values and outbox events) as one change: when it returns true all of them
    // are stored, and a crash or a failed write leaves none; a failure is logged as "REASON:
    // `what` could not be saved" ("the disk is full: this win could not be saved"). Changes may
    // nest; the outermost decides, and an inner one returns true.
    virtual bool WriteTogether(std::string_view what, const std::function<void()>& writes) = 0;
    bool WriteTogether(const std::function<void()>& writes) {
        return WriteTogether("a change", writes);
    }
    // The events waiting to be sent, kept in the same storage; it lives as long as the store.
    virtual AnalyticsOutbox& Outbox() = 0;

protected:
    // `current` + `amount` held to [0, kCountCeiling]; nothing when it would fall below 0.
    static std::optional<std::int64_t> AddedCount(std::int64_t current, std::int64_t amount);
    // The warning that an addition to `key` stopped at the ceiling.
    static void WarnCeiling(std::string_view where, std::string_view key, std::int64_t amount);
};

}  // namespace engine
