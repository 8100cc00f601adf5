// LoggingLinkOpener: the link opener of headless runs and tests, which have no browser to hand
// a link to: it logs the link instead.
#pragma once

#include "engine/platform/LinkOpener.h"

namespace engine {

class LoggingLinkOpener final : public LinkOpener {
protected:
    bool OpenWebLink(const std::string& url) override;
};

}  // namespace engine
