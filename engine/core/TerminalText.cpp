// TerminalText: the escaping of control characters and of bytes that are not UTF-8.
#include "engine/core/TerminalText.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

constexpr char32_t kDelete = 0x7F;
// The C1 range starts at 0x80, right after DEL, so Escape tests it as above kDelete and up to this
// value.
constexpr char32_t kLastC1 = 0x9F;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point that begins at `at`, when it is valid UTF-8: not overlong, no surrogate, not
// beyond U+10FFFF.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
    // `at` must be below text.size(). The cast keeps bytes from 0x80 up from turning negative
    // where char is signed.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and
    // is refused as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up, begins no sequence.
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < least || codePoint > kLastCodePoint ||
        (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
        return std::nullopt;
    }
    return Decoded{codePoint, length};
}

void AppendHex(std::string& out, const char* format, unsigned value) {
    char written[8];
    std::snprintf(written, sizeof written, format, value);
    out += written;
}

}  // namespace

std::string TerminalText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<Decoded> decoded = DecodeAt(text, at);
        if (!decoded) {
            AppendHex(out, "\\x%02x", static_cast<unsigned char>(text[at]));
            // Moves on by one byte only, so what follows a broken lead is decoded afresh: E2 41
            // comes out as "\xe2A".
            ++at;
            continue;
        }
        const char32_t c = decoded->codePoint;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == kDelete) {
            AppendHex(out, "\\x%02x", static_cast<unsigned>(c));
        } else if (c > kDelete && c <= kLastC1) {
            AppendHex(out, "\\u%04x", static_cast<unsigned>(c));
        } else {
            out.append(text.substr(at, decoded->length));
        }
        at += decoded->length;
    }
    return out;
}

}  // namespace engine
