// Color: four floats from 0 to 1 (red, green, blue, alpha).
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB with full alpha.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives red 255/255 = 1, green 128/255 = about 0.502 and blue 0. Bits above the
        // lowest 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }

    // Compares the floats exactly, without a tolerance.
    friend constexpr bool operator==(Color, Color) = default;
    // `t` is not clamped: 0 gives `x`, 0.5 the middle, and 1.5 goes past `y`, possibly out of the
    // 0 to 1 range.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
