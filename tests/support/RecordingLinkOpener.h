// RecordingLinkOpener: a link opener that keeps the links handed on to it instead of opening
// them.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/LinkOpener.h"

namespace tests {

class RecordingLinkOpener final : public engine::LinkOpener {
public:
    std::vector<std::string> Opened;

protected:
    bool OpenWebLink(const std::string& url) override {
        Opened.push_back(url);
        return true;
    }
};

}  // namespace tests
