// CheckInternetConnection: the reachability question, then the request and the time-out routines
// on the component, whichever ends first deciding.
#include "game/connectivity/CheckInternetConnection.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpGetRequest.h"
#include "engine/net/Network.h"
#include "game/core/ServiceContainer.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/InternetCheckView.h"
#include "game/ui/InternetConnectionView.h"

namespace game {
namespace {

// Every other result kind counts as connected in SendRequest, which then answers true.
bool MeansNoConnection(engine::HttpResultKind kind) {
    return kind == engine::HttpResultKind::ConnectionError ||
           kind == engine::HttpResultKind::ProtocolError;
}

}  // namespace

CheckInternetConnection::~CheckInternetConnection() {
    // A component created later may already have taken over the pointer; clearing it then would
    // make Check answer false although a live component exists.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CheckInternetConnection::OnCreate() {
    instance_ = this;
    // The tools play the game scene without a UI; their checks answer without screens.
    if (IViewContainer* views = ServiceContainer::Container().Find<IViewContainer>()) {
        // Both views stay null without a view container, so every use of them is guarded by a null
        // test.
        view_ = &views->GetView<InternetConnectionView>(true);
        loadView_ = &views->GetView<InternetCheckView>(true);
    }
}

void CheckInternetConnection::OnDisable() {
    if (checking_) {
        // Without this reset, Start would refuse each later check as already running once the
        // object is enabled again.
        checking_ = false;
        result_ = nullptr;
        HideLoader();
    }
}

void CheckInternetConnection::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CheckInternetConnection::Check(Result result, bool isLock) {
    // An inactive object is refused like a missing one, and the caller hears false before Check
    // returns.
    if (!instance_ || !instance_->Object().ActiveInHierarchy()) {
        engine::Log::Warning(kNoInstance);
        result(false);
        return;
    }
    instance_->Start(std::move(result), isLock);
}

void CheckInternetConnection::Start(Result result, bool isLock) {
    // Only the new caller is answered here; result_ still belongs to the running check and must
    // not be overwritten.
    if (checking_) {
        engine::Log::Warning(kAlreadyChecking);
        result(false);
        return;
    }
    if (!engine::Platform::Net().IsReachable()) {
        ShowNoConnection();
        result(false);
        return;
    }
    if (isLock && loadView_) {
        loadView_->Show();
    }
    // The state is set before either routine starts, because both finish through EndCheck, which
    // hands out result_.
    checking_ = true;
    result_ = std::move(result);
    // The request's routine goes first, so it wins a frame in which both would end.
    engine::RoutineScheduler& routines = GetScene().Routines();
    routines.Start(Object(), SendRequest());
    routines.Start(Object(), TimeOut());
}

engine::Routine CheckInternetConnection::SendRequest() {
    const std::unique_ptr<engine::HttpGetRequest> request =
        engine::Platform::Net().Get(url_, kTransferLimit);
    // A sent request is waited for at least one frame, even one refused at once.
    do {
        co_await engine::NextFrame{};
    } while (!request->Poll());
    HideLoader();
    const engine::HttpGetResult& outcome = request->Result();
    const Result result = EndCheck();
    if (MeansNoConnection(outcome.Kind)) {
        ShowNoConnection();
        result(false);
        engine::Log::Warning(kUnavailable + outcome.Error);
    } else {
        result(true);
        engine::Log::Info(kAvailable);
    }
}

engine::Routine CheckInternetConnection::TimeOut() {
    // When the request ends first, its EndCheck stops this routine during the wait, so the lines
    // below run only if no answer came in time.
    co_await engine::WaitSeconds{timeOutSeconds_};
    HideLoader();
    ShowNoConnection();
    const Result result = EndCheck();
    result(false);
    engine::Log::Warning(std::string(kUnavailable) + kTimeOut);
}

void CheckInternetConnection::ShowNoConnection() {
    if (view_) {
        view_->Show();
    }
}

void CheckInternetConnection::HideLoader() {
    if (loadView_) {
        loadView_->Hide();
    }
}

CheckInternetConnection::Result CheckInternetConnection::EndCheck() {
    checking_ = false;
    // This stops every routine on the object, not just the two of the check, so an unrelated
    // routine started on the same object would end with it.
    GetScene().Routines().StopAllOn(Object());
    // The exchange leaves result_ empty, so the finished check keeps no hold on the caller's
    // callback.
    return std::exchange(result_, nullptr);
}

}  // namespace game
