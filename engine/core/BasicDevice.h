// BasicDevice: the device of headless runs and tests: it keeps the settings it is given and
// reports the application version, the system language from LANG, and Linux.
#pragma once

#include <string>

#include "engine/core/Device.h"

namespace engine {

class BasicDevice : public Device {
public:
    explicit BasicDevice(std::string version) : version_(std::move(version)) {}

    std::string ApplicationVersion() const override { return version_; }
    int SystemLanguage() const override;
    std::string PlatformName() const override { return "LinuxPlayer"; }
    std::string DeviceUniqueIdentifier() const override;

    // The language number of a locale name such as "de_DE.UTF-8"; 43 when unknown.
    static int LanguageOfLocale(const std::string& locale);

private:
    std::string version_;
};

}  // namespace engine
