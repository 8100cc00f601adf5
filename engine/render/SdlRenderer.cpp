// SdlRenderer: shapes through SDL's renderer and SDL_RenderGeometry, text through TextCache,
// pictures through SDL2_image.
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SvgPicture.h"

namespace engine {
namespace {

// Draws shapes, sprites, text and layers through one SDL renderer, onto an offscreen surface or a
// window's letterboxed canvas. Triangles gather in vertices_ and indices_ until a direct draw, or
// a change of blending or texture, makes Flush send them. A clear of the canvas waits in
// pendingClear_, so a layer copied over the whole canvas can take its place. Code that draws
// directly, or changes the target or clip, has to call Flush first, or earlier shapes would land
// in the wrong order or place. Presenting and reading back end an open layer and flush.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Opacity is judged on the rounded byte: an alpha of 0.999 gives 254.7, rounds to 255 and is drawn
// without blending.
SDL_Color ToSdl(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// The atlas's rows: wide enough for the largest sprite at a phone's scale, small enough for
// every texture size a GPU or WebGL offers.
constexpr int kAtlasWidth = 2048;
// BuildAtlas checks both sides of the packed layout against this before it allocates the sheet.
constexpr int kLargestAtlasSide = 4096;
constexpr float kTexelInset = 0.5f;
// How far off an axis a sprite's edge may be, in pixels, and still be copied as a rectangle.
constexpr float kUprightTolerance = 0.01f;
// The largest difference in pixels, per side, at which CopySprite still copies a picture unscaled:
// one 64 wide aimed at 65.4 is copied at 64, one aimed at 66 is stretched.
constexpr float kUnstretched = 1.5f;

// A line whose slope is off an axis by less than this share of its length is drawn as a
// rectangle: a tenth of a pixel over a hundred.
constexpr float kAxisTolerance = 1e-3f;

// The covering whole-pixel rectangle, so a clip never cuts into what it should show.
SDL_Rect Covering(RectF rect) {
    // The far edges are rounded up from the sum, not the size alone: x 10.2 with w 5.5 ends at
    // 15.7, so the result runs from 10 to 16 and is 6 wide.
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.w));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The font file, or an empty path with `error` set when none is there.
std::filesystem::path ResolveFont(const SdlRenderer::Options& options, std::string& error) {
    std::error_code ec;
    // A font file named in the options is final: when it is missing, fontconfig and the fallback
    // are not tried.
    if (!options.FontFile.empty()) {
        if (std::filesystem::is_regular_file(options.FontFile, ec)) {
            return options.FontFile;
        }
        error = "no font found: " + options.FontFile.string() + " does not exist";
        return {};
    }
    // An empty path stands for no font, which is what the constructor tests for.
    return FontLocator::Locate(FontLocator::kPattern, FontLocator::kFallback, &error)
        .value_or(std::filesystem::path());
}

// An SDL stream that gathers what is written into a string, so the PNG reaches the disk in one
// checked write: SDL_image drops the result of every write it makes.
class MemoryStream {
public:
    // The lambdas capture nothing, so they convert to SDL's C callbacks, and each finds its object
    // through data1. If SDL_AllocRW gives null, nothing is set up and SavePng sees the null from
    // Ops.
    MemoryStream() : ops_(SDL_AllocRW()) {
        if (ops_) {
            ops_->type = SDL_RWOPS_UNKNOWN;
            ops_->hidden.unknown.data1 = this;
            ops_->size = [](SDL_RWops* ops) { return static_cast<Sint64>(Of(ops).bytes_.size()); };
            ops_->seek = [](SDL_RWops* ops, Sint64 offset, int whence) {
                return Of(ops).Seek(offset, whence);
            };
            // The stream is for writing alone; reading yields no objects.
            ops_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
            ops_->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) {
                return Of(ops).Put(static_cast<const char*>(data), size, count);
            };
            ops_->close = [](SDL_RWops*) { return 0; };
        }
    }
    // A copy would hold the same ops_, free it twice, and have its writes land in the first object
    // through data1.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() {
        if (ops_) {
            // This frees the SDL_RWops structure only; the gathered bytes belong to the string.
            SDL_FreeRW(ops_);
        }
    }
    SDL_RWops* Ops() const { return ops_; }
    const std::string& Bytes() const { return bytes_; }

private:
    static MemoryStream& Of(SDL_RWops* ops) {
        return *static_cast<MemoryStream*>(ops->hidden.unknown.data1);
    }
    // With 100 bytes and at_ at 40, an offset of -10 gives 30 from the current position and 90
    // from the end. A position before the start is refused and at_ stays; one past the end is
    // allowed, and Put fills the gap with zeros.
    Sint64 Seek(Sint64 offset, int whence) {
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(at_)
                                                    : static_cast<Sint64>(bytes_.size());
        if (base + offset < 0) {
            return -1;
        }
        at_ = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(at_);
    }
    // Overwrites in place and grows only as needed, so a writer can go back and patch earlier
    // bytes. Writing 4 bytes at position 8 of 10 grows the string to 12 and leaves at_ at 12. The
    // result counts objects, not bytes, as SDL's write callback does.
    size_t Put(const char* data, size_t size, size_t count) {
        const std::size_t length = size * count;
        if (bytes_.size() < at_ + length) {
            bytes_.resize(at_ + length);
        }
        bytes_.replace(at_, length, data, length);
        at_ += length;
        return count;
    }

