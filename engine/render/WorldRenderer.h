// WorldRenderer: draws the scene's world through the camera of its WorldCamera: the ground, the
// tracks (rails on sleepers, or dashed where a TrackLook says so) and the ground-layer shapes
// kept in a layer drawn once, then every other ShapeRenderer by layer with its outline and its
// material's pattern, and the particles of every ParticleSystem over them, each frame. With the
// art, a shape that names a sprite, the ground, the tracks and the particles are drawn from
// one atlas rasterised at the screen's scale, and a sprite piece at rest joins the still
// picture until it moves. It reads transforms and render components only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/fx/WorldCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Renderer.h"

namespace engine {

class ArtBook;
class Scene;
struct ShapeFrame;
class ParticleSystem;
class ShapeRenderer;
class SplinePath;

class WorldRenderer {
public:
    // The renderer outlives this one, which keeps a layer of it, as does `art` when given.
    explicit WorldRenderer(Renderer& renderer, const ArtBook* art = nullptr);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    Renderer& Target() const { return renderer_; }

    // Draws the world of the scene's first active WorldCamera over what is drawn; nothing when
    // there is none. The still layer is drawn again only when a path, its look, a ground shape,
    // their places or the framing changed since the last frame, and in part where a piece came
    // to rest or one at rest moved, changed or went.
    void Draw(const Scene& scene);

    // The camera of the last frame that had a world.
    const Camera& CurrentCamera() const { return camera_; }
    // The camera a frame of `output` pixels shows the scene's world through, as Draw frames it,
    // without drawing: what a tap is seen through. Nothing when the scene has no WorldCamera.
    static std::optional<Camera> CameraOf(const Scene& scene, Vec2 output);

    // The atlas: how many times it was built, and how long the last build took.
    int AtlasBuilds() const { return atlasBuilds_; }
    double LastAtlasSeconds() const { return lastAtlasSeconds_; }
    // Whether sprites are drawn: the art is there and the renderer took its atlas.
    bool DrawsArt() const { return art_ != nullptr && renderer_.HasAtlas() && !artRefused_; }

private:
    // What the tracks' layer was drawn from; a difference means drawing it again.
    struct PathKey {
        const SplinePath* path = nullptr;
        ObjectHandle object;
        std::uint32_t revision = 0;
        std::uint64_t placement = 0;
        bool dashed = false;
        friend bool operator==(const PathKey&, const PathKey&) = default;
    };
    // What a ground shape in the still layer was drawn from.
    struct StillKey {
        const ShapeRenderer* shape = nullptr;
        ObjectHandle object;
        std::uint64_t placement = 0;
        Color color;
        Vec2 size;
        friend bool operator==(const StillKey&, const StillKey&) = default;
    };
    struct DrawItem {
        const ShapeRenderer* shape = nullptr;
        float height = 0;
        int order = 0;
    };

    void CollectPaths(const Scene& scene);
    // Splits the enabled shapes into the still ground ones and the others, each in drawing order.
    void CollectShapes(const Scene& scene);
    bool TracksChanged(const WorldCamera::Settings& settings);
    void FitCamera(const WorldCamera::Settings& settings);
    static Camera Frame(std::span<SplinePath* const> paths, const WorldCamera::Settings& settings,
                        Vec2 output);
    void DrawTracks(const WorldCamera::Settings& settings);
    void DrawRails(const SplinePath& path);
    void DrawDashedRails(const SplinePath& path);
    void DrawShapes(const std::vector<DrawItem>& items);
    // Splits the frame's shapes into those at rest, kept in the still picture, and the others,
    // and gathers where the still picture must be drawn again: where a piece came to rest, and
    // where one that rested moved, changed or went.
    void SortOutResting();
    bool Rests(const ShapeRenderer& shape);
    RectF AreaOf(const ShapeRenderer& shape) const;
    // Draws the still picture again in each gathered area: its kept drawing, then the pieces at
    // rest there.
    void PatchStill();
    void DrawShape(const ShapeRenderer& shape);
    void DrawParticles(const Scene& scene);

    // The art's sprite of a shape, or -1 for a shape drawn as a shape.
    int SpriteOf(const ShapeRenderer& shape) const;
    // The pixels a sprite is drawn at; a need well beyond its picture's builds the atlas again.
    void Need(int sprite, float width, float length);
    void NeedShape(const ShapeRenderer& shape);
    void NeedTracks();
    void NeedScene(const Scene& scene);
    // Builds the atlas when none is built or a sprite is drawn much larger than its picture.
    void EnsureAtlas();
    void DrawSprite(int sprite, Vec2 centre, Vec2 right, Vec2 forward, Color tint);
    void DrawGround(Color ground);
    void DrawOutlineRing(const ShapeFrame& frame, float grow, Color color);
    void DrawSpriteRails(const SplinePath& path);
    void DrawSymbol(std::string_view pattern, const ShapeFrame& frame, Color body);
    Renderer& renderer_;
    Camera camera_;
    std::optional<int> layer_;
    bool layerTried_ = false;
    bool tracksDrawn_ = false;
    std::vector<PathKey> drawnKeys_;
    std::vector<StillKey> drawnStillKeys_;
    WorldCamera::Settings drawnSettings_;
    Vec2 drawnOutput_;
    // Scratch kept between frames, so a steady frame allocates nothing.
    std::vector<SplinePath*> paths_;
    std::vector<PathKey> keys_;
    std::vector<ShapeRenderer*> shapes_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> stillItems_;
    std::vector<StillKey> stillKeys_;
    std::vector<ParticleSystem*> emitters_;
    // Where drawing goes: the renderer, or the still picture's list while that is drawn.
    Renderer* out_;
    DisplayList still_;
    struct Resting {
        const ShapeRenderer* shape = nullptr;
        ObjectHandle object;
        RectF area;
    };
    std::uint64_t frame_ = 0;
    std::vector<DrawItem> live_;
    std::vector<DrawItem> resting_;
    std::vector<Resting> kept_;
    std::vector<Resting> keptNow_;
    std::vector<RectF> dirty_;
    // The art and its atlas: each sprite's picture size as built and the most it was drawn at.
    const ArtBook* art_;
    bool artRefused_ = false;
    bool atlasWanted_ = true;
    int atlasBuilds_ = 0;
    double lastAtlasSeconds_ = 0;
    std::vector<Vec2> built_;
    std::vector<Vec2> needs_;
    std::vector<AtlasPicture> pictures_;
    struct TrackSprites {
        int Ground = -1;
        int Ballast = -1;
        int Sleeper = -1;
        int Rail = -1;
        int Particle = -1;
    } track_;
};

}  // namespace engine
