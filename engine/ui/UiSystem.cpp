// UiSystem: canvas collection, layout, drawing, hit testing and pointer dispatch.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Looks at the object's own flag only. Parents need no check because the walks that use this do
// not go below a hidden object.
bool Shown(const SceneObject& object) {
    return object.ActiveSelf() && !object.IsDestroyed();
}

// Judges only the component that GetComponent returns: if that one is disabled the result is
// nullptr.
template <class T>
T* EnabledComponent(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A particle is a disc of the emitter's size at its place from the centre of the emitter's
// rectangle, fading as it ages, as the world's particles do.
void DrawParticles(const UiParticleEmitter& emitter, RectF out, float alpha, float pixelScale,
                   Renderer& renderer) {
    const ParticleSimulation::Settings& settings = emitter.Simulation().GetSettings();
    const Vec2 centre{out.x + out.w / 2, out.y + out.h / 2};
    // The size is a diameter in canvas pixels: size 10 at a pixel scale of 2 gives a radius of 10
    // output pixels.
    const float radius = settings.size * pixelScale / 2;
    for (const ParticleSimulation::Particle& particle : emitter.Simulation().Particles()) {
        // A lifetime of 0 counts as fully aged, which avoids the division and draws nothing. At
        // age 0.5 of a lifetime of 2, the fade is 0.75.
        const float life = settings.lifetime > 0 ? particle.age / settings.lifetime : 1;
        const float fade = std::clamp(1 - life, 0.0f, 1.0f);
        const Color color = settings.color.WithAlpha(settings.color.a * alpha * fade);
        if (color.a > 0) {
            renderer.FillCircle({centre.x + particle.position.x * pixelScale,
                                 centre.y + particle.position.y * pixelScale},
                                radius, color);
        }
    }
}

}  // namespace

// Maps the unscaled local rectangle into canvas pixels. A negative scale mirrors it, so the corner
// is moved to keep width and height positive: origin 100, scale -1 and a local span from 0 to 100
// give x 0 and width 100.
RectF UiSystem::Frame::Rect() const {
    float x = origin.x + scale.x * local.x;
    float y = origin.y + scale.y * local.y;
    float w = scale.x * local.w;
    float h = scale.y * local.h;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

// Rebuilds the canvas list from the scene on each layout and draw, so canvases added, hidden or
// reordered since the last pass are picked up. Drawing order, hit testing and the coordinate
// conversions all rest on what is stored here.
void UiSystem::Prepare(RectF viewport) {
    viewport_ = viewport;
    scaleFactor_ = 1;
    canvases_.clear();
    for (SceneObject* root : scene_.Roots()) {
        CollectFrom(*root);
    }
    // Insertion sort: stable without the scratch buffer std::stable_sort allocates.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        const Placed entry = canvases_[i];
        std::size_t j = i;
        // The strict comparison leaves canvases of equal sort order as they were collected, so the
        // later one in the scene is drawn on top and hit first.
        while (j > 0 && canvases_[j - 1].canvas->SortOrder() > entry.canvas->SortOrder()) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = entry;
    }
    for (Placed& placed : canvases_) {
        SceneObject& root = placed.canvas->Object();
        const CanvasScaler* scaler = EnabledComponent<CanvasScaler>(root);
        placed.scaleFactor = scaler ? scaler->ScaleFactor({viewport.w, viewport.h}) : 1;
        // A 1920 by 1080 viewport with factor 2 gives a canvas of 960 by 540. The viewport's
        // offset is left out here and added only when drawing or converting points.
        const RectF canvasRect{0, 0, viewport.w / placed.scaleFactor,
                               viewport.h / placed.scaleFactor};
        // The canvas rectangle is forced on the root, so its own anchors and size have no effect;
        // its pivot and local scale still do.
        placed.frame = Place(Frame{{}, {1, 1}, canvasRect}, root, &canvasRect);
        // The last canvas in sorted order, the topmost one, leaves its factor for ToCanvas and
        // ToOutput. With no canvas it stays at 1.
        scaleFactor_ = placed.scaleFactor;
    }
}

// The search stops at the first enabled canvas on each branch: a canvas nested below it is laid
// out and drawn as part of the outer one, and its sort order is not used. Below a disabled canvas
// the search goes on.
void UiSystem::CollectFrom(SceneObject& object) {
    if (!Shown(object)) {
        return;
    }
    if (Canvas* canvas = EnabledComponent<Canvas>(object)) {
        canvas->system_ = this;
        canvases_.push_back({canvas, 1, {}});
        return;
    }
    for (SceneObject* child : object.Children()) {
        CollectFrom(*child);
    }
}

