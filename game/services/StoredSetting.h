// StoredSetting: an on/off setting kept in the preference store under one integer key:
// 1 is on, any other value off, an absent key on; a change stores 1 or 0 at once.
#pragma once

#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

template <class TSettings>
class StoredSetting : public TSettings {
public:
    static constexpr int kDefaultValue = 1;

    explicit StoredSetting(const char* key) : key_(key) {}

    bool IsActive() const override {
        return engine::Platform::Preferences().GetInt(key_, kDefaultValue) == 1;
    }

    void ChangeStatus() override {
        const bool status = !IsActive();
        engine::Platform::Preferences().SetInt(key_, status ? 1 : 0);
        this->ONStatusChanged.Invoke(status);
    }

private:
    const char* key_;
};

}  // namespace game
