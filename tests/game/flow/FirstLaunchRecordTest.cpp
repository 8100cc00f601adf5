// The first-launch record: "time_from_install" and "install_version" are stored together or not
// at all, so a launch that fails between them is recorded whole by the next one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/FreshRegistries.h"
#include "game/flow/GameComponents.h"

namespace game {
namespace {

constexpr const char* kInstallTime = "time_from_install";
constexpr const char* kInstallVersion = "install_version";

// A store whose writes of one key fail, as a full disk fails them: a write on its own is lost,
// and a change holding one stores none of its writes, as the SQLite store does.
class OneKeyFailingStore final : public engine::PreferenceStore {
public:
    void FailWritesOf(std::string key) { failingKey_ = std::move(key); }

    bool HasKey(std::string_view key) const override { return stored_.HasKey(key); }
    int GetInt(std::string_view key, int fallback) const override {
        return stored_.GetInt(key, fallback);
    }
    float GetFloat(std::string_view key, float fallback) const override {
        return stored_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return stored_.GetString(key, fallback);
    }
    std::int64_t GetCount(std::string_view key, std::int64_t fallback) const override {
        return stored_.GetCount(key, fallback);
    }
    std::optional<std::int64_t> AddToCount(std::string_view key, std::int64_t amount,
                                           std::int64_t absent) override {
        return Fails(key) ? std::nullopt : stored_.AddToCount(key, amount, absent);
    }

    void SetInt(std::string_view key, int value) override {
        if (!Fails(key)) {
            stored_.SetInt(key, value);
        }
    }
    void SetFloat(std::string_view key, float value) override {
        if (!Fails(key)) {
            stored_.SetFloat(key, value);
        }
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (!Fails(key)) {
            stored_.SetString(key, value);
        }
    }

    bool WriteTogether(std::string_view, const std::function<void()>& writes) override {
        if (inChange_) {
            writes();
            return true;
        }
        const engine::MemoryPreferenceStore before = stored_;
        inChange_ = true;
        changeFailed_ = false;
        writes();
        inChange_ = false;
        if (changeFailed_) {
            stored_ = before;
        }
        return !changeFailed_;
    }
    engine::AnalyticsOutbox& Outbox() override { return stored_.Outbox(); }

private:
    bool Fails(std::string_view key) {
        if (key != failingKey_) {
            return false;
        }
        changeFailed_ = inChange_;
        return true;
    }

    engine::MemoryPreferenceStore stored_;
    std::string failingKey_;
    bool inChange_ = false;
    bool changeFailed_ = false;
};

// Starts the game from its first scene on `store`, as a launch does, and ends it again.
void Launch(engine::PreferenceStore& store) {
    const FreshRegistries registries;
    engine::ResourceStore resources(RAILBOX_ASSETS_DIR);
    engine::BasicDevice device{"1.2.3"};
    engine::Runtime runtime{resources, store, device};
    RegisterGameComponents(runtime.Components(), runtime.Physics());
    std::string error;
    ASSERT_TRUE(runtime.Scenes().LoadSceneNow("Bootstrap", &error)) << error;
}

TEST(FirstLaunchRecord, AFailedWriteOfEitherKeyStoresNeitherAndTheNextLaunchStoresBoth) {
    for (const char* failing : {kInstallTime, kInstallVersion}) {
        SCOPED_TRACE(failing);
        OneKeyFailingStore store;
        store.FailWritesOf(failing);
        Launch(store);
        EXPECT_FALSE(store.HasKey(kInstallTime));
        EXPECT_FALSE(store.HasKey(kInstallVersion));

        store.FailWritesOf("");
        Launch(store);
        EXPECT_NE(store.GetString(kInstallTime, "").find("\"Year\""), std::string::npos);
        EXPECT_EQ(store.GetString(kInstallVersion, ""), "1.2.3");
    }
}

}  // namespace
}  // namespace game
