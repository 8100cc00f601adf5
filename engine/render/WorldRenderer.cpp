// WorldRenderer: the tracks are costly (hundreds of thick lines) and still, as are the shapes on
// the ground (feeder docks, belts, the extra place's pad), so they live in a layer redrawn only
// when one of them or the framing changes; the other shapes move and are drawn each frame over
// it, sorted by layer and height without allocating. With the art every picture comes from one
// atlas texture, so a frame's moving sprites go to the renderer as one batch; the atlas is
// rasterised at the sizes things are drawn at on this screen, and again only when something is
// drawn much larger than its picture (a new camera, larger pieces in the data). A piece whose
// drawing has not changed for a few frames rests in the still layer too; the layer keeps the
// list of what it drew, so only the areas a resting piece entered or left are drawn again.
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/fx/TrackLook.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Renderer.h"
#include "engine/tracks/SplinePath.h"

namespace engine {
namespace {

// The canvas height the bars of a WorldCamera are given in.
constexpr float kReferenceHeight = 1920;
// Track geometry, ground units.
constexpr float kGauge = 0.56f;
constexpr float kRailWidth = 0.08f;
constexpr float kBallastWidth = 1.15f;
constexpr float kSleeperLength = 0.9f;
constexpr float kSleeperWidth = 0.16f;
constexpr float kSleeperSpacing = 0.4f;
constexpr float kRailStep = 0.2f;
constexpr int kMinimumRailSamples = 8;
constexpr int kBoundSamples = 32;
constexpr float kThinnestLine = 1.5f;
constexpr Color kBallast = Color::Hex(0x7D7565);
constexpr Color kSleeper = Color::Hex(0x5B4030);
constexpr Color kRail = Color::Hex(0xC9D3DF);
// A dashed track: its two rails as dashes, bright enough to read on any ground.
constexpr Color kDash = Color::Hex(0xF4F1E8);
constexpr float kDashLength = 0.45f;
constexpr float kDashGap = 0.3f;
constexpr float kDashWidth = 0.12f;
// Screen pixels of outline for each unit of an OutlineEffect's width.
constexpr float kOutlinePixelsPerWidth = 2;
// The art's pictures that are not named by a shape.
constexpr std::string_view kGroundSprite = "Ground";
constexpr std::string_view kBallastSprite = "Ballast";
constexpr std::string_view kSleeperSprite = "Sleeper";
constexpr std::string_view kRailSprite = "Rail";
constexpr std::string_view kParticleSprite = "Particle";
// Ground units of one copy of the ground's texture.
constexpr float kGroundTile = 4;
constexpr float kSeamOverlap = 0.5f;
// Pictures are made again only for a sprite drawn this much larger than its picture, so a
// tween that swells a piece for a moment builds nothing; and never beyond this many pixels.
constexpr float kRebuildShare = 1.4f;
constexpr float kSmallestPicture = 4;
constexpr float kLargestPicture = 1024;
// A piece unchanged for this many frames rests in the still picture; the pixels round it that
// its patch draws again.
constexpr int kRestFrames = 2;
constexpr float kRestMargin = 2;
constexpr std::uint64_t kPatternSeed = 1469598103934665603ull;
constexpr std::uint64_t kPatternPrime = 1099511628211ull;
// Patterns need room to be read; smaller shapes are drawn plain.
constexpr float kSmallestPatterned = 8;
// The share of an engine's length that is its cab, at the back.
constexpr float kCabShare = 0.35f;

Color Darker(Color c, float share) {
    return {c.r * (1 - share), c.g * (1 - share), c.b * (1 - share), c.a};
}

// Dark marks on light colours and light marks on dark ones. On an opaque body the ink is mixed
// with it beforehand: the same pixels, without blending each one.
Color PatternInk(Color c) {
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const Color ink = luminance > 0.5f ? Color{0, 0, 0, 0.4f} : Color{1, 1, 1, 0.5f};
    if (c.a < 1) {
        return ink;
    }
    const auto mix = [&ink](float body, float mark) { return body + (mark - body) * ink.a; };
    return {mix(c.r, ink.r), mix(c.g, ink.g), mix(c.b, ink.b), 1};
}

// The colour and pattern a shape is drawn in: its own colour, else its material slot's.
struct Look {
    Color color = Color::White();
    std::string_view pattern;
};

Look LookOf(const ShapeRenderer& shape) {
    if (shape.OwnColor()) {
        return {*shape.OwnColor(), {}};
    }
    const auto* mesh = shape.Object().GetComponent<MeshRenderer>();
    if (!mesh || shape.MaterialSlot() >= mesh->Materials().size()) {
        return {};
    }
    const Material& material = mesh->Materials()[shape.MaterialSlot()];
    return {material.Color, material.Pattern};
}

}  // namespace

// A shape's frame on the screen: its centre, unit vectors along its forward and to its right,
// and its width and length in pixels. Local (u, v) from -0.5 to 0.5 across and along.
struct ShapeFrame {
    Vec2 centre;
    Vec2 forward;
    Vec2 right;
    float width = 0;
    float length = 0;

