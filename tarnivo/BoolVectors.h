// BoolVectors: two, three and four flags, used to pick the components a step animates.
#pragma once

namespace tarnivo {

struct Bool2 {
    bool x = true;
    bool y = true;
    bool AnyTrue() const { return x || y; }
    bool AllTrue() const { return x && y; }
};

struct Bool3 {
    bool x = true;
    bool y = true;
    bool z = true;
    bool AnyTrue() const { return x || y || z; }
    bool AllTrue() const { return x && y && z; }
};

struct Bool4 {
    bool x = true;
    bool y = true;
    bool z = true;
    bool w = true;
    bool AnyTrue() const { return x || y || z || w; }
    bool AllTrue() const { return x && y && z && w; }
};

}  // namespace tarnivo
