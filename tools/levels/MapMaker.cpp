// MapMaker: the layout drawn as tracks with the pen, checked for room, and written out as the
// objects of a map template.
//
// The map stands upright: the main line runs up at `main.x` from the return loop's join to the
// waiting entry; the trails come up beside it and shift onto it, the feeders' lines stand out
// from it on the trails' side, the exit shifts off it at the decision node to that side, and the
// lanes fan out above the entry and close again at the waiting exit, from which the return loop
// turns to the other side and comes back down to the main line.
#include "tools/levels/MapMaker.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/WorldCamera.h"
#include "engine/render/WorldRenderer.h"
#include "game/core/SceneNameConstants.h"
#include "game/trains/WaitingPathController.h"
#include "tools/levels/HeadlessMap.h"
#include "tools/levels/TrackPen.h"

namespace tools {
namespace {

using engine::Json;
using engine::Vec2;
using game::LevelFinding;
using game::LevelFindings;

// The pen starts of the trails, exit, lanes and return loop head this way, so positive shifts and
// turns in the drawing code go towards lower x.
constexpr Vec2 kUp{0, 1};
// Straight track at each end of a shift, so a junction's node sits on a straight.
constexpr float kLead = 0.4f;
// Straight track between a lane's stop point and its turn back to the main line.
constexpr float kAfterStop = 1.0f;
// Junctions on the main line keep this far apart, so their nodes and switches stay apart.
constexpr float kJunctionGap = 1.0f;
// A junction lies on the main line when it is this near it.
constexpr float kOnLine = 0.01f;
// The exit gate stands this far into the exit's straight.
constexpr float kGateInto = 2.0f;
// Box lines: the front place beside the main line, the step between places and lines, the
// belt's width, and where a new box appears beyond the last place.
constexpr float kLineFront = 1.1f;
constexpr float kBoxStep = 1.2f;
constexpr float kLineStep = 0.9f;
constexpr float kBeltWidth = 0.6f;
constexpr float kSpawnBeyond = 1.0f;
// Half the side, in metres, of the square round a box place that CheckSights wants inside the
// picture. It is turned into pixels there with the camera's scale.
constexpr float kBoxHalf = 0.35f;
// The feeder's trigger over the main line: as wide as a train, as deep as its lines and more.
constexpr float kTriggerWidth = 1.4f;
// With one line the lines ask for 0 + 1.3 m and with two for 0.9 + 1.3 = 2.2 m, so this floor sets
// the depth of a one-line feeder; three lines give 3.1 m.
constexpr float kTriggerLeast = 2.2f;
constexpr float kTriggerBeyondLines = 1.3f;
// The second box place stands this much further from the first (BoxLine's places).
constexpr float kSecondPlaceGap = 0.15f;
// The screen the map is framed for, in the canvas's reference pixels.
constexpr Vec2 kScreen{1080, 1920};

// Millimetres: coarser rounding bends the spline through closely spaced points visibly.
double Rounded(float v) {
    // The value is widened to double before it is scaled, so the result is the double nearest the
    // decimal: 1.2f, which widens to 1.2000000477, comes out as plain 1.2 in the map file.
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

Json PointJson(Vec2 p) {
    return Json::array({Rounded(p.x), Rounded(p.y)});
}

Json PointsJson(const std::vector<Vec2>& points) {
    Json list = Json::array();
    for (const Vec2& p : points) {
        list.push_back(PointJson(p));
    }
    return list;
}

std::string Number(float value) {
    char text[32];
    // For messages, not for the map: two decimals can hide how a limit was missed, as a gap of
    // 0.998 prints as 1.00. A text too long for the buffer is cut, not written past its end.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string PointText(Vec2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

// A drawn track, the layout field it comes from and the name of its object.
struct Track {
    // Tracks can share a field: each lane carries "waiting.lanes". CheckClearance groups its
    // faults by this text and tells tracks of one field apart by Name.
    std::string Field;
    std::string Name;
    std::vector<Vec2> Points;
};

// Where tracks meet: near it they may come as close as the junction makes them.
struct Junction {
    Vec2 At;
    // Metres from At. A point of each track has to lie within it before their closeness is
    // excused, so a larger reach hides more real overlaps.
    float Reach = 0;
    // Indices into Drawing's track list, which stay valid because tracks are only appended. They
    // are filled in as the tracks get drawn, so a junction may be incomplete until DrawReturn has
    // run.
    std::vector<std::size_t> Tracks;

    bool Joins(std::size_t a, std::size_t b) const {
        return std::find(Tracks.begin(), Tracks.end(), a) != Tracks.end() &&
               std::find(Tracks.begin(), Tracks.end(), b) != Tracks.end();
    }
};

// Writes errors straight into the caller's findings but counts just its own, so Make can tell
// whether this layout failed even when the list already held findings from elsewhere.
class Faults {
public:
    Faults(std::string file, LevelFindings& findings)
        : file_(std::move(file)), findings_(findings) {}
    void Error(std::string field, std::string text) {
        findings_.push_back(
            {LevelFinding::Severity::Error, file_, std::move(field), std::move(text)});
        ++count_;
    }
    int Count() const { return count_; }

private:
    std::string file_;
    LevelFindings& findings_;
    int count_ = 0;
};

// The layout's positions worked out: which side things stand on and where the lanes run.
class Plan {
public:
    explicit Plan(const MapLayout& layout) : layout_(layout) {
        // The working side is the one away from the return loop. With the main line at x 0 and the
        // loop at -6, side is +1 and the trails, feeder lines and exit belong at positive x; with
        // the loop at +6 it is mirrored.
        side_ = layout.ReturnLoop.X < layout.MainX ? 1.0f : -1.0f;
        const MapLayout::Waiting& waiting = layout.WaitingLanes;
        const float span = static_cast<float>(waiting.Lanes - 1) * waiting.Spacing;
        // Lane 0 is the lane nearest the return loop and later lanes step away from it. Five lanes
        // 1.2 m apart round x 0 span 4.8 m, so with side +1 they run -2.4, -1.2, 0, 1.2, 2.4. A
        // given FirstX replaces the centring, but the steps still follow the side.
        const float first = waiting.FirstX ? *waiting.FirstX : layout.MainX - side_ * span / 2;
        for (int k = 0; k < waiting.Lanes; ++k) {
            laneX_.push_back(first + side_ * static_cast<float>(k) * waiting.Spacing);
        }
    }

    // +1 when the trails, the feeders' lines and the exit lie to the right of the main line.
    float Side() const { return side_; }
    const std::vector<float>& LaneX() const { return laneX_; }
    // The height a sideways shift between two x positions takes up with curves of the common
    // radius. The placement checks and the drawing both use it, so the room that was checked is
    // the room the pen needs.
    float Shift(float fromX, float toX) const {
        return TrackPen::ShiftLength(fromX - toX, MapMaker::kCurveRadius);
    }
    // The lanes close at one height, so the lane furthest from the main line decides how much
    // height the fan needs. Without lanes the result is 0.
    float LongestLaneShift() const {
        float longest = 0;
        for (float x : laneX_) {
            longest = std::max(longest, Shift(layout_.MainX, x));
        }
        return longest;
    }
    // Stacks what lies above the entry: the room up to the stop points, the straight after them,
    // the longest shift back and a last lead. An entry at y 20 with room 10 and a longest shift of
    // 3 gives 20 + 10 + 1 + 3 + 0.4 = 34.4.
    float WaitingExitY() const {
        const MapLayout::Waiting& waiting = layout_.WaitingLanes;
        return waiting.Entry.y + waiting.Room + kAfterStop + LongestLaneShift() + kLead;
    }
    // Worked backwards from the join: a lead, the shift, another lead. A join at y 10 with a shift
    // of 3 puts the ready node at 6.2. DrawTrails goes through the same pieces upwards, so a
    // change here needs the same change there.
    float ReadyY(const MapLayout::Trail& trail) const {
        return trail.Join.y - kLead - Shift(trail.X, layout_.MainX) - kLead;
    }
    // Distance from the front place to the last one, by the same rule as BoxPlace: five places
    // give 1.2 * (4 + 0.15) = 4.98 m. The belt's length and the spawn point are derived from it.
    float LineLength(const MapLayout::Feeder& feeder) const {
        return kBoxStep * (static_cast<float>(feeder.Places - 1) + kSecondPlaceGap);
    }
    // Spreads the lines evenly about the feeder's middle: two lines lie at -0.45 and 0.45, three
    // at -0.9, 0 and 0.9.
    float LineOffset(const MapLayout::Feeder& feeder, int line) const {
        return (static_cast<float>(line) - static_cast<float>(feeder.Lines - 1) / 2) * kLineStep;
    }
    float TriggerDepth(const MapLayout::Feeder& feeder) const {
        return std::max(kTriggerLeast,
                        static_cast<float>(feeder.Lines - 1) * kLineStep + kTriggerBeyondLines);
    }

private:
    // Kept by reference, so the layout must outlive the plan.
    const MapLayout& layout_;
    float side_ = 1;
    std::vector<float> laneX_;
};

// The faults of the layout's numbers, before anything is drawn.
void CheckPlacement(const MapLayout& layout, const Plan& plan, Faults& faults) {
    const float main = layout.MainX;
    const float side = plan.Side();
    const float bottom = layout.ReturnLoop.Join.y;
    const float top = layout.WaitingLanes.Entry.y;
    const std::string line = "the main line, at x " + Number(main) + " from y " + Number(bottom) +
                             " (return.join) to " + Number(top) + " (waiting.entry)";
    // A half turn is two quarter turns, each of which moves the track sideways by its reach.
    // DrawReturn lays a straight of width minus these two reaches between them, and a narrower
    // loop would make that length negative.
    const float uTurn =
        2 * TrackPen::TurnReach(std::numbers::pi_v<float> / 2, MapMaker::kCurveRadius);
    if (std::abs(layout.ReturnLoop.X - main) < uTurn) {
        faults.Error("return.x", "the return loop turns round in two curves of " +
                                     Number(MapMaker::kCurveRadius) +
                                     " m radius, so it runs at least " + Number(uTurn) +
                                     " m beside the main line, found " +
                                     Number(std::abs(layout.ReturnLoop.X - main)));
    }
    struct Point {
        std::string Field;
        Vec2 At;
    };
    // The order matters below: the return join goes first and the waiting entry last, so the range
    // check can skip both ends of the line by index.
    std::vector<Point> junctions{{"return.join", layout.ReturnLoop.Join}};
    for (std::size_t i = 0; i < layout.Trails.size(); ++i) {
        junctions.push_back({"trails[" + std::to_string(i) + "].join", layout.Trails[i].Join});
    }
    junctions.push_back({"exit.decision", layout.ExitPath.Decision});
    junctions.push_back({"waiting.entry", layout.WaitingLanes.Entry});
    for (const Point& junction : junctions) {
        if (std::abs(junction.At.x - main) > kOnLine) {
            faults.Error(junction.Field,
                         PointText(junction.At) + " is off every path: a junction lies on " + line);
        }
    }
    // The checks that follow measure against the stretch between bottom and top and mean nothing
    // when it is empty or upside down. The error already recorded makes Make stop, so leaving
    // early loses only further messages.
    if (top <= bottom) {
        faults.Error("waiting.entry", "the waiting entry at y " + Number(top) +
                                          " lies below the return loop's join at y " +
                                          Number(bottom) + ": the main line runs up between them");
        return;
    }
    // Skips the first and last junction, which are the ends of the main line themselves. The
    // others must lie strictly between them, so a trail join exactly at the return join's height
    // is refused here.
    for (std::size_t i = 1; i + 1 < junctions.size(); ++i) {
        const float y = junctions[i].At.y;
        if (y <= bottom || y >= top) {
            faults.Error(junctions[i].Field, PointText(junctions[i].At) +
                                                 " is off every path: a junction lies on " + line);
        }
    }
    std::vector<Point> sorted = junctions;
    // Once sorted by height, comparing neighbours is enough to find two junctions that are too
    // close. With heights 5, 5.6 and 8 the second is reported at 0.6 m and the third passes at 2.4
    // m. The stable sort keeps junctions of equal height in layout order, so the message names the
    // later one.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Point& a, const Point& b) { return a.At.y < b.At.y; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].At.y - sorted[i - 1].At.y < kJunctionGap) {
            faults.Error(sorted[i].Field, "is " + Number(sorted[i].At.y - sorted[i - 1].At.y) +
                                              " m along the main line from " + sorted[i - 1].Field +
                                              "; junctions keep " + Number(kJunctionGap) +
                                              " m apart");
        }
    }
    // The first x on the working side that clears the main line. Multiplying a difference by side
    // lets one comparison serve both mirrored maps: with nearest at -1 and side -1, a trail at
    // -0.5 gives 0.5 * -1 = -0.5, which is below zero and refused.
    const float nearest = main + side * MapMaker::kTrackGap;
    const std::string away =
        std::string("lie on the side of the main line away from the return loop, x ") +
        (side > 0 ? "from " : "up to ") + Number(nearest);
    for (std::size_t i = 0; i < layout.Trails.size(); ++i) {
        if ((layout.Trails[i].X - nearest) * side < 0) {
            faults.Error("trails[" + std::to_string(i) + "].x",
                         "found " + Number(layout.Trails[i].X) + ": the trails " + away);
        }
    }
    if ((layout.ExitPath.X - nearest) * side < 0) {
        faults.Error("exit.x", "found " + Number(layout.ExitPath.X) + ": the exit must " + away);
    }
    // The lower limit for the next feeder's trigger. It moves up as the list is walked, so feeders
    // have to be listed from the bottom of the main line upwards; a correct set in another order
    // is refused.
    float below = bottom;
    std::string belowField = "return.join";
    for (std::size_t i = 0; i < layout.Feeders.size(); ++i) {
        const MapLayout::Feeder& feeder = layout.Feeders[i];
        const float half = plan.TriggerDepth(feeder) / 2;
        const std::string field = "feeders[" + std::to_string(i) + "].at";
        // Triggers may touch but not overlap. A one-line feeder at y 5 covers 3.9 to 6.1, so the
        // next one-line feeder belongs at 7.2 or higher. When both ends are wrong the message
        // names the lower neighbour.
        if (feeder.At - half < below || feeder.At + half > layout.ExitPath.Decision.y) {
            faults.Error(field, "the feeder's trigger runs from y " + Number(feeder.At - half) +
                                    " to " + Number(feeder.At + half) + ", which overlaps " +
                                    (feeder.At - half < below ? belowField : "exit.decision") +
                                    ": feeders stand one after another on the main line, between "
                                    "the return loop's join and the exit decision");
        }
        // The limit moves on even after a fault, so the next feeder is judged against this one's
        // upper edge and not against an older limit.
        below = feeder.At + half;
        belowField = "feeders[" + std::to_string(i) + "]";
    }
    const MapLayout::Waiting& waiting = layout.WaitingLanes;
    const int places = game::WaitingPathController::kBasePlaces + (waiting.ExtraPlace ? 1 : 0);
    if (waiting.Lanes < places) {
        faults.Error("waiting.lanes", std::to_string(waiting.Lanes) + " lanes for " +
                                          std::to_string(places) + " waiting places" +
                                          (waiting.ExtraPlace ? " (with the extra place)" : "") +
                                          ": each place has a lane of its own");
    }
    const auto [low, high] = std::minmax_element(plan.LaneX().begin(), plan.LaneX().end());
    // With no lanes the iterators are the end iterator and must not be read; the count check above
    // has its own say on too few lanes.
    if (low != plan.LaneX().end()) {
        // The outermost lane on each side: the one facing the return loop and the one facing the
        // exit. Which of low and high that is swaps with the side.
        const float returnSide = side > 0 ? *low : *high;
        const float exitSide = side > 0 ? *high : *low;
        const bool clearOfReturn =
            (returnSide - (layout.ReturnLoop.X + side * MapMaker::kTrackGap)) * side >= 0;
        const bool clearOfExit =
            (layout.ExitPath.X - side * MapMaker::kTrackGap - exitSide) * side >= 0;
        if (!clearOfReturn || !clearOfExit) {
            const float room =
                std::abs(layout.ExitPath.X - layout.ReturnLoop.X) - 2 * MapMaker::kTrackGap;
            // A row of n lanes takes n - 1 spacings, hence the + 1. With 10 m of room and a
            // spacing of 1.2 m, 8.33 is floored to 8 and 9 lanes fit. The small addition keeps an
            // exact fit, which float division may put just under a whole number, from losing a
            // lane.
            const int fit = static_cast<int>(std::floor(room / waiting.Spacing + 1e-3f)) + 1;
            faults.Error("waiting.lanes",
                         std::to_string(waiting.Lanes) + " lanes " + Number(waiting.Spacing) +
                             " m apart run from x " + Number(*low) + " to " + Number(*high) +
                             ", but they keep " + Number(MapMaker::kTrackGap) +
                             " m from the return loop (x " + Number(layout.ReturnLoop.X) +
                             ") and the exit (x " + Number(layout.ExitPath.X) +
                             "): too many lanes to fit, at most " +
                             std::to_string(std::max(fit, 0)) + " fit there");
        }
    }
    for (std::size_t k = 0; k < plan.LaneX().size(); ++k) {
        // What DrawLanes draws between the entry and the stop point: a lead and the shift, then at
        // least a lead of straight. With less room the stop point would come too early, on the
        // curve or behind it.
        const float needed = kLead + plan.Shift(main, plan.LaneX()[k]) + kLead;
        if (waiting.Room < needed) {
            faults.Error("waiting.room", "lane " + std::to_string(k) + " turns out to x " +
                                             Number(plan.LaneX()[k]) + " over " + Number(needed) +
                                             " m, which is more than the " + Number(waiting.Room) +
                                             " m up to its stop point");
        }
    }
}

// The path has to match the name of an object under the map's "Tracks" child, and the point is an
// index into that track's spline points. Renaming a track means changing both ends.
Json Connection(const std::string& path, int point) {
    return {{"path", "Tracks/" + path}, {"point", point}};
}

// Lists are vectors, not Json: a braced list of one Json is a copy of it with one compiler and
// an array of one with another.
Json Node(const std::string& name, Vec2 at, std::vector<Json> connections,
          std::vector<Json> more = {}) {
    // Each node gets its TrackNode first, holding the connections, and then its switch or markers.
    // Bridges refer to connections by their place in this list, so the order the caller passes
    // them in is part of the map.
    Json components = Json::array();
    components.push_back({{"type", "TrackNode"}, {"connections", Json(std::move(connections))}});
    for (Json& component : more) {
        components.push_back(std::move(component));
    }
    return {{"name", name}, {"position", PointJson(at)}, {"components", std::move(components)}};
}

Json Marker(const char* type) {
    return {{"type", type}};
}

// Both numbers are positions in the connections list of the same node, not track points. At a
// trail join, 0 is the trail's end and 1 the main line.
Json Bridge(int a, int b) {
    return {{"a", a}, {"b", b}, {"bDirection", "Forward"}};
}

Json Switch(std::vector<Json> bridges) {
    return {{"type", "JunctionSwitch"}, {"bridges", Json(std::move(bridges))}};
}

// The colour may be a "#RRGGBB" text or a list of four numbers, as the callers pass both. A zero
// offset is left out of the object.
Json Shape(const char* shape, Vec2 size, const char* layer, Json color, Vec2 offset = {}) {
    Json json = {{"type", "ShapeRenderer"}, {"shape", shape}, {"size", PointJson(size)}};
    if (offset.x != 0 || offset.y != 0) {
        json["offset"] = PointJson(offset);
    }
    json["layer"] = layer;
    json["color"] = std::move(color);
    return json;
}

Json GateTween(const char* name, float from, float to, int ease) {
    // The target is a path from the map's root, so the object names in Gate have to stay "Gate"
    // and "Bar" for the tween to find what it turns.
    return {{"name", name},
            {"components",
             {{{"type", "TweenPlayer"},
               {"autoplayMode", 2},
               {"animationSteps",
                {{{"kind", "TweenTransformEulerAngles"},
                  {"target", "Gate/Bar"},
                  {"from", {0, 0, from}},
                  {"to", {0, 0, to}},
                  {"duration", 0.3},
                  {"easeType", ease}}}}}}}};
}

// The exit gate, as the hand-made maps carry it: a trigger, its post, the bar hinged at the post
// and the tweens that swing it.
Json Gate(Vec2 at) {
    constexpr int kOpenEase = 6;
    constexpr int kCloseEase = 30;
    // Open ends at this angle and Close starts from it, so one constant keeps the bar from jumping
    // between the two tweens.
    constexpr float kOpenAngle = 85;
    // The bar's origin is at the post, 0.7 m left of the gate's middle, and its shape is pushed
    // 0.7 m right again. It therefore spans -0.7 to 0.7 when closed, the width of the trigger, yet
    // turns about the post.
    return {{"name", "Gate"},
            {"position", PointJson(at)},
            {"components",
             {{{"type", "Collider"}, {"size", {1.4, 0.6}}, {"trigger", true}},
              {{"type", "BackStepAnimator"},
               {"openAnim", "Gate/Anims/Open"},
               {"closeAnim", "Gate/Anims/Close"}}}},
            {"children",
             {{{"name", "Posts"},
               {"components",
                {{{"type", "MeshRenderer"}, {"materials", {{{"name", "GatePost"}}}}},
                 Shape("circle", {0.35f, 0.35f}, "body", "#F4F1E8", {-0.7f, 0})}}},
              {{"name", "Bar"},
               {"position", {-0.7, 0, 0.4}},
               {"components",
                {{{"type", "MeshRenderer"}, {"materials", {{{"name", "GateBar"}}}}},
                 Shape("box", {1.4f, 0.14f}, "overlay", "#EF476F", {0.7f, 0})}}},
              {{"name", "Anims"},
               {"children",
                {GateTween("Open", 0, kOpenAngle, kOpenEase),
                 GateTween("Close", kOpenAngle, 0, kCloseEase)}}}}}};
}

// Holds the map while it is made. DrawTracks must come first, as it fills the tracks, junctions
// and nodes that the checks and MapJson read; CheckBoxLines must run before Sights, because it
// collects them.
class Drawing {
public:
    Drawing(const MapLayout& layout, const Plan& plan) : layout_(layout), plan_(plan) {}

