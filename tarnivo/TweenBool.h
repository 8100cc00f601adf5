// TweenBool: a step layer that switches a flag from `From` to `To` at a threshold: as the
// step begins (Direction::Start) or as it ends (Direction::End).
#pragma once

#include <stdexcept>
#include <string>

#include "tarnivo/Enumerations.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenBool : public TweenFromTo<bool, TTarget> {
public:
    // The progress from which a Start step holds `To`.
    static constexpr float kStartThreshold = 0.01f;
    // How close to 1 an End step's progress must be to write `To`.
    static constexpr float kEndTolerance = 0.01f;

    Direction DirectionBool = Direction::Start;

    void Interpolate(float factor) override {
        switch (DirectionBool) {
            case Direction::Start:
                this->SetCurrent(factor < kStartThreshold ? this->From : this->To);
                return;
            case Direction::End:
                // From the middle on only a progress at the very end writes; beyond 1 nothing
                // is written, so an ease that overshoots past the end never switches the flag.
                if (factor < 0.5f) {
                    this->SetCurrent(this->From);
                } else if (factor >= 1 - kEndTolerance && factor <= 1) {
                    this->SetCurrent(this->To);
                }
                return;
        }
        throw std::out_of_range("TweenBool: direction " +
                                std::to_string(static_cast<int>(DirectionBool)) +
                                " is neither Start (0) nor End (1)");
    }

    void Read(FieldReader& fields) override {
        TweenFromTo<bool, TTarget>::Read(fields);
        fields.Read("directionBool", DirectionBool);
    }
};

}  // namespace tarnivo
