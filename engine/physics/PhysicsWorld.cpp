// PhysicsWorld: Box2D's dynamic tree for the broad phase, without a b2World; exact overlap tests
// of boxes and circles and the enter, stay and exit bookkeeping are this file's own.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kMinHalfExtent = 1e-6f;
// The farthest a collider goes in one step that still counts as moving on rather than a jump.
constexpr float kLongestSteadyMove = 1.0f;

enum class Contact { Enter, Stay, Exit };

// A collider's shape placed in the world: a box turned by its object's rotation, or a circle.
struct Placed {
    bool circle = false;
    b2Vec2 centre{0, 0};
    b2Vec2 axisX{1, 0};  // the box's own x and y axes, unit length
    b2Vec2 axisY{0, 1};
    b2Vec2 half{0, 0};  // the box's half width and depth
    float radius = 0;

    // How far the shape reaches from its centre along a unit axis.
    float Reach(b2Vec2 axis) const {
        return circle
                   ? radius
                   : half.x * std::abs(b2Dot(axisX, axis)) + half.y * std::abs(b2Dot(axisY, axis));
    }

    b2AABB Bounds() const {
        const b2Vec2 extent(Reach(b2Vec2(1, 0)), Reach(b2Vec2(0, 1)));
        b2AABB bounds;
        bounds.lowerBound = centre - extent;
        bounds.upperBound = centre + extent;
        return bounds;
    }

    // The point of the box nearest to `p` (the box's inside counts as the box).
    b2Vec2 NearestOnBox(b2Vec2 p) const {
        const b2Vec2 d = p - centre;
        const float x = std::clamp(b2Dot(d, axisX), -half.x, half.x);
        const float y = std::clamp(b2Dot(d, axisY), -half.y, half.y);
        return centre + x * axisX + y * axisY;
    }

    // How far `p` lies outside the shape: 0 on or inside it.
    float Gap(b2Vec2 p) const {
        if (circle) {
            return std::max((p - centre).Length() - radius, 0.0f);
        }
        return (p - NearestOnBox(p)).Length();
    }

    bool Contains(b2Vec2 p) const {
        if (circle) {
            return (p - centre).LengthSquared() <= radius * radius;
        }
        const b2Vec2 d = p - centre;
        return std::abs(b2Dot(d, axisX)) <= half.x && std::abs(b2Dot(d, axisY)) <= half.y;
    }

