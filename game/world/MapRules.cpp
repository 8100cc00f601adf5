// MapRules: building a map as the game does, its shape, and the layout rules: the refusals of
// what cannot be played and the warnings of likely mistakes, with the trains' routes followed
// from each start trail through the nodes as the engine takes them.
#include "game/world/MapRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathDirection.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/boxes/TrainBoxFeeder.h"
#include "game/core/ConstantValues.h"
#include "game/level/LevelConfig.h"
#include "game/trains/EndNode.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/WaitingPath.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"

namespace game {
namespace {

using engine::Bridge;
using engine::PathDirection;
using engine::SceneObject;
using engine::SplinePath;
using engine::TrackNode;

// Slack when asking whether a node lies ahead. The walk puts a train at the exact percent of the
// node it has just met, so the comparison must leave that node out, or the search would find the
// same node again instead of the next one.
constexpr double kNodeEpsilon = 1e-9;
// Steps of the curve measure along a path: short beside the smallest radius, long beside the
// rounding of the arc-length table.
constexpr float kCurveStep = 0.1f;
// Turns below this over one step are the table's rounding, not a curve.
constexpr float kStraightTurn = 1e-4f;

// "Level3/Nodes/Exit": the names from the map's root down to the object.
std::string PathOf(const SceneObject& object, const SceneObject& root) {
    // Built from the object upwards, each parent's name put in front. The climb ends at `root`, or
    // at an object without a parent, so an object outside the map's tree yields its path from its
    // own topmost object.
    std::string path = object.Name();
    for (const SceneObject* at = &object; at != &root && at->Parent();) {
        at = at->Parent();
        path = at->Name() + "/" + path;
    }
    return path;
}

// The place of a finding, in the words the map builder's messages use.
std::string At(const SceneObject& object, const SceneObject& root, const std::string& field = {}) {
    // Without a field the text ends after the object, which suits findings about an object as a
    // whole.
    std::string at = "object \"" + PathOf(object, root) + "\"";
    if (!field.empty()) {
        at += ": field \"" + field + "\"";
    }
    return at;
}

// Indexed("startTrails", 2) gives "startTrails[2]", counting from zero as the lists themselves do.
std::string Indexed(const char* key, std::size_t i) {
    return std::string(key) + "[" + std::to_string(i) + "]";
}

template <class T>
bool Carries(const TrackNode& node) {
    return node.Object().GetComponent<T>() != nullptr;
}

template <class T>
bool PathCarries(const SplinePath& path) {
    // A link may have no node, so the pointer is tested before Carries dereferences it.
    return std::any_of(
        path.Nodes().begin(), path.Nodes().end(),
        [](const SplinePath::NodeLink& link) { return link.node && Carries<T>(*link.node); });
}

// The two enums are separate types, so the pairs are spelled out. Anything but Forward with
// Forward or Backward with Backward matches nothing, and the bridge stays closed to that train.
bool Matches(PathDirection travel, Bridge::Direction wanted) {
    return (wanted == Bridge::Direction::Forward && travel == PathDirection::Forward) ||
           (wanted == Bridge::Direction::Backward && travel == PathDirection::Backward);
}

// A train on its way: on `path`, travelling `direction`, just past `percent`.
struct Leg {
    const SplinePath* path = nullptr;
    PathDirection direction = PathDirection::Forward;
    double percent = 0;

