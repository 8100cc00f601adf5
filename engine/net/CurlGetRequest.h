// CurlGetRequest: a GET over libcurl's multi interface, advanced by Poll from the main loop
// rather than on a thread of its own, so abandoning it is just dropping it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpGetRequest.h"

namespace engine {

class CurlGetRequest final : public HttpGetRequest {
public:
    // Sends at once. `authorities` as CurlHttpClient's; the transfer gives up after `limit`.
    CurlGetRequest(const std::string& url, const std::filesystem::path& authorities,
                   std::chrono::milliseconds limit);
    CurlGetRequest(const CurlGetRequest&) = delete;
    CurlGetRequest& operator=(const CurlGetRequest&) = delete;
    ~CurlGetRequest() override;

    bool Poll() override;
    const HttpGetResult& Result() const override { return *result_; }

private:
    struct Transfer;

    void Finish(int code);

    std::unique_ptr<Transfer> transfer_;
    std::optional<HttpGetResult> result_;
};

}  // namespace engine