    Vec2 At(float u, float v) const {
        return centre + right * (u * width) + forward * (v * length);
    }
};

namespace {

void DrawPolyline(Renderer& r, const ShapeFrame& f, const Vec2 (&points)[5], Color ink, float w) {
    for (int i = 1; i < 5; ++i) {
        r.DrawLine(f.At(points[i - 1].x, points[i - 1].y), f.At(points[i].x, points[i].y), ink, w);
    }
}

void DrawRainbow(Renderer& r, const ShapeFrame& f) {
    constexpr Color kBands[] = {Color::Hex(0xE63946), Color::Hex(0xF4A261), Color::Hex(0xE9C46A),
                                Color::Hex(0x2A9D8F), Color::Hex(0x457B9D)};
    constexpr int kCount = static_cast<int>(std::size(kBands));
    for (int k = 0; k < kCount; ++k) {
        const float from = -0.5f + static_cast<float>(k) / kCount;
        const float to = from + 1.0f / kCount;
        r.DrawLine(f.At(0, from), f.At(0, to), kBands[k], f.width);
    }
}

// The symbol of a material's pattern over its shape; an unknown or plain pattern draws nothing.
void DrawPattern(Renderer& r, std::string_view pattern, const ShapeFrame& f, Color ink) {
    if (std::min(f.width, f.length) < kSmallestPatterned) {
        return;
    }
    const float w = std::max(1.0f, std::min(f.width, f.length) * 0.08f);
    const auto line = [&](float u0, float v0, float u1, float v1) {
        r.DrawLine(f.At(u0, v0), f.At(u1, v1), ink, w);
    };
    if (pattern == "Stripes" || pattern == "Grid") {
        line(-0.2f, -0.4f, -0.2f, 0.4f);
        line(0.2f, -0.4f, 0.2f, 0.4f);
    }
    if (pattern == "Planks" || pattern == "Grid") {
        line(-0.4f, -0.2f, 0.4f, -0.2f);
        line(-0.4f, 0.2f, 0.4f, 0.2f);
    }
    if (pattern == "Diagonal") {
        line(-0.4f, -0.4f, 0.4f, 0.4f);
        line(-0.4f, 0, 0, 0.4f);
        line(0, -0.4f, 0.4f, 0);
    } else if (pattern == "Cross") {
        line(-0.35f, -0.35f, 0.35f, 0.35f);
        line(-0.35f, 0.35f, 0.35f, -0.35f);
    } else if (pattern == "Dots") {
        const float radius = std::min(f.width, f.length) * 0.09f;
        for (const Vec2 at :
             {Vec2{-0.22f, -0.22f}, Vec2{0.22f, -0.22f}, Vec2{-0.22f, 0.22f}, Vec2{0.22f, 0.22f}}) {
            r.FillCircle(f.At(at.x, at.y), radius, ink);
        }
    } else if (pattern == "Checks") {
        r.DrawLine(f.At(-0.2f, -0.38f), f.At(-0.2f, -0.02f), ink, f.width * 0.36f);
        r.DrawLine(f.At(0.2f, 0.02f), f.At(0.2f, 0.38f), ink, f.width * 0.36f);
    } else if (pattern == "Zigzag") {
        constexpr Vec2 kZigzag[5] = {
            {-0.3f, -0.4f}, {0.3f, -0.2f}, {-0.3f, 0}, {0.3f, 0.2f}, {-0.3f, 0.4f}};
        DrawPolyline(r, f, kZigzag, ink, w);
    } else if (pattern == "Waves") {
        constexpr Vec2 kWave[5] = {
            {-0.4f, -0.1f}, {-0.2f, 0.1f}, {0, -0.1f}, {0.2f, 0.1f}, {0.4f, -0.1f}};
        DrawPolyline(r, f, kWave, ink, w);
    } else if (pattern == "rainbow") {
        DrawRainbow(r, f);
    }
}

// A rectangle along the frame's forward, grown by `grow` pixels on every side.
void FillBody(Renderer& r, const ShapeFrame& f, Color color, float grow) {
    const float half = f.length / 2 + grow;
    r.DrawLine(f.centre - f.forward * half, f.centre + f.forward * half, color, f.width + 2 * grow);
}

// The cab darkens the back; a chevron at the front points the way the engine runs.
void DrawEngineMarks(Renderer& r, const ShapeFrame& f, Color body) {
    r.DrawLine(f.At(0, -0.5f), f.At(0, -0.5f + kCabShare), Darker(body, 0.35f), f.width);
    const Color nose = PatternInk(body).WithAlpha(0.85f);
    const float w = std::max(kThinnestLine, f.width * 0.12f);
    r.DrawLine(f.At(-0.32f, 0.18f), f.At(0, 0.42f), nose, w);
    r.DrawLine(f.At(0.32f, 0.18f), f.At(0, 0.42f), nose, w);
}

// A screen in a dark shade of the colour with a play mark in the colour, pointing across.
void DrawVideoSign(Renderer& r, const ShapeFrame& f, Color color) {
    FillBody(r, f, Darker(color, 0.8f), 0);
    r.FillTriangle(f.At(-0.18f, -0.3f), f.At(-0.18f, 0.3f), f.At(0.24f, 0), color);
}

// The screen point `across` units right of the track at `percent` of its length.
Vec2 BesideTrack(const Camera& camera, const SplinePath& path, double percent, float across) {
    const SplinePath::Sample s = path.Evaluate(percent);
    const Vec3 right{s.forward.y, -s.forward.x, 0};
    return camera.WorldToScreen(s.position + right * across);
}

// A track's rails are drawn in pieces of a rail step, and never in fewer than a few.
int RailSamples(float length) {
    return std::max(kMinimumRailSamples, static_cast<int>(std::ceil(length / kRailStep)));
}

// Hierarchy order breaks ties; std::stable_sort would want a buffer every frame.
template <class Item>
bool DrawsBefore(const Item& a, const Item& b) {
    const auto layerA = a.shape->GetLayer();
    const auto layerB = b.shape->GetLayer();
    if (layerA != layerB) {
        return layerA < layerB;
    }
    if (a.height != b.height) {
        return a.height < b.height;
    }
    return a.order < b.order;
}

// A symbol's ink: near black on light colours, white on dark ones, strong enough to read.
Color SymbolInk(Color body) {
    const float luminance = 0.299f * body.r + 0.587f * body.g + 0.114f * body.b;
    return luminance > 0.55f ? Color{0.09f, 0.09f, 0.11f, 0.92f} : Color{1, 1, 1, 0.95f};
}

}  // namespace

WorldRenderer::WorldRenderer(Renderer& renderer, const ArtBook* art)
    : renderer_(renderer), out_(&renderer), still_(renderer), art_(art) {
    if (art_ == nullptr) {
        return;
    }
    track_ = {art_->Find(kGroundSprite), art_->Find(kBallastSprite), art_->Find(kSleeperSprite),
              art_->Find(kRailSprite), art_->Find(kParticleSprite)};
    needs_.assign(art_->Sprites().size(), Vec2{kSmallestPicture, kSmallestPicture});
}

WorldRenderer::~WorldRenderer() {
    if (layer_) {
        renderer_.DestroyLayer(*layer_);
    }
}

void WorldRenderer::Draw(const Scene& scene) {
    const WorldCamera* view = scene.FindObjectOfType<WorldCamera>();
    if (!view || !view->Enabled()) {
        return;
    }
    const WorldCamera::Settings& settings = view->GetSettings();
    CollectPaths(scene);
    CollectShapes(scene);
    const Vec2 output = renderer_.OutputSize();
    if (TracksChanged(settings)) {
        if (layer_ && output != drawnOutput_) {
            renderer_.DestroyLayer(*layer_);
            layer_.reset();
            layerTried_ = false;
        }
        if (!layerTried_) {
            layer_ = renderer_.CreateLayer(output);
            layerTried_ = true;
        }
        FitCamera(settings);
        if (art_ != nullptr) {
            NeedTracks();
        }
        drawnKeys_ = keys_;
        drawnStillKeys_ = stillKeys_;
        drawnSettings_ = settings;
        drawnOutput_ = output;
        tracksDrawn_ = false;
    }
    if (art_ != nullptr && !artRefused_ && atlasWanted_) {
        // Everything the scene holds is measured, the pools' pieces not yet shown and the
        // particles not yet made included, so the first atlas fits what the level shows.
        NeedTracks();
        NeedScene(scene);
        EnsureAtlas();
    }
    if (!layer_) {
        DrawTracks(settings);
        DrawShapes(items_);
        DrawParticles(scene);
        return;
    }
    SortOutResting();
    if (!tracksDrawn_) {
        renderer_.BeginLayer(*layer_);
        still_.Reset();
        out_ = &still_;
        DrawTracks(settings);
        out_ = &renderer_;
        DrawShapes(resting_);
        renderer_.EndLayer();
        tracksDrawn_ = true;
        dirty_.clear();
        // A new framing moves every piece on the screen: what rests is where it is drawn now.
        for (Resting& kept : kept_) {
            const RectF area = AreaOf(*kept.shape);
            ShapeRenderer::RestMemo& memo = kept.shape->Memo();
            memo.low = {area.x, area.y};
            memo.high = {area.x + area.w, area.y + area.h};
            kept.area = area;
        }
    } else if (!dirty_.empty()) {
        PatchStill();
    }
    if (settings.Ground.a >= 1) {
        renderer_.CopyLayer(*layer_);
    } else {
        renderer_.DrawLayer(*layer_, {0, 0, output.x, output.y}, Color::White());
    }
    DrawShapes(live_);
    DrawParticles(scene);
}

void WorldRenderer::SortOutResting() {
    ++frame_;
    live_.clear();
    resting_.clear();
    keptNow_.clear();
    for (const DrawItem& item : items_) {
        if (!Rests(*item.shape)) {
            live_.push_back(item);
            continue;
        }
        ShapeRenderer::RestMemo& memo = item.shape->Memo();
        memo.seen = frame_;
        if (!memo.resting) {
            memo.resting = true;
            const RectF area = AreaOf(*item.shape);
            memo.low = {area.x, area.y};
            memo.high = {area.x + area.w, area.y + area.h};
            dirty_.push_back(area);
        }
        resting_.push_back(item);
        keptNow_.push_back(
            {item.shape,
             item.shape->Object().Handle(),
             {memo.low.x, memo.low.y, memo.high.x - memo.low.x, memo.high.y - memo.low.y}});
    }
    for (const Resting& kept : kept_) {
        // A piece destroyed is not looked at; one alive but not at rest this frame left.
        if (kept.object.Get() != nullptr) {
            ShapeRenderer::RestMemo& memo = kept.shape->Memo();
            if (memo.owner == this && memo.seen == frame_) {
                continue;
            }
            memo.resting = false;
        }
        dirty_.push_back(kept.area);
    }
    std::swap(kept_, keptNow_);
}

// A piece rests when nothing about its drawing changed for a few frames: its place, colour,
// pattern, outline and size. Only the art's sprites below the overlay rest; an overlay (the
// gate's bar) must stay over what moves under it.
bool WorldRenderer::Rests(const ShapeRenderer& shape) {
    if (!DrawsArt() || shape.GetLayer() == ShapeRenderer::Layer::Overlay || SpriteOf(shape) < 0) {
        return false;
    }
    const Look look = LookOf(shape);
    std::uint64_t pattern = kPatternSeed;
    for (const char c : look.pattern) {
        pattern = (pattern ^ static_cast<unsigned char>(c)) * kPatternPrime;
    }
    const auto* outline = shape.Object().GetComponent<OutlineEffect>();
    const bool outlined = outline && outline->Enabled();
    const Color outlineColor = outlined ? outline->OutlineColor() : Color::Clear();
    const float outlineWidth = outlined ? outline->OutlineWidth() : 0;
    const std::uint64_t placement = shape.GetTransform().Version();
    ShapeRenderer::RestMemo& memo = shape.Memo();
    if (memo.owner == this && memo.placement == placement && memo.color == look.color &&
        memo.pattern == pattern && memo.outline == outlineColor &&
        memo.outlineWidth == outlineWidth && memo.size == shape.Size()) {
        memo.still = std::min(memo.still + 1, kRestFrames);
    } else {
        if (memo.owner == this && memo.resting) {
            // Changed while resting: it leaves the still picture, found below by its stamp.
            memo.seen = 0;
        }
        memo.owner = this;
        memo.placement = placement;
        memo.color = look.color;
        memo.pattern = pattern;
        memo.outline = outlineColor;
        memo.outlineWidth = outlineWidth;
        memo.size = shape.Size();
        memo.still = 0;
    }
    return memo.still >= kRestFrames;
}

RectF WorldRenderer::AreaOf(const ShapeRenderer& shape) const {
    const Transform& t = shape.GetTransform();
    const Vec3 scale = t.LossyScale();
    const float ppu = camera_.PixelsPerUnit();
    const Vec2 centre =
        camera_.WorldToScreen(t.TransformPoint({shape.Offset().x, shape.Offset().y, 0}));
    const float width = shape.Size().x * std::abs(scale.x) * ppu;
    const float length = shape.Size().y * std::abs(scale.y) * ppu;
    const auto* outline = shape.Object().GetComponent<OutlineEffect>();
    const float grow =
        outline && outline->Enabled() ? outline->OutlineWidth() * kOutlinePixelsPerWidth : 0;
    const float reach = std::hypot(width, length) / 2 + grow + kRestMargin;
    return {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

void WorldRenderer::PatchStill() {
    // Overlapping areas are drawn once, as the rectangle round them.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        for (std::size_t j = i + 1; j < dirty_.size(); ++j) {
            const RectF a = dirty_[i];
            const RectF b = dirty_[j];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) {
                const float x = std::min(a.x, b.x);
                const float y = std::min(a.y, b.y);
                dirty_[i] = {x, y, std::max(a.x + a.w, b.x + b.w) - x,
                             std::max(a.y + a.h, b.y + b.h) - y};
                dirty_[j] = dirty_.back();
                dirty_.pop_back();
                j = i;
            }
        }
    }
    renderer_.BeginLayer(*layer_);
    for (const RectF area : dirty_) {
        renderer_.SetClip(area);
        still_.Replay(area, renderer_);
        for (const DrawItem& item : resting_) {
            const ShapeRenderer::RestMemo& memo = item.shape->Memo();
            if (memo.low.x < area.x + area.w && area.x < memo.high.x &&
                memo.low.y < area.y + area.h && area.y < memo.high.y) {
                DrawShape(*item.shape);
            }
        }
    }
    renderer_.SetClip(std::nullopt);
    renderer_.EndLayer();
    dirty_.clear();
}

