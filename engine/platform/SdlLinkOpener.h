// SdlLinkOpener: the link opener of a windowed run: SDL hands the link to the desktop's browser.
#pragma once

#include "engine/platform/LinkOpener.h"

namespace engine {

class SdlLinkOpener final : public LinkOpener {
protected:
    bool OpenWebLink(const std::string& url) override;
};

}  // namespace engine
