// FakeAds: a rewarded-video service whose videos end when the test says, with the outcome the
// test chooses; it keeps every request and its placement.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/services/IAdsService.h"

namespace game {

class FakeAds final : public IAdsService {
public:
    struct Request {
        std::string Placement;
        std::function<void(bool)> Callback;
    };

    void Initialize(const AdInitialData&) override {}
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override {
        Requests.push_back({placement, std::move(callback)});
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    bool IsNoAds() const override { return false; }

    // Ends the video of request `index` (the latest by default): watched to its reward or not.
    void Answer(bool watched, int index = -1) {
        const std::size_t at = index < 0 ? Requests.size() - 1 : static_cast<std::size_t>(index);
        const std::function<void(bool)> callback = Requests.at(at).Callback;
        callback(watched);
    }

    std::vector<Request> Requests;
};

}  // namespace game
