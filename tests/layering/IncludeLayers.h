// IncludeLayers: the order of folders written in docs/architecture.md, and every quoted
// #include of a source tree held against it. A folder may include its own files and those of
// folders below it; nothing includes upwards, no two folders include each other, and every
// folder that holds sources is named in the order.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tests {

class IncludeLayers {
public:
    // The fenced "layers" block of `document`: one chain a line, highest first, such as
    // "app → tools → game". A chain of subfolders ("game/ui → game/core") orders the rooms inside
    // a folder of an earlier chain. Nothing, with `error` set, when the block is missing or a
    // folder is named twice.
    static std::optional<IncludeLayers> Read(const std::filesystem::path& document,
                                             std::string* error);

    // One line a broken rule: "FILE:LINE: includes "X": RULE". Paths are relative to `root`.
    std::vector<std::string> Check(const std::filesystem::path& root) const;

private:
    struct Include {
        std::string file;
        int line = 0;
        std::string target;
    };

    // The named folder `path` belongs to: its longest prefix the order names, or "" if none.
    std::string FolderOf(const std::string& path) const;
    // Negative when `a` stands above `b`, positive when below, 0 when they are the same room or
    // the order does not compare them.
    int Compare(const std::string& a, const std::string& b) const;
    static std::vector<Include> IncludesOf(const std::filesystem::path& root,
                                           const std::string& file);

    // Each named folder's place: its chain's parent folder and its index in that chain.
    struct Place {
        std::string parent;
        int index = 0;
    };
    std::map<std::string, Place> places_;
    std::vector<std::string> roots_;
};

}  // namespace tests
