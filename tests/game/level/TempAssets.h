// TempAssets: a copy of the game's level assets (configurations, level files, palettes) in a
// fresh temporary folder, for tests that break one file and look at what is said about it.
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/Json.h"

namespace game::testing {

// Gives a test its own folder for as long as the object lives: the constructor fills it and the
// destructor deletes it. Copying is disabled, because two owners would delete the same folder. The
// methods take paths relative to that root, so what one writes another reads back under the same
// name.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        // The process id separates test processes that run at once, the counter separates objects
        // within one. Process ids are reused, so a folder left by an earlier run is removed first.
        root_ = std::filesystem::temp_directory_path() /
                ("railbox-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        const std::filesystem::path assets(RAILBOX_ASSETS_DIR);
        for (const char* folder : {"Levels/Configs", "Levels/Json", "Palettes"}) {
            std::filesystem::create_directories(root_ / folder);
            std::filesystem::copy(assets / folder, root_ / folder,
                                  std::filesystem::copy_options::recursive);
        }
    }
    ~TempAssets() {
        std::error_code ec;
        // The overload with an error code is used because a destructor must not throw.
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Path(const std::string& relative) const { return root_ / relative; }

    // A file that cannot be opened gives an empty text and no error, so two missing files compare
    // as equal.
    std::string ReadText(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::Json ReadJson(const std::string& relative) const {
        return engine::Json::parse(ReadText(relative));
    }
    void WriteText(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(Path(relative).parent_path());
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << text;
    }
    void WriteJson(const std::string& relative, const engine::Json& json) const {
        WriteText(relative, json.dump(4));
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Path(relative)); }

private:
    std::filesystem::path root_;
};

}  // namespace game::testing
