#include "engine/net/FetchPostRequest.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "engine/net/RetryAfter.h"

namespace engine {
namespace {

constexpr const char* kNoAnswer =
    "no answer the page may read (offline, refused, timed out, or held back by CORS)";
// Name and value pairs, ended by a null.
const char* const kJsonHeaders[] = {"Content-Type", "application/json", nullptr};

// The answer's headers as one block of "name: value" lines; only those CORS lets the page read.
std::string HeadersOf(emscripten_fetch_t* fetch) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) {
        return {};
    }
    std::vector<char> text(length + 1);
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    return std::string(text.data());
}

}  // namespace

FetchPostRequest::FetchPostRequest(const HttpPost& post) : body_(post.Body) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    // Straight to the network: without REPLACE fetch first looks in its IndexedDB cache.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.requestHeaders = kJsonHeaders;
    attributes.requestData = body_.data();
    attributes.requestDataSize = body_.size();
    attributes.timeoutMSecs = static_cast<unsigned long>(post.Timeout.count());
    attributes.userData = this;
    attributes.onsuccess = &FetchPostRequest::OnDone;
    attributes.onerror = &FetchPostRequest::OnDone;
    fetch_ = emscripten_fetch(&attributes, post.Url.c_str());
    if (!fetch_) {
        response_ = {0, "the browser refused the POST", std::nullopt};
        done_ = true;
    }
}

FetchPostRequest::~FetchPostRequest() {
    if (fetch_) {
        // Aborts a transfer still running; its callbacks are not called after this.
        emscripten_fetch_close(fetch_);
    }
}

void FetchPostRequest::OnDone(emscripten_fetch_t* fetch) {
    static_cast<FetchPostRequest*>(fetch->userData)->Finish(fetch);
}

void FetchPostRequest::Finish(emscripten_fetch_t* fetch) {
    response_.Status = fetch->status;
    if (response_.Status == 0) {
        // The browser tells a page no more than that; its status text is stale here.
        response_.Error = kNoAnswer;
    } else {
        response_.RetryAfter = RetryAfter::FromHeaders(HeadersOf(fetch), std::time(nullptr));
    }
    emscripten_fetch_close(fetch);
    fetch_ = nullptr;
    done_ = true;
}

}  // namespace engine