    void DrawTracks() {
        // The order of these calls is fixed. DrawMain needs the trail ends and their junctions,
        // the exit, lanes and return need the main line's index and point numbers, and DrawReturn
        // needs the waiting exit set by DrawLanes.
        DrawTrails();
        DrawMain();
        DrawExit();
        DrawLanes();
        DrawReturn();
    }

    // Two tracks closer than the gap away from the junctions they share.
    // Once for each two parts; the lanes of the fan, one part, once for each two lanes.
    void CheckClearance(Faults& faults) const {
        // Pairs already reported. A trail that runs into five lanes gives one fault for
        // "trails[0]" and "waiting.lanes", not five, while two lanes that touch are keyed by their
        // own names.
        std::set<std::pair<std::string, std::string>> told;
        for (std::size_t a = 0; a < tracks_.size(); ++a) {
            for (std::size_t b = a + 1; b < tracks_.size(); ++b) {
                const Track& first = tracks_[a];
                const Track& second = tracks_[b];
                const auto parts = first.Field == second.Field
                                       ? std::make_pair(first.Name, second.Name)
                                       : std::make_pair(first.Field, second.Field);
                // The lookup comes first, so a pair of parts already reported skips the costly
                // comparison of points. Clear itself records the fault.
                if (!told.contains(parts) && !Clear(a, b, faults)) {
                    told.insert(parts);
                }
            }
        }
    }