    SDL_RWops* ops_;
    std::string bytes_;
    std::size_t at_ = 0;
};

}  // namespace

SdlRenderer::SdlRenderer(SdlPtr<SDL_Surface> surface, SdlPtr<SDL_Renderer> renderer,
                         SDL_Window* window, Vec2 canvasSize, const Options& options)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      window_(window),
      canvasSize_(canvasSize) {
    // A missing font does not stop construction: the error is kept in fontError_ and logged. The
    // check comes before the path is moved into the text cache.
    std::filesystem::path font = ResolveFont(options, fontError_);
    if (font.empty()) {
        Log::Error(fontError_ + "; text is not drawn");
    }
    text_ = std::make_unique<TextCache>(renderer_.get(), std::move(font));
    // Blending is the resting state. Code that switches it off for an opaque draw puts it back,
    // and later draws rely on that.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Decides whether DrawSprite may copy upright sprites as rectangles. If the query fails this
    // is false, and sprites go out as triangles.
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ApplyLetterbox();
}

// SDL frees a renderer's textures along with it, so destroying one of them afterwards would touch
// freed memory.
SdlRenderer::~SdlRenderer() {
    // Text, layer and atlas textures belong to the renderer, so they go first.
    text_.reset();
    layers_.clear();
    atlas_.reset();
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height,
                                                          const Options& options,
                                                          std::string* error) {
    auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        return fail("offscreen size " + std::to_string(width) + " x " + std::to_string(height) +
                    " is not a picture size");
    }
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return fail(std::string("offscreen surface could not be made: ") + SDL_GetError());
    }
    // The software renderer draws straight into the surface, so the surface is handed over with it
    // and has to last as long as drawing goes on.
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        return fail(std::string("software renderer could not be made: ") + SDL_GetError());
    }
    // The canvas is the surface's own size, and the null window passed below is how the other
    // methods recognise an offscreen target.
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::move(surface), std::move(renderer), nullptr, size, options));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, Vec2 canvasSize,
                                                          const Options& options,
                                                          std::string* error) {
    // Index -1 lets SDL take the first driver that supports the requested flags. Only when both
    // attempts fail is null returned.
    SdlPtr<SDL_Renderer> renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        Log::Info(std::string("accelerated renderer unavailable, using software: ") +
                  SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        if (error != nullptr) {
            *error = std::string("window renderer could not be made: ") + SDL_GetError();
        }
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(nullptr, std::move(renderer), window, canvasSize, options));
}

void SdlRenderer::SetCanvasSize(Vec2 size) {
    canvasSize_ = size;
    ApplyLetterbox();
}

