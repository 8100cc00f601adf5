// TrainFit: the trains' sizes read from their templates, and the room a map gives them measured
// along its paths: each waiting lane from the entry to its stop point, the exit path from the
// gate to its end, each start trail from its start to its ready node.
#include "game/world/TrainFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/TrainCollisionHandler.h"
#include "game/trains/WaitingPath.h"
#include "game/world/Map.h"
#include "game/world/MapRules.h"

namespace game {
namespace {

using engine::Collider;
using engine::SceneObject;
using engine::SplinePath;
using engine::Vec3;

// Samples of a path per metre when looking for its point nearest to an object.
constexpr float kSamplesPerMetre = 50;

// The z components take no part, so the reaches built on this are measured along the ground plane.
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y;
}

// How far the collider reaches from `origin` along the unit ground direction `along`.
float ReachAlong(const Collider& collider, Vec3 origin, Vec3 along) {
    // The result is signed: a collider lying wholly behind `origin` gives a negative reach.
    const engine::Transform& transform = collider.Object().GetTransform();
    const engine::Vec2 offset = collider.Offset();
    if (collider.GetShape() == Collider::Shape::Circle) {
        const Vec3 centre = transform.TransformPoint({offset.x, offset.y, 0});
        // The centre is already in world space, but the radius is in the collider's own units and
        // has to be scaled before the two are added.
        return Dot(centre - origin, along) + collider.Radius() * transform.LossyScale().x;
    }
    const engine::Vec2 half{collider.Size().x / 2, collider.Size().y / 2};
    float reach = -std::numeric_limits<float>::infinity();
    // The farthest point of a box in any direction is one of its corners, so testing four of them
    // is enough however the box is turned. With the box's centre 1 m ahead, a half size of 0.5 and
    // no rotation, the corners lie at 0.5 and 1.5, and the reach is 1.5.
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 corner =
                transform.TransformPoint({offset.x + sx * half.x, offset.y + sy * half.y, 0});
            reach = std::max(reach, Dot(corner - origin, along));
        }
    }
    return reach;
}

// The point is brought into the collider's own space, which undoes its position, rotation and
// scale. That is why the radius and size are used unscaled here, unlike in ReachAlong. A point
// exactly on the edge counts as covered.
bool Covers(const Collider& collider, Vec3 world) {
    const Vec3 local = collider.Object().GetTransform().InverseTransformPoint(world);
    const float dx = local.x - collider.Offset().x;
    const float dy = local.y - collider.Offset().y;
    if (collider.GetShape() == Collider::Shape::Circle) {
        return std::hypot(dx, dy) <= collider.Radius();
    }
    return std::abs(dx) <= collider.Size().x / 2 && std::abs(dy) <= collider.Size().y / 2;
}

// "Level1/Tracks/Lane2", quoted: the names from the map's root down to the object.
std::string PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    // The climb ends at `root`, whose own name is included, or at an object without a parent when
    // `root` is not above the start.
    for (const SceneObject* at = &object; at != &root && at->Parent();) {
        at = at->Parent();
        path = at->Name() + "/" + path;
    }
    return "\"" + path + "\"";
}

std::string Metres(float metres) {
    return fmt::format("{:.2f} m", metres);
}

// A link without a node carries nothing, so whatever NearestCarrying returns has a node that the
// messages can name without another test.
template <class T>
bool Carries(const SplinePath::NodeLink& link) {
    return link.node && link.node->Object().GetComponent<T>() != nullptr;
}

// The node carrying T nearest to `percent` on `path` (the first a train from there reaches).
template <class T>
const SplinePath::NodeLink* NearestCarrying(const SplinePath& path, double percent) {
    // Nodes on both sides of `percent` compete, and on a tie the earlier one in the path's list
    // stays. The result points into that list, and is null when no node carries T.
    const SplinePath::NodeLink* nearest = nullptr;
    for (const SplinePath::NodeLink& link : path.Nodes()) {
        if (Carries<T>(link) &&
            (!nearest || std::abs(link.percent - percent) < std::abs(nearest->percent - percent))) {
            nearest = &link;
        }
    }
    return nearest;
}

// A train's place in the level's data, counted from zero, with its wagon count copied so that the
// messages need not look it up again.
struct TrainRef {
    std::size_t Trail = 0;
    std::size_t Index = 0;
    int Wagons = 0;

    // The field that a finding names: trail 1, train 2 gives
    // "TrainListDatas[1].TrainDatas[2].CountWagons".
    std::string Field() const {
        return fmt::format("TrainListDatas[{}].TrainDatas[{}].CountWagons", Trail, Index);
    }
};