    // Every box place against the tracks but the main line, which the feeders serve.
    void CheckBoxLines(Faults& faults) {
        for (std::size_t f = 0; f < layout_.Feeders.size(); ++f) {
            const MapLayout::Feeder& feeder = layout_.Feeders[f];
            const std::string field = "feeders[" + std::to_string(f) + "]";
            for (int line = 0; line < feeder.Lines; ++line) {
                for (int place = 0; place < feeder.Places; ++place) {
                    const Vec2 at = BoxPlace(feeder, line, place);
                    // Noted before the check, for CheckSights to test against the camera later.
                    // The break below can leave out the rest of a line, but then a fault exists
                    // and Make returns no sights at all.
                    sights_.push_back(
                        {field,
                         "box place " + std::to_string(place) + " of line " + std::to_string(line),
                         at});
                    // Compares squared distances and takes the root just for the message. The main
                    // line is skipped because the front place stands 1.1 m beside it on purpose.
                    if (const auto near = NearestTrack(at, main_); near.first < BoxGapSquared()) {
                        faults.Error(field, "box place " + std::to_string(place) + " of line " +
                                                std::to_string(line) + " at " + PointText(at) +
                                                " is " + Number(std::sqrt(near.first)) +
                                                " m from " + tracks_[near.second].Field +
                                                " (\"Tracks/" + tracks_[near.second].Name +
                                                "\"): box lines keep " + Number(MapMaker::kBoxGap) +
                                                " m from other tracks");
                        // One fault per line is enough: the places behind this one would often
                        // repeat it. The next line is still checked.
                        break;
                    }
                }
            }
        }
    }

