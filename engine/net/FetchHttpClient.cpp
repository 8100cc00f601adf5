/*
 * Starts each JSON POST as a browser fetch, or hands back a finished request with status 0 when
 * the address is not https.
 */
#include "engine/net/FetchHttpClient.h"

#include "engine/net/FetchPostRequest.h"
#include "engine/net/FinishedPostRequest.h"
#include "engine/net/HttpsAddress.h"

namespace engine {

std::unique_ptr<HttpPostRequest> FetchHttpClient::StartPost(const HttpPost& post) {
    if (!HttpsAddress::IsHttps(post.Url)) {
        return std::make_unique<FinishedPostRequest>(HttpResponse{
            0, "refused \"" + post.Url + "\": only https addresses are sent", std::nullopt});
    }
    // FetchPostRequest keeps its own copy of the body while the transfer runs.
    return std::make_unique<FetchPostRequest>(post);
}

}  // namespace engine
