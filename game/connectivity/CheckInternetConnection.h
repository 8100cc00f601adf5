// CheckInternetConnection: tells a caller whether the game can reach the internet now. It asks
// the device whether any network is up, then races one GET of the probe address against a
// time-out on game time; a locked check shows the loader meanwhile, a failed one the
// no-connection screen. One check runs at a time: a second one asked for meanwhile is answered
// false at once.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"

namespace game {

class InternetCheckView;
class InternetConnectionView;

class CheckInternetConnection final : public engine::SceneBehaviour {
public:
    using Result = std::function<void(bool)>;

    // A well-known public site's front page.
    static constexpr const char* kDefaultUrl = "https://www.google.com/";
    static constexpr float kDefaultTimeOutSeconds = 5;
    // The longest a probe's transfer lives in real time, so one abandoned while the game is
    // paused (game time standing still) still ends.
    static constexpr std::chrono::milliseconds kTransferLimit{60'000};

    static constexpr const char* kAvailable = "Internet connection available";
    static constexpr const char* kUnavailable = "No internet connection: ";
    static constexpr const char* kTimeOut = "time out";
    static constexpr const char* kAlreadyChecking =
        "Internet check: a check is already running; this one is answered false";
    static constexpr const char* kNoInstance =
        "Internet check: no active CheckInternetConnection in the scene";

    CheckInternetConnection(std::string url, float timeOutSeconds)
        : url_(std::move(url)), timeOutSeconds_(timeOutSeconds) {}
    ~CheckInternetConnection() override;

    // Calls `result` exactly once: true when connected. With `isLock` the loader shows while
    // the request runs. Offline, the answer comes before Check returns.
    static void Check(Result result, bool isLock);
    // The component that was created last and still lives, or nullptr.
    static CheckInternetConnection* Instance() { return instance_; }

    const std::string& Url() const { return url_; }
    float TimeOutSeconds() const { return timeOutSeconds_; }
    bool IsChecking() const { return checking_; }

    void OnCreate() override;
    // A check cut off by the object going away answers nothing; its loader goes.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(Result result, bool isLock);
    engine::Routine SendRequest();
    engine::Routine TimeOut();
    // Ends the check: stops both routines (the request is dropped with its routine) and hands
    // back the caller's result, so the caller may start the next check from it.
    Result EndCheck();
    void ShowNoConnection();
    void HideLoader();

    static inline CheckInternetConnection* instance_ = nullptr;

    std::string url_;
    float timeOutSeconds_;
    // Views live under the UI root for the whole run; none where no view container is.
    InternetConnectionView* view_ = nullptr;
    InternetCheckView* loadView_ = nullptr;
    bool checking_ = false;
    Result result_;
};

}  // namespace game