    // The percent belongs to the key because the same path in the same direction offers different
    // nodes from different places. Exact comparison of doubles is enough: a train that comes round
    // again gets its percent from the same node or point, and so the same value.
    auto Key() const { return std::make_tuple(path, static_cast<int>(direction), percent); }
    bool operator<(const Leg& other) const { return Key() < other.Key(); }
};

// Follows every way a train may go from the start trails: the first node ahead on its path,
// the node's markers as the node behaviour reads them (a train may be full or not at the exit
// decision), and its switch as the engine takes it (on a waiting-path node, each lane's bridge
// alone, as the train's place makes it).
class RouteWalk {
public:
    // True when a train leaving `trail` can reach a node with an EndNodePath.
    bool ReachesEnd(const SplinePath& trail) {
        // Each trail is a search of its own. Legs left from an earlier trail would be taken as
        // visited, and an end that both trails reach would be missed for the second.
        seen_.clear();
        // Legs still to be followed, used as a stack: the newest way is followed to its finish
        // before older ones are taken up. A start trail is entered forward.
        std::vector<Leg> open{{&trail, PathDirection::Forward, ConstantValues::StartPercent}};
        while (!open.empty()) {
            const Leg leg = open.back();
            open.pop_back();
            // The insertion fails for a leg already followed. This is what ends the walk on tracks
            // that run in circles, since the legs of a map are drawn from a limited set of paths,
            // directions and node places.
            if (!leg.path || !seen_.insert(leg).second) {
                continue;
            }
            const auto [node, at] = NextNode(leg);
            if (!node) {
                continue;
            }
            // Tested before the node's switch, so arriving at the node is enough, whatever its
            // bridges do.
            if (Carries<EndNodePath>(*node)) {
                return true;
            }
            // Stop points and the ready point hold the train until it is tapped; it goes on.
            const Leg onward{leg.path, leg.direction, at};
            // The exit decision opens two ways: on along the same path, pushed here, and over the
            // switch, tried below. If the switch leads nowhere the same leg is pushed a second
            // time, and seen_ drops the copy.
            if (Carries<EndNode>(*node)) {
                open.push_back(onward);
            }
            // Cross has already pushed the legs beyond the switch. When it returns false, a train
            // can also pass the node on its own path, and that way must be followed too.
            if (!Cross(*node, leg, open)) {
                open.push_back(onward);
            }
        }
        return false;
    }

private:
    // The first node ahead and the percent it is passed at; no node at the path's end.
    static std::pair<const TrackNode*, double> NextNode(const Leg& leg) {
        const bool forward = leg.direction == PathDirection::Forward;
        const TrackNode* next = nullptr;
        double best = 0;
        for (const SplinePath::NodeLink& link : leg.path->Nodes()) {
            double q = link.percent;
            if (!link.node || q < 0) {
                continue;
            }
            // On a loop the first point is also the end of the loop, and the other way round.
            if (leg.path->IsClosed() && forward && q == 0) {
                // From 0.9 going forward, a node on the first point has percent 0 and would seem
                // to lie behind. Read as 1 it is ahead, at the place where the loop closes.
                q = 1;
            } else if (leg.path->IsClosed() && !forward && q == 1) {
                // The mirror case: from 0.2 going backward, a node at 1 is read as 0 and so lies
                // ahead.
                q = 0;
            }
            const bool ahead =
                forward ? q > leg.percent + kNodeEpsilon : q < leg.percent - kNodeEpsilon;
            // Links need not be in order of percent, so all are compared: the smallest one ahead
            // wins going forward, the largest going backward. With nodes at 0.2, 0.5 and 0.8, a
            // train at 0.5 meets 0.8 forward and 0.2 backward. Of two nodes at one percent, the
            // first listed is kept.
            if (ahead && (!next || (forward ? q < best : q > best))) {
                next = link.node;
                best = q;
            }
        }
        // With nothing ahead the node is nullptr and the percent a meaningless 0, so the caller
        // must test the node first.
        return {next, best};
    }

