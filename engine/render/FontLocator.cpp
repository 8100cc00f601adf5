// FontLocator: asks the fontconfig library (not a shell) which file serves a font pattern. A
// browser page has no fontconfig: the fallback is a file of the page's data there.
#include "engine/render/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace engine {

#ifdef __EMSCRIPTEN__
// Turns a font pattern into the path of a file that exists. Locate asks Match first, checks the
// answer on disk, and turns to the fallback when there is no answer or its file is gone. In a
// browser build Match has no answer, so the fallback decides. No state is kept between calls.
std::optional<std::filesystem::path> FontLocator::Match(std::string_view) {
    return std::nullopt;
}
#else
std::optional<std::filesystem::path> FontLocator::Match(std::string_view pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file;
    // A string_view need not end in a null character, which FcNameParse relies on.
    const std::string name(pattern);
    if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()))) {
        // Both substitutions complete the query and must come before FcFontMatch.
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, query, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
                // The string belongs to `match`, so it is copied into the path before the pattern
                // is destroyed.
                file = std::filesystem::path(reinterpret_cast<const char*>(path));
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(query);
    }
    FcConfigDestroy(config);
    return file;
}
#endif

std::optional<std::filesystem::path> FontLocator::Locate(std::string_view pattern,
                                                         const std::filesystem::path& fallback,
                                                         std::string* error) {
    // With an error_code, is_regular_file reports a failed check as false instead of throwing.
    std::error_code ec;
    const std::optional<std::filesystem::path> matched = Match(pattern);
    if (matched && std::filesystem::is_regular_file(*matched, ec)) {
        return matched;
    }
    if (std::filesystem::is_regular_file(fallback, ec)) {
        return fallback;
    }
    if (error != nullptr) {
        const std::string fromFontconfig =
            matched ? "fontconfig's match " + matched->string() + " does not exist"
                    : "fontconfig has no file";
        *error = "no font found for '" + std::string(pattern) + "': " + fromFontconfig +
                 " and the fallback " + fallback.string() + " does not exist";
    }
    return std::nullopt;
}

}  // namespace engine