// The level's longest train (the first of them), for the places any train may reach.
std::optional<TrainRef> LongestOf(const std::vector<TrainListData>& trails, std::size_t count) {
    std::optional<TrainRef> longest;
    // Trails past `count` have no start trail on the map, so their trains are not considered.
    for (std::size_t i = 0; i < std::min(trails.size(), count); ++i) {
        const auto& trains = trails[i].TrainDatas;
        for (std::size_t k = 0; k < trains.size(); ++k) {
            // The strict comparison keeps the first of equals: with counts 3, 5, 5 the train at
            // index 1 is named.
            if (!longest || trains[k].CountWagons > longest->Wagons) {
                longest = TrainRef{i, k, trains[k].CountWagons};
            }
        }
    }
    // When even the longest train has no wagon, no train has one, and there is no last wagon to
    // measure to.
    if (longest && longest->Wagons < 1) {
        return std::nullopt;
    }
    return longest;
}

// Holds one run's inputs by reference, so it must not outlive the arguments of TrainFit::Check.
// Each check returns silently when the map lacks a part it measures from, and adds a warning only
// when the room is smaller than the need.
class Checker {
public:
    Checker(const Map& map, const TrainFit::Sizes& sizes, const std::string& levelFile,
            LevelFindings& findings)
        : map_(map), sizes_(sizes), levelFile_(levelFile), findings_(findings) {}

    // A train waiting in a lane stands with its engine at the lane's stop point; an arriving
    // train is not on the waiting path yet at the entry node, so it stops for the waiting
    // train's last wagon when that wagon is within its trigger's reach of the entry.
    void Lanes(const TrainRef& train) const {
        std::vector<WaitingPath*> nodes;
        map_.Object().GetComponentsInChildren(nodes, true);
        // The need is the same for each lane: a train of 6 m with a trigger reach of 1 m needs 7
        // m, so a lane with 6.5 m from entry to stop point is reported.
        const float needed = sizes_.Length(train.Wagons) + sizes_.TriggerReach;
        const auto places = static_cast<std::size_t>(MapRules::PlacesOf(map_));
        for (const WaitingPath* node : nodes) {
            const auto* track = node->Object().GetComponent<engine::TrackNode>();
            // Only entry nodes of the map's own waiting controller lead to the measured lanes.
            // Exit nodes, nodes without a TrackNode and those of another controller are passed
            // over.
            if (node->exitWaiting || !track ||
                node->trainControlGame != map_.WaitingPathController) {
                continue;
            }
            const std::vector<const SplinePath*> lanes = MapRules::LanesOf(*node);
            for (std::size_t k = 0; k < std::min(lanes.size(), places); ++k) {
                // A missing lane is skipped but keeps its place in the list, so the number in the
                // message stays the place number.
                if (lanes[k]) {
                    Lane(train, *track, k, *lanes[k], needed);
                }
            }
        }
    }

    // The gate closes when the last wagon leaves its trigger; a train whose engine is served at
    // the end of the exit path before then is gone with the gate still open.
    void Gate(const TrainRef& train) const {
        const BackStepAnimator* gate = map_.BackStepAnimator;
        const Collider* trigger = gate ? gate->Object().GetComponent<Collider>() : nullptr;
        if (!trigger) {
            return;
        }
        const Vec3 centre = trigger->Object().GetTransform().TransformPoint(
            {trigger->Offset().x, trigger->Offset().y, 0});
        std::vector<SplinePath*> paths;
        map_.Object().GetComponentsInChildren(paths, true);
        // No field names the exit path, so it is found by position: of the paths with an end node,
        // the one with the sampled point inside the trigger that is nearest to the trigger's
        // centre.
        const SplinePath* exit = nullptr;
        double gatePercent = 0;
        float nearest = std::numeric_limits<float>::infinity();
        for (const SplinePath* path : paths) {
            // This filter also guarantees that the search for the end node further down finds one,
            // so its result is used without a null test.
            if (std::none_of(path->Nodes().begin(), path->Nodes().end(), Carries<EndNodePath>)) {
                continue;
            }
            // A 10 m path gets 500 steps of 2 cm. The minimum of two keeps a very short path
            // sampled at its start, middle and end, and keeps the division below from being by
            // zero.
            const int samples = std::max(2, static_cast<int>(path->Length() * kSamplesPerMetre));
            for (int s = 0; s <= samples; ++s) {
                const double percent = static_cast<double>(s) / samples;
                const Vec3 point = path->EvaluatePosition(percent);
                const float distance = (point - centre).Ground().Length();
                // Both tests are needed: a path may pass close to the centre yet outside the
                // trigger, or cross the trigger farther out than another path does.
                if (distance < nearest && Covers(*trigger, point)) {
                    nearest = distance;
                    exit = path;
                    gatePercent = percent;
                }
            }
        }
        if (!exit) {
            return;
        }
        const SplinePath::NodeLink* end = NearestCarrying<EndNodePath>(*exit, gatePercent);
        const float room = exit->LengthBetween(gatePercent, end->percent);
        // The forward direction follows growing percent. A train heading for an end node at a
        // smaller percent runs the other way, so the direction is turned to measure the side of
        // the trigger it leaves by.
        Vec3 travel = exit->EvaluateForward(gatePercent);
        if (end->percent < gatePercent) {
            travel = travel * -1.0f;
        }
        const Vec3 point = exit->EvaluatePosition(gatePercent);
        // A trigger lying wholly behind the crossing point would give a negative reach; clamping
        // it to zero keeps it from shortening the need.
        const float gateReach = std::max(0.0f, ReachAlong(*trigger, point, travel));
        // The engine must be this far past the gate point before the back of its last wagon is
        // out. For a train of 8 m and a reach of 0.5 m that is 8.5 m, so an end node 8 m beyond
        // the gate is reported.
        const float needed = sizes_.Length(train.Wagons) + gateReach;
        if (room >= needed) {
            return;
        }
        Warn(train,
             TrainText(train) +
                 fmt::format(" is still in the exit gate {} when it is served: the end of "
                             "the exit path {} is {} beyond the gate on {}, but the train needs "
                             "{} (its length and the {} the gate's trigger reaches along the "
                             "track) for its last wagon to leave the trigger; the gate stays "
                             "open for ever",
                             PathOf(gate->Object()), PathOf(end->node->Object()), Metres(room),
                             PathOf(exit->Object()), Metres(needed), Metres(gateReach)));
    }

