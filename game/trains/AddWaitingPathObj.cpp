// AddWaitingPathObj: the bought fifth place and how it is offered.
#include "game/trains/AddWaitingPathObj.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/core/LevelParameters.h"
#include "game/trains/WaitingPath.h"
#include "game/trains/WaitingPathController.h"

namespace game {

// The sign is a component of this same object, the one ActivateWaitingPath switches off and
// DeactivateWaitingPath switches on again.
void AddWaitingPathObj::PutVideoSign() {
    auto& sign = Object().AddComponent<engine::ShapeRenderer>();
    sign.SetShape(engine::ShapeRenderer::Shape::Video);
    sign.SetSize(kVideoSignSize);
    sign.SetLayer(engine::ShapeRenderer::Layer::Ground);
    sign.SetOwnColor(engine::Color::White());
}

// The two back objects are kept as handles and looked up at each use, and a null one becomes an
// empty handle. The controller is kept as a plain pointer, so it must outlive its use here.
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
    ShowLane(engine::TrackLook::Style::Laid);
}

// Reverses only what is shown: the controller is not called, so a place added through
// AddWaitingPath stays with it. On levels 1 and 2 nothing changes at all.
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
    ShowLane(engine::TrackLook::Style::Dashed);
}

// Climbs to the topmost parent and searches from there, since the lane's node need not lie below
// this object. The first node that passes every check wins; null means none did.
engine::SplinePath* AddWaitingPathObj::ExtraLane() const {
    const engine::SceneObject* root = &Object();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    std::vector<WaitingPath*> nodes;
    root->GetComponentsInChildren(nodes, true);
    // Bridges count from zero, so the number of base places is the index of the first extra one:
    // with four base places that is index 4, and a switch needs at least five bridges.
    constexpr auto kExtraPlace = static_cast<std::size_t>(WaitingPathController::kBasePlaces);
    for (const WaitingPath* node : nodes) {
        if (node->exitWaiting || node->trainControlGame != waitingPathController_ ||
            !node->junctionSwitch || node->junctionSwitch->bridges.size() <= kExtraPlace) {
            continue;
        }
        const auto* track = node->Object().GetComponent<engine::TrackNode>();
        // The bridge's b end indexes the track's connections; a value outside them moves the
        // search on to the next node.
        const int lane = node->junctionSwitch->bridges[kExtraPlace].b;
        if (track && lane >= 0 && lane < static_cast<int>(track->Connections().size())) {
            return track->Connections()[static_cast<std::size_t>(lane)].path;
        }
    }
    return nullptr;
}

void AddWaitingPathObj::ShowLane(engine::TrackLook::Style style) {
    engine::SplinePath* lane = ExtraLane();
    if (!lane) {
        return;
    }
    // The look is created on first use and restyled afterwards, so repeated switching keeps one
    // per lane.
    auto* look = lane->Object().GetComponent<engine::TrackLook>();
    if (!look) {
        look = &lane->Object().AddComponent<engine::TrackLook>();
    }
    look->SetStyle(style);
}

}  // namespace game
