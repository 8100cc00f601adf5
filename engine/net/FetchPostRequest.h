// FetchPostRequest: a JSON POST through the browser's fetch. The answer comes between frames;
// Poll only reads whether it has, and dropping the request aborts the transfer.
#pragma once

#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpPostRequest.h"

struct emscripten_fetch_t;

namespace engine {

class FetchPostRequest final : public HttpPostRequest {
public:
    // Sends at once; the browser gives up after the post's timeout.
    explicit FetchPostRequest(const HttpPost& post);
    FetchPostRequest(const FetchPostRequest&) = delete;
    FetchPostRequest& operator=(const FetchPostRequest&) = delete;
    ~FetchPostRequest() override;

    bool Poll() override { return done_; }
    // The answer cannot come while the page's thread waits, so this never blocks.
    void Wait(std::chrono::milliseconds) override {}
    const HttpResponse& Response() const override { return response_; }

private:
    static void OnDone(emscripten_fetch_t* fetch);
    void Finish(emscripten_fetch_t* fetch);

    // The browser reads the body from here.
    std::string body_;
    emscripten_fetch_t* fetch_ = nullptr;
    HttpResponse response_;
    bool done_ = false;
};

}  // namespace engine
