// MapPicture: the map built headless, then drawn layer by layer: volumes, rails, lanes, nodes,
// box lines, the gate; labels last, each put on the first side of its anchor with room.
#include "tools/levels/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/level/LevelConfig.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/EndNode.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/WaitingPath.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"
#include "tools/levels/HeadlessMap.h"

namespace tools {
namespace {

using engine::Color;
using engine::RectF;
using engine::Vec2;
using engine::Vec3;

constexpr Color kBackground = Color::Hex(0x1B2636);
constexpr Color kRail = Color::Hex(0xC9D3DF);
constexpr Color kLane = Color::Hex(0x8E7CC3);
constexpr Color kArrow = Color::Hex(0xF2B134);
constexpr Color kNode = Color::Hex(0x56B4E9);
constexpr Color kSwitch = Color::Hex(0xE69F00);
// Volumes are see-through so that rails and nodes drawn over them, and other volumes beneath them,
// stay readable. The legend swatches undo this with WithAlpha(1).
constexpr Color kTrigger = Color::Hex(0x009E73, 0.35f);
constexpr Color kSolid = Color::Hex(0x9AA5B1, 0.5f);
constexpr Color kGate = Color::Hex(0xEF476F);
constexpr Color kUnknownBox = Color::Hex(0x6B7785);
constexpr Color kText = Color::Hex(0xF4F1E8);
constexpr Color kDim = Color::Hex(0x9FB3C8);
// Draw measures the map's extent at these same steps, so the frame is fitted to exactly the points
// the rails are later drawn through.
constexpr int kSamplesPerPath = 160;
constexpr float kMargin = 90;
constexpr float kTitleHeight = 110;
constexpr float kLegendHeight = 130;
constexpr float kRailWidth = 6;
constexpr float kNodeRadius = 13;
constexpr float kLabelSize = 26;
// A generous guess at DejaVu Sans's advance per character, so a label's box holds its text.
constexpr float kAdvance = 0.64f;
// In pixels on the screen, not map units: 18 drawn, then 12 left blank, so the pattern repeats
// every 30 pixels at any zoom.
constexpr float kDash = 18;
constexpr float kDashGap = 12;

// Counts the bytes that do not continue a UTF-8 character (continuation bytes look like 10xxxxxx).
// "a→b" is five bytes but counts as 3, so labels with arrows or dots do not get boxes that are too
// wide.
int CodePoints(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 100 and one starting at x = 100 may both stand.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The map's extent fitted between the title and the legend, with a margin all round.
engine::Camera FitTo(const std::vector<Vec2>& points) {
    // The box starts inside out, low at the largest float and high at its negative, so the first
    // point sets both corners whatever its sign.
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{-low.x, -low.y};
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // With no points the box would still be inside out and give the camera no usable scale; a 2 by
    // 2 square round the origin stands in.
    if (points.empty()) {
        low = {-1, -1};
        high = {1, 1};
    }
    // The room starts 90 + 110 = 200 pixels down and ends 220 above the bottom edge, which leaves
    // one margin of 90 between the map and the legend's 130.
    const RectF room{kMargin, kMargin + kTitleHeight, MapPicture::kWidth - 2 * kMargin,
                     MapPicture::kHeight - 2 * kMargin - kTitleHeight - kLegendHeight};
    return engine::Camera::Fit(low, high, room, {});
}

// Where the map's parts are, found once from the built map.
struct MapParts {
    // These pointers are borrowed from the built map, so a MapParts is of use only while that map
    // lives.
    std::vector<engine::SplinePath*> paths;
    std::vector<engine::TrackNode*> nodes;
    std::vector<engine::Collider*> colliders;
    // Stays null when the root carries no Map; the gate, the feeders and their boxes are then left
    // out, while rails and nodes are still drawn.
    const game::Map* map = nullptr;
    // Lane k of the waiting path, by path.
    std::vector<std::pair<const engine::SplinePath*, int>> lanes;

    explicit MapParts(const engine::SceneObject& root) {
        root.GetComponentsInChildren(paths, true);
        root.GetComponentsInChildren(nodes, true);
        root.GetComponentsInChildren(colliders, true);
        map = root.GetComponent<game::Map>();
        std::vector<game::WaitingPath*> waiting;
        root.GetComponentsInChildren(waiting, true);
        for (const game::WaitingPath* node : waiting) {
            // Lane numbers are taken from the entry side only; a waiting exit adds none.
            if (node->exitWaiting) {
                continue;
            }
            const auto found = game::MapRules::LanesOf(*node);
            for (std::size_t k = 0; k < found.size(); ++k) {
                // An empty slot is skipped but still uses up its number, so {A, none, B} gives A
                // lane 0 and B lane 2. LaneOf searches the lanes gathered so far, so a path met
                // twice keeps its first number.
                if (found[k] && LaneOf(found[k]) < 0) {
                    lanes.emplace_back(found[k], static_cast<int>(k));
                }
            }
        }
    }
    // Returns -1 for a path that is no waiting lane, which DrawPaths takes to mean a plain rail.
    int LaneOf(const engine::SplinePath* path) const {
        for (const auto& [lane, k] : lanes) {
            if (lane == path) {
                return k;
            }
        }
        return -1;
    }
};

// Box k of a line stands where the game slides it: the front place, then one offset step
// further back per box, with the extra gap behind the front box.
Vec3 BoxPlace(const game::BoxLine& line, Vec3 offset, int k) {
    // The line must have its EndMovePoint; DrawFeeders skips lines without one before it gets
    // here. Box 1 stands 1.15 offsets behind the front, box 2 stands 2.15, so the spacing after
    // the first gap is one full offset.
    const Vec3 front = line.EndMovePoint->Position();
    return k == 0 ? front : front + offset * (static_cast<float>(k) + 0.15f);
}

}  // namespace

// Draws one picture and is then done with. Each drawing pass does two things besides painting: it
// notes in taken_ the areas no label may cover, and queues labels in requests_. PlaceLabels then
// reads both lists. The renderer, camera and parts are held by reference and must outlive the
// painter.
class MapPicture::Painter {
public:
    Painter(engine::Renderer& renderer, const engine::Camera& camera, const MapParts& parts,
            const game::LevelConfig* level)
        : r_(renderer), camera_(camera), parts_(parts), level_(level) {
        // The title and the legend are taken.
        taken_.push_back({0, 0, kWidth, kMargin + kTitleHeight * 0.5f});
        // Reserves the legend's rows plus 20 pixels above them, so DrawLegend need not report its
        // own area.
        taken_.push_back({0, kHeight - kLegendHeight - 20, kWidth, kLegendHeight + 20});
    }

