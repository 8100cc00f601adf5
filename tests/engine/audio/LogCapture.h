// LogCapture: collects the log lines written while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Installs itself as the log sink and removes it on destruction. No earlier sink is put back, so
// captures must not overlap.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            // Copied, since the view need not outlive the call.
            lines_.push_back({level, std::string(text)});
        });
    }
    // The sink holds this object's address.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::SetSink(nullptr); }

    const std::vector<Line>& Lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

}  // namespace engine