    // Exact: shapes that only touch overlap, shapes a hair apart do not.
    friend bool Overlap(const Placed& a, const Placed& b) {
        if (a.circle && b.circle) {
            const float reach = a.radius + b.radius;
            return (b.centre - a.centre).LengthSquared() <= reach * reach;
        }
        if (a.circle || b.circle) {
            const Placed& round = a.circle ? a : b;
            const Placed& box = a.circle ? b : a;
            return (round.centre - box.NearestOnBox(round.centre)).LengthSquared() <=
                   round.radius * round.radius;
        }
        // Two boxes are apart when some edge direction of one of them separates them.
        const b2Vec2 d = b.centre - a.centre;
        for (const b2Vec2& axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
            if (std::abs(b2Dot(d, axis)) > a.Reach(axis) + b.Reach(axis)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        Collider* collider = nullptr;
        std::int32_t proxy = -1;
        Placed shape;
        b2AABB bounds;
        // What the shape was last built from: the collider's settings and its world placement.
        std::uint32_t shapeVersion = 0;
        std::uint64_t transformVersion = 0;
    };

    // A pair with a trigger in it; serialA < serialB.
    struct Pair {
        std::uint32_t serialA = 0;
        std::uint32_t serialB = 0;
        int slotA = -1;
        int slotB = -1;
        bool seen = false;     // overlapping in this step
        bool fresh = false;    // found in this step, enter not yet delivered
        bool entered = false;  // enter delivered, so an exit is owed
        bool dead = false;     // exit delivered (or never entered); erased when safe
    };

    // b2DynamicTree's query callback.
    struct Collect {
        std::vector<int>* out;
        bool QueryCallback(std::int32_t proxy) {
            out->push_back(
                static_cast<int>(reinterpret_cast<std::intptr_t>(tree->GetUserData(proxy))));
            return true;
        }
        const b2DynamicTree* tree;
    };

    b2DynamicTree tree;
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    std::vector<Pair> pairs;
    std::vector<int> candidates;
    std::array<std::uint32_t, 32> layerMasks;
    std::uint32_t nextSerial = 1;
    int delivering = 0;
    bool stepping = false;

    Impl() { layerMasks.fill(kAllLayers); }

    void Sync(Slot& slot) {
        const Collider& c = *slot.collider;
        const Transform& t = c.GetTransform();
        const Vec3 position = t.Position();
        const Vec3 scale = t.LossyScale();
        const b2Rot turn(t.Rotation() * kDegreesToRadians);
        const b2Vec2 offset(c.Offset().x * scale.x, c.Offset().y * scale.y);
        Placed& shape = slot.shape;
        shape.circle = c.GetShape() == Collider::Shape::Circle;
        shape.centre = b2Vec2(position.x, position.y) + b2Mul(turn, offset);
        shape.axisX = turn.GetXAxis();
        shape.axisY = turn.GetYAxis();
        if (shape.circle) {
            shape.radius = c.Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        } else {
            shape.half.x = std::max(std::abs(c.Size().x * scale.x) / 2, kMinHalfExtent);
            shape.half.y = std::max(std::abs(c.Size().y * scale.y) / 2, kMinHalfExtent);
        }
        slot.bounds = shape.Bounds();
        slot.shapeVersion = c.shapeVersion_;
        slot.transformVersion = t.Version();
    }

    static bool Stale(const Slot& slot) {
        return slot.shapeVersion != slot.collider->shapeVersion_ ||
               slot.transformVersion != slot.collider->GetTransform().Version();
    }

    // Rebuilding an unchanged shape gives the same bounds, which the tree would ignore. The
    // tree stretches a moving shape's box the way it went, so a steady mover is put back in the
    // tree every few steps rather than every step; a jump (a pooled object placed anew) is not
    // taken for a way of going.
    void SyncAll() {
        for (Slot& slot : slots) {
            if (slot.collider && Stale(slot)) {
                const b2Vec2 before = slot.shape.centre;
                Sync(slot);
                b2Vec2 moved = slot.shape.centre - before;
                if (moved.LengthSquared() > kLongestSteadyMove * kLongestSteadyMove) {
                    moved = b2Vec2_zero;
                }
                tree.MoveProxy(slot.proxy, slot.bounds, moved);
            }
        }
    }

    // Delivers one contact call to the components of `self`'s object; stops when the pair dies.
    void Send(Collider& self, Collider& other, Contact kind, std::size_t pairIndex) {
        const SceneObject& object = self.Object();
        for (std::size_t k = 0; k < object.Components().size(); ++k) {
            SceneBehaviour& behaviour = *object.Components()[k];
            if (!behaviour.IsActiveAndEnabled()) {
                continue;
            }
            switch (kind) {
                case Contact::Enter:
                    behaviour.OnTriggerEnter(other);
                    break;
                case Contact::Stay:
                    behaviour.OnTriggerStay(other);
                    break;
                case Contact::Exit:
                    behaviour.OnTriggerExit(other);
                    break;
            }
            if (kind != Contact::Exit && pairs[pairIndex].dead) {
                return;
            }
        }
    }

    void Deliver(std::size_t pairIndex, Contact kind) {
        Collider* a = slots[pairs[pairIndex].slotA].collider;
        Collider* b = slots[pairs[pairIndex].slotB].collider;
        Send(*a, *b, kind, pairIndex);
        if (pairs[pairIndex].dead && kind != Contact::Exit) {
            return;
        }
        Send(*b, *a, kind, pairIndex);
    }

    void EraseDeadPairs() {
        if (delivering == 0 && !stepping) {
            std::erase_if(pairs, [](const Pair& p) { return p.dead; });
        }
    }

    bool Collides(const Collider& a, const Collider& b) const {
        return (layerMasks[a.Layer()] & LayerBit(b.Layer())) != 0;
    }

    void FindPairs() {
        const std::size_t known = pairs.size();
        const auto byKey = [](const Pair& p, std::uint64_t key) {
            return (std::uint64_t{p.serialA} << 32 | p.serialB) < key;
        };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Slot& trigger = slots[i];
            if (!trigger.collider || !trigger.collider->IsTrigger() ||
                !trigger.collider->IsActiveAndEnabled()) {
                continue;
            }
            candidates.clear();
            Collect collect{&candidates, &tree};
            tree.Query(&collect, trigger.bounds);
            for (const int j : candidates) {
                const Slot& other = slots[j];
                const Collider& t = *trigger.collider;
                const Collider& o = *other.collider;
                // Two triggers meet once: from the one created first.
                // An object destroyed this frame is still listed until the frame's end, but it
                // no longer touches anything.
                if (j == static_cast<int>(i) || (o.IsTrigger() && o.serial_ < t.serial_) ||
                    &o.Object() == &t.Object() || !o.IsActiveAndEnabled() || !Collides(t, o)) {
                    continue;
                }
                // The tree holds fattened boxes; test the tight ones, then the shapes.
                if (!b2TestOverlap(trigger.bounds, other.bounds) ||
                    !Overlap(trigger.shape, other.shape)) {
                    continue;
                }
                const bool triggerFirst = t.serial_ < o.serial_;
                Pair pair;
                pair.serialA = triggerFirst ? t.serial_ : o.serial_;
                pair.serialB = triggerFirst ? o.serial_ : t.serial_;
                pair.slotA = triggerFirst ? static_cast<int>(i) : j;
                pair.slotB = triggerFirst ? j : static_cast<int>(i);
                const std::uint64_t key = std::uint64_t{pair.serialA} << 32 | pair.serialB;
                auto found = std::lower_bound(pairs.begin(), pairs.begin() + known, key, byKey);
                if (found != pairs.begin() + known && found->serialA == pair.serialA &&
                    found->serialB == pair.serialB) {
                    found->seen = true;
                } else {
                    pair.seen = true;
                    pair.fresh = true;
                    pairs.push_back(pair);
                }
            }
        }
        std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
            return a.serialA != b.serialA ? a.serialA < b.serialA : a.serialB < b.serialB;
        });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Impl::Slot& slot : impl_->slots) {
        if (slot.collider) {
            slot.collider->world_ = nullptr;
            slot.collider->slot_ = -1;
        }
    }
}

