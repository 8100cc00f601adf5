// HttpClient: the one HTTP request the analytics needs, a JSON POST, so the uploader is tested
// without a network.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    // 0 when no response came (refused, timed out, TLS failure, aborted).
    long Status = 0;
    // Why no response came, for the log; never holds the request's body.
    std::string Error;
    // What the server's Retry-After asked for, in seconds from now.
    std::optional<std::chrono::seconds> RetryAfter;

    bool Accepted() const { return Status >= 200 && Status < 300; }
};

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
    // Redirects are never followed: a 3xx comes back as it is.
    virtual HttpResponse PostJson(const HttpPost& post) = 0;
    // Ends a post under way on any thread as soon as it can, and every later one at once.
    void Abort() { aborted_ = true; }

protected:
    bool Aborted() const { return aborted_; }

private:
    std::atomic<bool> aborted_{false};
};

}  // namespace engine
