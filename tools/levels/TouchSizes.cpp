// TouchSizes: the pieces' widths from their prefabs, and what the level camera makes of them on
// each phone screen: canvas pixels through the camera, window pixels by the canvas's scale, dp
// at three window pixels each.
#include "tools/levels/TouchSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/render/CanvasShape.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/boxes/Box.h"
#include "game/core/ConstantValues.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/WaitingPath.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"

namespace tools {
namespace {

using engine::Camera;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::SplinePath;
using engine::Vec2;
using game::LevelFinding;

constexpr Vec2 kReferenceCanvas{1080, 1920};
// Metres between the points a parked train is sampled at.
constexpr float kParkedStep = 0.1f;
// Points of each path when the map's width on the screen is measured.
constexpr int kSpanSamples = 400;

// Takes the shape's own x side in metres with its scale applied, so a shape 2 across at a scale of
// 0.5 counts as 1. Rotation does not enter.
float WidthOf(const ShapeRenderer& shape) {
    return shape.Size().x * shape.Object().GetTransform().LossyScale().x;
}

// The shorter of the two scaled sides, so a long thin shape is judged by its narrow way: 0.6 by
// 0.4 at scale 1 gives 0.4.
float LeastSideOf(const ShapeRenderer& shape) {
    const engine::Vec3 scale = shape.Object().GetTransform().LossyScale();
    return std::min(shape.Size().x * scale.x, shape.Size().y * scale.y);
}

// The widest shape of a train's body: what a finger aims at.
std::optional<float> BodyWidth(const SceneObject& object) {
    std::vector<ShapeRenderer*> shapes;
    object.GetComponentsInChildren(shapes, true);
    // Stays empty until a body shape turns up, which lets Measure tell a prefab without a body
    // from one whose body has no width.
    std::optional<float> widest;
    for (const ShapeRenderer* shape : shapes) {
        if (shape->GetLayer() == ShapeRenderer::Layer::Body) {
            widest = std::max(widest.value_or(0), WidthOf(*shape));
        }
    }
    return widest;
}

// Passes null through for a null object as well as for one without a shape, so callers need a
// single test.
const ShapeRenderer* ShapeOf(const SceneObject* object) {
    return object ? object->GetComponent<ShapeRenderer>() : nullptr;
}

// Walks up from the object and puts each parent's name in front, ending with the root's own:
// "Trail" under "Trails" in the map "Map1" gives "Map1/Trails/Trail", quotes included. An object
// outside the root ends at its topmost parent.
std::string Quoted(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    for (const SceneObject* at = &object; at != &root && at->Parent();) {
        at = at->Parent();
        path = at->Name() + "/" + path;
    }
    return "\"" + path + "\"";
}

// The node link closest to `percent` whose object carries a T, measured in path percent and not in
// metres. Of two equally close the earlier in the path's list wins, and null means that no linked
// node carries one.
template <class T>
const SplinePath::NodeLink* NearestCarrying(const SplinePath& path, double percent) {
    const SplinePath::NodeLink* nearest = nullptr;
    for (const SplinePath::NodeLink& link : path.Nodes()) {
        if (link.node && link.node->Object().GetComponent<T>() &&
            (!nearest || std::abs(link.percent - percent) < std::abs(nearest->percent - percent))) {
            nearest = &link;
        }
    }
    return nearest;
}

// Where a parked train stands: its path, from its engine's centre back along it.
struct Parked {
    // Points into the map, so a Parked must not outlive it.
    const SplinePath* Path = nullptr;
    double EnginePercent = 0;
    // +1 when the train's back lies towards the path's end.
    float Back = -1;
    float Length = 0;
};

// Zero when there are no trains at all, which ParkedTrains takes as a sign that no lane will hold
// one.
int LongestTrain(const std::vector<game::TrainListData>& trails) {
    int longest = 0;
    for (const game::TrainListData& trail : trails) {
        for (const game::TrainData& train : trail.TrainDatas) {
            longest = std::max(longest, train.CountWagons);
        }
    }
    return longest;
}

// A trail holds the train at its ready node and the one queued behind it.
float QueueLength(const std::vector<game::TrainData>& trains, const game::TrainFit::Sizes& sizes) {
    // A lone train counts by its own length. Otherwise the longest neighbouring pair decides, with
    // the trigger's reach between the two: lengths of 3, 5 and 4 with a reach of 1 give 9 and 10,
    // so 10.
    float longest = trains.empty() ? 0 : sizes.Length(trains.front().CountWagons);
    for (std::size_t k = 1; k < trains.size(); ++k) {
        longest = std::max(longest, sizes.Length(trains[k - 1].CountWagons) + sizes.TriggerReach +
                                        sizes.Length(trains[k].CountWagons));
    }
    return longest;
}

// Collects first the queues on the start trails, then one train for each usable lane of the
// waiting paths. Lengths are cut to the track that is there, so Measurer::Drawn does not heap
// points at a path's end.
std::vector<Parked> ParkedTrains(const game::Map& map,
                                 const std::vector<game::TrainListData>& trails,
                                 const game::TrainFit::Sizes& sizes) {
    std::vector<Parked> parked;
    // Start trails and the level's train lists pair up by index; what the longer of the two has
    // beyond the shorter is left out.
    for (std::size_t i = 0; i < std::min(map.StartTrails.size(), trails.size()); ++i) {
        const SplinePath* trail = map.StartTrails[i];
        const auto* ready =
            trail ? NearestCarrying<game::StartStopNode>(*trail, game::ConstantValues::StartPercent)
                  : nullptr;
        if (ready && !trails[i].TrainDatas.empty()) {
            // The queue stands between the path's start and the ready node, hence a back of -1.
            // With the node 9 m along the trail, a queue of 12 m is cut to 9.
            parked.push_back({trail, ready->percent, -1,
                              std::min(QueueLength(trails[i].TrainDatas, sizes),
                                       trail->PercentToDistance(ready->percent))});
        }
    }
    // Lanes are measured with the longest train of the whole level, whichever trail it starts on.
    const int wagons = LongestTrain(trails);
    if (wagons < 1) {
        return parked;
    }
    std::vector<game::WaitingPath*> nodes;
    map.Object().GetComponentsInChildren(nodes, true);
    // Caps the lanes looked at below, so lanes beyond the map's number of places raise no warning.
    const auto places = static_cast<std::size_t>(game::MapRules::PlacesOf(map));
    for (const game::WaitingPath* node : nodes) {
        const auto* entry = node->Object().GetComponent<engine::TrackNode>();
        // Exit paths and those run by another controller are passed over. The track node is
        // required because a lane's entry is found by comparing its links with that very node.
        if (node->exitWaiting || !entry || node->trainControlGame != map.WaitingPathController) {
            continue;
        }
        const std::vector<const SplinePath*> lanes = game::MapRules::LanesOf(*node);
        for (std::size_t k = 0; k < std::min(lanes.size(), places); ++k) {
            const SplinePath* lane = lanes[k];
            if (!lane) {
                continue;
            }
            // Gives the percent at which the lane meets this waiting path's node. A lane that does
            // not link to it gets no stop and is skipped.
            const auto at =
                std::find_if(lane->Nodes().begin(), lane->Nodes().end(),
                             [&](const SplinePath::NodeLink& l) { return l.node == entry; });
            const auto* stop = at == lane->Nodes().end()
                                   ? nullptr
                                   : NearestCarrying<game::StopPointNode>(*lane, at->percent);
            if (stop) {
                // The train's back points to where it came in: an entry at 0 with the stop at 0.6
                // gives -1, an entry at 1 with the stop at 0.4 gives +1. Its length is cut to the
                // stretch between the two.
                const float back = at->percent < stop->percent ? -1.0f : 1.0f;
                parked.push_back({lane, stop->percent, back,
                                  std::min(sizes.Length(wagons),
                                           lane->LengthBetween(at->percent, stop->percent))});
            }
        }
    }
    return parked;
}

// Judges one screen: each check turns metres into canvas pixels through the camera, then into
// window pixels and dp, and adds a warning to the caller's findings when the result is too small.
// It keeps references to nearly everything it is given, so it must not outlive the arguments of
// Check.
class Measurer {
public:
    Measurer(const game::Map& map, const Camera& camera, const TouchSizes::Screen& screen,
             Vec2 canvas, const std::string& levelFile, game::LevelFindings& findings)
        : map_(map),
          camera_(camera),
          screen_(screen),
          windowPerCanvas_(screen.Window.x / canvas.x),
          levelFile_(levelFile),
          findings_(findings) {}

