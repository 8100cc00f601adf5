// LoggingLinkOpener: the log line in place of a browser.
#include "engine/platform/LoggingLinkOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool LoggingLinkOpener::OpenWebLink(const std::string& url) {
    Log::Info("Link not opened without a window: " + url);
    return true;
}

}  // namespace engine