    // The order is the stacking order: later passes paint over earlier ones. PlaceLabels must come
    // last, since it can only avoid areas already noted in taken_. Call this once per painter,
    // because the queued requests are not cleared.
    void DrawAll(const std::string& title) {
        r_.Clear(kBackground);
        DrawColliders();
        DrawPaths();
        DrawFeeders();
        DrawNodes();
        DrawLegend(title);
        PlaceLabels();
    }

    // Moves the list out, so call it once, after DrawAll.
    std::vector<Label> TakeLabels() { return std::move(placed_); }
    int LeftOut() const { return leftOut_; }

private:
    // A label wanted at an anchor, in screen pixels. Lower priorities are placed first and so get
    // the best spots: 0 for nodes, 1 for the gate, feeders and lanes, 2 for the extra place, 3 for
    // rails and other triggers.
    struct Request {
        int priority = 0;
        std::string text;
        Vec2 anchor;
        Color color;
    };

    void Ask(int priority, std::string text, Vec2 anchor, Color color) {
        requests_.push_back({priority, std::move(text), anchor, color});
    }

    // The gate is known by the object holding the map's BackStepAnimator, not by its name. A map
    // without one has no gate, and its colliders all get the trigger or solid colour.
    bool IsGate(const engine::SceneObject& object) const {
        return parts_.map && parts_.map->BackStepAnimator &&
               &parts_.map->BackStepAnimator->Object() == &object;
    }
    // The index into the map's BoxFeeders, or -1 when there is no map or the object is none of its
    // feeders. The number shown in the label is therefore the one that selects the level's
    // BoxFeederDatas entry.
    int FeederIndex(const engine::SceneObject& object) const {
        if (!parts_.map) {
            return -1;
        }
        for (std::size_t i = 0; i < parts_.map->BoxFeeders.size(); ++i) {
            if (&parts_.map->BoxFeeders[i]->Object() == &object) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void DrawColliders() {
        for (const engine::Collider* collider : parts_.colliders) {
            const engine::Transform& t = collider->GetTransform();
            const Vec3 scale = t.LossyScale();
            // The offset is in the collider's own space, so it goes through the object's transform
            // before the camera turns it into pixels.
            const Vec2 center = camera_.WorldToScreen(
                t.TransformPoint({collider->Offset().x, collider->Offset().y, 0}));
            const engine::SceneObject& object = collider->Object();
            const bool gate = IsGate(object);
            const Color color = gate ? kGate : collider->IsTrigger() ? kTrigger : kSolid;
            RectF area;
            if (collider->GetShape() == engine::Collider::Shape::Circle) {
                const float radius = collider->Radius() * scale.x * camera_.PixelsPerUnit();
                r_.FillCircle(center, radius, color);
                area = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
            } else {
                const Vec2 size{collider->Size().x * scale.x * camera_.PixelsPerUnit(),
                                collider->Size().y * scale.y * camera_.PixelsPerUnit()};
                area = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
                r_.FillRect(area, color);
            }
            // Of the volumes, only the gate is noted as taken. Labels may lie on the others, which
            // would otherwise use up much of the room. The tests below run from the most specific
            // to the least, so an object gets one label at most, and a solid volume that matches
            // none gets no label.
            if (gate) {
                r_.DrawRectOutline(area, kText, 3);
                taken_.push_back(area);
                Ask(1, "exit gate", center, kGate);
            } else if (const int feeder = FeederIndex(object); feeder >= 0) {
                Ask(1, "feeder " + std::to_string(feeder) + " (" + object.Name() + ")", center,
                    kText);
            } else if (object.GetComponent<game::AddWaitingPathObj>()) {
                Ask(2, "extra place (" + object.Name() + ")", center, kDim);
            } else if (collider->IsTrigger()) {
                Ask(3, object.Name(), center, kDim);
            }
        }
    }

    // Walks the path in equal steps of its percent. Those steps need not be equally long on the
    // screen, so the dashes are measured in pixels through run rather than by counting samples.
    void DrawPath(const engine::SplinePath& path, Color color, bool dashed) {
        Vec2 previous = camera_.WorldToScreen(path.EvaluatePosition(0));
        float run = 0;
        for (int i = 1; i <= kSamplesPerPath; ++i) {
            const Vec2 next = camera_.WorldToScreen(
                path.EvaluatePosition(static_cast<double>(i) / kSamplesPerPath));
            // Each piece is drawn or skipped whole, by where its start falls in the pattern. With
            // pieces of 7 pixels, those starting at 0, 7 and 14 are drawn, those at 21 and 28 are
            // skipped, and the next starts at 35 - 30 = 5 and is drawn again.
            if (!dashed || run < kDash) {
                r_.DrawLine(previous, next, color, kRailWidth);
                // Short pieces meet at an angle; a disc at each joint closes the seam.
                r_.FillCircle(next, kRailWidth / 2, color);
            }
            run = std::fmod(run + (next - previous).Length(), kDash + kDashGap);
            previous = next;
        }
        // Arrows at quarters show which way the path's percent grows.
        for (double at : {0.25, 0.5, 0.75}) {
            const Vec3 f = path.EvaluateForward(at);
            // The forward vector is in map space, where y grows upwards; screen y grows downwards,
            // hence the changed sign.
            DrawArrow(camera_.WorldToScreen(path.EvaluatePosition(at)), {f.x, -f.y});
        }
    }

    void DrawArrow(Vec2 at, Vec2 direction) {
        const float length = direction.Length();
        // A path can have no direction at a point, for instance when it has no length; dividing by
        // that length would spoil the arrow, so none is drawn.
        if (length <= 0) {
            return;
        }
        const Vec2 d = direction * (1 / length);
        // The direction turned by a right angle, still of length one. Each stroke runs from the
        // tip 16 pixels back and 9.6 pixels out to its own side, which gives an open arrowhead.
        const Vec2 side{-d.y, d.x};
        constexpr float kSize = 16;
        r_.DrawLine(at, at - d * kSize + side * (kSize * 0.6f), kArrow, 4);
        r_.DrawLine(at, at - d * kSize - side * (kSize * 0.6f), kArrow, 4);
    }

    void DrawPaths() {
        for (const engine::SplinePath* path : parts_.paths) {
            const int lane = parts_.LaneOf(path);
            const Vec2 middle = camera_.WorldToScreen(path->EvaluatePosition(0.5));
            // A rail is labelled with its object's name at the lowest priority, so it gives way to
            // the lane numbers and node labels.
            if (lane < 0) {
                DrawPath(*path, kRail, false);
                Ask(3, path->Object().Name(), middle, kDim);
                continue;
            }
            // Places beyond the ones every level starts with are bought: that lane is dashed.
            const bool bought = lane >= game::WaitingPathController::kBasePlaces;
            DrawPath(*path, kLane, bought);
            Ask(1, "lane " + std::to_string(lane) + (bought ? ", bought" : ""), middle, kLane);
        }
    }

    // Draws each line from spawn point to front place, then the boxes the level puts on it. Map
    // and level are matched by position: feeder i with BoxFeederDatas[i], line j with
    // BoxLineDatas[j].
    void DrawFeeders() {
        if (!parts_.map) {
            return;
        }
        for (std::size_t i = 0; i < parts_.map->BoxFeeders.size(); ++i) {
            const game::TrainBoxFeeder& feeder = *parts_.map->BoxFeeders[i];
            // Null when no level was given or it has fewer feeders than the map; the bare lines
            // are then drawn without boxes. A non-null data also means level_ is set, which the
            // material lookup below relies on.
            const game::BoxFeederData* data =
                level_ && i < level_->BoxFeederDatas.size() ? &level_->BoxFeederDatas[i] : nullptr;
            const float step = feeder.OffsetBoxes.Length() * camera_.PixelsPerUnit();
            // A box covers 60% of the step between boxes, so neighbours stay apart, within limits
            // that keep it visible: a step of 40 pixels gives 24, a step of 10 gives 10 instead of
            // 6, and a step of 100 gives 34 instead of 60.
            const float side = std::clamp(step * 0.6f, 10.0f, 34.0f);
            const bool closed = feeder.BoxFeederType == game::BoxFeederType::ClosedFeederType;
            for (std::size_t j = 0; j < feeder.BoxLines().size(); ++j) {
                const game::BoxLine& line = feeder.BoxLines()[j];
                if (!line.SpawnPoint || !line.EndMovePoint) {
                    continue;
                }
                r_.DrawLine(camera_.WorldToScreen(line.SpawnPoint->Position()),
                            camera_.WorldToScreen(line.EndMovePoint->Position()), kDim, 2);
                if (!data || j >= data->BoxLineDatas.size()) {
                    continue;
                }
                const auto& boxes = data->BoxLineDatas[j].BoxDatas;
                for (std::size_t k = 0; k < boxes.size(); ++k) {
                    const Vec2 at = camera_.WorldToScreen(
                        BoxPlace(line, feeder.OffsetBoxes, static_cast<int>(k)));
                    const RectF square{at.x - side / 2, at.y - side / 2, side, side};
                    const game::MaterialsData* colour =
                        level_->GetMaterialDataByName(boxes[k].MaterialDataName);
                    // A material name the level does not know gives the grey box of the legend
                    // instead of stopping the drawing. Known colours are made opaque, so the line
                    // beneath does not tint them.
                    const Color fill = colour ? colour->Color.WithAlpha(1) : kUnknownBox;
                    // A closed feeder shows only its first boxes; the rest wait hidden.
                    if (closed && static_cast<int>(k) >= feeder.OpenedBoxCount) {
                        // With OpenedBoxCount at 3, boxes 0 to 2 are filled and box 3 onwards is
                        // only outlined, still in its own colour.
                        r_.DrawRectOutline(square, fill, 3);
                    } else {
                        r_.FillRect(square, fill);
                    }
                    taken_.push_back(square);
                }
            }
        }
    }

    // Builds the name, then every role the object's components give it, then the switch's
    // connections, for example "N3 · stop [0→1, 1→2 off]". Roles add up, because one object may
    // carry several of these components.
    std::string NodeLabel(const engine::TrackNode& node) const {
        const engine::SceneObject& object = node.Object();
        std::string label = object.Name();
        const auto role = [&label](const char* text) { label += std::string(" · ") + text; };
        if (object.GetComponent<game::StartStopNode>()) {
            role("ready");
        }
        if (object.GetComponent<game::StopPointNode>()) {
            role("stop");
        }
        if (object.GetComponent<game::EndNode>()) {
            role("exit decision");
        }
        if (object.GetComponent<game::EndNodePath>()) {
            role("end");
        }
        if (const auto* waiting = object.GetComponent<game::WaitingPath>()) {
            // Its bridges are the lanes, which carry their numbers.
            role(waiting->exitWaiting ? "waiting exit" : "waiting entry");
            return label;
        }
        const auto* junction = object.GetComponent<engine::JunctionSwitch>();
        if (!junction) {
            return label;
        }
        std::string bridges;
        for (std::size_t k = 0; k < junction->bridges.size(); ++k) {
            const engine::Bridge& b = junction->bridges[k];
            // The first bridge opens the bracket and later ones add a comma. The closing bracket
            // is added at the return only when something was opened, so a switch without bridges
            // shows no empty pair.
            bridges += (k == 0 ? " [" : ", ") + std::to_string(b.a) + "→" + std::to_string(b.b) +
                       (b.active ? "" : " off");
        }
        return bridges.empty() ? label : label + bridges + "]";
    }

    void DrawNodes() {
        for (const engine::TrackNode* node : parts_.nodes) {
            const Vec2 at = camera_.WorldToScreen(node->GetTransform().Position());
            const bool junction = node->Object().GetComponent<engine::JunctionSwitch>();
            r_.FillCircle(at, kNodeRadius, junction ? kSwitch : kNode);
            // The disc is reserved before any label is placed, so no label, including those of
            // neighbouring nodes, covers a node.
            taken_.push_back(
                {at.x - kNodeRadius, at.y - kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius});
            Ask(0, NodeLabel(*node), at, kText);
        }
    }

    void DrawLegend(const std::string& title) {
        r_.DrawText(title, {kMargin, 30, kWidth - 2 * kMargin, 60}, 48, kText,
                    engine::TextAlign::Left);
        float x = kMargin;
        float y = kHeight - kLegendHeight;
        // x and y are captured by reference, so each item starts where the last one ended. An item
        // that would pass the right limit moves to a new row 48 pixels down; three such rows fit
        // in the legend's height. "node" is reckoned as 4 * 26 * 0.64, about 67 pixels wide.
        const auto item = [&](Color color, const char* text, bool square) {
            const float width = static_cast<float>(CodePoints(text)) * kLabelSize * kAdvance;
            if (x + 32 + width > kWidth - kMargin / 2) {
                x = kMargin;
                y += 48;
            }
            if (square) {
                r_.FillRect({x, y + 4, 24, 24}, color);
            } else {
                r_.FillCircle({x + 12, y + 16}, 12, color);
            }
            r_.DrawText(text, {x + 32, y, width, 32}, kLabelSize, kDim, engine::TextAlign::Left);
            x += 32 + width + 30;
        };
        item(kNode, "node", false);
        item(kSwitch, "switch [connection a→b]", false);
        item(kTrigger.WithAlpha(1), "trigger", true);
        item(kSolid.WithAlpha(1), "solid", true);
        item(kLane, "waiting lane (dashed: bought)", true);
        item(kGate, "exit gate", true);
        item(kUnknownBox, "box, front first (outlined: hidden)", true);
    }

    // Tries the label's sides in turn, then steps up and down beside the anchor; a label with
    // no free place is left out rather than drawn over another.
    void PlaceLabels() {
        // The sort is stable, so labels of equal priority keep the order they were asked for and
        // the same map always gives the same layout.
        std::stable_sort(
            requests_.begin(), requests_.end(),
            [](const Request& a, const Request& b) { return a.priority < b.priority; });
        // Wider than kNodeRadius (16 against 13), so a label beside a node clears that node's own
        // disc, which is already in taken_; with a smaller gap every node would block its nearest
        // places.
        constexpr float kGap = 16;
        for (const Request& request : requests_) {
            const float w = static_cast<float>(CodePoints(request.text)) * kLabelSize * kAdvance;
            const float h = kLabelSize * 1.25f;
            const Vec2 a = request.anchor;
            // Right, left, above, below: the order is the order of preference, since the first
            // free box wins.
            std::vector<RectF> candidates{{a.x + kGap, a.y - h / 2, w, h},
                                          {a.x - kGap - w, a.y - h / 2, w, h},
                                          {a.x - w / 2, a.y - kGap - h, w, h},
                                          {a.x - w / 2, a.y + kGap, w, h}};
            // Each step is 1.1 label heights, 35.75 pixels, tried upwards first and on both sides.
            // Six steps reach about 215 pixels from the anchor, which makes 28 places in all.
            for (int n = 1; n <= 6; ++n) {
                for (float sign : {-1.0f, 1.0f}) {
                    const float dy = sign * static_cast<float>(n) * h * 1.1f;
                    candidates.push_back({a.x + kGap, a.y - h / 2 + dy, w, h});
                    candidates.push_back({a.x - kGap - w, a.y - h / 2 + dy, w, h});
                }
            }
            // A place must lie at least 4 pixels inside the picture and touch nothing taken, which
            // includes the labels placed before it.
            const auto free = std::find_if(candidates.begin(), candidates.end(), [&](RectF box) {
                return box.x >= 4 && box.y >= 4 && box.x + box.w <= kWidth - 4 &&
                       box.y + box.h <= kHeight - 4 &&
                       std::none_of(taken_.begin(), taken_.end(),
                                    [&](const RectF& other) { return Overlap(box, other); });
            });
            if (free == candidates.end()) {
                ++leftOut_;
                continue;
            }
            r_.DrawText(request.text, *free, kLabelSize, request.color, engine::TextAlign::Left);
            // Taken at once, so the labels still to come avoid this one.
            taken_.push_back(*free);
            placed_.push_back({request.text, *free});
        }
    }

    engine::Renderer& r_;
    const engine::Camera& camera_;
    const MapParts& parts_;
    const game::LevelConfig* level_;
    std::vector<Request> requests_;
    // Areas in screen pixels that no label may overlap; it grows during drawing and again with
    // every label placed.
    std::vector<RectF> taken_;
    std::vector<Label> placed_;
    int leftOut_ = 0;
};

MapPicture::~MapPicture() = default;

// Builds the map, fits the camera to it and paints it once. Returns null when the map cannot be
// built or the offscreen renderer cannot be made. The level may be null, and the map is then drawn
// without its boxes.
std::unique_ptr<MapPicture> MapPicture::Draw(engine::ResourceStore& resources,
                                             const std::string& mapName,
                                             const game::LevelConfig* level,
                                             const std::string& title, std::string* error) {
    HeadlessMap headless(resources);
    game::LevelFindings findings;
    const engine::SceneObject* root = headless.Build(mapName, findings);
    if (!root) {
        // Only the first finding is passed on, and the caller may leave error null. Findings from
        // a build that succeeded are not reported here.
        if (error && !findings.empty()) {
            *error = findings.front().File + ": " + findings.front().Text;
        }
        return nullptr;
    }
    const MapParts parts(*root);

    // Rails, nodes and feeder lines decide the frame. Colliders are left out, so a large volume
    // does not shrink the tracks; it may run past the room instead.
    std::vector<Vec2> extent;
    for (const engine::SplinePath* path : parts.paths) {
        for (int i = 0; i <= kSamplesPerPath; ++i) {
            extent.push_back(
                path->EvaluatePosition(static_cast<double>(i) / kSamplesPerPath).Ground());
        }
    }
    for (const engine::TrackNode* node : parts.nodes) {
        extent.push_back(node->GetTransform().Position().Ground());
    }
    if (parts.map) {
        for (const game::TrainBoxFeeder* feeder : parts.map->BoxFeeders) {
            for (const game::BoxLine& line : feeder->BoxLines()) {
                // The same test as in DrawFeeders: a line that will not be drawn must not stretch
                // the frame either.
                if (line.SpawnPoint && line.EndMovePoint) {
                    extent.push_back(line.SpawnPoint->Position().Ground());
                    extent.push_back(line.EndMovePoint->Position().Ground());
                }
            }
        }
    }

    std::unique_ptr<MapPicture> picture(new MapPicture);
    // The camera is stored in the picture before the painter is made, because the painter keeps a
    // reference to it.
    picture->camera_ = FitTo(extent);
    picture->renderer_ = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
    if (!picture->renderer_) {
        return nullptr;
    }
    Painter painter(*picture->renderer_, picture->camera_, parts, level);
    painter.DrawAll(title);
    picture->renderer_->Present();
    // The labels leave the painter before it goes out of scope, so the finished picture can still
    // tell where each text stands and how many found no place.
    picture->labels_ = painter.TakeLabels();
    picture->labelsLeftOut_ = painter.LeftOut();
    return picture;
}

bool MapPicture::Save(const std::filesystem::path& out, std::string* error) {
    return renderer_->SavePng(out, error);
}

// Fractions are cut off, so (10.9, 3.2) reads pixel (10, 3). The bytes 0 to 255 become 0 to 1, and
// a read that fails gives nothing rather than a colour.
std::optional<Color> MapPicture::ColorAt(Vec2 pixel) {
    const auto read = renderer_->ReadPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    if (!read) {
        return std::nullopt;
    }
    return Color{read->R / 255.0f, read->G / 255.0f, read->B / 255.0f, read->A / 255.0f};
}

}  // namespace tools
