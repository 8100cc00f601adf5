// FontLocator: finds the UI font file through fontconfig, with a fixed fallback path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FontLocator {
public:
    static constexpr std::string_view kPattern = "DejaVu Sans:bold";
    static constexpr std::string_view kFallback =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The existing file fontconfig matches for `pattern` (as `fc-match` would), else `fallback`
    // when it exists; nullopt with `error` naming both otherwise.
    static std::optional<std::filesystem::path> Locate(std::string_view pattern,
                                                       const std::filesystem::path& fallback,
                                                       std::string* error);
    // The file fontconfig matches for `pattern`, or nullopt when fontconfig gives none.
    static std::optional<std::filesystem::path> Match(std::string_view pattern);
};

}  // namespace engine