    Json MapJson() const {
        Json trails = Json::array();
        for (std::size_t i = 0; i < layout_.Trails.size(); ++i) {
            trails.push_back("Tracks/Trail" + std::to_string(i));
        }
        Json feeders = Json::array();
        for (std::size_t f = 0; f < layout_.Feeders.size(); ++f) {
            feeders.push_back("Feeder" + std::to_string(f));
        }
        // The texts here are paths to objects built further down: "Waiting" from WaitingJson,
        // "Gate" from Gate, and the trail and feeder names by index. They have to change together.
        Json map = {{"type", "Map"},
                    {"levelTextColor", layout_.LevelTextColor},
                    {"waitingPathController", "Waiting"},
                    {"backStepAnimator", "Gate"},
                    {"startTrails", trails}};
        if (!feeders.empty()) {
            map["boxFeeders"] = feeders;
        }
        Json tracks = Json::array();
        for (const Track& track : tracks_) {
            tracks.push_back(
                {{"name", track.Name},
                 {"components", {{{"type", "SplinePath"}, {"points", PointsJson(track.Points)}}}}});
        }
        Json children = Json::array({{{"name", "Tracks"}, {"children", tracks}},
                                     {{"name", "Nodes"}, {"children", nodes_}}});
        for (std::size_t f = 0; f < layout_.Feeders.size(); ++f) {
            children.push_back(FeederJson(f));
        }
        children.push_back(Gate(gate_));
        children.push_back(WaitingJson());
        Json components = Json::array({map});
        for (const Json& extra : layout_.ExtraComponents) {
            components.push_back(extra);
        }
        for (const Json& extra : layout_.ExtraChildren) {
            children.push_back(extra);
        }
        return {{"name", layout_.Name}, {"components", components}, {"children", children}};
    }