// Works out a node's frame from its parent's. Local rectangles stay unscaled and share one
// coordinate space down the tree, while origin and scale carry the accumulated scaling. A node
// without a RectTransform takes its parent's rectangle and scales about the centre.
UiSystem::Frame UiSystem::Place(const Frame& parent, SceneObject& node, const RectF* forcedLocal) {
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const RectF local = forcedLocal ? *forcedLocal
                        : rect      ? rect->RectIn(parent.local)
                                    : parent.local;
    const Vec2 pivot = rect ? rect->Pivot() : Vec2{0.5f, 0.5f};
    const Vec3 ownScale = node.GetTransform().LocalScale();
    const Vec2 q{local.x + local.w * pivot.x, local.y + local.h * pivot.y};
    Frame frame;
    // This shift holds the pivot still while the node scales. With an unscaled parent, pivot x 100
    // and own scale 0.5, the origin becomes 50: local 100 maps to 50 + 0.5 * 100 = 100, and local
    // 120 to 110.
    frame.origin = {parent.origin.x + parent.scale.x * q.x * (1 - ownScale.x),
                    parent.origin.y + parent.scale.y * q.y * (1 - ownScale.y)};
    frame.scale = {parent.scale.x * ownScale.x, parent.scale.y * ownScale.y};
    frame.local = local;
    return frame;
}

// The same walk as drawing, but without a renderer: it updates the rectangles and runs the layout
// groups.
void UiSystem::Layout(RectF viewport) {
    Prepare(viewport);
    for (const Placed& placed : canvases_) {
        Visit(placed.canvas->Object(), placed.frame, 1, nullptr, placed.scaleFactor);
    }
}

void UiSystem::Draw(Renderer& renderer, RectF viewport) {
    Prepare(viewport);
    // Keeps drawing inside the viewport; the clip is lifted again after the last canvas so later
    // drawing is not cut.
    renderer.SetClip(viewport);
    for (const Placed& placed : canvases_) {
        Visit(placed.canvas->Object(), placed.frame, 1, &renderer, placed.scaleFactor);
    }
    renderer.SetClip(std::nullopt);
}

void UiSystem::Draw(Renderer& renderer) {
    const Vec2 size = renderer.OutputSize();
    Draw(renderer, {0, 0, size.x, size.y});
}

// Handles a node before its children, so parents are drawn beneath them and later siblings above
// earlier ones. A null `renderer` means layout only.
void UiSystem::Visit(SceneObject& node, const Frame& frame, float alpha, Renderer* renderer,
                     float scaleFactor) const {
    const RectF rect = frame.Rect();
    if (RectTransform* own = node.GetComponent<RectTransform>()) {
        own->rect_ = rect;
        own->scale_ = frame.scale;
    }
    if (const CanvasGroup* group = EnabledComponent<CanvasGroup>(node)) {
        // Alpha is passed by value, so a group affects its own node and descendants but not its
        // siblings. Groups multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= group->Alpha();
    }
    if (LayoutGroup* layout = EnabledComponent<LayoutGroup>(node)) {
        // Has to run before the child loop below, which reads the anchors and sizes this writes.
        // The group gets its unscaled size, since its children are placed in unscaled units.
        layout->ArrangeChildren({frame.local.w, frame.local.h});
    }
    if (renderer) {
        const RectF out{viewport_.x + rect.x * scaleFactor, viewport_.y + rect.y * scaleFactor,
                        rect.w * scaleFactor, rect.h * scaleFactor};
        const Button* button = EnabledComponent<Button>(node);
        // The tint reaches only the images on the button's own object; its labels and children
        // keep their colours.
        const Color tint = button ? button->CurrentTint() : Color::White();
        // Components on one object are drawn in the order they are held, so a later one covers an
        // earlier one.
        for (const auto& component : node.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                Color color = Multiply(image->GetColor(), tint);
                color.a *= alpha;
                const RectF part = image->FilledPart(out);
                if (color.a > 0 && part.w > 0 && part.h > 0) {
                    renderer->FillRect(part, color);
                }
            } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
                Color color = label->GetColor();
                color.a *= alpha;
                if (color.a > 0 && !label->Text().empty()) {
                    renderer->DrawText(label->Text(), out,
                                       label->FontSize() * std::abs(frame.scale.y) * scaleFactor,
                                       color, label->Alignment());
                }
            } else if (const auto* emitter =
                           dynamic_cast<const UiParticleEmitter*>(component.get())) {
                DrawParticles(*emitter, out, alpha, std::abs(frame.scale.x) * scaleFactor,
                              *renderer);
            }
        }
    }
    for (SceneObject* child : node.Children()) {
        if (Shown(*child)) {
            Visit(*child, Place(frame, *child, nullptr), alpha, renderer, scaleFactor);
        }
    }
}

// Goes through the canvases from last to first, the reverse of drawing, so the topmost hit wins.
// It uses the frames from the last Prepare.
UiSystem::Hit UiSystem::HitTest(Vec2 point) const {
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        SceneObject& root = it->canvas->Object();
        if (SceneObject* object = HitNode(root, it->frame, point)) {
            return {object, &root};
        }
    }
    return {};
}