void WorldRenderer::CollectPaths(const Scene& scene) {
    paths_.clear();
    keys_.clear();
    for (const SceneObject* root : scene.Roots()) {
        root->GetComponentsInChildren(paths_);
    }
    for (const SplinePath* path : paths_) {
        const auto* look = path->Object().GetComponent<TrackLook>();
        const bool dashed = look && look->GetStyle() == TrackLook::Style::Dashed;
        keys_.push_back({path, path->Object().Handle(), path->Revision(),
                         path->GetTransform().Version(), dashed});
    }
}

void WorldRenderer::CollectShapes(const Scene& scene) {
    shapes_.clear();
    for (const SceneObject* root : scene.Roots()) {
        root->GetComponentsInChildren(shapes_);
    }
    items_.clear();
    stillItems_.clear();
    stillKeys_.clear();
    int order = 0;
    for (const ShapeRenderer* shape : shapes_) {
        if (!shape->Enabled()) {
            continue;
        }
        const DrawItem item{shape, shape->GetTransform().Position().z, order++};
        if (shape->GetLayer() != ShapeRenderer::Layer::Ground) {
            items_.push_back(item);
            continue;
        }
        stillItems_.push_back(item);
        stillKeys_.push_back({shape, shape->Object().Handle(), shape->GetTransform().Version(),
                              LookOf(*shape).color, shape->Size()});
    }
    std::sort(items_.begin(), items_.end(), DrawsBefore<DrawItem>);
    std::sort(stillItems_.begin(), stillItems_.end(), DrawsBefore<DrawItem>);
}

