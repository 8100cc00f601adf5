// ResourceStore: reads assets by resource path ("Views/MenuView", "Levels/Configs/Level7")
// from the assets folder. A path without an extension names a .json file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    bool Exists(std::string_view path) const;
    // The file behind a resource path; empty for a path that leaves the assets folder.
    std::filesystem::path FileOf(std::string_view path) const;

    // The text, or nothing with `error` naming the file and the reason.
    std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr) const;
    std::optional<Json> LoadJson(std::string_view path, std::string* error = nullptr) const;
    // The JSON of `text` as LoadJson reads a file's, its faults naming `file`.
    static std::optional<Json> ParseJson(std::string_view text, const std::string& file,
                                         std::string* error = nullptr);

private:
    std::filesystem::path root_;
};

}  // namespace engine