    const std::vector<MapMaker::Sight>& Sights() const { return sights_; }

private:
    static float BoxGapSquared() { return MapMaker::kBoxGap * MapMaker::kBoxGap; }

    // Copies the pen's points as they are now, so it is called once the track is finished. The
    // returned index is what junctions and trail ends store.
    std::size_t Add(std::string field, std::string name, const TrackPen& pen) {
        tracks_.push_back({std::move(field), std::move(name), pen.Points()});
        return tracks_.size() - 1;
    }

    void DrawTrails() {
        const float main = layout_.MainX;
        for (std::size_t i = 0; i < layout_.Trails.size(); ++i) {
            const MapLayout::Trail& trail = layout_.Trails[i];
            const std::string name = "Trail" + std::to_string(i);
            const float ready = plan_.ReadyY(trail);
            // Starts below the ready node by the trail's length. The ready height comes from the
            // plan, so after the shift exactly one lead is left up to the join.
            TrackPen pen({trail.X, ready - trail.Length}, kUp);
            pen.StraightTo({trail.X, ready});
            // Taken while the pen stands on the ready node; the StartStopNode refers to this point
            // by its number.
            const int readyPoint = pen.PointOf(pen.Mark());
            pen.Straight(kLead);
            pen.Shift(trail.X - main, MapMaker::kCurveRadius);
            pen.StraightTo(trail.Join);
            const std::size_t index = Add("trails[" + std::to_string(i) + "]", name, pen);
            nodes_.push_back(Node("Ready" + std::to_string(i), {trail.X, ready},
                                  {Connection(name, readyPoint)}, {Marker("StartStopNode")}));
            // Kept for DrawMain, which makes the join node, since that node also needs the main
            // line's point number and the main line is not drawn yet.
            trailEnds_.push_back({index, pen.PointOf(pen.Mark())});
            // Entry i of the junctions belongs to trail i, and DrawMain relies on that to add the
            // main line to it. The reach is the height from ready node to join plus half a metre:
            // a shift of 3 gives 4.3.
            junctions_.push_back(
                {trail.Join, plan_.Shift(trail.X, main) + 2 * kLead + 0.5f, {index}});
        }
    }

    void DrawMain() {
        const float main = layout_.MainX;
        // The main line's points are exactly the junction heights, so each node on it can name a
        // point of its own. Sorting makes the line run upwards whatever the order of trails in the
        // layout.
        std::vector<float> ys{layout_.ReturnLoop.Join.y, layout_.ExitPath.Decision.y,
                              layout_.WaitingLanes.Entry.y};
        for (const MapLayout::Trail& trail : layout_.Trails) {
            ys.push_back(trail.Join.y);
        }
        std::sort(ys.begin(), ys.end());
        std::vector<Vec2> points;
        for (float y : ys) {
            points.push_back({main, y});
        }
        tracks_.push_back({"main", "Main", points});
        main_ = tracks_.size() - 1;
        // Exact float comparison works because the heights looked up are the same values that were
        // put in the list. CheckPlacement keeps them a metre apart, so there are no duplicates to
        // confuse.
        const auto pointAt = [&](float y) {
            return static_cast<int>(std::find(ys.begin(), ys.end(), y) - ys.begin());
        };
        for (std::size_t i = 0; i < layout_.Trails.size(); ++i) {
            const auto [track, end] = trailEnds_[i];
            junctions_[i].Tracks.push_back(main_);
            nodes_.push_back(Node("TrailJoin" + std::to_string(i), layout_.Trails[i].Join,
                                  {Connection(tracks_[track].Name, end),
                                   Connection("Main", pointAt(layout_.Trails[i].Join.y))},
                                  {Switch({Bridge(0, 1)})}));
        }
        // Point numbers on the main line in a fixed order: 0 is the return join, 1 the exit
        // decision, 2 the waiting entry. The later drawing steps pick them by these positions.
        mainPoints_ = {pointAt(layout_.ReturnLoop.Join.y), pointAt(layout_.ExitPath.Decision.y),
                       pointAt(layout_.WaitingLanes.Entry.y)};
    }

