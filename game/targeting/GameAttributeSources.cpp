// GameAttributeSources: the table of the player's attribute sources, in the names' order.
#include "game/targeting/GameAttributeSources.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/level/DataExtensions.h"
#include "game/level/SystemLanguage.h"
#include "game/services/IAdsService.h"
#include "game/targeting/AttributeNames.h"
#include "game/targeting/NumberText.h"
#include "game/targeting/TimeCalculates.h"
#include "game/targeting/TimeSave.h"

namespace game {
namespace {

using Names = AttributeNames;
using namespace std::chrono_literals;

// Fills a table that maps attribute names to functions producing the current value as text. The
// constructor only registers them; services, store, device and clock are consulted when a source
// is called. Small factories wrap the getters, so most rows differ just in where the value comes
// from. Integers are written with std::to_string, fractional types with NumberText, which follows
// the locale. The two sources made by SecondsSinceFirstRead also write to the store on their first
// read.
engine::PreferenceStore& Store() {
    return engine::Platform::Preferences();
}

// A source that always has a value, written by `text`.
AttributeSources::Source Text(std::function<std::string()> text) {
    // The wrapper itself never returns false, so a getter can signal failure only by throwing.
    return [text = std::move(text)](std::string& value) {
        value = text();
        return true;
    };
}

AttributeSources::Source StoredInt(const char* key) {
    // Captures the pointer, not the text, so the key must outlive the source. A missing key reads
    // as "0".
    return Text([key] { return std::to_string(Store().GetInt(key, 0)); });
}

AttributeSources::Source StoredString(const char* key) {
    return Text([key] { return Store().GetString(key); });
}

// Seconds since the time stored under `key`; a missing key is first given `initial`'s time.
AttributeSources::Source SecondsSinceFirstRead(const char* key,
                                               std::chrono::system_clock::duration initial) {
    return Text([key, initial] {
        // Only a missing key is filled in. A stored text that cannot be read is left in place and
        // counts as now, giving 0 on every read, whatever `initial` is.
        if (!Store().HasKey(key)) {
            // The clock starts at the first read of the attribute, not at launch. With 0s that
            // read gives 0; with -24h it stores yesterday's time and gives 86400, or one more if
            // the second turns in between.
            Store().SetString(
                key, DataExtensions::ToJson(TimeSave(engine::Platform::UtcNow() + initial)));
        }
        return std::to_string(TimeCalculates::SecondsSinceStored(key));
    });
}

CurrencyRepository& Currency(const TypeRegistry<IService>& services, CurrencyType type) {
    return services.Get<ICurrencyService>()->Get(type);
}

}  // namespace

GameAttributeSources::GameAttributeSources(const TypeRegistry<IService>& services) {
    // The lambdas run after the constructor has returned, so they copy this pointer instead of
    // referring to anything local.
    const auto* registry = &services;
    sources_.Add(
        Names::Hard_Curr, Text([registry] {
            return std::to_string(Currency(*registry, CurrencyType::hard_curr).CurrencyCount());
        }));
    // The currency service keeps no soft currency, so this source always fails.
    sources_.Add(
        Names::Soft_Curr, Text([registry] {
            return std::to_string(Currency(*registry, CurrencyType::soft_curr).CurrencyCount());
        }));
    sources_.Add(Names::Level, Text([] { return std::to_string(LevelParameters::LevelNumber()); }));
    // The attribute name is also the preference key, here and in the other stored rows, so
    // renaming one loses the value players already have.
    sources_.Add(Names::RV_Views, StoredInt(Names::RV_Views));
    sources_.Add(Names::INT_Views, StoredInt(Names::INT_Views));
    // Written as words, since std::to_string of a bool would give "1" or "0".
    sources_.Add(Names::NO_Ads, Text([registry] {
                     return std::string(registry->Get<IAdsService>()->IsNoAds() ? "True" : "False");
                 }));
    // On a fresh store the install is now; afterwards the seconds since it.
    sources_.Add(Names::Time_From_Install, SecondsSinceFirstRead(Names::Time_From_Install, 0s));
    // The value is a double holding whole seconds: NumberText writes 90 as "90", where
    // std::to_string would give "90.000000".
    sources_.Add(Names::Offline_Time,
                 Text([] { return NumberText::Of(TimeCalculates::OfflineTimeSeconds()); }));
    sources_.Add(Names::Online_Time,
                 Text([] { return NumberText::Of(TimeCalculates::OnlineTimeSeconds()); }));
    sources_.Add(Names::Total_Online_Time,
                 Text([] { return std::to_string(TimeCalculates::TotalOnlineTime()); }));
    sources_.AddValue(Names::Refferer, std::string());
    sources_.Add(Names::Total_Gross,
                 Text([] { return NumberText::Of(Store().GetFloat(Names::Total_Gross, 0)); }));
    sources_.Add(Names::Last_Product_Bought, StoredString(Names::Last_Product_Bought));
    sources_.Add(Names::Install_Version, StoredString(Names::Install_Version));
    sources_.Add(Names::App_Version,
                 Text([] { return engine::Platform::GetDevice().ApplicationVersion(); }));
    // Derived from the device's language setting, not from where the player is.
    sources_.Add(Names::Country, Text([] {
                     return DataExtensions::CountryCode(static_cast<SystemLanguage>(
                         engine::Platform::GetDevice().SystemLanguage()));
                 }));
    sources_.Add(Names::Current_Time, Text([] { return NumberText::Of(LocalSecondsOfDay()); }));
    sources_.Add(Names::Api_Type,
                 Text([] { return engine::Platform::GetDevice().PlatformName(); }));
    sources_.Add(Names::Payments_Amount, StoredInt(Names::Payments_Amount));
    sources_.Add(Names::Active_Offers, StoredString(Names::Active_Offers));
    // Without a stored payment this reads "0", the same as a payment made this very second.
    sources_.Add(Names::First_Payment_Time,
                 Text([] { return NumberText::Of(TimeCalculates::FirstPaymentTime()); }));
    sources_.Add(Names::Last_Payment_Time,
                 Text([] { return NumberText::Of(TimeCalculates::Last_Payment_Time()); }));
    sources_.Add(Names::IAP_PopUp_Placement, StoredString(Names::IAP_PopUp_Placement));
    // Never shown yet counts as shown a day ago.
    sources_.Add(Names::Last_IAP_PopUp_Show,
                 SecondsSinceFirstRead(Names::Last_IAP_PopUp_Show, -24h));
    sources_.Add(Names::No_Ads_PopUp_Show_Count, StoredInt(Names::No_Ads_PopUp_Show_Count));
}

double GameAttributeSources::LocalSecondsOfDay() {
    using std::chrono::duration;
    // The clock is read once, so the whole second and its fraction belong to the same instant; two
    // reads could straddle a second and be off by almost one.
    const std::chrono::system_clock::time_point now = engine::Platform::UtcNow();
    const auto whole = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
    std::tm local{};
    // Fills the caller's own buffer, where std::localtime would share a static one between
    // threads.
    localtime_r(&seconds, &local);
    const int secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // 17:05:42.5 local time gives 61200 + 300 + 42 + 0.5 = 61542.5. This is wall-clock time, so on
    // a day the clocks change it differs from the time elapsed since midnight.
    return secondOfDay + duration<double>(now - whole).count();
}

}  // namespace game
