// RegisterMapComponents: the template factories of paths, nodes, switches, colliders and
// followers, with their field checks and the references resolved once the tree is built.
#include "engine/maps/RegisterMapComponents.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/physics/Collider.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

using Builder = TemplateBuilder;
using References = TemplateReferences;

// One component of each of these kinds per object, so a path names one path or one node.
template <class T>
void RefuseSecond(const SceneObject& object, const char* typeName) {
    // Called before AddComponent, so what it finds is a component from an earlier entry of the
    // same object; the throw then ends the factory before a second one is made.
    if (object.GetComponent<T>()) {
        throw TemplateError(std::string("the object already has a ") + typeName);
    }
}

// Reads the fields first, then checks the points, and adds the component only when every check has
// passed, so SetPoints gets at least 2 points with no neighbours equal.
void AddSplinePath(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    RefuseSecond<SplinePath>(object, "SplinePath");
    fields.Require("points");
    std::vector<Vec3> points = fields.Points("points");
    const bool closed = fields.Flag("closed", false);
    fields.Finish();
    if (points.size() < 2) {
        fields.Fail("points", "has fewer than 2 points");
    }
    // Two points make a valid open path, but closing them would only run back over the same line;
    // a triangle is the smallest loop.
    if (closed && points.size() < 3) {
        fields.Fail("points", "has fewer than 3 points, too few for a closed path");
    }
    // Starts at 1 because each point is compared with the one before it. If points 2 and 3 are
    // equal, the message names entry 3, the repeat, and not the first of the pair.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1]) {
            fields.Fail(FieldReader::EntryKey("points", i), "repeats the point before it");
        }
    }
    object.AddComponent<SplinePath>().SetPoints(std::move(points), closed);
}

// One entry of "connections" as read from the JSON, kept until the deferred step can resolve it.
// The namings are stored as text because the entry's reader is gone by the time that step may need
// them for a message.
struct ConnectionField {
    std::string path;
    int point = 0;
    // How messages name the entry and its two fields.
    std::string naming;
    std::string pathNaming;
    std::string pointNaming;
};

// Works in two phases. The fields are read and the empty node is added at once; the connections
// are made in a deferred step, because a path may belong to an object that is built after this
// one.
void AddTrackNode(SceneObject& object, const Json& json, Builder& builder) {
    FieldReader fields = FieldReader::Component(json);
    RefuseSecond<TrackNode>(object, "TrackNode");
    std::vector<ConnectionField> connections;
    for (FieldReader& entry : fields.Entries("connections")) {
        entry.Require({"path", "point"});
        connections.push_back({entry.Text("path"), entry.Index("point", 0), entry.Naming(""),
                               entry.Naming("path"), entry.Naming("point")});
        entry.Finish();
    }
    fields.Finish();
    if (connections.empty()) {
        fields.Fail("connections", "is empty: a node sits on at least one path");
    }
    TrackNode& node = object.AddComponent<TrackNode>();
    // The list is captured by value since the local one ends with this function; the object, node
    // and builder are captured by reference and must still exist when the step runs.
    builder.Defer([&object, &node, &builder, connections] {
        for (const ConnectionField& connection : connections) {
            SceneObject& target =
                References::Resolve(object, builder, connection.pathNaming, connection.path);
            SplinePath* path = target.GetComponent<SplinePath>();
            if (!path) {
                throw References::ReferenceError(object, builder, connection.pathNaming, target,
                                                 "SplinePath");
            }
            // The upper bound can be checked only here, once the path is known. A path with 4
            // points accepts 0 to 3, so point 4 is refused.
            if (connection.point >= path->PointCount()) {
                throw References::ObjectError(
                    object, builder,
                    connection.pointNaming + " is " + std::to_string(connection.point) +
                        ", but path \"" + References::PathOf(target, builder.Root()) +
                        "\" has points 0 to " + std::to_string(path->PointCount() - 1));
            }
            // Compares resolved paths and not the reference text, so two spellings of the same
            // path still count as a repeat. One path may appear twice at different points; only
            // the same path with the same point is refused.
            for (std::size_t k = 0; k < node.Connections().size(); ++k) {
                const NodeConnection& earlier = node.Connections()[k];
                if (earlier.path == path && earlier.pointIndex == connection.point) {
                    throw References::ObjectError(
                        object, builder,
                        connection.naming + " repeats connection " + std::to_string(k));
                }
            }
            // Added in the order of the template's entries, which matters because a
            // JunctionSwitch's bridges name connections by index.
            node.AddConnection(*path, connection.point);
        }
    });
}