bool WorldRenderer::TracksChanged(const WorldCamera::Settings& settings) {
    return !layerTried_ || keys_ != drawnKeys_ || stillKeys_ != drawnStillKeys_ ||
           !(settings == drawnSettings_) || renderer_.OutputSize() != drawnOutput_;
}

void WorldRenderer::FitCamera(const WorldCamera::Settings& settings) {
    camera_ = Frame(paths_, settings, renderer_.OutputSize());
}

Camera WorldRenderer::Frame(std::span<SplinePath* const> paths,
                            const WorldCamera::Settings& settings, Vec2 output) {
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{-low.x, -low.y};
    for (const SplinePath* path : paths) {
        for (int i = 0; i <= kBoundSamples; ++i) {
            const Vec2 p = path->EvaluatePosition(static_cast<double>(i) / kBoundSamples).Ground();
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    if (paths.empty()) {
        low = {0, 0};
        high = {0, 0};
    }
    const float bars = output.y / kReferenceHeight;
    const float top = settings.TopBar * bars;
    const RectF screen{0, top, output.x,
                       std::max(output.y - top - settings.BottomBar * bars, 1.0f)};
    const Camera::Settings view{settings.HeightLift, Camera::WideningFor(output)};
    if (settings.TargetSize > 0) {
        // A world rectangle of the screen's shape, so its height alone sets the scale.
        const Vec2 centre = (low + high) * 0.5f;
        const Vec2 half{settings.TargetSize * screen.w / screen.h, settings.TargetSize};
        return Camera::Fit(centre - half, centre + half, screen, view);
    }
    const Vec2 margin{settings.Margin, settings.Margin};
    return Camera::Fit(low - margin, high + margin, screen, view);
}

std::optional<Camera> WorldRenderer::CameraOf(const Scene& scene, Vec2 output) {
    const WorldCamera* view = scene.FindObjectOfType<WorldCamera>();
    if (!view || !view->Enabled()) {
        return std::nullopt;
    }
    std::vector<SplinePath*> paths;
    for (const SceneObject* root : scene.Roots()) {
        root->GetComponentsInChildren(paths);
    }
    return Frame(paths, view->GetSettings(), output);
}

void WorldRenderer::DrawTracks(const WorldCamera::Settings& settings) {
    const Vec2 output = renderer_.OutputSize();
    out_->FillRect({0, 0, output.x, output.y}, settings.Ground);
    const bool art = DrawsArt();
    if (art && track_.Ground >= 0) {
        DrawGround(settings.Ground);
    }
    const bool spriteRails = art && track_.Ballast >= 0 && track_.Sleeper >= 0 && track_.Rail >= 0;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (keys_[i].dashed) {
            DrawDashedRails(*paths_[i]);
        } else if (spriteRails) {
            DrawSpriteRails(*paths_[i]);
        } else {
            DrawRails(*paths_[i]);
        }
    }
    DrawShapes(stillItems_);
}

// The texture in copies of a few units of ground, from the top-left, in the ground's colour.
void WorldRenderer::DrawGround(Color ground) {
    const Vec2 output = renderer_.OutputSize();
    const float side = std::max(kSmallestPicture, kGroundTile * camera_.PixelsPerUnit());
    // Copies overlap by a pixel: the software renderer may leave the pixels of a shared edge
    // to neither of two triangles.
    const Vec2 right{side / 2 + kSeamOverlap, 0};
    const Vec2 up{0, -side / 2 - kSeamOverlap};
    for (float y = 0; y < output.y; y += side) {
        for (float x = 0; x < output.x; x += side) {
            DrawSprite(track_.Ground, {x + side / 2, y + side / 2}, right, up, ground);
        }
    }
}

// The track as pictures: ballast in short pieces along the curve, a sleeper every few tenths of
// a unit, and the two rails over them; each piece a little longer than its step, so the pieces
// of a bend overlap instead of leaving a seam.
void WorldRenderer::DrawSpriteRails(const SplinePath& path) {
    const float ppu = camera_.PixelsPerUnit();
    const float length = path.Length();
    if (length <= 0) {
        return;
    }
    const int samples = RailSamples(length);
    const auto at = [&](double percent, float across) {
        return BesideTrack(camera_, path, percent, across);
    };
    const auto strip = [&](int sprite, float across, float width, Color color, float overlap) {
        const float half = std::max(kThinnestLine, width * ppu) / 2;
        Vec2 previous = at(0, across);
        for (int i = 1; i <= samples; ++i) {
            const Vec2 next = at(static_cast<double>(i) / samples, across);
            const Vec2 along = next - previous;
            const float stretch = along.Length();
            if (stretch > 0) {
                const Vec2 unit = along * (1 / stretch);
                DrawSprite(sprite, (previous + next) * 0.5f, Vec2{-unit.y, unit.x} * half,
                           unit * (stretch / 2 + overlap), color);
            }
            previous = next;
        }
    };
    strip(track_.Ballast, 0, kBallastWidth, kBallast, kBallastWidth * ppu / 4);
    const float sleeperHalf = std::max(kThinnestLine, kSleeperWidth * ppu) / 2;
    for (float d = kSleeperSpacing / 2; d < length; d += kSleeperSpacing) {
        const double percent = path.DistanceToPercent(d);
        const Vec2 from = at(percent, -kSleeperLength / 2);
        const Vec2 to = at(percent, kSleeperLength / 2);
        const Vec2 across = (to - from) * 0.5f;
        const float reach = across.Length();
        if (reach > 0) {
            const Vec2 unit = across * (1 / reach);
            DrawSprite(track_.Sleeper, (from + to) * 0.5f, across,
                       Vec2{unit.y, -unit.x} * sleeperHalf, kSleeper);
        }
    }
    strip(track_.Rail, -kGauge / 2, kRailWidth * 2, kRail, 0.5f);
    strip(track_.Rail, kGauge / 2, kRailWidth * 2, kRail, 0.5f);
}

void WorldRenderer::DrawRails(const SplinePath& path) {
    const float ppu = camera_.PixelsPerUnit();
    const float length = path.Length();
    if (length <= 0) {
        return;
    }
    const int samples = RailSamples(length);
    const auto at = [&](double percent, float across) {
        return BesideTrack(camera_, path, percent, across);
    };
    const auto strip = [&](float across, float width, Color color) {
        const float pixels = std::max(kThinnestLine, width * ppu);
        Vec2 previous = at(0, across);
        for (int i = 1; i <= samples; ++i) {
            const Vec2 next = at(static_cast<double>(i) / samples, across);
            out_->DrawLine(previous, next, color, pixels);
            // Short pieces meet at an angle; a disc at each joint closes the seam.
            out_->FillCircle(next, pixels / 2, color);
            previous = next;
        }
    };
    strip(0, kBallastWidth, kBallast);
    const float sleeperPixels = std::max(kThinnestLine, kSleeperWidth * ppu);
    for (float d = kSleeperSpacing / 2; d < length; d += kSleeperSpacing) {
        const double percent = path.DistanceToPercent(d);
        out_->DrawLine(at(percent, -kSleeperLength / 2), at(percent, kSleeperLength / 2), kSleeper,
                       sleeperPixels);
    }
    strip(-kGauge / 2, kRailWidth, kRail);
    strip(kGauge / 2, kRailWidth, kRail);
}

// Each dash follows the curve through its middle, so a bend reads as a bend.
void WorldRenderer::DrawDashedRails(const SplinePath& path) {
    const float length = path.Length();
    const float pixels = std::max(kThinnestLine, kDashWidth * camera_.PixelsPerUnit());
    const auto at = [&](float distance, float across) {
        return BesideTrack(camera_, path, path.DistanceToPercent(distance), across);
    };
    for (float from = 0; from < length; from += kDashLength + kDashGap) {
        const float to = std::min(from + kDashLength, length);
        const float middle = (from + to) / 2;
        for (const float across : {-kGauge / 2, kGauge / 2}) {
            const Vec2 bend = at(middle, across);
            out_->DrawLine(at(from, across), bend, kDash, pixels);
            out_->DrawLine(bend, at(to, across), kDash, pixels);
        }
    }
}

void WorldRenderer::DrawShapes(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        DrawShape(*item.shape);
    }
}

