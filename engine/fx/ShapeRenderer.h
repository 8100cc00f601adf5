// ShapeRenderer: what the world renderer draws for an object: a shape of a size on a layer, in
// the colour and pattern of a material slot of the object's MeshRenderer, or in a colour of its
// own; drawn as a sprite of the art where it names one and the renderer has the art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {

class ShapeRenderer : public SceneBehaviour {
public:
    enum class Shape {
        Box,     // a rectangle turned with the object
        Circle,  // a disc as wide as the size's width
        Engine,  // a box with its cab at the back and its nose marked, so its heading shows
        Video,   // a dark screen with a play mark in the colour: what is bought with a video
    };
    // Drawn in this order; within a layer, lower things first.
    enum class Layer { Ground = 0, Body = 1, Load = 2, Overlay = 3 };

    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape) { shape_ = shape; }
    // Ground units before the object's scale: x across the object, y along its forward.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // Where the shape's centre lies from the object's, in the object's own units (x across, y
    // along), so a part hinged at one end, such as a gate's bar, turns about its hinge.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    Layer GetLayer() const { return layer_; }
    void SetLayer(Layer layer) { layer_ = layer; }
    // The slot of the object's MeshRenderer whose material colours the shape.
    std::size_t MaterialSlot() const { return materialSlot_; }
    void SetMaterialSlot(std::size_t slot) { materialSlot_ = slot; }
    // A colour of its own, drawn plain, instead of the material's.
    std::optional<Color> OwnColor() const { return color_; }
    void SetOwnColor(std::optional<Color> color) { color_ = color; }

    // The art's sprite that fills the shape's rectangle in its colour; empty draws the shape.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) {
        sprite_ = std::move(sprite);
        spriteIndex_ = kUnresolved;
    }
    // The sprite's index in the art the renderer last looked it up in, kept so a frame does
    // not look each name up again; the renderer's business, not the template's.
    static constexpr int kUnresolved = -2;
    int SpriteIndex(const void* art) const {
        return art == spriteArt_ ? spriteIndex_ : kUnresolved;
    }
    void SetSpriteIndex(const void* art, int index) const {
        spriteArt_ = art;
        spriteIndex_ = index;
    }

    // What the world renderer saw of the shape last frame, by which it tells a piece at rest and
    // keeps it in its still picture; the renderer's business, not the template's.
    struct RestMemo {
        const void* owner = nullptr;
        std::uint64_t placement = 0;
        Color color;
        std::uint64_t pattern = 0;
        Color outline;
        float outlineWidth = 0;
        Vec2 size;
        int still = 0;
        bool resting = false;
        std::uint64_t seen = 0;
        Vec2 low;
        Vec2 high;
    };
    RestMemo& Memo() const { return memo_; }

private:
    Shape shape_ = Shape::Box;
    Vec2 size_{1, 1};
    Vec2 offset_;
    Layer layer_ = Layer::Body;
    std::size_t materialSlot_ = 0;
    std::optional<Color> color_;
    std::string sprite_;
    mutable const void* spriteArt_ = nullptr;
    mutable int spriteIndex_ = kUnresolved;
    mutable RestMemo memo_;
};

}  // namespace engine
