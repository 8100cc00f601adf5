// AddWaitingPathObj: the bought fifth place and how it is offered.
#include "game/trains/AddWaitingPathObj.h"

#include "engine/core/SceneObject.h"
#include "game/frame/LevelParameters.h"
#include "game/trains/WaitingPathController.h"

namespace game {

void AddWaitingPathObj::SetParts(WaitingPathController* controller, engine::SceneObject* backHidden,
                                 engine::SceneObject* backDashed) {
    waitingPathController_ = controller;
    backHidden_ = backHidden ? backHidden->Handle() : engine::ObjectHandle{};
    backDashed_ = backDashed ? backDashed->Handle() : engine::ObjectHandle{};
}

void AddWaitingPathObj::ActivateWaitingPath() {
    Object().SetActive(false);
    if (waitingPathController_) {
        waitingPathController_->AddWaitingPath();
    }
    if (engine::SceneObject* hidden = backHidden_.Get()) {
        hidden->SetActive(true);
    }
    if (engine::SceneObject* dashed = backDashed_.Get()) {
        dashed->SetActive(false);
    }
}

void AddWaitingPathObj::DeactivateWaitingPath() {
    const int level = LevelParameters::LevelNumber();
    if (level == 1 || level == 2) {
        return;
    }
    Object().SetActive(true);
    if (engine::SceneObject* hidden = backHidden_.Get()) {
        hidden->SetActive(false);
    }
    if (engine::SceneObject* dashed = backDashed_.Get()) {
        dashed->SetActive(true);
    }
}

}  // namespace game
