/*
 * Opens and closes a view through its object's active flag, raising OnOpen after activation and
 * OnClose before deactivation.
 */
#include "game/ui/BaseView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

bool BaseView::IsOpen() const {
    return Object().ActiveSelf();
}

void BaseView::Show() {
    Object().SetAsLastSibling();
    ViewOpen();
}

void BaseView::Hide() {
    ViewClose();
}

void BaseView::CorrectCanvasScaler(float match) {
    if (canvasScaler_) {
        canvasScaler_->SetMatchWidthOrHeight(match);
    }
}

void BaseView::ViewOpen() {
    // Showing an open view again still brings it to the front, but does not raise OnOpen twice.
    if (IsOpen()) {
        return;
    }
    Object().SetActive(true);
    OnOpen.Invoke(*this);
}

void BaseView::ViewClose() {
    OnClose.Invoke(*this);
    Object().SetActive(false);
}

}  // namespace game
