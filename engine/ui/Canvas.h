// Canvas: the root of a UI tree. Canvases are drawn by ascending sort order, equal orders in
// hierarchy order; a Canvas inside another canvas's tree is an ordinary part of that tree.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {

class UiSystem;

class Canvas : public SceneBehaviour {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // The system that last laid the canvas out, or nullptr before; it outlives the scene's
    // objects.
    const UiSystem* System() const { return system_; }

private:
    friend class UiSystem;
    int sortOrder_ = 0;
    const UiSystem* system_ = nullptr;
};

}  // namespace engine