    void DrawExit() {
        const MapLayout::Exit& exit = layout_.ExitPath;
        TrackPen pen(exit.Decision, kUp);
        pen.Straight(kLead);
        pen.Shift(layout_.MainX - exit.X, MapMaker::kCurveRadius);
        // The height at which the shift ends. The exit's length and the gate are both measured
        // from here, so with the shift ending at y 15 and a length of 12 the gate stands at 17 and
        // the exit ends at 27.
        const Vec2 turned{exit.X, pen.Position().y};
        pen.StraightTo({exit.X, turned.y + exit.Length});
        const std::size_t index = Add("exit", "Exit", pen);
        gate_ = {exit.X, turned.y + kGateInto};
        junctions_.push_back(
            {exit.Decision, plan_.Shift(layout_.MainX, exit.X) + 2 * kLead + 0.5f, {index, main_}});
        nodes_.push_back(Node("ExitDecision", exit.Decision,
                              {Connection("Main", mainPoints_[1]), Connection("Exit", 0)},
                              {Switch({Bridge(0, 1)}), Marker("EndNode")}));
        nodes_.push_back(Node("ExitEnd", pen.Position(),
                              {Connection("Exit", pen.PointOf(pen.Mark()))},
                              {Marker("EndNodePath")}));
    }

    void DrawLanes() {
        const MapLayout::Waiting& waiting = layout_.WaitingLanes;
        const float main = layout_.MainX;
        // Set before any lane is drawn, as the lanes close here, and kept for DrawReturn, which
        // starts from it.
        waitingExit_ = {main, plan_.WaitingExitY()};
        const float reach = plan_.LongestLaneShift() + 2 * kLead + 0.5f;
        // The main line joins the entry at once; the lanes are added in the loop. The exit
        // junction below starts empty and gets the return loop last, in DrawReturn.
        Junction entry{waiting.Entry, reach, {main_}};
        Junction exit{waitingExit_, reach, {}};
        std::vector<Json> entryConnections{Connection("Main", mainPoints_[2])};
        std::vector<Json> entryBridges;
        std::vector<Json> exitConnections;
        std::vector<Json> exitBridges;
        const int lanes = static_cast<int>(plan_.LaneX().size());
        for (int k = 0; k < lanes; ++k) {
            const float x = plan_.LaneX()[static_cast<std::size_t>(k)];
            const std::string name = "Lane" + std::to_string(k);
            const float shift = plan_.Shift(main, x);
            TrackPen pen(waiting.Entry, kUp);
            pen.Straight(kLead);
            pen.Shift(main - x, MapMaker::kCurveRadius);
            const float straightFrom = pen.Position().y;
            const Vec2 stop{x, waiting.Entry.y + waiting.Room};
            pen.StraightTo(stop);
            const int stopPoint = pen.PointOf(pen.Mark());
            // Lanes end at one point, so a lane with a shorter shift stays straight for longer.
            // With the waiting exit at 34.4, a shift of 3 turns back at y 31 and a shift of 2 at y
            // 32.
            const float straightTo = waitingExit_.y - kLead - shift;
            pen.StraightTo({x, straightTo});
            // The opposite sign of the shift at the entry, which brings the lane back to the main
            // line's x.
            pen.Shift(x - main, MapMaker::kCurveRadius);
            pen.StraightTo(waitingExit_);
            const std::size_t index = Add("waiting.lanes", name, pen);
            entry.Tracks.push_back(index);
            exit.Tracks.push_back(index);
            nodes_.push_back(Node("Stop" + std::to_string(k), stop, {Connection(name, stopPoint)},
                                  {Marker("StopPointNode")}));
            entryConnections.push_back(Connection(name, 0));
            // Connection 0 of the entry is the main line, so lane k is connection k + 1. The
            // loop's order of pushing has to keep that true.
            entryBridges.push_back(Bridge(0, k + 1));
            exitConnections.push_back(Connection(name, pen.PointOf(pen.Mark())));
            // At the waiting exit the lanes come first, as 0 to lanes - 1, and the return loop is
            // added after the loop as number `lanes`. Each lane is bridged to it.
            exitBridges.push_back(Bridge(k, lanes));
            // The last lane can be the extra place, so the middle and length of its straight are
            // kept for the sign and pad in WaitingJson. A straight from y 23.4 to 31 gives a
            // middle of 27.2 and a length of 7.6.
            if (k == lanes - 1) {
                extraLane_ = {x, (straightFrom + straightTo) / 2};
                extraLength_ = straightTo - straightFrom;
            }
        }
        exitConnections.push_back(Connection("Return", 0));
        junctions_.push_back(entry);
        nodes_.push_back(Node("WaitingEntry", waiting.Entry, entryConnections,
                              {Switch(entryBridges), WaitingPathJson(false)}));
        nodes_.push_back(Node("WaitingExit", waitingExit_, exitConnections,
                              {Switch(exitBridges), WaitingPathJson(true)}));
        // Pushed last on purpose: DrawReturn adds its track to the last junction in the list.
        junctions_.push_back(exit);
    }

    void DrawReturn() {
        const float main = layout_.MainX;
        const float radius = MapMaker::kCurveRadius;
        const float width = std::abs(layout_.ReturnLoop.X - main);
        // A quarter turn towards the return loop's side. Four turns of the same sign bring the
        // track round a full circle, so it meets the main line heading up again.
        const float turn = plan_.Side() * std::numbers::pi_v<float> / 2;
        const Vec2 join = layout_.ReturnLoop.Join;
        // Not negative, because CheckPlacement refuses a loop nearer than the two reaches.
        const float across = width - 2 * TrackPen::TurnReach(turn, radius);
        TrackPen pen(waitingExit_, kUp);
        pen.Straight(kLead);
        pen.Turn(turn, radius);
        pen.Straight(across);
        pen.Turn(turn, radius);
        // Runs down to a lead below the join. The next two turns dip under that height and come
        // back up to it at the main line's x, which leaves the last lead to end straight on the
        // join.
        pen.StraightTo({layout_.ReturnLoop.X, join.y - kLead});
        pen.Turn(turn, radius);
        pen.Straight(across);
        pen.Turn(turn, radius);
        pen.StraightTo(join);
        const std::size_t index = Add("return", "Return", pen);
        // The last junction is the waiting exit, as long as nothing is pushed between DrawLanes
        // and this line.
        junctions_.back().Tracks.push_back(index);
        junctions_.push_back({join, radius + 2 * kLead + 0.5f, {index, main_}});
        nodes_.push_back(Node(
            "ReturnJoin", join,
            {Connection("Return", pen.PointOf(pen.Mark())), Connection("Main", mainPoints_[0])},
            {Switch({Bridge(0, 1)})}));
    }

