// ResourceStore: reads assets by resource path ("Views/MenuView", "Levels/Configs/Level7")
// from the assets folder. A path without an extension names a .json file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/ReadLimits.h"
#include "engine/core/RegularFile.h"

namespace engine {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // True when something is there, a file or not: reading it says what is wrong with it.
    bool Exists(std::string_view path) const;
    // The file behind a resource path; empty for a path that leaves the assets folder.
    std::filesystem::path FileOf(std::string_view path) const;

    // The text, or nothing with `error` naming the file and the reason. Only a regular file
    // within the cap of its kind (CapOf) is read.
    std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr) const;
    // The same reading with its reason alone, for callers that name the file themselves.
    RegularFile::Reading Read(std::string_view path) const;
    std::optional<Json> LoadJson(std::string_view path, std::string* error = nullptr) const;
    // The JSON of `text` as LoadJson reads a file's, its faults naming `file`.
    static std::optional<Json> ParseJson(std::string_view text, const std::string& file,
                                         std::string* error = nullptr);

    // The size cap of a resource by its folder: maps and layouts, solutions, level files and
    // palettes, targeting rules, the art; anything else is a template.
    static const FileCap& CapOf(std::string_view path);

    // From now on each file is read once and its reading kept, so a tool that meets a file many
    // times (the palette every level names) reads it once. The game does not keep them.
    void KeepReadings() { keep_ = true; }

private:
    std::filesystem::path root_;
    bool keep_ = false;
    mutable std::map<std::filesystem::path, RegularFile::Reading> kept_;
};

}  // namespace engine