std::uint32_t PhysicsWorld::NextSerial() {
    return impl_->nextSerial++;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.slot_ >= 0) {
        return;
    }
    Impl& w = *impl_;
    int index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = static_cast<int>(w.slots.size());
        w.slots.emplace_back();
    }
    Impl::Slot& slot = w.slots[index];
    slot.collider = &collider;
    w.Sync(slot);
    slot.proxy = w.tree.CreateProxy(slot.bounds, reinterpret_cast<void*>(std::intptr_t{index}));
    collider.slot_ = index;
}

void PhysicsWorld::Remove(Collider& collider) {
    const int index = collider.slot_;
    if (index < 0) {
        return;
    }
    Impl& w = *impl_;
    ++w.delivering;
    for (std::size_t i = 0; i < w.pairs.size(); ++i) {
        Impl::Pair& pair = w.pairs[i];
        if (pair.dead || (pair.slotA != index && pair.slotB != index)) {
            continue;
        }
        pair.dead = true;
        if (pair.entered) {
            Collider* other = w.slots[pair.slotA == index ? pair.slotB : pair.slotA].collider;
            w.Send(*other, collider, Contact::Exit, i);
        }
    }
    --w.delivering;
    Impl::Slot& slot = w.slots[index];
    w.tree.DestroyProxy(slot.proxy);
    slot.proxy = -1;
    slot.collider = nullptr;
    w.freeSlots.push_back(index);
    collider.slot_ = -1;
    w.EraseDeadPairs();
}

