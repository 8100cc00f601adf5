// DataFolder: where the game keeps its settings and data, and creating it for the user only.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
public:
    static constexpr const char* AppFolderName = "railbox";

    // overrideFolder when it is not empty, else $XDG_DATA_HOME/railbox when that variable
    // holds an absolute path, else ~/.local/share/railbox (the home folder from $HOME, or
    // from the user database when HOME is unset). The result is absolute; it is empty only
    // when no home folder can be found.
    static std::filesystem::path Resolve(const std::filesystem::path& overrideFolder = {});

    // Creates folder and each missing parent with mode 0700 (folders that exist keep their
    // mode) and checks that the user can create files in it. On failure returns false and,
    // when error is given, sets it to a message naming the folder.
    static bool Create(const std::filesystem::path& folder, std::string* error);
};

}  // namespace engine
