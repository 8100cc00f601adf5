// PointerTarget: base of the components that take pointer events from the UiSystem.
// The system sends an event to the first object, from the raycast target under the pointer up
// through its parents, that holds an active PointerTarget; every PointerTarget there gets it.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class UiSystem;

class PointerTarget : public SceneBehaviour {
public:
    // The pointer went down over this object.
    virtual void HandlePointerDown(const PointerEvent&) {}
    // The pointer that went down over this object went up, wherever it is now.
    virtual void HandlePointerUp(const PointerEvent&) {}
    // Down and up both over this object: sent after HandlePointerUp.
    virtual void HandlePointerClick(const PointerEvent&) {}
    // The pointer moved while held after going down over this object.
    virtual void HandlePointerDrag(const PointerEvent&) {}
    // The pointer came over this object, or left it (for another object or for nothing).
    virtual void HandlePointerEnter(const PointerEvent&) {}
    virtual void HandlePointerExit(const PointerEvent&) {}

protected:
    // The system that sent the last event, or nullptr before any; it outlives the scene's objects.
    const UiSystem* Sender() const { return sender_; }

private:
    friend class UiSystem;
    const UiSystem* sender_ = nullptr;
};

}  // namespace engine
