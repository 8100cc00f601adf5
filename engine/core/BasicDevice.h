// BasicDevice: the device of headless runs and tests: it keeps the settings it is given,
// reports the application version, the system language from LANG, and Linux, and logs the web
// links it is asked to open.
#pragma once

#include <string>

#include "engine/core/Device.h"
#include "engine/platform/LoggingLinkOpener.h"

namespace engine {

class BasicDevice : public Device {
public:
    explicit BasicDevice(std::string version) : Device(logged_), version_(std::move(version)) {}

    std::string ApplicationVersion() const override { return version_; }
    int SystemLanguage() const override;
    std::string PlatformName() const override { return "LinuxPlayer"; }
    std::string DeviceUniqueIdentifier() const override;

    // The language number of a locale name such as "de_DE.UTF-8"; 43 when unknown.
    static int LanguageOfLocale(const std::string& locale);

private:
    // Handed to the base before it is made; the base only keeps its address.
    LoggingLinkOpener logged_;
    std::string version_;
};

}  // namespace engine