    static Json WaitingPathJson(bool exit) {
        return {{"type", "WaitingPath"}, {"controller", "Waiting"}, {"exitWaiting", exit}};
    }

    Vec2 BoxPlace(const MapLayout::Feeder& feeder, int line, int place) const {
        // The second place gap is a share of the box step: place 0 stands at 1.1 m, place 1 at 1.1
        // + 1.2 * 1.15 = 2.48 m and place 2 at 3.68 m. The first step is thus 1.38 m and the later
        // ones 1.2 m.
        const float along =
            kLineFront +
            (place == 0 ? 0 : kBoxStep * (static_cast<float>(place) + kSecondPlaceGap));
        return {layout_.MainX + plan_.Side() * along, feeder.At + plan_.LineOffset(feeder, line)};
    }

    // The squared distance from `at` to the nearest point of a track other than `skip`.
    std::pair<float, std::size_t> NearestTrack(Vec2 at, std::size_t skip) const {
        std::pair<float, std::size_t> nearest{1e30f, 0};
        for (std::size_t t = 0; t < tracks_.size(); ++t) {
            if (t == skip) {
                continue;
            }
            for (const Vec2& p : tracks_[t].Points) {
                const Vec2 d = p - at;
                // Pairs compare by distance first and by track index second, so of two equally
                // near tracks the one drawn earlier is named. With no other points the huge start
                // value remains and counts as far away.
                nearest = std::min(nearest, {d.x * d.x + d.y * d.y, t});
            }
        }
        return nearest;
    }

    bool NearSharedJunction(std::size_t a, Vec2 pa, std::size_t b, Vec2 pb) const {
        return std::any_of(junctions_.begin(), junctions_.end(), [&](const Junction& j) {
            // Closeness is excused only when one and the same junction lists both tracks and has
            // both points within its reach. Tracks that share a junction are still checked further
            // along.
            return j.Joins(a, b) && (pa - j.At).Length() < j.Reach &&
                   (pb - j.At).Length() < j.Reach;
        });
    }

    // False, with the fault, when the two tracks come too near.
    bool Clear(std::size_t a, std::size_t b, Faults& faults) const {
        const float gap = MapMaker::kTrackGap;
        const Track& first = tracks_[a];
        const Track& second = tracks_[b];
        for (const Vec2& pa : first.Points) {
            for (const Vec2& pb : second.Points) {
                const float distance = (pa - pb).Length();
                // The distance is tested first, as it rules out most pairs cheaply. The fault
                // given is the first close pair found along the tracks, so its distance need not
                // be the smallest.
                if (distance >= gap || NearSharedJunction(a, pa, b, pb)) {
                    continue;
                }
                const std::string other = second.Field == first.Field
                                              ? "\"Tracks/" + second.Name + "\""
                                              : second.Field + " (\"Tracks/" + second.Name + "\")";
                faults.Error(first.Field, "the track \"Tracks/" + first.Name + "\" comes within " +
                                              Number(distance) + " m of " + other + " at " +
                                              PointText(pa) + ": parts of a map keep " +
                                              Number(gap) + " m apart, so they overlap");
                return false;
            }
        }
        return true;
    }

    Json FeederJson(std::size_t f) const {
        const MapLayout::Feeder& feeder = layout_.Feeders[f];
        const std::string name = "Feeder" + std::to_string(f);
        const float side = plan_.Side();
        const float length = plan_.LineLength(feeder);
        const Vec2 trigger{kTriggerWidth, plan_.TriggerDepth(feeder)};
        Json lines = Json::array();
        Json children = Json::array();
        for (int line = 0; line < feeder.Lines; ++line) {
            const std::string front = "Front" + std::to_string(line);
            const std::string spawn = "Spawn" + std::to_string(line);
            const float offset = plan_.LineOffset(feeder, line);
            lines.push_back(
                {{"spawnPoint", name + "/" + spawn}, {"endMovePoint", name + "/" + front}});
            // Child positions are relative to the feeder's object on the main line. The belt
            // reaches half its width past the first and last places: for five places it is 4.98 +
            // 0.6 = 5.58 m long, with its middle 2.49 m from the front.
            children.push_back({{"name", front},
                                {"position", PointJson({side * kLineFront, offset})},
                                {"components",
                                 {Shape("box", {length + kBeltWidth, kBeltWidth}, "ground",
                                        "#5A4E42", {side * length / 2, 0})}}});
            children.push_back(
                {{"name", spawn},
                 {"position", PointJson({side * (kLineFront + length + kSpawnBeyond), offset})}});
        }
        Json component = {{"type", "TrainBoxFeeder"},
                          {"feederType", feeder.Closed ? "ClosedFeederType" : "OpenFeederType"}};
        if (feeder.Closed) {
            component["openedBoxCount"] = feeder.Shown;
        }
        // The step between boxes points away from the main line, so its sign follows the side just
        // as BoxPlace does.
        component["offsetBoxes"] = {Rounded(side * kBoxStep), 0, 0};
        component["boxLines"] = lines;
        return {{"name", name},
                {"position", PointJson({layout_.MainX, feeder.At})},
                {"components",
                 {{{"type", "Collider"}, {"size", PointJson(trigger)}, {"trigger", true}},
                  Shape("box", trigger, "ground", {0.23, 0.27, 0.32, 0.55}),
                  component}},
                {"children", children}};
    }

