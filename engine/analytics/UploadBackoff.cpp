// UploadBackoff: the doubling wait and its jitter.
#include "engine/analytics/UploadBackoff.h"

#include <algorithm>

namespace engine {

UploadBackoff::UploadBackoff(Duration first, Duration cap, std::uint64_t seed)
    : first_(first), cap_(cap), random_(seed) {}

UploadBackoff::Duration UploadBackoff::Ceiling(int failures) const {
    Duration wait = first_;
    // Stopping at the cap keeps a long run of failures from overflowing. From 2 s, four failures
    // double three times, to 16 s.
    for (int i = 1; i < failures && wait < cap_; ++i) {
        wait *= 2;
    }
    return std::min(wait, cap_);
}

UploadBackoff::Duration UploadBackoff::After(int failures) {
    const Duration ceiling = Ceiling(failures);
    // Both ends are included, so a ceiling of 16000 ms gives 8000 to 16000 ms.
    std::uniform_int_distribution<Duration::rep> half(0, ceiling.count() / 2);
    return ceiling - Duration(half(random_));
}

}  // namespace engine
