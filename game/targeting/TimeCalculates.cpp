#include "game/targeting/TimeCalculates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/level/DataExtensions.h"

namespace game {
namespace {

using std::chrono::seconds;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The time stored under key; an absent, unreadable or impossible one counts as now.
TimeSave ReadTime(const char* key) {
    std::string text = engine::Platform::Preferences().GetString(key);
    TimeSave time;
    if (DataExtensions::ToOutDeserialized(text, time) && time.IsValid()) {
        return time;
    }
    if (!text.empty()) {
        engine::Log::Warning(
            fmt::format("stored time under '{}' is unreadable; counting it as now", key));
    }
    return TimeSave();
}

void StoreNow(const char* key) {
    engine::Platform::Preferences().SetString(key, DataExtensions::ToJson(TimeSave()));
}

}  // namespace

int TimeCalculates::SecondsToNow(const TimeSave& from) {
    // In whole seconds, so that any year fits; the fraction of the present second only moves
    // a negative difference toward zero.
    const auto now = engine::Platform::UtcNow();
    const auto nowSeconds = std::chrono::floor<seconds>(now);
    std::int64_t difference = (nowSeconds - from.Date()).count();
    if (difference < 0 && now != nowSeconds) {
        difference += 1;
    }
    return ClampToInt(difference);
}

int TimeCalculates::SecondsToNow(std::chrono::system_clock::time_point from) {
    return ClampToInt(
        std::chrono::duration_cast<seconds>(engine::Platform::UtcNow() - from).count());
}

int TimeCalculates::SecondsSinceStored(const char* key) {
    return SecondsToNow(ReadTime(key));
}

double TimeCalculates::OfflineTimeSeconds() {
    return SecondsSinceStored(ConstantKeys::LeaveSaveKey);
}

double TimeCalculates::OnlineTimeSeconds() {
    return SecondsSinceStored(ConstantKeys::EnterSaveKey);
}

int TimeCalculates::TotalOnlineTime() {
    const std::int64_t stored =
        engine::Platform::Preferences().GetInt(ConstantKeys::TotalOnlineSaveKey, 0);
    return ClampToInt(stored + static_cast<std::int64_t>(OnlineTimeSeconds()));
}

double TimeCalculates::FirstPaymentTime() {
    return SecondsSinceStored(ConstantKeys::FirstPaymentSaveKey);
}

void TimeCalculates::SetFirstPaymentTime(double) {
    StoreNow(ConstantKeys::FirstPaymentSaveKey);
}

double TimeCalculates::Last_Payment_Time() {
    return SecondsSinceStored(ConstantKeys::LastPaymentSaveKey);
}

void TimeCalculates::SetLast_Payment_Time(double) {
    StoreNow(ConstantKeys::LastPaymentSaveKey);
}

void TimeCalculates::SaveEnterTime() {
    StoreNow(ConstantKeys::EnterSaveKey);
}

void TimeCalculates::SaveLeaveTime(bool isPause) {
    if (isPause) {
        StoreNow(ConstantKeys::LeaveSaveKey);
    }
}

void TimeCalculates::RecalculateSessionTimeSave() {
    engine::PreferenceStore& store = engine::Platform::Preferences();
    const std::int64_t total = store.GetInt(ConstantKeys::TotalOnlineSaveKey, 0);
    // The enter time is read first, as on a first start both read as now.
    const TimeSave enter = ReadTime(ConstantKeys::EnterSaveKey);
    const TimeSave leave = ReadTime(ConstantKeys::LeaveSaveKey);
    // A run that was never left has only an older run's leave time: it adds nothing rather
    // than taking time away.
    const std::int64_t run = std::max<std::int64_t>(0, (leave.Date() - enter.Date()).count());
    store.SetInt(ConstantKeys::TotalOnlineSaveKey, ClampToInt(total + run));
}

}  // namespace game
