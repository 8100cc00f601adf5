// CurlHttpClient: one easy handle per request; a send is rare, so nothing is kept between them.
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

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

HttpResponse CurlHttpClient::PostJson(const std::string& url, const std::string& body,
                                      std::chrono::milliseconds timeout) {
    std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) {
        return {0, "cannot make a curl handle"};
    }
    std::unique_ptr<curl_slist, ListCleanup> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    char error[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Signals would reach the game's own handlers; the timeout works without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    if (!authorities_.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities_.c_str());
    }
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        return {0, *error ? error : curl_easy_strerror(code)};
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return {status, {}};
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