    // Adds the legs beyond the node's switch; false when a train may stay on its path.
    static bool Cross(const TrackNode& node, const Leg& leg, std::vector<Leg>& open) {
        const auto* junction = node.Object().GetComponent<engine::JunctionSwitch>();
        if (!junction || junction->bridges.empty()) {
            // No switch, or one without bridges, leaves the track as it is and the train on its
            // path.
            return false;
        }
        const bool waiting = Carries<WaitingPath>(node);
        const auto& connections = node.Connections();
        const int count = static_cast<int>(connections.size());
        // Bridges name connections by index, so the train's own path is first turned into its
        // index at this node. A path the node does not list counts as connection 0.
        const int found = node.ConnectionIndexOf(*leg.path);
        const int current = found < 0 ? 0 : found;
        // On a waiting-path node a place whose bridge does not lead across leaves its train here.
        bool stays = false;
        for (const Bridge& bridge : junction->bridges) {
            // Passed over: a switched-off bridge, one that joins a connection to itself, and one
            // naming a connection the node does not have. The active flag is ignored on a
            // waiting-path node, where the lane in use depends on the train's place and not on the
            // setting at the time of the check.
            if ((!bridge.active && !waiting) || bridge.a == bridge.b || bridge.a < 0 ||
                bridge.b < 0 || bridge.a >= count || bridge.b >= count) {
                stays = true;
                continue;
            }
            // A bridge can be crossed from either side, each side with its own direction. With a =
            // 0, b = 1 and bDirection Forward, a train going forward on connection 0 gets to 1;
            // one going backward there does not cross, and `to` stays -1.
            int to = -1;
            if (current == bridge.a && Matches(leg.direction, bridge.bDirection)) {
                to = bridge.b;
            } else if (current == bridge.b && Matches(leg.direction, bridge.aDirection)) {
                to = bridge.a;
            }
            // The fallback index 0 is in range here: the bridge passed the test above with two
            // different valid indices, so the node has at least two connections.
            const engine::NodeConnection& from = connections[static_cast<std::size_t>(current)];
            if (to < 0 || !from.path || !connections[static_cast<std::size_t>(to)].path) {
                stays = true;
                continue;
            }
            const engine::NodeConnection& target = connections[static_cast<std::size_t>(to)];
            const double toPercent = target.path->PointPercent(target.pointIndex);
            const engine::Vec3 a =
                from.path->EvaluateForward(from.path->PointPercent(from.pointIndex));
            const engine::Vec3 b = target.path->EvaluateForward(toPercent);
            // The sign of the dot product tells whether the two paths run the same way where they
            // join. If one points along +x and the other along -x, the product is -1, so a train
            // going forward on the first goes backward on the second. At a right angle the product
            // is 0 and the direction is kept.
            const bool turns = a.x * b.x + a.y * b.y + a.z * b.z < 0;
            open.push_back(
                {target.path, turns ? engine::Reversed(leg.direction) : leg.direction, toPercent});
            // An ordinary switch sends every train over its first matching bridge; on a
            // waiting-path node each place opens its own bridge, so each is a way.
            if (!waiting) {
                return true;
            }
        }
        // An ordinary switch gets here only when no bridge took the train, so the answer is false
        // and it stays. On a waiting-path node the answer is true only if every bridge led across.
        return waiting && !stays;
    }

