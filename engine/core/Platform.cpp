#include "engine/core/Platform.h"

#include <stdexcept>

namespace engine {

PreferenceStore& Platform::Preferences() {
    if (!preferences_) {
        throw std::logic_error("no preference store installed");
    }
    return *preferences_;
}

ResourceStore& Platform::Resources() {
    if (!resources_) {
        throw std::logic_error("no resource store installed");
    }
    return *resources_;
}

std::chrono::system_clock::time_point Platform::UtcNow() {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

}  // namespace engine
