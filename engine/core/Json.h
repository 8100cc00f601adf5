// Json: the JSON value type of the project, keeping keys in the order they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