    // A trail holds two trains at once: the first at its ready node, and the one spawned
    // behind it, which stops with its front trigger on the first one's last wagon. Trains are
    // released in their order, so the queued pairs are neighbours in the list.
    void Trail(const std::vector<TrainData>& trains, std::size_t i) const {
        // The caller keeps `i` below the sizes of both the level's list and the map's start
        // trails.
        const SplinePath& trail = *map_.StartTrails[i];
        const SplinePath::NodeLink* ready =
            NearestCarrying<StartStopNode>(trail, ConstantValues::StartPercent);
        if (!ready) {
            return;
        }
        const float room = trail.PercentToDistance(ready->percent);
        std::optional<std::size_t> worst;
        float worstNeed = 0;
        // Starting at 1 pairs each train with the one before it, so a trail with one train or none
        // has nothing to compare.
        for (std::size_t k = 1; k < trains.size(); ++k) {
            // A train without wagons drops out of both its pairs, and its neighbours are not
            // paired across it: counts 3, 0, 4 measure nothing.
            if (trains[k - 1].CountWagons < 1 || trains[k].CountWagons < 1) {
                continue;
            }
            // From the ready node backwards: the first train, the gap its follower's trigger
            // keeps, then the follower. Lengths of 5 m and 7 m with a reach of 1 m need 13 m.
            const float need = sizes_.Length(trains[k - 1].CountWagons) + sizes_.TriggerReach +
                               sizes_.Length(trains[k].CountWagons);
            // A trail gets at most one warning, for its most demanding pair; equal needs keep the
            // earlier pair.
            if (need > room && (!worst || need > worstNeed)) {
                worst = k;
                worstNeed = need;
            }
        }
        if (!worst) {
            return;
        }
        const TrainRef first{i, *worst - 1, trains[*worst - 1].CountWagons};
        // The warning is filed under the follower, the train whose wagons find no room, while the
        // text names the one in front.
        const TrainRef second{i, *worst, trains[*worst].CountWagons};
        Warn(second,
             TrainText(second) +
                 fmt::format(" does not fit behind TrainDatas[{}] ({} wagon{}, {}) on start trail "
                             "{} ({}): the ready node {} is {} from the trail's start, and the two "
                             "queued trains with the {} reach of this one's front trigger need "
                             "{}; its wagons pile up at the trail's start",
                             first.Index, first.Wagons, first.Wagons == 1 ? "" : "s",
                             Metres(sizes_.Length(first.Wagons)), i, PathOf(trail.Object()),
                             PathOf(ready->node->Object()), Metres(room),
                             Metres(sizes_.TriggerReach), Metres(worstNeed)));
    }

private:
    std::string TrainText(const TrainRef& train) const {
        return fmt::format(
            "a train of {} wagon{} ({} from its engine's centre to the back of its "
            "last wagon)",
            train.Wagons, train.Wagons == 1 ? "" : "s", Metres(sizes_.Length(train.Wagons)));
    }

