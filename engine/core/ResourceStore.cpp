// ResourceStore: asset files by resource path, and their JSON.
#include "engine/core/ResourceStore.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The parser's message without its "last read" excerpt: the text near a fault may be a secret
// (the analytics block's project key), and line and column already say where it is.
std::string WithoutExcerpt(const std::string& what) {
    const std::size_t excerpt = what.find("; last read:");
    return excerpt == std::string::npos ? what : what.substr(0, excerpt);
}

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

}  // namespace

std::filesystem::path ResourceStore::FileOf(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return {};
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return {};
        }
    }
    std::filesystem::path file = root_ / relative;
    if (!relative.has_extension()) {
        file += ".json";
    }
    return file;
}

bool ResourceStore::Exists(std::string_view path) const {
    const auto file = FileOf(path);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path,
                                                   std::string* error) const {
    const auto file = FileOf(path);
    if (file.empty()) {
        SetError(error, "resource path \"" + std::string(path) + "\" is outside the assets");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, file.string() + ": missing or unreadable");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SetError(error, file.string() + ": read failed");
        return std::nullopt;
    }
    return text.str();
}

std::optional<Json> ResourceStore::LoadJson(std::string_view path, std::string* error) const {
    auto text = LoadText(path, error);
    if (!text) {
        return std::nullopt;
    }
    return ParseJson(*text, FileOf(path).string(), error);
}

std::optional<Json> ResourceStore::ParseJson(std::string_view text, const std::string& file,
                                             std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only a syntax error: a number no double holds (1e500) is an out_of_range.
        SetError(error, file + ": not valid JSON (" + WithoutExcerpt(e.what()) + ")");
        return std::nullopt;
    }
}

}  // namespace engine
