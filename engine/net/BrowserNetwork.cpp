/*
 * Answers reachability from the browser's own flag, and turns each GET into a request object for
 * the caller to poll, one made already finished when the address is not https.
 */
#include "engine/net/BrowserNetwork.h"

#include <emscripten.h>

#include "engine/net/FetchGetRequest.h"
#include "engine/net/FinishedGetRequest.h"
#include "engine/net/HttpsAddress.h"

namespace {

// The typeof test matters where no navigator exists: naming it bare would throw, while this yields
// 0, read as offline.
EM_JS(int, BrowserIsOnline, (),
      { return typeof navigator != 'undefined' && navigator.onLine ? 1 : 0; });

}  // namespace

namespace engine {

bool BrowserNetwork::IsReachable() const {
    return BrowserIsOnline() != 0;
}

std::unique_ptr<HttpGetRequest> BrowserNetwork::Get(const std::string& url,
                                                    std::chrono::milliseconds limit) {
    if (!HttpsAddress::IsHttps(url)) {
        return std::make_unique<FinishedGetRequest>(
            HttpGetResult{HttpResultKind::ConnectionError, 0,
                          "refused \"" + url + "\": only https addresses are sent"});
    }
    return std::make_unique<FetchGetRequest>(url, limit);
}

}  // namespace engine