void WorldRenderer::DrawShape(const ShapeRenderer& shape) {
    const Transform& t = shape.GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec3 forward = t.Forward();
    const float ppu = camera_.PixelsPerUnit();
    ShapeFrame frame;
    frame.centre = camera_.WorldToScreen(t.TransformPoint({shape.Offset().x, shape.Offset().y, 0}));
    frame.forward = Vec2{forward.x, -forward.y};
    frame.right = {-frame.forward.y, frame.forward.x};
    frame.width = shape.Size().x * std::abs(scale.x) * ppu;
    frame.length = shape.Size().y * std::abs(scale.y) * ppu;

    const auto [color, pattern] = LookOf(shape);
    const auto* outline = shape.Object().GetComponent<OutlineEffect>();
    const float grow =
        outline && outline->Enabled() ? outline->OutlineWidth() * kOutlinePixelsPerWidth : 0;
    if (color.a <= 0 && grow <= 0) {
        return;
    }
    // What lies wholly off the screen is not drawn.
    const float reach = std::hypot(frame.width, frame.length) / 2 + grow;
    const Vec2 output = renderer_.OutputSize();
    if (frame.centre.x + reach < 0 || frame.centre.y + reach < 0 ||
        frame.centre.x - reach > output.x || frame.centre.y - reach > output.y) {
        return;
    }

    if (const int sprite = DrawsArt() ? SpriteOf(shape) : -1; sprite >= 0) {
        if (shape.GetShape() == ShapeRenderer::Shape::Circle) {
            frame.length = frame.width;
        }
        const float w = frame.width / 2;
        const float l = frame.length / 2;
        if (grow > 0) {
            DrawOutlineRing(frame, grow, outline->OutlineColor());
        }
        if (art_->Sprites()[static_cast<std::size_t>(sprite)].Tile) {
            // Copies as long as the shape is wide, along its longer side.
            const bool acrossLonger = frame.width > frame.length;
            const float longer = acrossLonger ? frame.width : frame.length;
            const float shorter = acrossLonger ? frame.length : frame.width;
            const int copies = std::max(1, static_cast<int>(std::lround(longer / shorter)));
            const float step = longer / static_cast<float>(copies);
            const Vec2 axis = acrossLonger ? frame.right : frame.forward;
            const float half = step / 2 + kSeamOverlap;
            const Vec2 halfRight = acrossLonger ? frame.right * half : frame.right * w;
            const Vec2 halfForward = acrossLonger ? frame.forward * l : frame.forward * half;
            Need(sprite, acrossLonger ? step : frame.width, acrossLonger ? frame.length : step);
            for (int k = 0; k < copies; ++k) {
                const Vec2 at = frame.centre + axis * (-longer / 2 + step * (k + 0.5f));
                DrawSprite(sprite, at, halfRight, halfForward, color);
            }
        } else {
            Need(sprite, frame.width, frame.length);
            DrawSprite(sprite, frame.centre, frame.right * w, frame.forward * l, color);
        }
        DrawSymbol(pattern, frame, color);
        return;
    }
    if (shape.GetShape() == ShapeRenderer::Shape::Circle) {
        if (grow > 0) {
            out_->FillCircle(frame.centre, frame.width / 2 + grow, outline->OutlineColor());
        }
        out_->FillCircle(frame.centre, frame.width / 2, color);
        // The pattern stays inside the disc.
        frame.width *= 0.7f;
        frame.length = frame.width;
        DrawPattern(*out_, pattern, frame, PatternInk(color));
        return;
    }
    if (grow > 0) {
        FillBody(*out_, frame, outline->OutlineColor(), grow);
    }
    if (shape.GetShape() == ShapeRenderer::Shape::Video) {
        DrawVideoSign(*out_, frame, color);
        return;
    }
    FillBody(*out_, frame, color, 0);
    DrawPattern(*out_, pattern, frame, PatternInk(color));
    if (shape.GetShape() == ShapeRenderer::Shape::Engine) {
        DrawEngineMarks(*out_, frame, color);
    }
}