    // Exactly the least size passes. At 70 px a metre and a window scale of 1, a piece 0.8 m
    // across draws 56 px, which is 18.7 dp and too little for a least of 20. The pixels in the
    // message are canvas pixels, the dp are the window's.
    void Piece(const char* what, float metres, float leastDp, const char* rule) {
        const float pixels = metres * camera_.PixelsPerUnit();
        if (Dp(pixels) >= leastDp) {
            return;
        }
        Warn(fmt::format("{} ({:.2f} m across) draws {:.1f} px wide, {:.1f} dp; {} {:.0f} dp", what,
                         metres, pixels, Dp(pixels), rule, leastDp));
    }

    // Both the size and the stroke must be enough. At a window scale of 1 a symbol of 24 px
    // reaches 8 dp, yet its strokes are 1.92 px and it is warned about; one of 26 px has strokes
    // of 2.08 px and passes.
    void Symbol(float metres) {
        const float pixels = metres * camera_.PixelsPerUnit();
        const float stroke = pixels * TouchSizes::kSymbolStrokeShare;
        if (Dp(pixels) >= TouchSizes::kLeastSymbolDp &&
            stroke * windowPerCanvas_ >= TouchSizes::kLeastStrokePixels) {
            return;
        }
        Warn(fmt::format(
            "the colour's symbol on a box ({:.2f} m across) draws {:.1f} px wide, {:.1f} dp, "
            "with strokes of {:.2f} px; a symbol reads at {:.0f} dp or more with strokes of "
            "{:.0f} px or more",
            metres, pixels, Dp(pixels), stroke * windowPerCanvas_, TouchSizes::kLeastSymbolDp,
            TouchSizes::kLeastStrokePixels));
    }

