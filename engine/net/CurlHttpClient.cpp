// CurlHttpClient: one easy handle per request; a send is rare, so nothing is kept between them.
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "engine/net/CurlGetRequest.h"
#include "engine/net/CurlPostRequest.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/FinishedPostRequest.h"
#include "engine/net/HttpsAddress.h"

namespace engine {
namespace {

// curl_global_init is not thread-safe; the first client makes it before any thread uses curl.
void InitializeCurlOnce() {
    // The static's initializer runs on the first call alone, and C++ makes threads arriving
    // meanwhile wait for it, so later clients pay only a check.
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
    // A variable set to an empty string is passed over like an unset one: with CURL_CA_BUNDLE
    // empty and SSL_CERT_FILE=/tmp/ca.pem, the second is returned.
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        if (const char* file = std::getenv(variable); file && *file) {
            return file;
        }
    }
    // An empty path makes CurlPostRequest leave CURLOPT_CAINFO unset, so curl falls back on its
    // default authorities.
    return {};
}

std::unique_ptr<HttpPostRequest> CurlHttpClient::StartPost(const HttpPost& post) {
    // Checked before any curl handle is made; the refusal has status 0 and still comes as a
    // request object, never null.
    if (!HttpsAddress::IsHttps(post.Url)) {
        return std::make_unique<FinishedPostRequest>(HttpResponse{
            0, "refused \"" + post.Url + "\": only https addresses are sent", std::nullopt});
    }
    return std::make_unique<CurlPostRequest>(post, AuthoritiesFor(post));
}

std::unique_ptr<HttpGetRequest> CurlHttpClient::StartGet(const std::string& url,
                                                         std::chrono::milliseconds limit) const {
    if (!HttpsAddress::IsHttps(url)) {
        return std::make_unique<FinishedGetRequest>(
            HttpGetResult{HttpResultKind::ConnectionError, 0,
                          "refused \"" + url + "\": only https addresses are sent"});
    }
    // The client's own file goes along as it is, without the environment lookup of AuthoritiesFor,
    // which serves posts.
    return std::make_unique<CurlGetRequest>(url, authorities_, limit);
}

}  // namespace engine
