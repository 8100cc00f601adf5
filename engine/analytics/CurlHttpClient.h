// CurlHttpClient: the HTTP client over libcurl. It speaks https only and checks the server's
// certificate, against the system's authorities or a file of them given at construction.
#pragma once

#include <filesystem>

#include "engine/analytics/HttpClient.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    // `authorities`: a PEM file of the certificates to trust instead of the system's (a test's
    // own server); empty for the system's.
    explicit CurlHttpClient(std::filesystem::path authorities = {});

    HttpResponse PostJson(const std::string& url, const std::string& body,
                          std::chrono::milliseconds timeout) override;

private:
    std::filesystem::path authorities_;
};

}  // namespace engine
