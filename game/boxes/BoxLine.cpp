// BoxLine: the places of a line and the slides that close it up.
#include "game/boxes/BoxLine.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"
#include "game/boxes/Box.h"

namespace game {

// Slides under way hold only a weak pointer to the self_ cell, not to the line. Taking over the
// cell and pointing it here makes their callbacks find the boxes at the new address.
BoxLine::BoxLine(BoxLine&& other) noexcept
    : SpawnPoint(other.SpawnPoint),
      EndMovePoint(other.EndMovePoint),
      self_(std::move(other.self_)),
      offset_(other.offset_),
      boxes_(std::move(other.boxes_)) {
    *self_ = this;
    // The moved-from line needs a cell of its own, or its next UpdateBoxPositionsAnimated would
    // pass on a null one.
    other.self_ = std::make_shared<BoxLine*>(&other);
}

BoxLine& BoxLine::operator=(BoxLine&& other) noexcept {
    if (this != &other) {
        SpawnPoint = other.SpawnPoint;
        EndMovePoint = other.EndMovePoint;
        // The cells are swapped, not dropped: callbacks from this line's former slides now reach
        // the other line, whose emptied list gives them nothing to open.
        std::swap(self_, other.self_);
        *self_ = this;
        *other.self_ = &other;
        offset_ = other.offset_;
        boxes_ = std::move(other.boxes_);
        other.boxes_.clear();
    }
    return *this;
}

void BoxLine::Init(const std::vector<Box*>& boxes, engine::Vec3 offset, float duration) {
    boxes_.clear();
    for (Box* box : boxes) {
        AddBox(box);
    }
    offset_ = offset;
    UpdateBoxPositionsAnimated(duration);
}

void BoxLine::AddBox(Box* box) {
    if (SpawnPoint) {
        box->GetTransform().SetPosition(SpawnPoint->Position());
    }
    boxes_.push_back(box);
}

std::vector<Box*> BoxLine::GetBoxByColor(engine::Color color) const {
    std::vector<Box*> found;
    for (Box* box : boxes_) {
        if (SameColor(box->Color, color)) {
            found.push_back(box);
        }
    }
    return found;
}

// Alpha counts like the other components. A difference of 0.000005 in one component squares to
// 2.5e-11 and still matches; 0.00002 gives 4e-10 and does not.
bool BoxLine::SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kColorTolerance;
}

void BoxLine::RemoveBox(Box* box) {
    if (auto it = std::find(boxes_.begin(), boxes_.end(), box); it != boxes_.end()) {
        boxes_.erase(it);
    }
}

void BoxLine::UpdateBoxPositionsAnimated(float duration) {
    if (boxes_.empty() || !EndMovePoint) {
        return;
    }
    const engine::Vec3 end = EndMovePoint->Position();
    boxes_.front()->MoveToFront(end, duration, self_);
    for (std::size_t i = 1; i < boxes_.size(); ++i) {
        // With a duration of 0.5, box 2 goes to end + offset * 2.15 after a delay of 0.1, so the
        // boxes set off one after another from the front.
        const float place = static_cast<float>(i) + 0.15f;
        boxes_[i]->MoveTo(end + offset_ * place, duration, static_cast<float>(i) * duration / 10,
                          nullptr);
    }
}

// The front is looked up when the slide ends, since the box that slid may have been taken by then.
void BoxLine::OpenFrontBox() {
    if (Box* front = GetFirstBox()) {
        front->EnableOutline();
        engine::Platform::Tweens().Scale(front->GetTransform(), 1.2f, 0.1f);
    }
}

}  // namespace game
