// UploadBackoff: how long the uploader waits after its n-th failure in a row: doubling from the
// first wait up to a cap, each wait between half and all of that so that many players offline
// together do not come back in step.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

class UploadBackoff {
public:
    using Duration = std::chrono::milliseconds;

    UploadBackoff(Duration first, Duration cap, std::uint64_t seed);

    // failures >= 1.
    Duration After(int failures);
    // The wait before jitter: first * 2^(failures - 1), at most the cap.
    Duration Ceiling(int failures) const;

private:
    Duration first_;
    Duration cap_;
    std::mt19937_64 random_;
};

}  // namespace engine
