/*
 * Gives layout groups their two shared steps: collecting the children that take part, and fixing
 * one child's rectangle at a given place and size.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps the order of the children; a skipped child takes no index, so it leaves no gap.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) {
    const Vec2 pivot = child.Pivot();
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta({width, height});
    // The anchored position locates the pivot, not the corner: x 10, width 100 and pivot 0.5 give
    // 60.
    child.SetAnchoredPosition({x + width * pivot.x, y + height * pivot.y});
}

}  // namespace engine