    // The legs followed so far for the current trail.
    std::set<Leg> seen_;
};

void Add(LevelFindings& findings, LevelFinding::Severity severity, const std::string& file,
         std::string field, std::string text) {
    findings.push_back({severity, file, std::move(field), std::move(text)});
}

// The trails must already be resolved, since each pointer is dereferenced without a test.
void CheckTrails(const Map& map, const std::string& file, LevelFindings& findings) {
    const SceneObject& root = map.Object();
    constexpr auto kError = LevelFinding::Severity::Error;
    constexpr auto kWarning = LevelFinding::Severity::Warning;
    if (map.StartTrails.empty()) {
        Add(findings, kError, file, At(root, root, "startTrails"),
            "the map has no start trail, so no train can enter it");
        // Without trails there is nothing for the checks below to look at.
        return;
    }
    RouteWalk walk;
    for (std::size_t i = 0; i < map.StartTrails.size(); ++i) {
        const SplinePath& trail = *map.StartTrails[i];
        const std::string field = At(root, root, Indexed("startTrails", i));
        const std::string name = "\"" + PathOf(trail.Object(), root) + "\"";
        // Only the entries before i are searched, so a miss returns the iterator at i itself. For
        // trails A, B, A the search at i = 2 finds index 0, and the repeat is reported once, on
        // the later entry.
        const auto earlier = std::find(map.StartTrails.begin(),
                                       map.StartTrails.begin() + static_cast<long>(i), &trail);
        if (earlier != map.StartTrails.begin() + static_cast<long>(i)) {
            Add(findings, kError, file, field,
                "the trail " + name + " is start trail " +
                    std::to_string(earlier - map.StartTrails.begin()) +
                    " already: two queues of trains on one trail stand in each other's way");
            // The first entry of this trail has already been through the checks below; running
            // them again would only repeat its warnings.
            continue;
        }
        // Only nodes on the trail itself count here, not those on tracks it leads to.
        if (!PathCarries<StartStopNode>(trail)) {
            Add(findings, kWarning, file, field,
                "the trail " + name +
                    " has no node with a StartStopNode: its trains never stop to be tapped");
        }
        if (!walk.ReachesEnd(trail)) {
            Add(findings, kWarning, file, field,
                "no node with an EndNodePath can be reached from the trail " + name +
                    ": its trains are never served");
        }
    }
}

// A map without feeders gives no finding. A repeated feeder is reported on the map's list and its
// box lines are not looked at again; missing box lines are reported on the feeder's own object,
// where the field stands.
void CheckFeeders(const Map& map, const std::string& file, LevelFindings& findings) {
    const SceneObject& root = map.Object();
    for (std::size_t i = 0; i < map.BoxFeeders.size(); ++i) {
        const TrainBoxFeeder& feeder = *map.BoxFeeders[i];
        const auto earlier = std::find(map.BoxFeeders.begin(),
                                       map.BoxFeeders.begin() + static_cast<long>(i), &feeder);
        if (earlier != map.BoxFeeders.begin() + static_cast<long>(i)) {
            Add(findings, LevelFinding::Severity::Error, file,
                At(root, root, Indexed("boxFeeders", i)),
                "the feeder \"" + PathOf(feeder.Object(), root) + "\" is feeder " +
                    std::to_string(earlier - map.BoxFeeders.begin()) +
                    " already: it would be given two feeders' boxes and leave the first ones "
                    "behind");
        } else if (feeder.BoxLines().empty()) {
            Add(findings, LevelFinding::Severity::Warning, file,
                At(feeder.Object(), root, "boxLines"),
                "the feeder has no box lines: it never hands a train a box");
        }
    }
}

void CheckWaitingPath(const Map& map, const std::string& file, LevelFindings& findings) {
    const SceneObject& root = map.Object();
    constexpr auto kError = LevelFinding::Severity::Error;
    constexpr auto kWarning = LevelFinding::Severity::Warning;
    std::vector<WaitingPath*> nodes;
    root.GetComponentsInChildren(nodes, true);
    const int places = MapRules::PlacesOf(map);
    // Entries and exits are counted over all WaitingPath nodes, including those that name another
    // controller, before any node is judged.
    const auto entries = std::count_if(nodes.begin(), nodes.end(),
                                       [](const WaitingPath* node) { return !node->exitWaiting; });
    const auto exits = static_cast<long>(nodes.size()) - entries;
    for (const WaitingPath* node : nodes) {
        const SceneObject& object = node->Object();
        if (node->trainControlGame != map.WaitingPathController) {
            const std::string own =
                map.WaitingPathController
                    ? " (\"" + PathOf(map.WaitingPathController->Object(), root) + "\")"
                    : "";
            Add(findings, kError, file, At(object, root, "controller"),
                "names a WaitingPathController that is not the map's" + own +
                    ": its places are never made, so every train arriving here is lost");
            // The lane and bridge rules below are measured against the places of the map's own
            // controller, so they say nothing useful about a node tied to a different one.
            continue;
        }
        if (!node->junctionSwitch) {
            continue;
        }
        const auto& bridges = node->junctionSwitch->bridges;
        const char* side = node->exitWaiting ? "exit" : "entry";
        // Places count from zero. With five places and four bridges, lanes 0 to 3 exist, and the
        // message names place 4, which equals the number of bridges, as the first without a lane.
        if (static_cast<int>(bridges.size()) < places) {
            Add(findings, kError, file, At(object, root, "bridges"),
                std::string("the waiting path's ") + side + " has " +
                    std::to_string(bridges.size()) +
                    (bridges.size() == 1 ? " bridge" : " bridges") + " for " +
                    std::to_string(places) + " waiting places" +
                    (places > WaitingPathController::kBasePlaces ? " (with the extra place)" : "") +
                    ": bridge k is lane k, so a train given place " +
                    std::to_string(bridges.size()) + " has no lane");
        }
        // Each node asks for its opposite: an exit is reported when the map has no entry, an entry
        // when it has no exit.
        if (node->exitWaiting ? entries == 0 : exits == 0) {
            Add(findings, kWarning, file, At(object, root),
                node->exitWaiting
                    ? "a waiting path exit without an entry (a WaitingPath with exitWaiting "
                      "false): no train is ever given a place"
                    : "a waiting path entry without an exit (a WaitingPath with exitWaiting "
                      "true): a waiting train never frees its place");
        }
        // Lanes are checked for stop points from the entry alone, the side that leads trains into
        // them.
        if (node->exitWaiting) {
            continue;
        }
        const std::vector<const SplinePath*> lanes = MapRules::LanesOf(*node);
        for (std::size_t k = 0; k < lanes.size(); ++k) {
            const SplinePath* lane = lanes[k];
            // A null lane is skipped, having no nodes to look through. The field in the message
            // ends in ".b" because that is the connection LanesOf reads on an entry.
            if (lane && !PathCarries<StopPointNode>(*lane)) {
                Add(findings, kWarning, file, At(object, root, Indexed("bridges", k) + ".b"),
                    "lane " + std::to_string(k) + " (\"" + PathOf(lane->Object(), root) +
                        "\") has no node with a StopPointNode: a waiting train does not stop "
                        "there");
            }
        }
    }
}

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(value));
    return text;
}

