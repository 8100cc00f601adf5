// AllocationCounter: counts calls of the global operator new, which this program replaces.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

}  // namespace bench
