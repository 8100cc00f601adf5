// CustomVector3: three floats as a plain record, for vectors kept in JSON.
#pragma once

#include "game/level/RecordJson.h"

namespace game {

struct CustomVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    CustomVector3() = default;
    CustomVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    friend bool operator==(const CustomVector3&, const CustomVector3&) = default;
};

RAILBOX_RECORD(CustomVector3, X, Y, Z)

}  // namespace game
