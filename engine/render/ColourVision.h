// ColourVision: how a picture looks to a player with a colour-vision deficiency, so authors can
// check that what tells two colours apart survives without the colour. The simulations are
// Machado, Oliveira and Fernandes's (2009) at full severity, applied to linear light.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class ColourVision {
public:
    enum class Kind { Normal, Protanopia, Deuteranopia, Tritanopia };

    struct Rgb8 {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        bool operator==(const Rgb8&) const = default;
    };

    // "normal", "protanopia", "deuteranopia" or "tritanopia"; nothing for any other name.
    static std::optional<Kind> Parse(std::string_view name);
    static const char* Name(Kind kind);

    static Rgb8 Simulate(Kind kind, Rgb8 colour);
    // Rows of `width` pixels of four bytes (red, green, blue, alpha), `pitch` bytes apart; alpha
    // is kept.
    static void SimulateRgba(Kind kind, std::uint8_t* pixels, int width, int height, int pitch);
};

}  // namespace engine
