// AnalyticsOutbox: the one warning of a drop, alike for every outbox.
#include "engine/analytics/AnalyticsOutbox.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void AnalyticsOutbox::WarnDropped(const std::string& where, std::size_t dropped,
                                  std::int64_t total) const {
    Log::Warning(
        fmt::format("analytics outbox {} is full ({} events): dropped the {} oldest, {} "
                    "dropped in all",
                    where, capacity_, dropped, total));
}

}  // namespace engine