// Maps canvas units to window pixels through SDL's viewport and scale. A 1280 x 720 canvas in a
// 1920 x 1200 window gets scale 1.5 and a 1920 x 1080 viewport that starts 60 pixels down.
// Offscreen there is nothing to map.
void SdlRenderer::ApplyLetterbox() {
    if (window_ == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const Letterbox box({static_cast<float>(w), static_cast<float>(h)}, canvasSize_);
    const SDL_Rect viewport = Covering(box.Viewport());
    // The viewport is given in the current scale's units, so the scale is reset first.
    SDL_RenderSetScale(renderer_.get(), 1, 1);
    SDL_RenderSetViewport(renderer_.get(), &viewport);
    // A window of no size has a zero scale, which is not passed on; the scale then stays at 1.
    if (box.Scale().x > 0 && box.Scale().y > 0) {
        SDL_RenderSetScale(renderer_.get(), box.Scale().x, box.Scale().y);
    }
    // SDL converts a clip with the scale in force when it is set, so it is set again after the
    // scale changes.
    SetClip(clip_);
}

void SdlRenderer::SetDrawColor(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
}

void SdlRenderer::Clear(Color color) {
    framePresented_ = false;
    // A layer is cleared at once, because pendingClear_ stands for the canvas and would otherwise
    // be carried out on the wrong target.
    if (inLayer_) {
        Flush();
        SetDrawColor(color);
        SDL_RenderClear(renderer_.get());
        return;
    }
    // What was gathered before the clear would be covered by it.
    vertices_.clear();
    indices_.clear();
    // Waits for the next Flush or CopyLayer; a second clear before then simply replaces this one.
    pendingClear_ = color;
}

// `canvasHidden` means that a copy is about to cover the whole canvas. Offscreen there is then
// nothing to do, and in a window only the bars need painting.
void SdlRenderer::ClearNow(Color color, bool canvasHidden) {
    if (window_ == nullptr) {
        if (!canvasHidden) {
            SetDrawColor(color);
            SDL_RenderClear(renderer_.get());
        }
        return;
    }
    // The whole window goes black (the bars), then the canvas takes the colour, unclipped.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    // SDL_RenderClear ignores viewport and clip, so it reaches the bars. The canvas colour below
    // needs a filled rectangle for the same reason.
    SDL_RenderClear(renderer_.get());
    if (canvasHidden) {
        return;
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    // Without blending, the colour's own alpha is written as it is, not mixed with the black just
    // drawn.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SetDrawColor(color);
    const SDL_FRect canvas{0, 0, canvasSize_.x, canvasSize_.y};
    SDL_RenderFillRectF(renderer_.get(), &canvas);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SetClip(clip_);
}

// A waiting clear and gathered triangles do not exist together: Clear empties the lists, and
// QueueTriangles flushes a clear before anything is added. With nothing waiting, this does
// nothing.
void SdlRenderer::Flush() {
    if (pendingClear_) {
        const Color color = *pendingClear_;
        // Reset before ClearNow, whose SetClip calls Flush again: a clear still set here would
        // recurse without end.
        pendingClear_.reset();
        ClearNow(color, false);
    }
    if (!indices_.empty()) {
        DrawTriangles();
    }
}

void SdlRenderer::FillRect(RectF rect, Color color) {
    framePresented_ = false;
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // Triangles gathered earlier go out first, so this rectangle lands on top of them.
    Flush();
    SetDrawColor(color);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque fill needs no blending, which the software renderer does pixel by pixel.
    const bool opaque = ToSdl(color).a == 255;
    if (opaque) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_RenderFillRectF(renderer_.get(), &r);
    if (opaque) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::DrawRectOutline(RectF rect, Color color, float width) {
    if (width <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // Half the rectangle is the limit, so opposite sides meet instead of overlapping. For a 10 x 6
    // rectangle and width 4, side is 3: top and bottom cover all 6 rows, and the upright bars have
    // height 0, which FillRect skips.
    const float side = std::min({width, rect.w / 2, rect.h / 2});
    FillRect({rect.x, rect.y, rect.w, side}, color);
    FillRect({rect.x, rect.y + rect.h - side, rect.w, side}, color);
    // The upright bars stop short of the top and bottom ones, so each corner is painted once; a
    // translucent colour would otherwise show darker there.
    FillRect({rect.x, rect.y + side, side, rect.h - 2 * side}, color);
    FillRect({rect.x + rect.w - side, rect.y + side, side, rect.h - 2 * side}, color);
}

// Call this before reading vertices_.size() for a first index: the Flush inside may empty the
// list, and indices worked out earlier would then point past its end. One batch has one blend mode
// and one texture, so a change of either sends what is waiting.
void SdlRenderer::QueueTriangles(bool opaque, bool textured) {
    framePresented_ = false;
    if (pendingClear_ ||
        (!indices_.empty() && (opaque != trianglesOpaque_ || textured != trianglesTextured_))) {
        Flush();
    }
    trianglesOpaque_ = opaque;
    trianglesTextured_ = textured;
}

void SdlRenderer::DrawTriangles() {
    // Blending is per pixel in the software renderer; opaque runs need none.
    if (trianglesOpaque_) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    }
    // Plain shapes go without a texture and take their colour from the vertices alone.
    SDL_Texture* texture = trianglesTextured_ ? atlas_.get() : nullptr;
    SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (trianglesOpaque_) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }
    // Indices count from the start of the batch, so both lists have to be emptied together.
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    framePresented_ = false;
    if (width <= 0) {
        return;
    }
    // Thin lines use SDL's own line drawing, which draws directly and so needs the Flush. Wider
    // ones are built as a rectangle or two triangles.
    if (width <= 1) {
        Flush();
        SetDrawColor(color);
        SDL_RenderDrawLineF(renderer_.get(), from.x, from.y, to.x, to.y);
        return;
    }
    const Vec2 along = to - from;
    const float length = along.Length();
    // A wide line without length has no direction to be widened across, and the division by length
    // below would fail.
    if (length <= 0) {
        return;
    }
    // Along an axis the quad is a rectangle, which SDL fills row by row instead of testing each
    // pixel against the triangles' edges.
    if (std::abs(along.x) <= kAxisTolerance * length ||
        std::abs(along.y) <= kAxisTolerance * length) {
        const float halfWidth = width / 2;
        const bool upright = std::abs(along.x) <= kAxisTolerance * length;
        const Vec2 low{std::min(from.x, to.x), std::min(from.y, to.y)};
        const Vec2 high{std::max(from.x, to.x), std::max(from.y, to.y)};
        // The rectangle grows across the line only, never past its ends. From (10, 5) to (50, 5)
        // at width 4 it is {10, 3, 40, 4}.
        const Vec2 grow = upright ? Vec2{halfWidth, 0} : Vec2{0, halfWidth};
        FillRect({low.x - grow.x, low.y - grow.y, high.x - low.x + 2 * grow.x,
                  high.y - low.y + 2 * grow.y},
                 color);
        return;
    }
    // The line's direction turned by a right angle and cut to half the width. For an offset of
    // (30, 40), length 50 and width 10 the factor is 0.1 and side is (-4, 3), which is 5 long.
    const Vec2 side = Vec2{-along.y, along.x} * (width / 2 / length);
    const SDL_Color c = ToSdl(color);
    QueueTriangles(c.a == 255);
    const int first = static_cast<int>(vertices_.size());
    for (Vec2 corner : {from + side, from - side, to - side, to + side}) {
        vertices_.push_back(SDL_Vertex{{corner.x, corner.y}, c, {0, 0}});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + corner);
    }
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
    framePresented_ = false;
    if (radius <= 0) {
        return;
    }
    // Enough segments that no edge strays more than a quarter pixel from the true circle.
    constexpr float kMaxError = 0.25f;
    // A segment of angle s strays radius * (1 - cos(s / 2)) from the arc, and this solves that for
    // the error allowed. Radius 100 gives a step of about 0.141 and 45 segments. At or below the
    // allowed error the formula can leave acos's range, so a fixed step stands in.
    const float step =
        radius > kMaxError ? std::acos(1 - kMaxError / radius) * 2 : std::numbers::pi_v<float>;
    // Small circles keep at least 8 segments. The upper limit of 256 takes over at a radius of
    // roughly 3300, beyond which the quarter pixel no longer holds.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> / step)), 8, 256);
    const SDL_Color c = ToSdl(color);
    QueueTriangles(c.a == 255);
    const int centre = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{{center.x, center.y}, c, {0, 0}});
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        vertices_.push_back(SDL_Vertex{
            {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)}, c, {0, 0}});
        // A fan around the centre vertex. The remainder makes the last triangle end on rim vertex
        // 1, which closes the circle.
        for (int corner : {0, 1 + i, 1 + (i + 1) % segments}) {
            indices_.push_back(centre + corner);
        }
    }
}

