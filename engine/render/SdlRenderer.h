// SdlRenderer: engine::Renderer over an SDL_Renderer, drawing offscreen or into a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/ColourVision.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDeleter.h"
#include "engine/render/TextCache.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    struct Options {
        // The font for text; empty means the file fontconfig gives for FontLocator::kPattern,
        // else FontLocator::kFallback.
        std::filesystem::path FontFile;
    };

    // One pixel as stored, 8 bits per channel.
    struct Pixel {
        std::uint8_t R = 0;
        std::uint8_t G = 0;
        std::uint8_t B = 0;
        std::uint8_t A = 0;
        friend constexpr bool operator==(Pixel, Pixel) = default;
    };

    // Software rendering into a surface of `width` x `height` pixels. Needs no SDL_Init, and the
    // same drawing gives the same pixels on every run. nullptr with `error` set on failure.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height,
                                                        const Options& options, std::string* error);
    // Draws into `window` (which outlives the renderer): the accelerated renderer, else the
    // software one. Drawing is in canvas pixels of `canvasSize`, letterboxed into the window
    // with black bars. nullptr with `error` set on failure.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, Vec2 canvasSize,
                                                        const Options& options, std::string* error);

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    // The canvas size: the surface's for offscreen rendering, the canvas's for a window.
    Vec2 OutputSize() const override { return canvasSize_; }
    // A window's canvas takes a new shape: the next frame is drawn at that size, letterboxed.
    void SetCanvasSize(Vec2 size);

    void Clear(Color color) override;
    void FillRect(RectF rect, Color color) override;
    // The outline lies inside `rect`.
    void DrawRectOutline(RectF rect, Color color, float width) override;
    // Lines wider than one pixel are quads with square ends at `from` and `to`.
    void DrawLine(Vec2 from, Vec2 to, Color color, float width) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
    void DrawText(std::string_view text, RectF box, float pixelSize, Color color,
                  TextAlign align) override;
    void SetClip(std::optional<RectF> clip) override;

    // A render-target texture of `size` pixels, cleared to transparent; nullopt when SDL cannot
    // make it (the reason is logged).
    std::optional<int> CreateLayer(Vec2 size) override;
    // The clip is lifted while drawing into a layer and restored by EndLayer.
    void BeginLayer(int layer) override;
    void EndLayer() override;
    void DrawLayer(int layer, RectF target, Color tint) override;
    void CopyLayer(int layer) override;
    void DestroyLayer(int layer) override;

    // The pictures are rasterised from their SVG and packed into one texture, which replaces the
    // last; false with `error` naming a picture that cannot be made, the last atlas kept.
    bool BuildAtlas(std::span<const AtlasPicture> pictures, std::string* error) override;
    bool HasAtlas() const override { return atlas_ != nullptr; }
    // Gathered with the lines and discs, so a run of sprites is one SDL_RenderGeometry call.
    void DrawSprite(int index, const SpriteQuad& quad, Color tint) override;

    // Offscreen: ends the frame (the picture stays readable). Window: shows the frame.
    void Present() override;
    // Offscreen: the surface at any time. Window: the whole window as drawn so far, so call it
    // before Present (after Present the window's back buffer is undefined and this fails).
    bool SavePng(const std::filesystem::path& file, std::string* error) override;
    // Pictures saved from now on as a player with this colour vision sees them.
    void SetSavedVision(ColourVision::Kind vision) { savedVision_ = vision; }

    // The pixels of a rectangle of the surface or window in its own pixels (a window's, not the
    // canvas's), row by row; empty when the rectangle is not wholly inside. Ends a layer being
    // drawn, as do Present and SavePng. For checks and tests, not per-frame use.
    std::vector<Pixel> ReadPixels(int x, int y, int w, int h);
    std::optional<Pixel> ReadPixel(int x, int y);
    // The SDL renderer itself, for settings that belong to it (vertical sync).
    SDL_Renderer* Native() const { return renderer_.get(); }
    // The SDL renderer's name, e.g. "software" or "opengl".
    std::string BackendName() const;
    // Empty, or the message logged when text cannot be drawn for want of a font.
    const std::string& FontError() const { return fontError_; }
    bool CanDrawText() const { return text_->HasFont(); }
    std::size_t CachedTextCount() const { return text_->Size(); }

private:
    SdlRenderer(SdlPtr<SDL_Surface> surface, SdlPtr<SDL_Renderer> renderer, SDL_Window* window,
                Vec2 canvasSize, const Options& options);

    // Window drawing: viewport and scale that put the canvas in the window's current size.
    void ApplyLetterbox();
    // Lines, discs and sprites are gathered into one SDL_RenderGeometry call per run of the
    // same blending and texture; `opaque` runs are drawn without blending, `textured` ones from
    // the atlas.
    void QueueTriangles(bool opaque, bool textured = false);
    void DrawTriangles();
    // A clear waits for the next drawing, so a layer copied over the whole output replaces it;
    // `canvasHidden` says the canvas is about to be covered whole.
    void ClearNow(Color color, bool canvasHidden);
    // Draws what waits (the clear, then the gathered triangles); every other operation calls it
    // first, so the order of drawing is kept.
    void Flush();
    void SetDrawColor(Color color);
    SDL_Rect TargetArea() const;
    // Reads `area` of the whole target (not the viewport) as RGBA bytes.
    bool ReadTarget(const SDL_Rect& area, void* pixels, int pitch);

    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> renderer_;
    SDL_Window* window_;  // not owned; null for offscreen rendering
    Vec2 canvasSize_;
    std::string fontError_;
    std::unique_ptr<TextCache> text_;
    std::optional<RectF> clip_;
    std::map<int, SdlPtr<SDL_Texture>> layers_;
    int nextLayer_ = 1;
    bool inLayer_ = false;
    std::optional<Color> pendingClear_;
    // The gathered triangles, kept between frames to reuse their memory.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool trianglesOpaque_ = false;
    bool trianglesTextured_ = false;
    // The atlas and each picture's corners in it, as texture coordinates from 0 to 1.
    struct AtlasArea {
        float U0 = 0;
        float V0 = 0;
        float U1 = 0;
        float V1 = 0;
        // The picture's whole texels, and how far in from its edges every texel is opaque
        // (-1: nowhere), so a copy can skip blending the middle.
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
        int OpaqueInset = -1;
    };
    // How far in from the edges every pixel of the picture is opaque, or -1.
    static int OpaqueInsetOf(const SDL_Surface& picture);
    void Blit(const SDL_Rect& source, const SDL_FRect& target, bool blend);
    static bool Upright(const SpriteQuad& quad);
    void CopySprite(const AtlasArea& area, const SpriteQuad& quad, SDL_Color tint);
    SdlPtr<SDL_Texture> atlas_;
    std::vector<AtlasArea> atlasAreas_;
    bool framePresented_ = false;
    ColourVision::Kind savedVision_ = ColourVision::Kind::Normal;
    bool software_ = false;  // SDL's software renderer, which fills rectangles fastest
};

}  // namespace engine
