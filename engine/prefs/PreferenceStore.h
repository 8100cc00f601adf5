// PreferenceStore: int, float and string values by key that persist between runs, and the
// analytics outbox kept with them. A value read under another type than it was written with
// reads as the default.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsOutbox;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;

    // Each write is durable when the call returns.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Runs `writes` (values and outbox events) as one change: when it returns all of them are
    // stored, and a crash or a failed write leaves none. Changes may nest; the outermost decides.
    virtual void WriteTogether(const std::function<void()>& writes) = 0;
    // The events waiting to be sent, kept in the same storage; it lives as long as the store.
    virtual AnalyticsOutbox& Outbox() = 0;
};

}  // namespace engine
