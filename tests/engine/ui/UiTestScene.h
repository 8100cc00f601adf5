// UiTestScene: a scene with a UiSystem and short ways to make canvases, boxes and buttons.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Holds a scene together with the UI system that works on it, so a test can build a small object
// tree and then send pointer events into it by coordinates. The objects returned by the Make
// functions serve as parents for further ones. The scene is declared before the UI system because
// the latter is constructed from it, and members are initialised in declaration order.
struct UiTestScene {
    Scene scene;
    UiSystem ui{scene};

    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& canvas = scene.CreateObject(name);
        canvas.AddComponent<Canvas>().SetSortOrder(sortOrder);
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<RectTransform>();
        return canvas;
    }

    // A box placed by its top-left corner inside the parent's top-left corner.
    SceneObject& MakeBox(SceneObject& parent, const std::string& name, RectF area) {
        SceneObject& box = scene.CreateObject(name, &parent);
        RectTransform& rect = box.AddComponent<RectTransform>();
        // With both anchors on one point the parent's size plays no part, so the size delta is the
        // full size: {10, 20, 100, 50} gives a box 100 wide and 50 high.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({area.x, area.y});
        rect.SetSizeDelta({area.w, area.h});
        return box;
    }

    Button& MakeButton(SceneObject& parent, const std::string& name, RectF area) {
        SceneObject& object = MakeBox(parent, name, area);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    bool Down(float x, float y) { return ui.Dispatch({PointerEvent::Kind::Down, {x, y}}); }
    bool Move(float x, float y) { return ui.Dispatch({PointerEvent::Kind::Move, {x, y}}); }
    bool Up(float x, float y) { return ui.Dispatch({PointerEvent::Kind::Up, {x, y}}); }
    // Both results are dropped; a test that needs them calls Down and Up itself.
    void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
    }
};

}  // namespace engine
