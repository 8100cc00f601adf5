// TempFolder: a fresh folder under the test temporary directory, removed with its contents.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {

// Creates a folder with a unique name when constructed and removes it when destroyed; it cannot be
// copied, because two owners would remove the same folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "railbox-prefs-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The error code overloads keep the destructor from throwing.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
