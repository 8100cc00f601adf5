// PlayerAttributes: reads the store read-only into memory and builds the game's sources over
// that, so what the sources store on a first read goes nowhere.
#include "app/PlayerAttributes.h"

#include <functional>
#include <system_error>
#include <utility>

#include "app/Application.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/core/IService.h"
#include "game/core/TypeRegistry.h"
#include "game/economy/CurrencyService.h"
#include "game/services/IAdsService.h"
#include "game/targeting/GameAttributeSources.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// No videos on the command line; the no-ads flag is read from the store as the game's ads
// service reads it.
class StoredFlagAds final : public game::IAdsService {
public:
    void Initialize(const game::AdInitialData&) override {}
    // Answers false at once, within the call, so a caller waiting on the reward goes on without
    // one; an empty callback is skipped, as calling an empty std::function throws.
    void ShowRewarded(const std::string&, std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    // Reads whichever preferences are installed at the time of the call, here the copy in memory.
    // Only a stored 1 counts: a missing key gives the default 0 and so false, and a 2 would be
    // false too.
    bool IsNoAds() const override {
        return engine::Platform::Preferences().GetInt(game::ConstantKeys::NoAdsKey, 0) == 1;
    }
};

}  // namespace

// Owns all that the sources stand on. The registry and the platform are handed plain pointers into
// it, so it stays at one heap address from Open until its end.
struct PlayerAttributes::Parts {
    engine::MemoryPreferenceStore store;
    engine::BasicDevice device{RAILBOX_VERSION};
    std::unique_ptr<game::CurrencyService> currency;
    StoredFlagAds ads;
    game::TypeRegistry<game::IService> services;
    std::unique_ptr<game::GameAttributeSources> sources;
    bool installed = false;

    // Takes things down in the reverse of the order Open built them: sources, then currency, both
    // while the store and device are still installed. The platform's pointers are cleared before
    // those two members are destroyed.
    ~Parts() {
        sources.reset();
        currency.reset();
        if (installed) {
            engine::Platform::InstallDevice(nullptr);
            engine::Platform::InstallPreferences(nullptr);
        }
    }
};

std::unique_ptr<PlayerAttributes> PlayerAttributes::Open(const fs::path& dataDir,
                                                         std::string& error) {
    const fs::path file = dataDir / Application::kPreferencesFile;
    std::error_code ec;
    // With an error code a missing file or folder gives false rather than a throw; a directory of
    // that name is refused as well.
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + ": no player's store here";
        return nullptr;
    }
    std::string openError;
    const std::unique_ptr<engine::SqlitePreferenceStore> stored =
        engine::SqlitePreferenceStore::OpenReadOnly(file, &openError);
    if (!stored) {
        error = openError;
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    stored->CopyValuesTo(parts->store);
    // The services find their preferences through the platform, so both installs come before the
    // first service is built. The slots are shared by the whole process and end as null, so keep
    // one PlayerAttributes at a time.
    engine::Platform::InstallPreferences(&parts->store);
    engine::Platform::InstallDevice(&parts->device);
    // Set before the services are built, so a throw from one of them still uninstalls both.
    parts->installed = true;
    parts->currency = std::make_unique<game::CurrencyService>();
    parts->services.Register<game::ICurrencyService>(parts->currency.get());
    parts->services.Register<game::IAdsService>(&parts->ads);
    parts->sources = std::make_unique<game::GameAttributeSources>(parts->services);
    return std::unique_ptr<PlayerAttributes>(new PlayerAttributes(std::move(parts)));
}

PlayerAttributes::PlayerAttributes(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defaulted here, where Parts is a complete type that unique_ptr can delete.
PlayerAttributes::~PlayerAttributes() = default;

// The reference is good only while this object lives.
const game::AttributeSources& PlayerAttributes::Sources() const {
    return parts_->sources->Sources();
}

}  // namespace app
