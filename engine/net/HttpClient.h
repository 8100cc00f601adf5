// HttpClient: the one HTTP request the analytics needs, a JSON POST, started here and moved on
// by its caller, so the uploader is the same whether a thread or the frames drive it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/HttpPostRequest.h"

namespace engine {

struct HttpPost {
    std::string Url;
    std::string Body;
    std::chrono::milliseconds Timeout{10'000};
    // A PEM file of the authorities to trust for this request; empty for the client's own.
    std::filesystem::path Authorities;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends `post` as application/json. Redirects are not followed where the platform lets us
    // choose: a 3xx comes back as it is.
    virtual std::unique_ptr<HttpPostRequest> StartPost(const HttpPost& post) = 0;
};

}  // namespace engine
