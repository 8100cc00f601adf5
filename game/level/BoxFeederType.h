// BoxFeederType: whether a feeder shows all its boxes (open) or a few per line (closed).
#pragma once

#include <cstdint>

#include "engine/core/Json.h"

namespace game {

enum class BoxFeederType : std::int32_t {
    OpenFeederType = 0,
    ClosedFeederType = 1,
};

inline void to_json(engine::Json& json, BoxFeederType type) {
    json = static_cast<std::int32_t>(type);
}

// Only 0 and 1 are feeder kinds; any other value makes the record unreadable.
inline void from_json(const engine::Json& json, BoxFeederType& type) {
    if (!json.is_number_integer() ||
        (json.get<std::int64_t>() != 0 && json.get<std::int64_t>() != 1)) {
        throw engine::Json::type_error::create(302, "a feeder type is 0 (open) or 1 (closed)",
                                               &json);
    }
    type = static_cast<BoxFeederType>(json.get<std::int32_t>());
}

}  // namespace game
