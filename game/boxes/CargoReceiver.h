// CargoReceiver: whatever takes boxes from a feeder as it passes. The feeder asks it the colour
// it takes, whether it takes that colour from anywhere in the lines or only from their fronts,
// and how many of its slots are not yet given a box, then hands it its share. The boxes side
// owns this face, so a feeder knows nothing of trains; a train's part implements it.
#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"

namespace game {

class Box;

class CargoReceiver {
public:
    virtual ~CargoReceiver() = default;

    virtual engine::Color CargoColor() const = 0;
    // True for a receiver that takes boxes of its colour from anywhere in the lines (a VIP
    // train), false for one that takes only front boxes.
    virtual bool TakesFromAnywhere() const = 0;
    // Slots not yet given a box; a feeder hands out no more boxes than this.
    virtual int SlotsNotYetGiven() const = 0;
    // Takes the handed boxes, one every `loadInterval` seconds, or all at once for 0. The
    // returned routine does the loading; the feeder runs it on its own object. The list is the
    // feeder's and is read before the call returns; the boxes are pooled and outlive the
    // routine.
    virtual engine::Routine LoadCargo(std::span<Box* const> boxes, float loadInterval) = 0;
};

}  // namespace game