// Reads one entry of "bridges". The ends come back unchecked against the node, as its connections
// do not exist yet; AddJunctionSwitch defers that check.
Bridge ReadBridge(FieldReader& fields) {
    const auto direction = [&fields](const char* key) {
        return fields.Choice(key, Bridge::Direction::None,
                             {{"Forward", Bridge::Direction::Forward},
                              {"Backward", Bridge::Direction::Backward},
                              {"None", Bridge::Direction::None}});
    };
    // Both ends are demanded first, so the default of 0 passed to Index below does not quietly
    // stand for an end that was left out.
    fields.Require({"a", "b"});
    Bridge bridge;
    bridge.active = fields.Flag("active", true);
    bridge.a = fields.Index("a", 0);
    bridge.aDirection = direction("aDirection");
    bridge.b = fields.Index("b", 0);
    bridge.bDirection = direction("bDirection");
    fields.Finish();
    return bridge;
}

// Depends on order: the TrackNode must come earlier in the object's components. That makes the
// lookup below succeed and also puts the node's deferred step ahead of this one.
void AddJunctionSwitch(SceneObject& object, const Json& json, Builder& builder) {
    FieldReader fields = FieldReader::Component(json);
    const TrackNode* node = object.GetComponent<TrackNode>();
    if (!node) {
        throw TemplateError("a JunctionSwitch must follow a TrackNode on the same object");
    }
    std::vector<Bridge> bridges;
    // How messages name each bridge's ends, "a" and "b".
    std::vector<std::pair<std::string, std::string>> endNamings;
    for (FieldReader& entry : fields.Entries("bridges")) {
        bridges.push_back(ReadBridge(entry));
        endNamings.emplace_back(entry.Naming("a"), entry.Naming("b"));
    }
    fields.Finish();
    object.AddComponent<JunctionSwitch>().bridges = bridges;
    // The node's connections are made by a step deferred before this one.
    builder.Defer([&object, node, &builder, bridges, endNamings] {
        // Counted inside the deferred step, because the node has no connections while the
        // factories run. With 3 connections, ends 0 to 2 pass and 3 is refused.
        const int count = static_cast<int>(node->Connections().size());
        for (std::size_t i = 0; i < bridges.size(); ++i) {
            // The pairs refer to the strings in endNamings without copying them; the lambda's own
            // capture keeps those alive through the loop.
            const std::pair<const std::string&, int> ends[] = {
                {endNamings[i].first, bridges[i].a}, {endNamings[i].second, bridges[i].b}};
            for (const auto& [naming, index] : ends) {
                if (index >= count) {
                    throw References::ObjectError(
                        object, builder,
                        naming + " names connection " + std::to_string(index) +
                            ", but the node has connections 0 to " + std::to_string(count - 1));
                }
            }
        }
    });
}

