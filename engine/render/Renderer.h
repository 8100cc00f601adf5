// Renderer: the drawing operations the game's views and world need, in output pixels.
// Implemented over SDL's renderer (software for headless screenshots, accelerated in a window).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// One picture of a sprite atlas: its SVG text and the pixels it is rasterised at.
struct AtlasPicture {
    std::string_view Name;
    std::string_view Svg;
    int Width = 0;
    int Height = 0;
};

// Where a sprite lands: the screen points of its picture's top-left, top-right, bottom-right
// and bottom-left corners, so a turned quad turns the picture with it.
struct SpriteQuad {
    Vec2 Corners[4];
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the drawing target in pixels.
    virtual Vec2 OutputSize() const = 0;

    virtual void Clear(Color color) = 0;
    virtual void FillRect(RectF rect, Color color) = 0;
    virtual void DrawRectOutline(RectF rect, Color color, float width) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, Color color, float width) = 0;
    virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
    virtual void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) = 0;
    // Text in a box, vertically centred; rendered glyph textures are cached by text and size.
    virtual void DrawText(std::string_view text, RectF box, float pixelSize, Color color,
                          TextAlign align) = 0;
    // Later drawing is clipped to the rectangle; nullopt lifts the clip.
    virtual void SetClip(std::optional<RectF> clip) = 0;

    // Layers: pictures drawn once and copied each frame, for what does not move (the map).
    // A renderer without layers returns nullopt, as does one that cannot make this one; the
    // caller then draws directly each frame.
    virtual std::optional<int> CreateLayer([[maybe_unused]] Vec2 size) { return std::nullopt; }
    // Drawing goes into the layer, in its own pixels from its top-left, until EndLayer.
    virtual void BeginLayer([[maybe_unused]] int layer) {}
    virtual void EndLayer() {}
    // Copies the layer stretched onto `target`, its colours multiplied by `tint`.
    virtual void DrawLayer([[maybe_unused]] int layer, [[maybe_unused]] RectF target,
                           [[maybe_unused]] Color tint) {}
    // Copies an opaque layer of the output's size over the whole output, replacing what is
    // there: a renderer may then skip blending and a clear that the copy hides.
    virtual void CopyLayer(int layer) {
        const Vec2 output = OutputSize();
        DrawLayer(layer, {0, 0, output.x, output.y}, Color::White());
    }
    virtual void DestroyLayer([[maybe_unused]] int layer) {}

    // The sprite atlas: every picture rasterised into one texture, so sprites drawn one after
    // another go out in one batch. A renderer without an atlas returns false, and its caller
    // draws shapes instead; on failure `error` names the picture.
    virtual bool BuildAtlas([[maybe_unused]] std::span<const AtlasPicture> pictures,
                            [[maybe_unused]] std::string* error) {
        return false;
    }
    virtual bool HasAtlas() const { return false; }
    // Picture `index` of the last atlas built over `quad`, its colours multiplied by `tint`.
    virtual void DrawSprite([[maybe_unused]] int index, [[maybe_unused]] const SpriteQuad& quad,
                            [[maybe_unused]] Color tint) {}

    // Shows the frame (a window) or ends it (an offscreen target).
    virtual void Present() = 0;
    // Writes the last drawn frame as a PNG; false with `error` naming the file on failure.
    virtual bool SavePng(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
