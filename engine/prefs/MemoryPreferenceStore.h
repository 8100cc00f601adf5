// MemoryPreferenceStore: the preference store held in memory, for tests of the game's rules.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/analytics/MemoryAnalyticsOutbox.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    std::int64_t GetCount(std::string_view key, std::int64_t fallback = 0) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    // As the file store does: a change with a failed write, or one that throws, leaves nothing
    // of itself, values or events.
    std::optional<std::int64_t> AddToCount(std::string_view key, std::int64_t amount,
                                           std::int64_t absent = 0) override;
    using PreferenceStore::WriteTogether;
    bool WriteTogether(std::string_view what, const std::function<void()>& writes) override;
    AnalyticsOutbox& Outbox() override { return outbox_; }

    // Writes of `key` fail from now on, as they would on a full disk or in a process killed
    // before them, so a test sees what is stored without them.
    void FailWritesOf(std::string key) { failingKey_ = std::move(key); }

private:
    // Ints as wide as a count, as the file store keeps them.
    using Value = std::variant<std::int64_t, float, std::string>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    MemoryAnalyticsOutbox outbox_;
    std::string failingKey_;
    int changeDepth_ = 0;
    bool changeFailed_ = false;
};

}  // namespace engine