// Finds the topmost raycast target at the point by walking the tree in reverse drawing order.
// Alpha plays no part, so a fully transparent image can still be hit.
SceneObject* UiSystem::HitNode(SceneObject& node, const Frame& frame, Vec2 point) {
    if (const CanvasGroup* group = EnabledComponent<CanvasGroup>(node);
        group && !group->BlocksRaycasts()) {
        // A group that does not block raycasts takes its whole subtree out of the test, whatever
        // the groups inside it say.
        return nullptr;
    }
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Shown(**it)) {
            if (SceneObject* hit = HitNode(**it, Place(frame, **it, nullptr), point)) {
                return hit;
            }
        }
    }
    // Tested only after the children, because a child may reach outside its parent's rectangle and
    // must still be hit there.
    if (!frame.Rect().Contains(point)) {
        return nullptr;
    }
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->RaycastTarget()) {
                return &node;
            }
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            if (label->RaycastTarget()) {
                return &node;
            }
        }
    }
    return nullptr;
}

// Climbs from the hit object to the canvas root, the root included, and returns the nearest object
// with a usable PointerTarget. A label inside a button thus leads to the button. An empty hit
// gives nullptr.
SceneObject* UiSystem::HandlerFor(const Hit& hit) {
    for (SceneObject* o = hit.object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            const auto* target = dynamic_cast<const PointerTarget*>(component.get());
            if (target && target->IsActiveAndEnabled()) {
                return o;
            }
        }
        if (o == hit.canvasRoot) {
            break;
        }
    }
    return nullptr;
}

void UiSystem::Send(SceneObject& object, Hook hook, const PointerEvent& event) const {
    // By index: a handler may add components to the object.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* target = dynamic_cast<PointerTarget*>(components[i].get());
        // Checked anew for each component, as an earlier handler may have disabled a later one.
        // The size is also read on each pass, so a PointerTarget added during the loop gets the
        // event too.
        if (target && target->IsActiveAndEnabled()) {
            // Set before the call, so a handler can already use Sender().
            target->sender_ = this;
            (target->*hook)(event);
        }
    }
}

// Returns whether a raycast target was under the pointer, even when no PointerTarget took the
// event, so the caller can tell a press on the UI from one beside it.
bool UiSystem::Dispatch(const PointerEvent& event) {
    pointerPosition_ = event.position;
    // Laying out again first makes the test see changes made since the last frame, and gives
    // handlers such as the Slider's a current Rect().
    Layout(viewport_);
    const Hit hit = HitTest(event.position);
    SceneObject* target = HandlerFor(hit);
    SceneObject* hovered = hovered_.Get();
    if (target != hovered) {
        // The new hover is stored before the handlers run, and the old object hears its exit
        // before the new one hears its enter.
        hovered_ = target ? target->Handle() : ObjectHandle{};
        if (hovered) {
            Send(*hovered, &PointerTarget::HandlePointerExit, event);
        }
        if (target) {
            Send(*target, &PointerTarget::HandlePointerEnter, event);
        }
    }
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            lastPress_ = {scene_.Time().frameCount + 1, event.position};
            // A press over nothing clears the handle, so the moves and release that follow go to
            // no object.
            pressed_ = target ? target->Handle() : ObjectHandle{};
            if (target) {
                Send(*target, &PointerTarget::HandlePointerDown, event);
            }
            break;
        case PointerEvent::Kind::Move:
            // Drags go to the object that was pressed, even after the pointer has left it, which
            // lets a slider follow the pointer past its ends.
            if (SceneObject* pressed = pressed_.Get()) {
                Send(*pressed, &PointerTarget::HandlePointerDrag, event);
            }
            break;
        case PointerEvent::Kind::Up:
            if (SceneObject* pressed = pressed_.Get()) {
                // Cleared before the handlers run, so the press is already over for anything they
                // do.
                pressed_ = {};
                Send(*pressed, &PointerTarget::HandlePointerUp, event);
                // A click needs the release to lead to the same handler object as the press.
                // Different children of one button count as the same, since both lead to the
                // button.
                if (pressed == target) {
                    Send(*pressed, &PointerTarget::HandlePointerClick, event);
                }
            }
            break;
    }
    return hit.object != nullptr;
}

// Undoes the viewport offset and then the scale: with the viewport at x 100 and factor 2, output x
// 300 becomes canvas x 100. ToOutput is the inverse, and both depend on the last Prepare.
Vec2 UiSystem::ToCanvas(Vec2 outputPixel) const {
    return {(outputPixel.x - viewport_.x) / scaleFactor_,
            (outputPixel.y - viewport_.y) / scaleFactor_};
}

Vec2 UiSystem::ToOutput(Vec2 canvasPixel) const {
    return {viewport_.x + canvasPixel.x * scaleFactor_, viewport_.y + canvasPixel.y * scaleFactor_};
}

}  // namespace engine