// Only x and y are given, to one decimal; z is left out.
std::string PointText(const engine::Vec3& point) {
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f, %.1f]", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

void CheckLengths(const Map& map, const std::string& file, LevelFindings& findings) {
    const SceneObject& root = map.Object();
    std::vector<SplinePath*> paths;
    root.GetComponentsInChildren(paths, true);
    for (const SplinePath* path : paths) {
        const float length = path->Length();
        // The test asks for an acceptable length and skips it. A length that is not a number fails
        // every comparison, so it falls through to the finding, as an infinite one does; the
        // opposite test, length > kLongestPath, would let it pass.
        if (length <= MapRules::kLongestPath) {
            continue;
        }
        Add(findings, LevelFinding::Severity::Error, file, At(path->Object(), root, "points"),
            (std::isfinite(length)
                 ? "the path is " + Metres(length) + " long"
                 : std::string("the path's points lie too far apart to measure")) +
                ", beyond the " + Metres(MapRules::kLongestPath) + " a map can hold");
    }
}

void CheckCurves(const Map& map, const std::string& file, LevelFindings& findings) {
    const SceneObject& root = map.Object();
    std::vector<SplinePath*> paths;
    root.GetComponentsInChildren(paths, true);
    for (const SplinePath* path : paths) {
        const auto curve = MapRules::TightestCurveOf(*path);
        // No curve comes back for paths that are straight or too long to sample; the latter are
        // CheckLengths' to report. A radius of exactly kSmallestCurveRadius is accepted.
        if (!curve || curve->Radius >= MapRules::kSmallestCurveRadius) {
            continue;
        }
        Add(findings, LevelFinding::Severity::Warning, file, At(path->Object(), root, "points"),
            "the path curves with a radius of " + Metres(curve->Radius) + " at " +
                PointText(curve->At) + " (between points " + std::to_string(curve->SegmentStart) +
                " and " + std::to_string(curve->SegmentStart + 1) + "), tighter than the " +
                Metres(MapRules::kSmallestCurveRadius) +
                " a train takes smoothly: its wagons cut the corner");
    }
}