void SdlRenderer::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const SDL_Color sdl = ToSdl(color);
    QueueTriangles(sdl.a == 255);
    for (Vec2 corner : {a, b, c}) {
        // The index is taken before the vertex is added, so it names the vertex about to be
        // pushed.
        indices_.push_back(static_cast<int>(vertices_.size()));
        vertices_.push_back(SDL_Vertex{{corner.x, corner.y}, sdl, {0, 0}});
    }
}

void SdlRenderer::DrawText(std::string_view text, RectF box, float pixelSize, Color color,
                           TextAlign align) {
    framePresented_ = false;
    // Text is copied at once rather than gathered, so waiting shapes have to be drawn before it.
    Flush();
    const TextCache::Texture* texture =
        text_->Get(text, static_cast<int>(std::lround(pixelSize)), color, align);
    if (texture == nullptr) {
        return;
    }
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    float x = box.x;
    if (align == TextAlign::Center) {
        // Text wider than its box hangs over evenly on both sides. A 41 pixel text in a 100 pixel
        // box starts 29.5 in, and the rounding below moves that to a whole pixel.
        x = box.x + (box.w - w) / 2;
    } else if (align == TextAlign::Right) {
        x = box.x + box.w - w;
    }
    // Whole-pixel placement keeps glyphs sharp when copied one to one.
    const SDL_FRect target{std::round(x), std::round(box.y + (box.h - h) / 2), w, h};
    // The modulation stays on the cached texture, so it is set anew for each draw.
    SDL_SetTextureAlphaMod(texture->texture, Channel(color.a));
    SDL_RenderCopyF(renderer_.get(), texture->texture, nullptr, &target);
}

