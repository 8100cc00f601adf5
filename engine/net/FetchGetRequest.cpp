#include "engine/net/FetchGetRequest.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {
namespace {

constexpr long kFirstErrorStatus = 400;
constexpr const char* kNoAnswer =
    "no answer the page may read (offline, refused, timed out, or held back by CORS)";

}  // namespace

FetchGetRequest::FetchGetRequest(const std::string& url, std::chrono::milliseconds limit) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    // Straight to the network: without REPLACE fetch first looks in its IndexedDB cache.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = static_cast<unsigned long>(limit.count());
    attributes.userData = this;
    attributes.onsuccess = &FetchGetRequest::OnSuccess;
    attributes.onerror = &FetchGetRequest::OnError;
    fetch_ = emscripten_fetch(&attributes, url.c_str());
    if (!fetch_) {
        result_ = HttpGetResult{HttpResultKind::ConnectionError, 0, "the browser refused the GET"};
    }
}

FetchGetRequest::~FetchGetRequest() {
    if (fetch_) {
        // Aborts a transfer still running; its callbacks are not called after this.
        emscripten_fetch_close(fetch_);
    }
}

void FetchGetRequest::OnSuccess(emscripten_fetch_t* fetch) {
    static_cast<FetchGetRequest*>(fetch->userData)->Finish(fetch);
}

void FetchGetRequest::OnError(emscripten_fetch_t* fetch) {
    static_cast<FetchGetRequest*>(fetch->userData)->Finish(fetch);
}

void FetchGetRequest::Finish(emscripten_fetch_t* fetch) {
    const long status = fetch->status;
    if (status == 0) {
        // The browser tells a page no more than that; its status text is stale here.
        result_ = HttpGetResult{HttpResultKind::ConnectionError, 0, kNoAnswer};
    } else if (status >= kFirstErrorStatus) {
        result_ =
            HttpGetResult{HttpResultKind::ProtocolError, status, "HTTP " + std::to_string(status)};
    } else {
        result_ = HttpGetResult{HttpResultKind::Success, status, {}};
    }
    emscripten_fetch_close(fetch);
    fetch_ = nullptr;
}

}  // namespace engine