// A particle is a disc of the emitter's size at its place from the emitter, fading as it ages.
void WorldRenderer::DrawParticles(const Scene& scene) {
    emitters_.clear();
    for (const SceneObject* root : scene.Roots()) {
        root->GetComponentsInChildren(emitters_);
    }
    const float ppu = camera_.PixelsPerUnit();
    const bool art = DrawsArt();
    for (const ParticleSystem* emitter : emitters_) {
        if (!emitter->Enabled()) {
            continue;
        }
        const ParticleSimulation::Settings& settings = emitter->Simulation().GetSettings();
        const Vec3 origin = emitter->GetTransform().Position();
        const float radius = std::max(kThinnestLine / 2, settings.size * ppu / 2);
        if (art && track_.Particle >= 0 && !emitter->Simulation().Particles().empty()) {
            Need(track_.Particle, 2 * radius, 2 * radius);
        }
        for (const ParticleSimulation::Particle& particle : emitter->Simulation().Particles()) {
            const float life = settings.lifetime > 0 ? particle.age / settings.lifetime : 1;
            const Color color =
                settings.color.WithAlpha(settings.color.a * std::clamp(1 - life, 0.0f, 1.0f));
            const Vec2 at = camera_.WorldToScreen(origin + particle.position);
            if (art && track_.Particle >= 0) {
                DrawSprite(track_.Particle, at, {radius, 0}, {0, -radius}, color);
            } else {
                out_->FillCircle(at, radius, color);
            }
        }
    }
}

