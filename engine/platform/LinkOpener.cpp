// LinkOpener: the web-link check every opener goes through.
#include "engine/platform/LinkOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

// `lowerPrefix` in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    // The size test has to come first: `std::equal` reads as many characters of `text` as the
    // prefix has, so a shorter text would be read past its end.
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                      [](char wanted, char found) {
                          // `std::tolower` is undefined for negative values, which a plain `char`
                          // above 0x7f can be.
                          return std::tolower(static_cast<unsigned char>(found)) == wanted;
                      });
}

}  // namespace

bool LinkOpener::IsWebLink(std::string_view url) {
    constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};
    const auto scheme = std::find_if(kSchemes.begin(), kSchemes.end(), [url](std::string_view s) {
        return StartsWithNoCase(url, s);
    });
    if (scheme == kSchemes.end() || url.size() == scheme->size()) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, bytes from 0x80 up pass; as signed chars they would be negative
        // and count as control characters.
        return byte <= ' ' || byte == 0x7f;
    });
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Error("Link \"" + url + "\" refused: only http and https links are opened");
        return false;
    }
    return OpenWebLink(url);
}

}  // namespace engine
