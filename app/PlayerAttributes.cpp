// PlayerAttributes: copies the store, opens the copy, and builds the game's sources over it.
#include "app/PlayerAttributes.h"

#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "app/Application.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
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

// SQLite's write-ahead log holds the latest writes of a store the game has open.
constexpr const char* kLogSuffix = "-wal";
// What the store's opening names a damaged file it moved aside.
constexpr const char* kMovedAsideMark = ".corrupt-";

// No videos on the command line; the no-ads flag is read from the store as the game's ads
// service reads it.
class StoredFlagAds final : public game::IAdsService {
public:
    void Initialize(const game::AdInitialData&) override {}
    void ShowRewarded(const std::string&, std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    bool IsNoAds() const override {
        return engine::Platform::Preferences().GetInt(game::ConstantKeys::NoAdsKey, 0) == 1;
    }
};

fs::path MakePrivateFolder(std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "railbox-rules-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder for the copy of the store";
        return {};
    }
    return pattern;
}

bool WasMovedAside(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(kMovedAsideMark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct PlayerAttributes::Parts {
    fs::path copyFolder;
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    engine::BasicDevice device{RAILBOX_VERSION};
    std::unique_ptr<game::CurrencyService> currency;
    StoredFlagAds ads;
    game::TypeRegistry<game::IService> services;
    std::unique_ptr<game::GameAttributeSources> sources;
    bool installed = false;

    ~Parts() {
        sources.reset();
        currency.reset();
        if (installed) {
            engine::Platform::InstallDevice(nullptr);
            engine::Platform::InstallPreferences(nullptr);
        }
        store.reset();
        if (!copyFolder.empty()) {
            std::error_code ec;
            fs::remove_all(copyFolder, ec);
        }
    }
};

std::unique_ptr<PlayerAttributes> PlayerAttributes::Open(const fs::path& dataDir,
                                                         std::string& error) {
    const fs::path file = dataDir / Application::kPreferencesFile;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + ": no player's store here";
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    parts->copyFolder = MakePrivateFolder(error);
    if (parts->copyFolder.empty()) {
        return nullptr;
    }
    const fs::path copy = parts->copyFolder / Application::kPreferencesFile;
    for (const std::string suffix : {"", kLogSuffix}) {
        const fs::path from = file.string() + suffix;
        if (suffix.empty() || fs::exists(from, ec)) {
            fs::copy_file(from, copy.string() + suffix, ec);
            if (ec) {
                error = from.string() + ": cannot be read (" + ec.message() + ")";
                return nullptr;
            }
        }
    }
    // The opening's own warning would name the copy; the damage is reported here instead.
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::string openError;
    parts->store = engine::SqlitePreferenceStore::Open(copy, &openError);
    engine::Log::SetLevel(level);
    if (!parts->store) {
        error = file.string() + ": cannot be opened as a preference store";
        return nullptr;
    }
    if (WasMovedAside(parts->copyFolder)) {
        error = file.string() +
                ": the store is damaged (not a database, or a broken one); it was "
                "left as it is";
        return nullptr;
    }
    engine::Platform::InstallPreferences(parts->store.get());
    engine::Platform::InstallDevice(&parts->device);
    parts->installed = true;
    parts->currency = std::make_unique<game::CurrencyService>();
    parts->services.Register<game::ICurrencyService>(parts->currency.get());
    parts->services.Register<game::IAdsService>(&parts->ads);
    parts->sources = std::make_unique<game::GameAttributeSources>(parts->services);
    return std::unique_ptr<PlayerAttributes>(new PlayerAttributes(std::move(parts)));
}

PlayerAttributes::PlayerAttributes(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

PlayerAttributes::~PlayerAttributes() = default;

const game::AttributeSources& PlayerAttributes::Sources() const {
    return parts_->sources->Sources();
}

}  // namespace app
