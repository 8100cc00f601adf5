// FetchHttpClient: the analytics' POST through the browser's fetch, answered on the main thread
// between frames. The browser follows redirects itself, and reads an answer from another origin
// only when that origin allows the page's (CORS).
#pragma once

#include "engine/net/HttpClient.h"

namespace engine {

class FetchHttpClient final : public HttpClient {
public:
    // An address that is not https ends at once, sending nothing. The post's authorities mean
    // nothing here: the browser trusts what it trusts.
    std::unique_ptr<HttpPostRequest> StartPost(const HttpPost& post) override;
};

}  // namespace engine