void SdlRenderer::SetClip(std::optional<RectF> clip) {
    // Shapes gathered so far belong under the old clip; SDL would apply the new one to them if
    // they were sent later.
    Flush();
    // A clip set inside a layer is the layer's own; the frame's clip comes back with EndLayer.
    if (!inLayer_) {
        clip_ = clip;
    }
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    const SDL_Rect rect = Covering(*clip);
    SDL_RenderSetClipRect(renderer_.get(), &rect);
}

std::optional<int> SdlRenderer::CreateLayer(Vec2 size) {
    // Rounded up so a fractional size loses nothing: 640.2 becomes 641.
    const int w = static_cast<int>(std::ceil(size.x));
    const int h = static_cast<int>(std::ceil(size.y));
    SdlPtr<SDL_Texture> texture;
    // A size of zero or less skips the SDL call and takes the same way out as a failed one.
    if (w > 0 && h > 0) {
        texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h));
    }
    if (!texture) {
        Log::Warning("layer of " + std::to_string(w) + " x " + std::to_string(h) +
                     " could not be made: " + SDL_GetError());
        return std::nullopt;
    }
    // Blended so see-through parts of the layer show what lies beneath; CopyLayer turns this off
    // for the length of its copy.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Flush();
    // The target is put back as it was, since a layer may be created while another is being drawn
    // into.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), texture.get());
    // A new target texture has undefined contents, so it starts out fully transparent.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), previous);
    // Numbers only go up here, so a destroyed layer's number finds nothing in layers_ instead of a
    // newer layer.
    const int id = nextLayer_++;
    layers_.emplace(id, std::move(texture));
    return id;
}

