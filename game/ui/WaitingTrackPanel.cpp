/*
 * Polls the level's waiting track and repaints the slots, the count and the offer button when
 * something changed. Read condenses the track into a small Reading, Update compares it with the
 * last one shown, and Show paints it and remembers it. Watch and OnCreate call Show directly, so
 * the first look doesn't wait for a difference.
 */
#include "game/ui/WaitingTrackPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/WaitingPathController.h"

namespace game {
namespace {

constexpr int kOnePlaceLeft = 1;

}  // namespace

void WaitingTrackPanel::Watch(WaitingPathController* controller,
                              std::function<void()> buyExtraPlace) {
    // The track is held through its object's handle, not by pointer, so once the map is destroyed
    // Read finds nothing and falls back to an empty track.
    controllerObject_ = controller ? controller->Object().Handle() : engine::ObjectHandle{};
    buyExtraPlace_ = std::move(buyExtraPlace);
    Show(Read());
}

void WaitingTrackPanel::OnCreate() {
    if (Count) {
        // Saved before the Show below, which paints the label with this colour whenever no warning
        // is on.
        countColor_ = Count->GetColor();
    }
    if (OfferButton) {
        OfferButton->OnClick.Subscribe([this] {
            if (buyExtraPlace_) {
                buyExtraPlace_();
            }
        });
    }
    Show(Read());
}

void WaitingTrackPanel::Update() {
    const Reading reading = Read();
    if (!(reading == shown_)) {
        Show(reading);
    }
}

WaitingTrackPanel::Reading WaitingTrackPanel::Read() const {
    engine::SceneObject* object = controllerObject_.Get();
    const auto* controller = object ? object->GetComponent<WaitingPathController>() : nullptr;
    if (!controller) {
        return {0, WaitingPathController::kBasePlaces, 0, false};
    }
    Reading reading;
    reading.places = controller->PlaceCount();
    for (int place = 0; place < reading.places; ++place) {
        if (!controller->IsFree(place)) {
            ++reading.taken;
            // With places 0 and 2 held, `held` is 0b101 and `taken` is 2.
            reading.held |= 1u << static_cast<unsigned>(place);
        }
    }
    const AddWaitingPathObj* extra = controller->addWaitingPathObj;
    reading.offered = extra && extra->Object().ActiveSelf();
    return reading;
}

void WaitingTrackPanel::Show(const Reading& reading) {
    shown_ = reading;
    // A full track warns too: 4 of 4 leaves 0, and 0 <= 1.
    warning_ = reading.places - reading.taken <= kOnePlaceLeft;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        engine::Image* slot = Slots[i];
        const int place = static_cast<int>(i);
        slot->Object().SetActive(place < reading.places);
        const bool taken = (reading.held >> i) & 1u;
        slot->SetColor(!taken ? FreeColor : warning_ ? WarningColor : TakenColor);
    }
    if (Count) {
        Count->SetText(std::to_string(reading.taken) + "/" + std::to_string(reading.places));
        Count->SetColor(warning_ ? WarningColor : countColor_);
    }
    if (OfferButton) {
        OfferButton->Object().SetActive(reading.offered);
    }
}

}  // namespace game