int WorldRenderer::SpriteOf(const ShapeRenderer& shape) const {
    if (shape.Sprite().empty()) {
        return -1;
    }
    int index = shape.SpriteIndex(art_);
    if (index == ShapeRenderer::kUnresolved) {
        index = art_->Find(shape.Sprite());
        shape.SetSpriteIndex(art_, index);
        if (index < 0) {
            Log::Warning("art: no sprite \"" + shape.Sprite() + "\" in " +
                         std::string(ArtBook::kList) + "; object \"" + shape.Object().Name() +
                         "\" is drawn as a shape");
        }
    }
    return index;
}

void WorldRenderer::Need(int sprite, float width, float length) {
    auto& need = needs_[static_cast<std::size_t>(sprite)];
    need = {std::max(need.x, width), std::max(need.y, length)};
    if (built_.empty()) {
        atlasWanted_ = true;
        return;
    }
    const Vec2 built = built_[static_cast<std::size_t>(sprite)];
    if ((width > built.x * kRebuildShare && built.x < kLargestPicture) ||
        (length > built.y * kRebuildShare && built.y < kLargestPicture)) {
        atlasWanted_ = true;
    }
}

void WorldRenderer::NeedShape(const ShapeRenderer& shape) {
    const int sprite = SpriteOf(shape);
    if (sprite < 0) {
        return;
    }
    const Vec3 scale = shape.GetTransform().LossyScale();
    const float ppu = camera_.PixelsPerUnit();
    const float width = shape.Size().x * std::abs(scale.x) * ppu;
    const float length = shape.GetShape() == ShapeRenderer::Shape::Circle
                             ? width
                             : shape.Size().y * std::abs(scale.y) * ppu;
    if (art_->Sprites()[static_cast<std::size_t>(sprite)].Tile) {
        const float shorter = std::max(std::min(width, length), 1.0f);
        const float longer = std::max(width, length);
        const float step = longer / static_cast<float>(std::max(
                                        1, static_cast<int>(std::lround(longer / shorter))));
        Need(sprite, width > length ? step : width, width > length ? length : step);
    } else {
        Need(sprite, width, length);
    }
    // A piece may be painted any colour later (a pooled wagon), so it could carry any symbol.
    for (const ArtBook::Symbol& symbol : art_->Symbols()) {
        const float side = std::min(width, length) * symbol.Share;
        Need(symbol.Sprite, symbol.Cover ? width : side, symbol.Cover ? length : side);
    }
}

