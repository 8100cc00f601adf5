// UploaderSettings: where and how the analytics uploader sends the outbox. The host and project
// key come from the scene's start-up data; the key is a setting, never logged.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct UploaderSettings {
    // "https://eu.example.com"; empty: nothing is sent and the events stay in the outbox.
    std::string Host;
    std::string ProjectKey;
    // Who the events are about: the install id, never empty.
    std::string DistinctId;
    // A PEM file of the authorities to trust (a self-hosted backend's own); empty for the usual.
    std::filesystem::path CaFile;
    std::size_t BatchSize = 50;
    std::chrono::milliseconds Timeout{10'000};
    // How often the outbox is looked at while nothing asks for a send.
    std::chrono::milliseconds PollInterval{30'000};
    std::chrono::milliseconds FirstBackoff{2'000};
    std::chrono::milliseconds MaxBackoff{300'000};
};

}  // namespace engine
