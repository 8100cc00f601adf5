/*
 * Shows colours as a viewer with a colour vision deficiency would see them, one at a time or over
 * a whole pixel buffer in place. Simulate decodes the sRGB bytes to linear light through a table,
 * multiplies them by the kind's matrix and encodes the result; SimulateRgba does this for each
 * pixel. The matrices work on linear light, so the decoding has to come first and the encoding
 * last. Parse and Name share one set of names, so a kind's name reads back as that kind.
 */
#include "engine/render/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Rows give the output red, green and blue, columns the input. In all three matrices each row sums
// to 1 within rounding, so greys stay grey.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

const Matrix& MatrixOf(ColourVision::Kind kind) {
    switch (kind) {
        case ColourVision::Kind::Protanopia:
            return kProtanopia;
        case ColourVision::Kind::Tritanopia:
            return kTritanopia;
        case ColourVision::Kind::Deuteranopia:
        // Normal is listed only to complete the switch; Simulate returns the colour unchanged
        // before asking for a matrix.
        case ColourVision::Kind::Normal:
            break;
    }
    return kDeuteranopia;
}

// sRGB's transfer both ways, tabled for the decode since every channel is a byte.
const std::array<float, 256>& LinearOfByte() {
    // Built once, at the first call; the language makes this initialisation safe across threads.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> linear{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            linear[static_cast<std::size_t>(i)] =
                c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return linear;
    }();
    return table;
}

std::uint8_t ByteOfLinear(float linear) {
    // The matrices' negative and above-one weights can leave the range: pure blue under protanopia
    // gives red -0.204868, which becomes 0, and pure green gives 1.052583, which becomes 1.
    // Without the clamp the byte conversion would wrap.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float encoded = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(encoded * 255.0f));
}

}  // namespace

std::optional<ColourVision::Kind> ColourVision::Parse(std::string_view name) {
    // A new kind has to be added here as well as in Name, or its name will not parse. The match is
    // exact, case included.
    for (const Kind kind : {Kind::Normal, Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia}) {
        if (name == Name(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

const char* ColourVision::Name(Kind kind) {
    switch (kind) {
        case Kind::Normal:
            return "normal";
        case Kind::Protanopia:
            return "protanopia";
        case Kind::Deuteranopia:
            return "deuteranopia";
        case Kind::Tritanopia:
            return "tritanopia";
    }
    return "normal";
}

ColourVision::Rgb8 ColourVision::Simulate(Kind kind, Rgb8 colour) {
    if (kind == Kind::Normal) {
        return colour;
    }
    const std::array<float, 256>& linear = LinearOfByte();
    const std::array<float, 3> in = {linear[colour.r], linear[colour.g], linear[colour.b]};
    const Matrix& m = MatrixOf(kind);
    std::array<std::uint8_t, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        out[row] = ByteOfLinear(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    }
    return {out[0], out[1], out[2]};
}

void ColourVision::SimulateRgba(Kind kind, std::uint8_t* pixels, int width, int height, int pitch) {
    if (kind == Kind::Normal) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        // The pitch is the distance between rows in bytes and may exceed width * 4. Widening y
        // before multiplying keeps the offset of a large picture from overflowing int.
        std::uint8_t* pixel = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, pixel += 4) {
            const Rgb8 seen = Simulate(kind, {pixel[0], pixel[1], pixel[2]});
            // The fourth byte, alpha, is left as it was.
            pixel[0] = seen.r;
            pixel[1] = seen.g;
            pixel[2] = seen.b;
        }
    }
}

}  // namespace engine