void CheckEnds(const Map& map, const std::string& file, LevelFindings& findings) {
    std::vector<EndNode*> decisions;
    map.Object().GetComponentsInChildren(decisions, true);
    // One EndNode anywhere in the tree is enough; whether trains can get to it is not examined
    // here.
    if (decisions.empty()) {
        Add(findings, LevelFinding::Severity::Warning, file, At(map.Object(), map.Object()),
            "no node carries an EndNode, so no node sends full trains to the exit and the "
            "others to the waiting path");
    }
}

}  // namespace

std::string MapRules::FileOf(const std::string& mapName) {
    const std::string path = LevelConfig::MapsFolderPath + mapName;
    const std::string file = engine::Platform::Resources().FileOf(path).string();
    // When the store has no file for the map, findings still need a name to stand on, so the usual
    // one is put together, such as "Levels/Maps/Level3.json".
    return file.empty() ? path + ".json" : file;
}

SceneObject* MapRules::Build(const std::string& mapName, SceneObject* parent,
                             LevelFindings& findings) {
    std::string failure;
    SceneObject* root = engine::Platform::Scenes().Instantiate(
        LevelConfig::MapsFolderPath + mapName, parent, &failure);
    if (!root) {
        // The builder's messages begin with the file they are about.
        const std::string file = FileOf(mapName);
        const std::string prefix = file + ": ";
        // The file is taken off the front of the message because the finding carries it
        // separately. Left in, it would appear twice in the "FILE: FIELD: TEXT" that Instantiate
        // makes.
        Add(findings, LevelFinding::Severity::Error, file, "",
            failure.starts_with(prefix) ? failure.substr(prefix.size()) : failure);
    }
    return root;
}

Map* MapRules::Instantiate(const std::string& mapName, SceneObject* parent, LevelFindings& findings,
                           std::string* error) {
    // The caller's list may already hold findings about other things; only those added from here
    // on decide about this map. An index is kept, not an iterator, because adding to the vector
    // can move its elements.
    const std::size_t first = findings.size();
    SceneObject* root = Build(mapName, parent, findings);
    Map* map = root ? root->GetComponent<Map>() : nullptr;
    if (root && !map) {
        Add(findings, LevelFinding::Severity::Error, FileOf(mapName), "",
            "the root object \"" + root->Name() + "\" has no Map component");
    } else if (map) {
        Check(*map, FileOf(mapName), findings);
    }
    const auto fault = std::find_if(findings.begin() + static_cast<long>(first), findings.end(),
                                    [](const LevelFinding& f) { return f.IsError(); });
    // No error among the new findings also means that `map` is set: a failed build and a root
    // without a Map each add one. Warnings alone do not refuse the map.
    if (fault == findings.end()) {
        map->TemplateName = mapName;
        return map;
    }
    // After a failed build there is no tree to remove. In the other cases it already hangs under
    // `parent` and must go, or a refused map would stay in the scene.
    if (root) {
        root->GetScene().Destroy(*root);
    }
    if (error) {
        *error =
            fault->File + ": " + (fault->Field.empty() ? "" : fault->Field + ": ") + fault->Text;
    }
    return nullptr;
}

int MapRules::PlacesOf(const Map& map) {
    const bool extra = map.WaitingPathController && map.WaitingPathController->addWaitingPathObj;
    return WaitingPathController::kBasePlaces + (extra ? 1 : 0);
}