    Json WaitingJson() const {
        if (!layout_.WaitingLanes.ExtraPlace) {
            return {{"name", "Waiting"}, {"components", {{{"type", "WaitingPathController"}}}}};
        }
        // The extra place is the last lane, whose straight DrawLanes stored. The two sign objects
        // are named after this lane, and the AddWaitingPathObj component finds them by those
        // names.
        const std::string lane = "Lane" + std::to_string(plan_.LaneX().size() - 1);
        const Vec2 pad{1.2f, extraLength_};
        // Both signs start inactive and lie on the middle of the extra lane's straight; they
        // differ in name and material.
        const auto sign = [&](const std::string& name, const char* material) {
            return Json{{"name", name},
                        {"active", false},
                        {"position", PointJson(extraLane_)},
                        {"components",
                         {{{"type", "MeshRenderer"}, {"materials", {{{"name", material}}}}}}}};
        };
        return {{"name", "Waiting"},
                {"components",
                 {{{"type", "WaitingPathController"}, {"addWaitingPathObj", "Waiting/AddPlace"}}}},
                {"children",
                 {{{"name", "AddPlace"},
                   {"active", false},
                   {"position", PointJson(extraLane_)},
                   {"layer", 3},
                   {"components",
                    {{{"type", "MeshRenderer"}, {"materials", {{{"name", "AddPlaceSign"}}}}},
                     Shape("box", pad, "ground", {0.56, 0.49, 0.76, 0.35}),
                     {{"type", "Collider"}, {"size", PointJson(pad)}},
                     {{"type", "AddWaitingPathObj"},
                      {"controller", "Waiting"},
                      {"backHiden", "Waiting/" + lane + "Rails"},
                      {"backPunktir", "Waiting/" + lane + "Dashed"}}}}},
                  sign(lane + "Rails", "Rails"),
                  sign(lane + "Dashed", "DashedOutline")}}};
    }

    // References to objects owned by Make; both must outlive the drawing.
    const MapLayout& layout_;
    const Plan& plan_;
    std::vector<Track> tracks_;
    std::vector<Junction> junctions_;
    Json nodes_ = Json::array();
    std::vector<std::pair<std::size_t, int>> trailEnds_;
    std::size_t main_ = 0;
    std::vector<int> mainPoints_;
    Vec2 gate_;
    Vec2 waitingExit_;
    Vec2 extraLane_;
    float extraLength_ = 0;
    std::vector<MapMaker::Sight> sights_;
};

// Each sight drawn outside the camera's picture between its bars is an error on `file`.
void CheckSights(const std::vector<MapMaker::Sight>& sights, const engine::Camera& camera,
                 const std::string& file, LevelFindings& findings) {
    const engine::RectF screen = camera.Screen();
    // The box's half size in pixels, so the whole square round a place has to be in the picture
    // and not just its middle. A box that exactly touches the edge passes.
    const float half = kBoxHalf * camera.PixelsPerUnit();
    for (const MapMaker::Sight& sight : sights) {
        const Vec2 p = camera.WorldToScreen({sight.At.x, sight.At.y, 0});
        if (p.x - half < screen.x || p.x + half > screen.x + screen.w || p.y - half < screen.y ||
            p.y + half > screen.y + screen.h) {
            findings.push_back({LevelFinding::Severity::Error, file, sight.Field,
                                sight.What + " at " + PointText(sight.At) + " is drawn at " +
                                    PointText(p) +
                                    ", outside the picture the level's camera frames on a "
                                    "1080 x 1920 screen between its bars"});
        }
    }
}

}  // namespace

std::optional<MapMaker::Made> MapMaker::Make(const MapLayout& layout, const std::string& file,
                                             LevelFindings& findings) {
    Faults faults(file, findings);
    const Plan plan(layout);
    // Judges the bare numbers before a track is drawn, since the drawing assumes junctions in
    // order and enough room for its curves. Faults stop here, so errors from the tracks do not
    // pile up on top of their cause.
    CheckPlacement(layout, plan, faults);
    if (faults.Count() > 0) {
        return std::nullopt;
    }
    Drawing drawing(layout, plan);
    drawing.DrawTracks();
    drawing.CheckClearance(faults);
    // Runs even when the clearance check has found faults, so an author sees both kinds at once.
    // It also fills the sights returned with the map.
    drawing.CheckBoxLines(faults);
    if (faults.Count() > 0) {
        return std::nullopt;
    }
    return Made{drawing.MapJson(), drawing.Sights()};
}

void MapMaker::CheckBuilt(const Made& made, const std::filesystem::path& assetsDir,
                          const std::string& file, LevelFindings& findings) {
    namespace fs = std::filesystem;
    const std::string name = made.Map.value("name", "");
    // The process id keeps two runs at the same time out of each other's folder. A leftover from
    // an earlier process with the same id is removed before the folder is made.
    const fs::path scratch =
        fs::temp_directory_path() / ("railbox-make-map-" + std::to_string(::getpid()) + "-" + name);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "Levels/Maps", ec);
    const auto error = [&](std::string field, std::string text) {
        findings.push_back(
            {LevelFinding::Severity::Error, file, std::move(field), std::move(text)});
    };
    // The map goes to disk because the checks read it through a resource store, as an assets
    // folder. Failure to create the folders is not tested above; it shows up here as a failed
    // write.
    if (std::string written; !engine::AtomicFile::Write(scratch / "Levels/Maps" / (name + ".json"),
                                                        made.Map.dump(), &written)) {
        error("", "the made map cannot be checked: " + written);
        fs::remove_all(scratch, ec);
        return;
    }
    {
        // The inner block ends the store and the headless scene before the scratch folder they
        // were made from is removed.
        engine::ResourceStore store(scratch);
        LevelFindings rules;
        HeadlessMap::CheckFile(store, name, "the made map", rules);
        // Findings about the scratch map are reworded onto the layout's file, because that is the
        // file the author can edit and the scratch copy will be gone.
        for (const LevelFinding& finding : rules) {
            error("", "the made map is not clean: " + finding.ToString());
        }
        HeadlessMap headless(store);
        LevelFindings built;
        engine::SceneObject* root = headless.Build(name, built);
        // A second store, on the real assets: the scratch folder holds just the made map, while
        // the camera settings come from the level scene.
        const engine::ResourceStore assets(assetsDir);
        std::string cameraError;
        const engine::WorldCamera::Settings settings =
            HeadlessMap::LevelCameraSettings(assets, &cameraError);
        if (!cameraError.empty()) {
            error("", "the made map cannot be framed: " + cameraError);
        } else if (root) {
            // The camera is put into the same scene as the built map, where CameraOf looks it up
            // for the fixed screen size. Nothing is framed when the map could not be built.
            engine::SceneObject& view = headless.GetScene().CreateObject("WorldCamera");
            view.AddComponent<engine::WorldCamera>().SetSettings(settings);
            if (const auto camera = engine::WorldRenderer::CameraOf(headless.GetScene(), kScreen)) {
                CheckSights(made.Sights, *camera, file, findings);
            }
        }
    }
    fs::remove_all(scratch, ec);
}

}  // namespace tools
