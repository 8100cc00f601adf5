// CurlHttpClient: one easy handle per request; a send is rare, so nothing is kept between them.
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/net/CurlGetRequest.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/HttpsAddress.h"

namespace engine {
namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// How often a transfer under way looks whether it was aborted.
constexpr int kAbortPollMilliseconds = 50;
// The longest Retry-After taken at its word; a longer one waits this long.
constexpr std::chrono::seconds kLongestRetryAfter{3600};

// "Retry-After: 120" or "Retry-After: Wed, 21 Oct 2026 07:28:00 GMT", each header line once.
std::size_t ReadRetryAfter(char* data, std::size_t size, std::size_t count, void* target) {
    const std::size_t length = size * count;
    std::string_view line(data, length);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        std::string value(line.substr(kName.size()));
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) {
            value.pop_back();
        }
        const std::size_t start = value.find_first_not_of(' ');
        value = start == std::string::npos ? std::string() : value.substr(start);
        long long seconds = -1;
        if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            seconds = value.size() > 9 ? kLongestRetryAfter.count() : std::stoll(value);
        } else if (const time_t when = curl_getdate(value.c_str(), nullptr); when >= 0) {
            seconds = std::max<long long>(0, static_cast<long long>(when - std::time(nullptr)));
        }
        if (seconds >= 0) {
            static_cast<HttpResponse*>(target)->RetryAfter =
                std::min(std::chrono::seconds(seconds), kLongestRetryAfter);
        }
    }
    return length;
}

// The answer's body is not needed; taking it keeps curl from printing it.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// curl_global_init is not thread-safe; the first client makes it before any thread uses curl.
void InitializeCurlOnce() {
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialized;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::filesystem::path authorities)
    : authorities_(std::move(authorities)) {
    InitializeCurlOnce();
}

std::filesystem::path CurlHttpClient::AuthoritiesFor(const HttpPost& post) const {
    if (!post.Authorities.empty()) {
        return post.Authorities;
    }
    if (!authorities_.empty()) {
        return authorities_;
    }
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        if (const char* file = std::getenv(variable); file && *file) {
            return file;
        }
    }
    return {};
}

HttpResponse CurlHttpClient::PostJson(const HttpPost& post) {
    if (Aborted()) {
        return {0, "the send was aborted", std::nullopt};
    }
    std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!easy || !multi) {
        return {0, "cannot make a curl handle", std::nullopt};
    }
    std::unique_ptr<curl_slist, ListCleanup> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    char error[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, post.Url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is the server's word that the host is wrong: it is told, never followed.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, post.Body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(post.Body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(post.Timeout.count()));
    // Signals would reach the game's own handlers; the timeout works without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadRetryAfter);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    const std::filesystem::path authorities = AuthoritiesFor(post);
    if (!authorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.c_str());
    }
    curl_multi_add_handle(multi.get(), handle);
    // Driven here rather than by curl_easy_perform, so an abort ends the transfer within a poll.
    int running = 1;
    while (running > 0) {
        if (Aborted()) {
            curl_multi_remove_handle(multi.get(), handle);
            return {0, "the send was aborted", std::nullopt};
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            curl_multi_poll(multi.get(), nullptr, 0, kAbortPollMilliseconds, nullptr);
        }
    }
    CURLcode code = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
            code = message->data.result;
        }
    }
    curl_multi_remove_handle(multi.get(), handle);
    if (code != CURLE_OK) {
        return {0, *error ? error : curl_easy_strerror(code), std::nullopt};
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.Status);
    return response;
}

std::unique_ptr<HttpGetRequest> CurlHttpClient::StartGet(const std::string& url,
                                                         std::chrono::milliseconds limit) const {
    if (!HttpsAddress::IsHttps(url)) {
        return std::make_unique<FinishedGetRequest>(
            HttpGetResult{HttpResultKind::ConnectionError, 0,
                          "refused \"" + url + "\": only https addresses are sent"});
    }
    return std::make_unique<CurlGetRequest>(url, authorities_, limit);
}

}  // namespace engine
