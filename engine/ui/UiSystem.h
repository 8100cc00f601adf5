// UiSystem: lays out, draws and feeds the pointer to every active Canvas tree of a scene: its
// images, texts and UI particles.
// Canvases are drawn by ascending sort order, equal orders in hierarchy order; inside a tree an
// object is drawn before its children and children in sibling order, so later ones lie on top.
// A canvas spans the viewport: its size in canvas pixels is the viewport's size divided by the
// scale factor of the CanvasScaler on the canvas object (1 without one). An object without a
// RectTransform takes its parent's rectangle. Rotation is not applied to UI objects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Canvas;
class PointerTarget;
class Renderer;
class Scene;
class SceneObject;

class UiSystem {
public:
    // The scene must outlive the system.
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Computes every RectTransform's Rect() for canvases shown in `viewport` (output pixels).
    void Layout(RectF viewport);
    // Lays out and draws, clipped to the viewport; the clip is lifted afterwards.
    void Draw(Renderer& renderer, RectF viewport);
    // The viewport is the renderer's whole output.
    void Draw(Renderer& renderer);

    // Sends a pointer event (canvas pixels) to the topmost raycast target under it, after laying
    // out again in the last viewport, so objects shown since the last draw take part. Up, click
    // and drag go to the object the pointer went down on. True when a raycast target was hit.
    bool Dispatch(const PointerEvent& event);

    // Between output pixels and canvas pixels, for the viewport and the scale factor of the topmost
    // canvas of the last layout. Views share one scaler setting, so every canvas agrees.
    Vec2 ToCanvas(Vec2 outputPixel) const;
    Vec2 ToOutput(Vec2 canvasPixel) const;
    float ScaleFactor() const { return scaleFactor_; }
    RectF Viewport() const { return viewport_; }

    // The position of the last pointer event dispatched, in canvas pixels: the polled pointer
    // position for components that follow a held pointer every frame.
    Vec2 PointerPosition() const { return pointerPosition_; }

    // The object the held pointer went down on, or nullptr.
    SceneObject* PressedObject() const { return pressed_.Get(); }

    // The last time the pointer went down, wherever: the frame it went down in (the one the
    // scene steps next, since events come before the step; 0 before any) and where, in canvas
    // pixels. Components that answer every press poll it from their Update.
    struct Press {
        std::uint64_t frame = 0;
        Vec2 position;
    };
    const Press& LastPress() const { return lastPress_; }

private:
    // Maps a node's own coordinates to canvas pixels: canvas = origin + scale * local.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1, 1};
        RectF local;
        RectF Rect() const;
    };
    struct Placed {
        Canvas* canvas;
        float scaleFactor;
        Frame frame;
    };
    struct Hit {
        SceneObject* object = nullptr;
        SceneObject* canvasRoot = nullptr;
    };
    using Hook = void (PointerTarget::*)(const PointerEvent&);

    // Finds the canvases of the scene and places their roots in the viewport.
    void Prepare(RectF viewport);
    void CollectFrom(SceneObject& object);
    static Frame Place(const Frame& parent, SceneObject& node, const RectF* forcedLocal);
    // Stores rectangles down the tree, and draws when a renderer is given.
    void Visit(SceneObject& node, const Frame& frame, float alpha, Renderer* renderer,
               float scaleFactor) const;
    Hit HitTest(Vec2 point) const;
    static SceneObject* HitNode(SceneObject& node, const Frame& frame, Vec2 point);
    static SceneObject* HandlerFor(const Hit& hit);
    void Send(SceneObject& object, Hook hook, const PointerEvent& event) const;

    Scene& scene_;
    std::vector<Placed> canvases_;
    RectF viewport_{0, 0, 1080, 1920};
    float scaleFactor_ = 1;
    ObjectHandle pressed_;
    ObjectHandle hovered_;
    Vec2 pointerPosition_;
    Press lastPress_;
};

}  // namespace engine
