// UploaderSettings: where and how the analytics uploader sends the outbox. The host and project
// key come from the scene's start-up data; the key is a setting, never logged.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct UploaderSettings {
    // "https://eu.example.com"; empty: nothing is sent and the events stay in the outbox.
    std::string Host;
    std::string ProjectKey;
    // Who the events are about (the device's identifier).
    std::string DistinctId;
    std::size_t BatchSize = 50;
    std::chrono::milliseconds Timeout{10'000};
    // How often the outbox is looked at while nothing asks for a send.
    std::chrono::milliseconds PollInterval{30'000};
    std::chrono::milliseconds FirstBackoff{2'000};
    std::chrono::milliseconds MaxBackoff{300'000};
};

}  // namespace engine