// Takes the world as a fourth argument, which the registry's factories do not have;
// RegisterMapComponents supplies it through a lambda.
void AddCollider(SceneObject& object, const Json& json, Builder&, PhysicsWorld& world) {
    FieldReader fields = FieldReader::Component(json);
    // Collider::Layer() clamps to the same range, so without this check an object on layer 40
    // would silently collide as layer 31. The object's layer must be set before this factory runs.
    if (object.Layer() < 0 || object.Layer() > 31) {
        throw TemplateError("the object's layer " + std::to_string(object.Layer()) +
                            " is not from 0 to 31");
    }
    const Collider::Shape shape =
        fields.Choice("shape", Collider::Shape::Box,
                      {{"box", Collider::Shape::Box}, {"circle", Collider::Shape::Circle}});
    const Vec2 offset = fields.Pair("offset", {});
    const bool trigger = fields.Flag("trigger", false);
    // The defaults give both shapes the same width: a 1 by 1 box and a circle of radius 0.5.
    Vec2 size{1, 1};
    float radius = 0.5f;
    if (shape == Collider::Shape::Box) {
        // A field of the other shape is reported, since it would otherwise have no effect on the
        // collider.
        if (fields.Has("radius")) {
            fields.Fail("radius", "is for circle colliders, not boxes");
        }
        size = fields.Size("size", size);
    } else {
        if (fields.Has("size")) {
            fields.Fail("size", "is for box colliders, not circles");
        }
        radius = fields.Positive("radius", radius);
    }
    fields.Finish();
    Collider& collider = object.AddComponent<Collider>(world);
    if (shape == Collider::Shape::Box) {
        collider.SetBox(size, offset);
    } else {
        collider.SetCircle(radius, offset);
    }
    collider.SetTrigger(trigger);
}

void AddPathFollower(SceneObject& object, const Json& json, Builder& builder) {
    FieldReader fields = FieldReader::Component(json);
    const float speed = fields.NotNegative("speed", 1);
    const PathDirection direction =
        fields.Choice("direction", PathDirection::Forward,
                      {{"Forward", PathDirection::Forward}, {"Backward", PathDirection::Backward}});
    const float percent = fields.Fraction("percent", 0);
    const bool onPath = fields.Has("path");
    // The percent is applied only in the callback that receives the path, so without a path the
    // value would be dropped unnoticed.
    if (fields.Has("percent") && !onPath) {
        fields.Fail("percent", "needs a \"path\"");
    }
    PathFollower& follower = object.AddComponent<PathFollower>();
    follower.SetSpeed(speed);
    follower.SetFollow(fields.Flag("follow", false));
    follower.SetDirection(direction);
    follower.SetLoop(fields.Flag("loop", false));
    follower.SetApplyRotation(fields.Flag("applyRotation", true));
    if (onPath) {
        // The follower gets its path first and then its place along it. The percent is captured by
        // value because it is a local of this function.
        References::BindComponent<SplinePath>(object, fields, "path", builder, "SplinePath",
                                              [&follower, percent](SplinePath& path) {
                                                  follower.SetPath(&path);
                                                  follower.SetPercent(percent);
                                              });
    }
    // Comes last because "follow", "loop", "applyRotation" and "path" are read after the component
    // is added.
    fields.Finish();
}

}  // namespace

// The check is deferred so that the trigger collider may be listed after the component that needs
// it. Only the pointer `self` is captured, so its text must live until the step runs, as a string
// literal does.
void NeedsTriggerCollider(SceneObject& object, TemplateBuilder& builder, const char* self) {
    builder.Defer([&object, &builder, self] {
        // Looks through all components because an object may carry several colliders, and a solid
        // one ahead of the trigger must not fail the check.
        for (const auto& component : object.Components()) {
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->IsTrigger()) {
                return;
            }
        }
        throw References::ObjectError(
            object, builder,
            std::string("a ") + self + " needs a trigger Collider on its own object");
    });
}

void RegisterMapComponents(ComponentRegistry& registry, PhysicsWorld& world) {
    registry.Register("SplinePath", AddSplinePath);
    registry.Register("TrackNode", AddTrackNode);
    registry.Register("JunctionSwitch", AddJunctionSwitch);
    // The world is captured by reference, so it must also live for as long as the registry can
    // still build colliders.
    registry.Register("Collider",
                      [&world](SceneObject& object, const Json& fields, Builder& builder) {
                          AddCollider(object, fields, builder, world);
                      });
    registry.Register("PathFollower", AddPathFollower);
}

}  // namespace engine
