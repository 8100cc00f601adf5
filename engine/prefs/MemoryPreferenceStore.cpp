/*
 * Holds preferences in a map of typed values and imitates transactions by copying. The setters all
 * go through Set, which can be told to refuse one key, and the typed getters go through Find.
 * WriteTogether saves the values and the outbox before running the writes, and puts both back if
 * one was refused or an exception escaped.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

template <class T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    // get_if yields null when the value has another type, so a key set by SetInt reads as the
    // fallback in GetFloat.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPreferenceStore::Set(std::string_view key, Value value) {
    // The old value stays in place. The flag matters only inside WriteTogether, which clears it
    // when an outermost change starts.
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

void MemoryPreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // A nested change takes no copy of its own; a refused write in it sets the shared flag, and
    // the outermost change undoes everything.
    if (changeDepth_ > 0) {
        writes();
        return;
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
    }
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    // True whatever type the value has, so a getter of another type may still return its fallback.
    return values_.contains(key);
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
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
    Set(key, value);
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

}  // namespace engine
