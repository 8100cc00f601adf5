// RegisterMapComponents: the template factories of paths, nodes, switches, colliders and
// followers, with their field checks and the references resolved once the tree is built.
#include "engine/maps/RegisterMapComponents.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/physics/Collider.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

using Builder = TemplateBuilder;
using Fields = TemplateFields;

// How the map's messages name an entry of a list that is not a JSON object.
constexpr std::string_view kEntry = "a component";

// One component of each of these kinds per object, so a path names one path or one node.
template <class T>
void RefuseSecond(const SceneObject& object, const char* typeName) {
    if (object.GetComponent<T>()) {
        throw TemplateError(std::string("the object already has a ") + typeName);
    }
}

void AddSplinePath(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"points", "closed"});
    RefuseSecond<SplinePath>(object, "SplinePath");
    std::vector<Vec3> points = Fields::Points(fields, "points");
    const bool closed = Builder::Flag(fields, "closed", false);
    if (points.size() < 2) {
        throw TemplateError("field \"points\" has fewer than 2 points");
    }
    if (closed && points.size() < 3) {
        throw TemplateError("field \"points\" has fewer than 3 points, too few for a closed path");
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1]) {
            throw TemplateError("field \"" + Fields::Indexed("points", i) +
                                "\" repeats the point before it");
        }
    }
    object.AddComponent<SplinePath>().SetPoints(std::move(points), closed);
}

struct ConnectionField {
    std::string path;
    int point = 0;
};

void AddTrackNode(SceneObject& object, const Json& fields, Builder& builder) {
    Fields::OnlyKnown(fields, {"connections"});
    RefuseSecond<TrackNode>(object, "TrackNode");
    const Json list = Fields::List(fields, "connections");
    if (list.empty()) {
        throw TemplateError("field \"connections\" is empty: a node sits on at least one path");
    }
    std::vector<ConnectionField> connections;
    for (std::size_t i = 0; i < list.size(); ++i) {
        connections.push_back(Fields::Within(Fields::Indexed("connections", i), [&] {
            Fields::OnlyKnown(list[i], {"path", "point"}, kEntry);
            Fields::Require(list[i], "path");
            return ConnectionField{Builder::Text(list[i], "path", ""),
                                   Fields::RequiredIndex(list[i], "point")};
        }));
    }
    TrackNode& node = object.AddComponent<TrackNode>();
    builder.Defer([&object, &node, &builder, connections] {
        for (std::size_t i = 0; i < connections.size(); ++i) {
            const std::string field = Fields::Indexed("connections", i) + ".path";
            SceneObject& target = Fields::Resolve(object, builder, field, connections[i].path);
            SplinePath* path = target.GetComponent<SplinePath>();
            if (!path) {
                throw Fields::ReferenceError(object, builder, field, target, "SplinePath");
            }
            if (connections[i].point >= path->PointCount()) {
                throw Fields::ObjectError(
                    object, builder,
                    "field \"" + Fields::Indexed("connections", i) + ".point\" is " +
                        std::to_string(connections[i].point) + ", but path \"" +
                        Fields::PathOf(target, builder.Root()) + "\" has points 0 to " +
                        std::to_string(path->PointCount() - 1));
            }
            for (std::size_t k = 0; k < node.Connections().size(); ++k) {
                const NodeConnection& earlier = node.Connections()[k];
                if (earlier.path == path && earlier.pointIndex == connections[i].point) {
                    throw Fields::ObjectError(object, builder,
                                              "field \"" + Fields::Indexed("connections", i) +
                                                  "\" repeats connection " + std::to_string(k));
                }
            }
            node.AddConnection(*path, connections[i].point);
        }
    });
}

Bridge ReadBridge(const Json& fields) {
    Fields::OnlyKnown(fields, {"active", "a", "aDirection", "b", "bDirection"}, kEntry);
    const auto direction = [&fields](const char* key) {
        return Fields::Choice(fields, key, Bridge::Direction::None,
                              {{"Forward", Bridge::Direction::Forward},
                               {"Backward", Bridge::Direction::Backward},
                               {"None", Bridge::Direction::None}});
    };
    Bridge bridge;
    bridge.active = Builder::Flag(fields, "active", true);
    bridge.a = Fields::RequiredIndex(fields, "a");
    bridge.aDirection = direction("aDirection");
    bridge.b = Fields::RequiredIndex(fields, "b");
    bridge.bDirection = direction("bDirection");
    return bridge;
}

