// WaitingTrackPanel: the waiting track's places on the gameplay screen: one slot per place,
// filled while a train holds it, the count of places taken ("2/4"), a warning look while only
// one place is left, and the labelled button that offers the fifth place while the map offers
// it. It reads the level's waiting track each frame, so it needs no event of the trains.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class WaitingPathController;

class WaitingTrackPanel final : public engine::SceneBehaviour {
public:
    static constexpr engine::Color kDefaultFreeColor{1, 1, 1, 0.25f};
    static constexpr engine::Color kDefaultTakenColor{0.96f, 0.95f, 0.91f, 1};
    static constexpr engine::Color kDefaultWarningColor{0.95f, 0.45f, 0.18f, 1};

    // Children of the gameplay view: they live as long as it does. Slot i shows place i; a slot
    // beyond the level's places is hidden.
    std::vector<engine::Image*> Slots;
    engine::TextLabel* Count = nullptr;
    // May be unset: then the fifth place is offered nowhere on this screen.
    engine::Button* OfferButton = nullptr;
    engine::Color FreeColor = kDefaultFreeColor;
    engine::Color TakenColor = kDefaultTakenColor;
    engine::Color WarningColor = kDefaultWarningColor;

    // The level's waiting track, on the level's map, which may go first; nullptr forgets it.
    // `buyExtraPlace` runs on each press of the offer button.
    void Watch(WaitingPathController* controller, std::function<void()> buyExtraPlace);

    void OnCreate() override;
    void Update() override;

    bool ShowsWarning() const { return warning_; }

private:
    struct Reading {
        int taken = 0;
        int places = 0;
        // Bit i set while place i is held.
        unsigned held = 0;
        bool offered = false;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    Reading Read() const;
    void Show(const Reading& reading);

    engine::ObjectHandle controllerObject_;
    std::function<void()> buyExtraPlace_;
    Reading shown_{-1, -1, 0, false};
    bool warning_ = false;
    engine::Color countColor_;
};

}  // namespace game