// Layers do not nest: a second call moves drawing to the other layer, and one EndLayer returns to
// the canvas. An unknown number leaves the target as it was.
void SdlRenderer::BeginLayer(int layer) {
    auto found = layers_.find(layer);
    if (found == layers_.end()) {
        return;
    }
    Flush();
    // SDL keeps the window's viewport, scale and clip aside while a texture is the target.
    SDL_SetRenderTarget(renderer_.get(), found->second.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    inLayer_ = true;
}

void SdlRenderer::EndLayer() {
    // Doing nothing outside a layer lets Present, ReadTarget and SavePng call this without
    // checking.
    if (!inLayer_) {
        return;
    }
    // What is still gathered belongs to the layer, so it goes out before the target changes.
    Flush();
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    inLayer_ = false;
    ApplyLetterbox();
    // ApplyLetterbox returns early offscreen, so the frame's clip is restored here for that case.
    SetClip(clip_);
}

void SdlRenderer::DrawLayer(int layer, RectF target, Color tint) {
    framePresented_ = false;
    auto found = layers_.find(layer);
    if (found == layers_.end()) {
        return;
    }
    Flush();
    SDL_Texture* texture = found->second.get();
    const SDL_Color c = ToSdl(tint);
    // Modulation stays on the texture between draws, so both parts are set each time, even for a
    // white tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect r{target.x, target.y, target.w, target.h};
    SDL_RenderCopyF(renderer_.get(), texture, nullptr, &r);
}

void SdlRenderer::CopyLayer(int layer) {
    framePresented_ = false;
    auto found = layers_.find(layer);
    if (found == layers_.end() || inLayer_) {
        return;
    }
    // The copy hides the whole canvas, so a clear waiting under it draws only a window's bars.
    if (pendingClear_ && !clip_) {
        // This shortcut needs an unclipped copy. Under a clip the copy covers only part of the
        // canvas, and the Flush below carries out the clear in full.
        const Color color = *pendingClear_;
        pendingClear_.reset();
        ClearNow(color, true);
    }
    Flush();
    SDL_Texture* texture = found->second.get();
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The layer's pixels replace the canvas outright, with no reading or mixing of what is there.
    // Blending is restored after the copy for DrawLayer.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_FRect r{0, 0, canvasSize_.x, canvasSize_.y};
    SDL_RenderCopyF(renderer_.get(), texture, nullptr, &r);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DestroyLayer(int layer) {
    auto found = layers_.find(layer);
    if (found == layers_.end()) {
        return;
    }
    // A layer still being drawn into is ended first, or SDL's target would be a destroyed texture.
    if (inLayer_ && SDL_GetRenderTarget(renderer_.get()) == found->second.get()) {
        EndLayer();
    }
    layers_.erase(found);
}

// All or nothing: atlas_ and atlasAreas_ change only after the new texture exists, so a failure
// leaves the old atlas in use. Rasters, sizes, places and areas all follow the order of
// `pictures`, which makes a picture's position the index DrawSprite takes.
bool SdlRenderer::BuildAtlas(std::span<const AtlasPicture> pictures, std::string* error) {
    std::vector<SdlPtr<SDL_Surface>> rasters;
    std::vector<AtlasPacker::Size> sizes;
    rasters.reserve(pictures.size());
    for (const AtlasPicture& picture : pictures) {
        std::string why;
        rasters.push_back(SvgPicture::Rasterise(picture.Svg, picture.Width, picture.Height, &why));
        if (!rasters.back()) {
            if (error != nullptr) {
                *error = std::string(picture.Name) + ": " + why;
            }
            return false;
        }
        sizes.push_back({picture.Width, picture.Height});
    }
    const AtlasPacker::Layout layout = AtlasPacker::Pack(sizes, kAtlasWidth);
    if (layout.Width > kLargestAtlasSide || layout.Height > kLargestAtlasSide) {
        if (error != nullptr) {
            *error = "the sprites need an atlas of " + std::to_string(layout.Width) + " x " +
                     std::to_string(layout.Height) + " pixels, more than " +
                     std::to_string(kLargestAtlasSide) + " a side";
        }
        return false;
    }
    SdlPtr<SDL_Surface> sheet(SDL_CreateRGBSurfaceWithFormat(0, layout.Width, layout.Height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        if (error != nullptr) {
            *error = std::string("no memory for the atlas: ") + SDL_GetError();
        }
        return false;
    }
    // The gaps between pictures are left fully transparent.
    SDL_FillRect(sheet.get(), nullptr, 0);
    std::vector<AtlasArea> areas;
    areas.reserve(pictures.size());
    const float w = static_cast<float>(layout.Width);
    const float h = static_cast<float>(layout.Height);
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        SDL_Surface* raster = rasters[i].get();
        const AtlasPacker::Place place = layout.Places[i];
        SDL_Rect target{place.X, place.Y, raster->w, raster->h};
        // Copies the picture's pixels with their alpha; blending would mix them into the empty
        // sheet and change their edges.
        SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(raster, nullptr, sheet.get(), &target);
        // Half a texel in from each edge, so neither filtering nor a pixel's centre falling
        // on the edge ever samples the gap: tiled pictures then meet without a seam.
        const float x = static_cast<float>(place.X);
        const float y = static_cast<float>(place.Y);
        // A 32 pixel wide picture placed at X 10 in a sheet 2048 wide gets U0 = 10.5 / 2048 and U1
        // = 41.5 / 2048. The whole-pixel area kept beside these is what CopySprite copies from.
        areas.push_back({(x + kTexelInset) / w, (y + kTexelInset) / h,
                         (x + static_cast<float>(raster->w) - kTexelInset) / w,
                         (y + static_cast<float>(raster->h) - kTexelInset) / h, place.X, place.Y,
                         raster->w, raster->h, OpaqueInsetOf(*raster)});
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_.get(), sheet.get()));
    if (!texture) {
        if (error != nullptr) {
            *error = std::string("the atlas texture could not be made: ") + SDL_GetError();
        }
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Triangles gathered from the old atlas are drawn from it before it goes.
    Flush();
    atlas_ = std::move(texture);
    // Replaced together with the texture, since the coordinates fit that sheet alone.
    atlasAreas_ = std::move(areas);
    return true;
}

void SdlRenderer::DrawSprite(int index, const SpriteQuad& quad, Color tint) {
    // Without an atlas, or with an index outside it, nothing is drawn.
    if (!atlas_ || index < 0 || static_cast<std::size_t>(index) >= atlasAreas_.size()) {
        return;
    }
    const AtlasArea& area = atlasAreas_[static_cast<std::size_t>(index)];
    const SDL_Color c = ToSdl(tint);
    if (software_ && Upright(quad)) {
        CopySprite(area, quad, c);
        return;
    }
    // Queued as not opaque whatever the tint, because the picture itself may have see-through
    // pixels.
    QueueTriangles(false, true);
    const int first = static_cast<int>(vertices_.size());
    // Same order as the quad's corners: top-left, top-right, bottom-right, bottom-left.
    const SDL_FPoint uv[4] = {
        {area.U0, area.V0}, {area.U1, area.V0}, {area.U1, area.V1}, {area.U0, area.V1}};
    for (int k = 0; k < 4; ++k) {
        vertices_.push_back(SDL_Vertex{{quad.Corners[k].x, quad.Corners[k].y}, c, uv[k]});
    }
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + corner);
    }
}