// The counts follow the order of BoxFeeders, so entry i belongs to feeder i. Two trails and
// feeders with 3 and 1 lines give a StartTrailCount of 2 and BoxLineCounts of 3, 1. The feeder
// pointers must not be null.
MapShape MapRules::ShapeOf(const Map& map) {
    MapShape shape;
    shape.StartTrailCount = static_cast<std::int32_t>(map.StartTrails.size());
    for (const TrainBoxFeeder* feeder : map.BoxFeeders) {
        shape.BoxLineCounts.push_back(static_cast<std::int32_t>(feeder->BoxLines().size()));
    }
    return shape;
}

// The result has one entry per bridge, so its index is the place. Missing connections stay in as
// nullptr; leaving them out would shift all later lanes to the wrong place. Without a track node
// or a switch the list is empty.
std::vector<const SplinePath*> MapRules::LanesOf(const WaitingPath& node) {
    std::vector<const SplinePath*> lanes;
    const auto* track = node.Object().GetComponent<TrackNode>();
    if (!track || !node.junctionSwitch) {
        return lanes;
    }
    const auto& connections = track->Connections();
    for (const Bridge& bridge : node.junctionSwitch->bridges) {
        const int lane = node.exitWaiting ? bridge.a : bridge.b;
        lanes.push_back(lane >= 0 && lane < static_cast<int>(connections.size())
                            ? connections[static_cast<std::size_t>(lane)].path
                            : nullptr);
    }
    return lanes;
}

// Walks the path in steps of kCurveStep and compares the forward direction at both ends of each
// step. The angle between them gives the radius of the arc: a turn of 0.05 radians over 0.1 m is a
// radius of 2 m, one of 0.1 radians a radius of 1 m.
std::optional<MapRules::Curve> MapRules::TightestCurveOf(const SplinePath& path) {
    const float length = path.Length();
    std::optional<Curve> tightest;
    // Put as a negated condition so that a length that is not a number is turned away too. The
    // upper bound also keeps the loop to about 100,000 steps and the conversion to int within
    // range.
    if (!(length > kCurveStep && length <= kLongestPath)) {
        return tightest;
    }
    const int steps = static_cast<int>(length / kCurveStep);
    engine::Vec3 before = path.EvaluateForward(0);
    for (int i = 1; i <= steps; ++i) {
        // The distance is worked out afresh from i, so rounding errors do not add up over a long
        // path. Going through distance keeps the steps equal in metres, which the radius formula
        // relies on.
        const double percent = path.DistanceToPercent(static_cast<float>(i) * kCurveStep);
        const SplinePath::Sample sample = path.Evaluate(percent);
        // Rounding can push the product of two unit vectors slightly past 1, where acos returns no
        // number; the clamp prevents that.
        const float cosine = std::clamp(
            before.x * sample.forward.x + before.y * sample.forward.y + before.z * sample.forward.z,
            -1.0f, 1.0f);
        const float turn = std::acos(cosine);
        // Moved on before the small-turn test, so the next turn is again measured over a single
        // step even when this one is skipped. Skipped turns stand for radii above 1000 m.
        before = sample.forward;
        if (turn < kStraightTurn) {
            continue;
        }
        const float radius = kCurveStep / turn;
        if (!tightest || radius < tightest->Radius) {
            int segment = 0;
            // Finds the last point before the sample, stopping at the final segment. With points
            // at 0, 0.3 and 1, a sample at 0.5 moves from segment 0 to 1, between points 1 and 2.
            while (segment + 2 < path.PointCount() && path.PointPercent(segment + 1) < percent) {
                ++segment;
            }
            tightest = Curve{radius, sample.position, segment};
        }
    }
    return tightest;
}

void MapRules::Check(const Map& map, const std::string& file, LevelFindings& findings) {
    // The order matters to Instantiate, whose `error` text is the first error found: a trail named
    // twice is reported there ahead of a feeder named twice, while `findings` receives both.
    CheckTrails(map, file, findings);
    CheckLengths(map, file, findings);
    CheckCurves(map, file, findings);
    CheckEnds(map, file, findings);
    CheckWaitingPath(map, file, findings);
    CheckFeeders(map, file, findings);
}

}  // namespace game
