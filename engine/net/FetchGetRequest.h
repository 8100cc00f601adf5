// FetchGetRequest: a GET through the browser's fetch, answered on the main thread between
// frames; Poll only reads whether the answer has come. Dropping it aborts the transfer.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/net/HttpGetRequest.h"

struct emscripten_fetch_t;

namespace engine {

class FetchGetRequest final : public HttpGetRequest {
public:
    // Sends at once; the browser gives up after `limit`.
    FetchGetRequest(const std::string& url, std::chrono::milliseconds limit);
    FetchGetRequest(const FetchGetRequest&) = delete;
    FetchGetRequest& operator=(const FetchGetRequest&) = delete;
    ~FetchGetRequest() override;

    bool Poll() override { return result_.has_value(); }
    const HttpGetResult& Result() const override { return *result_; }

private:
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);
    void Finish(emscripten_fetch_t* fetch);

    emscripten_fetch_t* fetch_ = nullptr;
    std::optional<HttpGetResult> result_;
};

}  // namespace engine