// The software renderer fills a textured triangle pixel by pixel from its corners' weights; an
// upright sprite copied as a rectangle goes through its blitters instead, several times faster.
bool SdlRenderer::Upright(const SpriteQuad& quad) {
    const Vec2* c = quad.Corners;
    const auto same = [](float a, float b) { return std::abs(a - b) <= kUprightTolerance; };
    // The last two tests turn away mirrored and empty quads, which a plain rectangle copy could
    // not show.
    return same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) &&
           same(c[1].x, c[2].x) && c[1].x > c[0].x && c[3].y > c[0].y;
}

// Finds how wide a border must be so that everything inside it is fully opaque. In a 32 x 32
// picture whose only see-through pixel is at (3, 10), depth is 3 and the inset 4, leaving a core
// of 24 x 24. A picture without such pixels gives 0; one whose border would leave no core gives
// -1.
int SdlRenderer::OpaqueInsetOf(const SDL_Surface& picture) {
    // Each see-through pixel needs the core to start past it.
    int inset = 0;
    const auto* pixels = static_cast<const Uint8*>(picture.pixels);
    for (int y = 0; y < picture.h; ++y) {
        // Rows are stepped by pitch, which may be more than the width times four.
        const Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        for (int x = 0; x < picture.w; ++x) {
            // Reads the fourth byte of each pixel as its alpha, so the picture has to be in a
            // four-byte format with alpha last in memory.
            if (row[x * 4 + 3] != 255) {
                const int depth = std::min({x, y, picture.w - 1 - x, picture.h - 1 - y});
                inset = std::max(inset, depth + 1);
            }
        }
    }
    return 2 * inset < std::min(picture.w, picture.h) ? inset : -1;
}