void WorldRenderer::NeedScene(const Scene& scene) {
    std::vector<ShapeRenderer*> shapes;
    std::vector<ParticleSystem*> emitters;
    for (const SceneObject* root : scene.Roots()) {
        root->GetComponentsInChildren(shapes, true);
        root->GetComponentsInChildren(emitters, true);
    }
    for (const ShapeRenderer* shape : shapes) {
        NeedShape(*shape);
    }
    const float ppu = camera_.PixelsPerUnit();
    for (const ParticleSystem* emitter : emitters) {
        const float diameter =
            std::max(kThinnestLine, emitter->Simulation().GetSettings().size * ppu);
        if (track_.Particle >= 0) {
            Need(track_.Particle, diameter, diameter);
        }
    }
}

void WorldRenderer::NeedTracks() {
    const float ppu = camera_.PixelsPerUnit();
    if (track_.Ground >= 0) {
        Need(track_.Ground, kGroundTile * ppu, kGroundTile * ppu);
    }
    if (track_.Ballast >= 0) {
        Need(track_.Ballast, kBallastWidth * ppu, kBallastWidth * ppu / 2);
    }
    if (track_.Sleeper >= 0) {
        Need(track_.Sleeper, kSleeperLength * ppu, kSleeperWidth * ppu);
    }
    if (track_.Rail >= 0) {
        Need(track_.Rail, kRailWidth * 2 * ppu, kRailStep * ppu);
    }
}

void WorldRenderer::EnsureAtlas() {
    if (!atlasWanted_) {
        return;
    }
    const auto& sprites = art_->Sprites();
    pictures_.clear();
    std::vector<Vec2> sizes;
    sizes.reserve(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto side = [](float need) {
            return std::clamp(std::ceil(need), kSmallestPicture, kLargestPicture);
        };
        const Vec2 size{side(needs_[i].x), side(needs_[i].y)};
        sizes.push_back(size);
        pictures_.push_back(
            {sprites[i].Name, sprites[i].Svg, static_cast<int>(size.x), static_cast<int>(size.y)});
    }
    std::string error;
    const auto begin = std::chrono::steady_clock::now();
    const bool built = renderer_.BuildAtlas(pictures_, &error);
    lastAtlasSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    atlasWanted_ = false;
    if (!built) {
        // A renderer without an atlas draws shapes; one that failed says why.
        if (!error.empty()) {
            Log::Error("art: " + error + "; the world is drawn without it");
        }
        artRefused_ = true;
        return;
    }
    built_ = std::move(sizes);
    ++atlasBuilds_;
    // The still picture was drawn from the last atlas.
    tracksDrawn_ = false;
}

void WorldRenderer::DrawSprite(int sprite, Vec2 centre, Vec2 right, Vec2 forward, Color tint) {
    out_->DrawSprite(sprite,
                     {{centre - right + forward, centre + right + forward, centre + right - forward,
                       centre - right - forward}},
                     tint);
}

// A sprite's outline is a ring of four plain strips round its rectangle: a copy of the sprite
// grown and tinted would fill every pixel under the sprite a second time.
void WorldRenderer::DrawOutlineRing(const ShapeFrame& frame, float grow, Color color) {
    const float w = frame.width / 2;
    const float l = frame.length / 2;
    const Vec2 across = frame.right * (w + grow);
    const Vec2 along = frame.forward * l;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 edge = frame.centre + frame.forward * (side * (l + grow / 2));
        out_->DrawLine(edge - across, edge + across, color, grow);
        const Vec2 flank = frame.centre + frame.right * (side * (w + grow / 2));
        out_->DrawLine(flank - along, flank + along, color, grow);
    }
}

// Symbols stand upright on the screen whichever way their piece turns, so a heart or a
// triangle reads the same on a bend.
void WorldRenderer::DrawSymbol(std::string_view pattern, const ShapeFrame& frame, Color body) {
    const ArtBook::Symbol* symbol = art_->SymbolOf(pattern);
    if (symbol == nullptr) {
        return;
    }
    const Vec2 centre = frame.centre;
    if (symbol->Cover) {
        Need(symbol->Sprite, frame.width, frame.length);
        DrawSprite(symbol->Sprite, centre, frame.right * (frame.width / 2),
                   frame.forward * (frame.length / 2), Color::White());
        return;
    }
    const float side = std::min(frame.width, frame.length) * symbol->Share;
    if (side < kSmallestPatterned) {
        return;
    }
    Need(symbol->Sprite, side, side);
    DrawSprite(symbol->Sprite, centre, {side / 2, 0}, {0, -side / 2}, SymbolInk(body));
}

}  // namespace engine