    // Each two trains parked on different paths, edge to edge at their nearest; one warning
    // names the nearest two and counts the others too near.
    void ParkedApart(const std::vector<Parked>& parked, float carMetres) {
        // Holds the points of each train under the same index as `parked`, so a pair of indices
        // serves both lists.
        std::vector<std::vector<Vec2>> drawn;
        for (const Parked& train : parked) {
            drawn.push_back(Drawn(train));
        }
        const float carPixels = carMetres * camera_.PixelsPerUnit();
        int tooNear = 0;
        float nearestGap = std::numeric_limits<float>::max();
        std::pair<std::size_t, std::size_t> nearest;
        for (std::size_t a = 0; a < parked.size(); ++a) {
            for (std::size_t b = a + 1; b < parked.size(); ++b) {
                const float gap = std::max(Nearest(drawn[a], drawn[b]) - carPixels, 0.0f);
                if (parked[a].Path == parked[b].Path || Dp(gap) >= TouchSizes::kLeastParkedGapDp) {
                    continue;
                }
                ++tooNear;
                // The first pair counted sets `nearest`, so the warning below has valid indices
                // whenever `tooNear` is not zero. On a tie the earlier pair stays.
                if (gap < nearestGap) {
                    nearestGap = gap;
                    nearest = {a, b};
                }
            }
        }
        if (tooNear == 0) {
            return;
        }
        Warn(fmt::format(
            "trains parked on {} and {} come within {:.1f} px, {:.1f} dp, of each other{}; trains "
            "side by side keep {:.0f} dp apart so a tap tells them apart",
            Quoted(parked[nearest.first].Path->Object(), map_.Object()),
            Quoted(parked[nearest.second].Path->Object(), map_.Object()), nearestGap,
            Dp(nearestGap),
            tooNear == 1 ? std::string()
                         : fmt::format(" ({} pairs of parked trains in all are nearer)", tooNear),
            TouchSizes::kLeastParkedGapDp));
    }