    // Findings are filed against the level's file, not the map's, at the wagon count of the train
    // concerned.
    void Warn(const TrainRef& train, std::string text) const {
        findings_.push_back(
            {LevelFinding::Severity::Warning, levelFile_, train.Field(), std::move(text)});
    }

    void Lane(const TrainRef& train, const engine::TrackNode& entry, std::size_t k,
              const SplinePath& lane, float needed) const {
        // The entry is matched by identity, because its percent differs from lane to lane. A lane
        // that does not hold this node has no entry to measure from.
        const auto at =
            std::find_if(lane.Nodes().begin(), lane.Nodes().end(),
                         [&](const SplinePath::NodeLink& l) { return l.node == &entry; });
        if (at == lane.Nodes().end()) {
            return;
        }
        // The stop point is the one nearest to the entry, on either side of it along the lane.
        const SplinePath::NodeLink* stop = NearestCarrying<StopPointNode>(lane, at->percent);
        if (!stop) {
            return;
        }
        const float room = lane.LengthBetween(at->percent, stop->percent);
        if (room >= needed) {
            return;
        }
        Warn(train,
             TrainText(train) + fmt::format(" does not fit lane {} ({}): its stop point {} is {} "
                                            "from the waiting entry {}, and with the {} reach of "
                                            "an arriving train's front trigger it needs {}; a "
                                            "train arriving while it waits there stops behind it "
                                            "for ever and the level can lock",
                                            k, PathOf(lane.Object()), PathOf(stop->node->Object()),
                                            Metres(room), PathOf(entry.Object()),
                                            Metres(sizes_.TriggerReach), Metres(needed)));
    }

    // This member hides the free function of the same name, so the call has to be qualified. It
    // fixes the root to the map's object, which starts the names in the messages there.
    std::string PathOf(const SceneObject& object) const {
        return game::PathOf(object, map_.Object());
    }

    const Map& map_;
    const TrainFit::Sizes& sizes_;
    const std::string& levelFile_;
    LevelFindings& findings_;
};

}  // namespace

float TrainFit::Sizes::Length(int wagons) const {
    // The first wagon has its own offset from the engine, and each further one adds WagonOffset.
    // With offsets of 2 and 1.7 and a back of 0.8, four wagons give 2 + 3 × 1.7 + 0.8 = 7.9. Zero
    // wagons give the same length as one, so the checks leave out trains without wagons before
    // asking.
    return FirstWagonOffset + static_cast<float>(std::max(0, wagons - 1)) * WagonOffset + WagonBack;
}

std::optional<TrainFit::Sizes> TrainFit::Measure(const SceneObject& engine,
                                                 const SceneObject& wagon, std::string* error) {
    const auto* handler = engine.GetComponentInChildren<TrainCollisionHandler>(true);
    const Collider* trigger = handler ? handler->Object().GetComponent<Collider>() : nullptr;
    const Collider* body = wagon.GetComponent<Collider>();
    // The engine is tested first, so when both templates lack their collider only the engine's
    // reason is given. The null test comes before IsTrigger, which needs a collider.
    const char* missing =
        !trigger || !trigger->IsTrigger()
            ? "the engine has no trigger Collider beside its TrainCollisionHandler"
        : !body ? "the wagon has no Collider on its own object"
                : nullptr;
    if (missing) {
        if (error) {
            *error = missing;
        }
        return std::nullopt;
    }
    const engine::Transform& front = engine.GetTransform();
    const engine::Transform& back = wagon.GetTransform();
    // Only the two reaches are measured here; the wagon offsets keep the values that Sizes starts
    // with.
    Sizes sizes;
    sizes.TriggerReach = ReachAlong(*trigger, front.Position(), front.Forward());
    // Looking backwards turns the distance behind the wagon's origin into a positive number that
    // Length can add.
    sizes.WagonBack = ReachAlong(*body, back.Position(), back.Forward() * -1.0f);
    return sizes;
}

void TrainFit::Check(const Map& map, const std::vector<TrainListData>& trails, const Sizes& sizes,
                     const std::string& levelFile, LevelFindings& findings) {
    const Checker checker(map, sizes, levelFile, findings);
    // The lanes and the gate are shared by trains from all trails, so testing the longest one
    // covers the rest. A level without wagons skips both.
    if (const auto longest = LongestOf(trails, map.StartTrails.size())) {
        checker.Lanes(*longest);
        checker.Gate(*longest);
    }
    // Trails are paired with the map's by index, and those left over in the longer list are
    // ignored.
    for (std::size_t i = 0; i < std::min(trails.size(), map.StartTrails.size()); ++i) {
        checker.Trail(trails[i].TrainDatas, i);
    }
}

}  // namespace game
