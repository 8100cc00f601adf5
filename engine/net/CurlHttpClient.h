// CurlHttpClient: the HTTP client over libcurl, for the analytics' POST and the connectivity
// probe's GET. It speaks https only and checks the server's certificate, against the system's
// authorities or a file of them given at construction.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpGetRequest.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    // `authorities`: a PEM file of the certificates to trust instead of the system's (a test's
    // own server); empty for the system's.
    explicit CurlHttpClient(std::filesystem::path authorities = {});

    // The authorities are, first found: the post's own, the client's, $CURL_CA_BUNDLE,
    // $SSL_CERT_FILE, the system's. An address that is not https ends at once, sending nothing.
    std::unique_ptr<HttpPostRequest> StartPost(const HttpPost& post) override;

    // A GET advanced by the caller's polls. An address that is not https is refused at once,
    // with an error that names it.
    std::unique_ptr<HttpGetRequest> StartGet(const std::string& url,
                                             std::chrono::milliseconds limit) const;

private:
    std::filesystem::path AuthoritiesFor(const HttpPost& post) const;

    std::filesystem::path authorities_;
};

}  // namespace engine
