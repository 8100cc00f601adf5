// TempFolder: a fresh folder of its own under the system temporary directory, removed with
// everything in it when the folder object goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tests {

class TempFolder {
public:
    // The folder is named "railbox-" + tag + a unique suffix, so a left-over folder says which
    // tests made it.
    explicit TempFolder(const std::string& tag = "test") {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (base / ("railbox-" + tag + "-XXXXXX")).string();
        if (ec || !mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // Tests take permissions away to provoke failures; give them back so nothing is left.
        std::error_code ec;
        AllowOwner(path_);
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) {
                AllowOwner(it->path());
            }
        }
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    static void AllowOwner(const std::filesystem::path& folder) {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }

    std::filesystem::path path_;
};

}  // namespace tests