void PhysicsWorld::Step() {
    Impl& w = *impl_;
    if (w.stepping || w.delivering > 0) {
        return;  // a handler asked for a step inside one; the current step goes on
    }
    w.stepping = true;
    w.SyncAll();
    for (Impl::Pair& pair : w.pairs) {
        pair.seen = false;
    }
    w.FindPairs();
    ++w.delivering;
    // Handlers may add, remove and move colliders; no pair is added until the next step, so
    // indices into `pairs` hold.
    for (std::size_t i = 0; i < w.pairs.size(); ++i) {
        if (w.pairs[i].dead) {
            continue;
        }
        if (!w.pairs[i].seen) {
            w.pairs[i].dead = true;
            w.Deliver(i, Contact::Exit);
            continue;
        }
        if (w.pairs[i].fresh) {
            w.pairs[i].fresh = false;
            w.pairs[i].entered = true;
            w.Deliver(i, Contact::Enter);
            if (w.pairs[i].dead) {
                continue;
            }
        }
        w.Deliver(i, Contact::Stay);
    }
    --w.delivering;
    w.stepping = false;
    w.EraseDeadPairs();
}

std::vector<RayHit> PhysicsWorld::Pick(Vec2 groundPoint, std::uint32_t layerMask,
                                       bool includeTriggers) {
    return PickWithin(groundPoint, 0, layerMask, includeTriggers);
}

std::vector<RayHit> PhysicsWorld::PickWithin(Vec2 groundPoint, float radius,
                                             std::uint32_t layerMask, bool includeTriggers) {
    Impl& w = *impl_;
    w.SyncAll();
    radius = std::max(radius, 0.0f);
    const b2Vec2 point(groundPoint.x, groundPoint.y);
    const b2Vec2 reach(kMinHalfExtent + radius, kMinHalfExtent + radius);
    b2AABB box;
    box.lowerBound = point - reach;
    box.upperBound = point + reach;
    w.candidates.clear();
    Impl::Collect collect{&w.candidates, &w.tree};
    w.tree.Query(&collect, box);
    std::vector<RayHit> hits;
    for (const int j : w.candidates) {
        const Impl::Slot& slot = w.slots[j];
        Collider& c = *slot.collider;
        if (!c.IsActiveAndEnabled() || (LayerBit(c.Layer()) & layerMask) == 0 ||
            (c.IsTrigger() && !includeTriggers)) {
            continue;
        }
        // Inside counts exactly as Contains says, so a pick of no radius is the plain pick.
        const float gap = slot.shape.Contains(point) ? 0 : slot.shape.Gap(point);
        if (gap > radius || (radius == 0 && gap > 0)) {
            continue;
        }
        const float z = c.GetTransform().Position().z;
        hits.push_back({{groundPoint.x, groundPoint.y, z},
                        {0, 0, 1},
                        (point - slot.shape.centre).Length(),
                        &c,
                        gap});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.gap != b.gap) {
            return a.gap < b.gap;
        }
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial_ < b.collider->serial_;
    });
    return hits;
}

std::optional<RayHit> PhysicsWorld::PickNearest(Vec2 groundPoint, std::uint32_t layerMask,
                                                bool includeTriggers) {
    std::vector<RayHit> hits = Pick(groundPoint, layerMask, includeTriggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    Impl& w = *impl_;
    const int a = std::clamp(layerA, 0, 31);
    const int b = std::clamp(layerB, 0, 31);
    if (collide) {
        w.layerMasks[a] |= LayerBit(b);
        w.layerMasks[b] |= LayerBit(a);
    } else {
        w.layerMasks[a] &= ~LayerBit(b);
        w.layerMasks[b] &= ~LayerBit(a);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (impl_->layerMasks[std::clamp(layerA, 0, 31)] & LayerBit(std::clamp(layerB, 0, 31))) !=
           0;
}

std::size_t PhysicsWorld::ColliderCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->slots.begin(), impl_->slots.end(),
                      [](const Impl::Slot& s) { return s.collider != nullptr; }));
}

std::size_t PhysicsWorld::ContactCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                      [](const Impl::Pair& p) { return p.entered && !p.dead; }));
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    const std::uint32_t first = std::min(a.serial_, b.serial_);
    const std::uint32_t second = std::max(a.serial_, b.serial_);
    return std::any_of(impl_->pairs.begin(), impl_->pairs.end(), [&](const Impl::Pair& p) {
        return p.serialA == first && p.serialB == second && p.entered && !p.dead;
    });
}

}  // namespace engine