    // Compares the horizontal extent of all the map's paths, as drawn, with the width of the
    // camera's screen: 800 of 1080 px is 74 % and is warned about.
    void MapWidth() {
        std::vector<SplinePath*> paths;
        map_.Object().GetComponentsInChildren(paths, true);
        float low = std::numeric_limits<float>::max();
        // The range starts inside out, so the first sample sets both ends.
        float high = -low;
        for (const SplinePath* path : paths) {
            // Runs to kSpanSamples inclusive, so both ends of a path are sampled.
            for (int i = 0; i <= kSpanSamples; ++i) {
                const float x =
                    camera_.WorldToScreen(path->EvaluatePosition(double(i) / kSpanSamples)).x;
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
        const float width = camera_.Screen().w;
        // Without paths the range is still inside out, and a width of zero cannot be divided by,
        // so both cases leave before the share is worked out.
        if (paths.empty() || width <= 0 || (high - low) / width >= TouchSizes::kLeastMapShare) {
            return;
        }
        Warn(fmt::format(
            "the map \"{}\" spans {:.0f} % of the play area's width ({:.0f} of {:.0f} px); a map "
            "fills at least {:.0f} % of it",
            map_.Object().Name(), 100 * (high - low) / width, high - low, width,
            100 * TouchSizes::kLeastMapShare));
    }

private:
    // Sizes from the camera must pass through here before they are compared with a limit in dp, as
    // the canvas and the window may differ in scale.
    float Dp(float canvasPixels) const {
        return canvasPixels * windowPerCanvas_ / TouchSizes::kPixelsPerDp;
    }

    // Walks from the engine's centre towards the train's back in steps of kParkedStep and gives
    // the places on the canvas. A length of 0 still gives one point, so Nearest has something to
    // compare.
    std::vector<Vec2> Drawn(const Parked& train) const {
        std::vector<Vec2> points;
        const SplinePath& path = *train.Path;
        const float from = path.PercentToDistance(train.EnginePercent);
        for (float along = 0; along <= train.Length; along += kParkedStep) {
            // Keeps rounding from carrying a sample past either end of the path.
            const float at = std::clamp(from + train.Back * along, 0.0f, path.Length());
            points.push_back(
                camera_.WorldToScreen(path.EvaluatePosition(path.DistanceToPercent(at))));
        }
        return points;
    }

    // Compares each point with each other one: two trains of 5 m have about 50 points apiece, so
    // about 2500 distances. An empty list would give the largest float.
    static float Nearest(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
        float nearest = std::numeric_limits<float>::max();
        for (const Vec2& p : a) {
            for (const Vec2& q : b) {
                nearest = std::min(nearest, (p - q).Length());
            }
        }
        return nearest;
    }

    // Names the screen in the text, since the same piece can be too small on both screens and then
    // gets a warning for each.
    void Warn(std::string text) {
        findings_.push_back({LevelFinding::Severity::Warning, levelFile_, "",
                             fmt::format("at {}, where the camera shows {:.1f} px a metre: {}",
                                         screen_.Name, camera_.PixelsPerUnit(), text)});
    }

    const game::Map& map_;
    const Camera& camera_;
    const TouchSizes::Screen& screen_;
    // Window pixels to one canvas pixel, taken from the widths. A window 1170 wide on a canvas
    // 1080 wide gives 1.083, so 54 canvas pixels become 58.5, or 19.5 dp.
    float windowPerCanvas_ = 1;
    const std::string& levelFile_;
    game::LevelFindings& findings_;
};

}  // namespace

std::optional<TouchSizes::Pieces> TouchSizes::Measure(const SceneObject& engine,
                                                      const SceneObject& wagon,
                                                      const SceneObject& box, float symbolShare,
                                                      std::string* error) {
    const auto fail = [&](const char* reason) -> std::optional<Pieces> {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    const auto engineWidth = BodyWidth(engine);
    const auto wagonWidth = BodyWidth(wagon);
    const auto* boxPart = box.GetComponent<game::Box>();
    const ShapeRenderer* crate = boxPart ? ShapeOf(boxPart->Crate()) : nullptr;
    if (!engineWidth) {
        return fail("the engine has no shape on the body layer");
    }
    if (!wagonWidth) {
        return fail("the wagon has no shape on the body layer");
    }
    // This check must stay ahead of the loop over the items: a box without a Box part has no crate
    // either, so it returns here before `boxPart` is used.
    if (!crate) {
        return fail("the box has no Box with a crate that has a shape");
    }
    std::optional<float> symbol;
    for (const SceneObject* item : boxPart->Items()) {
        if (const ShapeRenderer* shape = ShapeOf(item)) {
            // The smallest item decides, as its symbol is the hardest to read. Items without a
            // shape are passed over.
            symbol =
                std::min(symbol.value_or(std::numeric_limits<float>::max()), LeastSideOf(*shape));
        }
    }
    if (!symbol) {
        return fail("the box has no item with a shape to carry its colour's symbol");
    }
    // Filled by position, so the order must follow the fields of Pieces. An item 0.5 m on its
    // shorter side with a share of 0.6 gives a symbol of 0.3 m.
    return Pieces{*engineWidth, *wagonWidth, LeastSideOf(*crate), *symbol * symbolShare};
}

void TouchSizes::Check(engine::Scene& scene, const game::Map& map,
                       const engine::WorldCamera::Settings& settings,
                       const std::vector<game::TrainListData>& trails, const Pieces& pieces,
                       const game::TrainFit::Sizes& sizes, const std::string& levelFile,
                       game::LevelFindings& findings) {
    // A WorldCamera already in the scene is kept with the settings it has; `settings` serve only
    // the one created here.
    if (!scene.FindObjectOfType<engine::WorldCamera>()) {
        scene.CreateObject("WorldCamera").AddComponent<engine::WorldCamera>().SetSettings(settings);
    }
    // Parked trains are measured in metres along their paths, which no screen changes, so one list
    // serves every screen.
    const std::vector<Parked> parked = ParkedTrains(map, trails, sizes);
    for (const Screen& screen : kScreens) {
        const Vec2 canvas = engine::CanvasShape::For(screen.Window, kReferenceCanvas);
        const auto camera = engine::WorldRenderer::CameraOf(scene, canvas);
        if (!camera) {
            return;
        }
        Measurer measure(map, *camera, screen, canvas, levelFile, findings);
        measure.MapWidth();
        measure.Piece("an engine", pieces.Engine, kLeastCarDp,
                      "a train, which a finger aims at, draws at least");
        measure.Piece("a wagon", pieces.Wagon, kLeastCarDp,
                      "a train, which a finger aims at, draws at least");
        measure.Piece("a box", pieces.Box, kLeastBoxDp, "a box draws at least");
        measure.Symbol(pieces.Symbol);
        // The wider car stands for the whole train, which makes the gap the smallest it can be.
        measure.ParkedApart(parked, std::max(pieces.Engine, pieces.Wagon));
    }
}

}  // namespace tools
