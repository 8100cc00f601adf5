// AdReward: what a rewarded ad pays out once it has been watched.
#pragma once

#include <string>

namespace engine {

struct AdReward {
    std::string Label;
    int Amount = 0;
};

}  // namespace engine