void SdlRenderer::CopySprite(const AtlasArea& area, const SpriteQuad& quad, SDL_Color tint) {
    framePresented_ = false;
    Flush();
    const SDL_Rect source{area.X, area.Y, area.W, area.H};
    SDL_FRect target{quad.Corners[0].x, quad.Corners[0].y, quad.Corners[1].x - quad.Corners[0].x,
                     quad.Corners[3].y - quad.Corners[0].y};
    // Within a pixel of the picture's own size it is copied at that size, on whole pixels: a
    // blit that need not stretch takes the blitters' fast paths.
    const auto sw = static_cast<float>(source.w);
    const auto sh = static_cast<float>(source.h);
    const bool unstretched =
        std::abs(target.w - sw) <= kUnstretched && std::abs(target.h - sh) <= kUnstretched;
    if (unstretched) {
        // The unscaled picture is centred on the target and then rounded. A 32 wide picture aimed
        // at x 100 with width 33 moves to 100.5 and lands on 101.
        target = {std::round(target.x + (target.w - sw) / 2),
                  std::round(target.y + (target.h - sh) / 2), sw, sh};
    }
    SDL_SetTextureColorMod(atlas_.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(atlas_.get(), tint.a);
    const int n = area.OpaqueInset;
    // A stretched copy would blur edge pixels into the core, and a translucent tint makes the core
    // see-through too, so the whole sprite is blended in one piece.
    if (!unstretched || tint.a != 255 || n < 0) {
        Blit(source, target, true);
    } else {
        // An opaque middle needs no blending, which reads and mixes every pixel under it; only
        // the edges, where the picture's anti-aliasing is, are blended.
        const auto f = [](int v) { return static_cast<float>(v); };
        const int innerW = source.w - 2 * n;
        const int innerH = source.h - 2 * n;
        const auto part = [&](int x, int y, int w, int h, bool blend) {
            if (w > 0 && h > 0) {
                Blit({source.x + x, source.y + y, w, h},
                     {target.x + f(x), target.y + f(y), f(w), f(h)}, blend);
            }
        };
        // Four border strips and the core tile the picture without overlap. At 32 x 32 with n = 4
        // the top and bottom are 32 x 4, the sides 4 x 24 and the core 24 x 24. With n = 0 the
        // strips are empty and only the core is copied.
        part(0, 0, source.w, n, true);
        part(0, source.h - n, source.w, n, true);
        part(0, n, n, innerH, true);
        part(source.w - n, n, n, innerH, true);
        part(n, n, innerW, innerH, false);
    }
    // The atlas is shared by all sprites, so its modulation goes back to neutral.
    SDL_SetTextureColorMod(atlas_.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas_.get(), 255);
}

// The blend mode belongs to the atlas texture, which rests at blending; an opaque copy switches it
// off for one call only.
void SdlRenderer::Blit(const SDL_Rect& source, const SDL_FRect& target, bool blend) {
    if (!blend) {
        SDL_SetTextureBlendMode(atlas_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_RenderCopyF(renderer_.get(), atlas_.get(), &source, &target);
    if (!blend) {
        SDL_SetTextureBlendMode(atlas_.get(), SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::Present() {
    EndLayer();
    Flush();
    if (window_ == nullptr) {
        // Offscreen nothing is shown; SDL's queued commands are carried out so the surface holds
        // the finished frame. framePresented_ stays false, so the picture can still be saved.
        SDL_RenderFlush(renderer_.get());
    } else {
        SDL_RenderPresent(renderer_.get());
        framePresented_ = true;
        // The window may have been resized; the next frame fits its new size.
        ApplyLetterbox();
    }
    text_->EndFrame();
}

// `area` is in output pixels, not canvas units. In a window the scale and viewport are lifted for
// the read, so the bars can be read too, and ApplyLetterbox puts them back whether or not it
// worked.
bool SdlRenderer::ReadTarget(const SDL_Rect& area, void* pixels, int pitch) {
    EndLayer();
    Flush();
    SDL_RenderFlush(renderer_.get());
    if (window_ != nullptr) {
        SDL_RenderSetScale(renderer_.get(), 1, 1);
        SDL_RenderSetViewport(renderer_.get(), nullptr);
    }
    const bool ok =
        SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
    ApplyLetterbox();
    return ok;
}

SDL_Rect SdlRenderer::TargetArea() const {
    if (surface_) {
        return {0, 0, surface_->w, surface_->h};
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {0, 0, w, h};
}

std::vector<SdlRenderer::Pixel> SdlRenderer::ReadPixels(int x, int y, int w, int h) {
    const SDL_Rect target = TargetArea();
    // An area that reaches outside the target gives an empty result; it is not cut to fit.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > target.w || y + h > target.h) {
        return {};
    }
    // SDL writes four bytes a pixel straight into the vector, row after row without padding, so
    // pixel (i, j) of the area is at j * w + i.
    static_assert(sizeof(Pixel) == 4);
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (!ReadTarget({x, y, w, h}, pixels.data(), w * 4)) {
        return {};
    }
    return pixels;
}

std::optional<SdlRenderer::Pixel> SdlRenderer::ReadPixel(int x, int y) {
    // Each call flushes and reads back from the target, so a whole area is better fetched with one
    // ReadPixels.
    std::vector<Pixel> pixels = ReadPixels(x, y, 1, 1);
    if (pixels.empty()) {
        return std::nullopt;
    }
    return pixels.front();
}

bool SdlRenderer::SavePng(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string message) {
        if (error != nullptr) {
            *error = file.string() + ": " + message;
        }
        return false;
    };
    // Points at whichever surface is to be encoded. The owners, readBack and seen, are declared at
    // function level so that they outlast the encoding.
    SDL_Surface* picture = surface_.get();
    SdlPtr<SDL_Surface> readBack;
    EndLayer();
    Flush();
    if (surface_) {
        SDL_RenderFlush(renderer_.get());
    } else {
        // A window's back buffer is undefined after it is presented, so reading it then could save
        // anything.
        if (framePresented_) {
            return fail("the frame was already presented; save it before Present");
        }
        const SDL_Rect area = TargetArea();
        readBack.reset(
            SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!readBack) {
            return fail(std::string("no memory for the picture: ") + SDL_GetError());
        }
        if (!ReadTarget(area, readBack->pixels, readBack->pitch)) {
            return fail(std::string("the window could not be read: ") + SDL_GetError());
        }
        picture = readBack.get();
    }
    SdlPtr<SDL_Surface> seen;
    if (savedVision_ != ColourVision::Kind::Normal) {
        // Conversion makes a new surface, so the simulation does not alter the offscreen picture.
        // The format puts red, green, blue and alpha in that byte order, as SimulateRgba expects.
        seen.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
        if (!seen) {
            return fail(std::string("no memory for the picture: ") + SDL_GetError());
        }
        ColourVision::SimulateRgba(savedVision_, static_cast<std::uint8_t*>(seen->pixels), seen->w,
                                   seen->h, seen->pitch);
        picture = seen.get();
    }
    MemoryStream png;
    // The 0 tells SDL_image to leave the stream open; MemoryStream frees it.
    if (!png.Ops() || IMG_SavePNG_RW(picture, png.Ops(), 0) != 0) {
        return fail(std::string("the PNG could not be made: ") + IMG_GetError());
    }
    return AtomicFile::Write(file, png.Bytes(), error);
}

std::string SdlRenderer::BackendName() const {
    // The name is copied into the result, which is empty when SDL cannot give one.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || info.name == nullptr) {
        return {};
    }
    return info.name;
}

}  // namespace engine
