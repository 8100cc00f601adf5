// ResourceStore: asset files by resource path, and their JSON.
#include "engine/core/ResourceStore.h"

#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

// The parser's message without its "last read" excerpt: the text near a fault may be a secret
// (the analytics block's project key), and line and column already say where it is.
void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// The match is on leading characters, and substr shortens itself to the path, so a path shorter
// than the folder simply compares unequal.
bool Under(std::string_view path, std::string_view folder) {
    return path.substr(0, folder.size()) == folder;
}

}  // namespace

const FileCap& ResourceStore::CapOf(std::string_view path) {
    // The narrower folders must be tested before "Levels/": "Levels/Maps/A" gets 16 MiB here,
    // while "Levels/Configs/Level7" falls through to kLevel and gets 4 MiB.
    if (Under(path, "Levels/Maps/") || Under(path, "Levels/Layouts/")) {
        return ReadLimits::kMap;
    }
    if (Under(path, "Levels/Solutions/")) {
        return ReadLimits::kSolution;
    }
    if (Under(path, "Levels/") || Under(path, "Palettes/")) {
        return ReadLimits::kLevel;
    }
    if (Under(path, "Targeting/")) {
        return ReadLimits::kRules;
    }
    if (Under(path, "Art/")) {
        return ReadLimits::kArt;
    }
    return ReadLimits::kTemplate;
}

std::filesystem::path ResourceStore::FileOf(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return {};
    }
    // A ".." part is refused wherever it stands, even in "a/../b", which would end up inside the
    // root.
    for (const auto& part : relative) {
        if (part == "..") {
            return {};
        }
    }
    std::filesystem::path file = root_ / relative;
    // Only the last part of the path counts. "Views/MenuView" becomes "Views/MenuView.json", while
    // a name such as "Level.7" already has an extension and stays as it is.
    if (!relative.has_extension()) {
        file += ".json";
    }
    return file;
}

bool ResourceStore::Exists(std::string_view path) const {
    const auto file = FileOf(path);
    // With an error code, a failed lookup answers false instead of throwing.
    std::error_code ec;
    return !file.empty() && std::filesystem::exists(file, ec);
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path,
                                                   std::string* error) const {
    const auto file = FileOf(path);
    // Checked before Read so that the message can quote the resource path; there is no file name
    // to give.
    if (file.empty()) {
        SetError(error, "resource path \"" + std::string(path) + "\" is outside the assets");
        return std::nullopt;
    }
    RegularFile::Reading reading = Read(path);
    if (!reading) {
        SetError(error, file.string() + ": " + reading.Reason);
        return std::nullopt;
    }
    // Read returns by value, so moving the text out leaves a kept reading intact.
    return std::move(reading.Text);
}

RegularFile::Reading ResourceStore::Read(std::string_view path) const {
    const auto file = FileOf(path);
    if (file.empty()) {
        return {std::nullopt, RegularFile::Fault::Missing, "is outside the assets"};
    }
    if (!keep_) {
        return RegularFile::Read(file, CapOf(path));
    }
    // Keyed by the file, so "Views/MenuView" and "Views/MenuView.json" share one reading. Refusals
    // are kept too: a file missing at the first reading stays missing for this store.
    auto kept = kept_.find(file);
    if (kept == kept_.end()) {
        kept = kept_.emplace(file, RegularFile::Read(file, CapOf(path))).first;
    }
    return kept->second;
}

std::optional<Json> ResourceStore::LoadJson(std::string_view path, std::string* error) const {
    auto text = LoadText(path, error);
    if (!text) {
        return std::nullopt;
    }
    // FileOf only supplies the name for parse faults here; it cannot be empty once LoadText has
    // succeeded.
    return ParseJson(*text, FileOf(path).string(), error);
}

std::optional<Json> ResourceStore::ParseJson(std::string_view text, const std::string& file,
                                             std::string* error) {
    return JsonText::Parse(text, file, error);
}

}  // namespace engine