void AddJunctionSwitch(SceneObject& object, const Json& fields, Builder& builder) {
    Fields::OnlyKnown(fields, {"bridges"});
    const TrackNode* node = object.GetComponent<TrackNode>();
    if (!node) {
        throw TemplateError("a JunctionSwitch must follow a TrackNode on the same object");
    }
    const Json list = Fields::List(fields, "bridges");
    std::vector<Bridge> bridges;
    for (std::size_t i = 0; i < list.size(); ++i) {
        bridges.push_back(
            Fields::Within(Fields::Indexed("bridges", i), [&] { return ReadBridge(list[i]); }));
    }
    object.AddComponent<JunctionSwitch>().bridges = bridges;
    // The node's connections are made by a step deferred before this one.
    builder.Defer([&object, node, &builder, bridges] {
        const int count = static_cast<int>(node->Connections().size());
        for (std::size_t i = 0; i < bridges.size(); ++i) {
            const std::pair<const char*, int> ends[] = {{"a", bridges[i].a}, {"b", bridges[i].b}};
            for (const auto& [end, index] : ends) {
                if (index >= count) {
                    throw Fields::ObjectError(
                        object, builder,
                        "field \"" + Fields::Indexed("bridges", i) + "." + end +
                            "\" names connection " + std::to_string(index) +
                            ", but the node has connections 0 to " + std::to_string(count - 1));
                }
            }
        }
    });
}

void AddCollider(SceneObject& object, const Json& fields, Builder&, PhysicsWorld& world) {
    Fields::OnlyKnown(fields, {"shape", "size", "radius", "offset", "trigger"});
    if (object.Layer() < 0 || object.Layer() > 31) {
        throw TemplateError("the object's layer " + std::to_string(object.Layer()) +
                            " is not from 0 to 31");
    }
    const Collider::Shape shape =
        Fields::Choice(fields, "shape", Collider::Shape::Box,
                       {{"box", Collider::Shape::Box}, {"circle", Collider::Shape::Circle}});
    const Vec2 offset = Fields::Pair(fields, "offset", {});
    const bool trigger = Builder::Flag(fields, "trigger", false);
    Vec2 size{1, 1};
    float radius = 0.5f;
    if (shape == Collider::Shape::Box) {
        if (fields.contains("radius")) {
            throw TemplateError("field \"radius\" is for circle colliders, not boxes");
        }
        size = Fields::Pair(fields, "size", size);
        if (size.x <= 0 || size.y <= 0) {
            throw TemplateError("field \"size\" is not two positive numbers");
        }
    } else {
        if (fields.contains("size")) {
            throw TemplateError("field \"size\" is for box colliders, not circles");
        }
        radius = Builder::Number(fields, "radius", radius);
        if (radius <= 0) {
            throw TemplateError("field \"radius\" is not a positive number");
        }
    }
    Collider& collider = object.AddComponent<Collider>(world);
    if (shape == Collider::Shape::Box) {
        collider.SetBox(size, offset);
    } else {
        collider.SetCircle(radius, offset);
    }
    collider.SetTrigger(trigger);
}

void AddPathFollower(SceneObject& object, const Json& fields, Builder& builder) {
    Fields::OnlyKnown(fields,
                      {"speed", "follow", "direction", "loop", "applyRotation", "path", "percent"});
    const float speed = Builder::Number(fields, "speed", 1);
    if (speed < 0) {
        throw TemplateError("field \"speed\" is negative");
    }
    const PathDirection direction = Fields::Choice(
        fields, "direction", PathDirection::Forward,
        {{"Forward", PathDirection::Forward}, {"Backward", PathDirection::Backward}});
    const float percent = Fields::Fraction(fields, "percent", 0);
    if (fields.contains("percent") && !fields.contains("path")) {
        throw TemplateError("field \"percent\" needs a \"path\"");
    }
    PathFollower& follower = object.AddComponent<PathFollower>();
    follower.SetSpeed(speed);
    follower.SetFollow(Builder::Flag(fields, "follow", false));
    follower.SetDirection(direction);
    follower.SetLoop(Builder::Flag(fields, "loop", false));
    follower.SetApplyRotation(Builder::Flag(fields, "applyRotation", true));
    if (fields.contains("path")) {
        Fields::BindComponent<SplinePath>(object, fields, "path", builder, "SplinePath",
                                          [&follower, percent](SplinePath& path) {
                                              follower.SetPath(&path);
                                              follower.SetPercent(percent);
                                          });
    }
}

}  // namespace

void NeedsTriggerCollider(SceneObject& object, TemplateBuilder& builder, const char* self) {
    builder.Defer([&object, &builder, self] {
        for (const auto& component : object.Components()) {
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->IsTrigger()) {
                return;
            }
        }
        throw Fields::ObjectError(
            object, builder,
            std::string("a ") + self + " needs a trigger Collider on its own object");
    });
}

void RegisterMapComponents(ComponentRegistry& registry, PhysicsWorld& world) {
    registry.Register("SplinePath", AddSplinePath);
    registry.Register("TrackNode", AddTrackNode);
    registry.Register("JunctionSwitch", AddJunctionSwitch);
    registry.Register("Collider",
                      [&world](SceneObject& object, const Json& fields, Builder& builder) {
                          AddCollider(object, fields, builder, world);
                      });
    registry.Register("PathFollower", AddPathFollower);
}

}  // namespace engine
