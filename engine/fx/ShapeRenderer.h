// ShapeRenderer: what the world renderer draws for an object: a shape of a size on a layer, in
// the colour and pattern of a material slot of the object's MeshRenderer.
#pragma once

#include <cstddef>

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
    };
    // Drawn in this order; within a layer, lower things first.
    enum class Layer { Ground = 0, Body = 1, Load = 2, Overlay = 3 };

    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape) { shape_ = shape; }
    // Ground units before the object's scale: x across the object, y along its forward.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Layer GetLayer() const { return layer_; }
    void SetLayer(Layer layer) { layer_ = layer; }
    // The slot of the object's MeshRenderer whose material colours the shape.
    std::size_t MaterialSlot() const { return materialSlot_; }
    void SetMaterialSlot(std::size_t slot) { materialSlot_ = slot; }
    // The colour of an object without a MeshRenderer.
    Color BaseColor() const { return color_; }
    void SetBaseColor(Color color) { color_ = color; }

private:
    Shape shape_ = Shape::Box;
    Vec2 size_{1, 1};
    Layer layer_ = Layer::Body;
    std::size_t materialSlot_ = 0;
    Color color_ = Color::White();
};

}  // namespace engine
