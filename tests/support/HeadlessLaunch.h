// HeadlessLaunch: the game booted headless on a test's data folder and the shipped assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"

namespace tests {

inline std::unique_ptr<app::Application> LaunchHeadless(const std::filesystem::path& dataDir) {
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = RAILBOX_ASSETS_DIR;
    options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    std::string error;
    auto application = app::Application::Create(options, &error);
    EXPECT_NE(application, nullptr) << error;
    return application;
}

}  // namespace tests
