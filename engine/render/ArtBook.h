// ArtBook: the game's drawn art as read from the assets: every sprite's SVG text by name, as
// `Art/Art.json` lists them, and which sprite is the symbol of each material pattern. It holds
// text only; a renderer rasterises it into its atlas at the screen's scale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceStore;

class ArtBook {
public:
    struct Sprite {
        std::string Name;
        std::string File;  // the resource path, "Art/Engine.svg"
        std::string Svg;
        // Repeated along the longer side of what it covers, each copy as long as the shorter
        // side is wide (a belt), instead of stretched over it.
        bool Tile = false;
    };
    // What a material's pattern draws over its shape.
    struct Symbol {
        std::string Pattern;
        int Sprite = -1;
        // The symbol's side as a share of the shape's shorter side, centred.
        float Share = 0;
        // Stretched over the whole shape in its own colours (the VIP's rainbow), not inked.
        bool Cover = false;
    };

    static constexpr std::string_view kList = "Art/Art.json";

    // Reads the list and every SVG it names. Nothing, with `error` naming the file and the
    // field, when the list or a picture cannot be read; the pictures' drawing is checked by
    // the renderer's side (SvgPicture::Check).
    static std::optional<ArtBook> Load(const ResourceStore& store, std::string* error);

    const std::vector<Sprite>& Sprites() const { return sprites_; }
    const std::vector<Symbol>& Symbols() const { return symbols_; }
    // The index of a sprite by name, or -1.
    int Find(std::string_view name) const;
    // The symbol of a pattern, or null for a pattern without one ("" or unknown).
    const Symbol* SymbolOf(std::string_view pattern) const;

private:
    std::vector<Sprite> sprites_;
    std::vector<Symbol> symbols_;
};

}  // namespace engine
