// CurlPostRequest: the analytics' JSON POST over libcurl's multi interface: each Poll does what
// the sockets allow, Wait blocks on them a little for a thread that has nothing else to do, and
// dropping it abandons the transfer. Redirects are never followed.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpPostRequest.h"

namespace engine {

class CurlPostRequest final : public HttpPostRequest {
public:
    // Sends at once; `authorities` is the PEM file to trust, empty for the system's.
    CurlPostRequest(const HttpPost& post, const std::filesystem::path& authorities);
    CurlPostRequest(const CurlPostRequest&) = delete;
    CurlPostRequest& operator=(const CurlPostRequest&) = delete;
    ~CurlPostRequest() override;

    bool Poll() override;
    void Wait(std::chrono::milliseconds most) override;
    const HttpResponse& Response() const override { return response_; }

private:
    struct Transfer;

    void Finish(int code);

    std::unique_ptr<Transfer> transfer_;
    HttpResponse response_;
    bool done_ = false;
};

}  // namespace engine
