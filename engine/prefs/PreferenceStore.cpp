/*
 * Holds the count arithmetic and the ceiling warning that the memory store and the SQLite store
 * share, so both limit a count alike.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::int64_t> PreferenceStore::AddedCount(std::int64_t current, std::int64_t amount) {
    current = std::clamp<std::int64_t>(current, 0, kCountCeiling);
    // Neither sum can overflow: current lies in [0, kCountCeiling].
    if (amount < 0) {
        const std::int64_t taken = current + amount;
        return taken < 0 ? std::nullopt : std::optional(taken);
    }
    // Comparing with the room left comes before the sum: with room for 3, an amount of 10 yields
    // the ceiling.
    return amount > kCountCeiling - current ? kCountCeiling : current + amount;
}

void PreferenceStore::WarnCeiling(std::string_view where, std::string_view key,
                                  std::int64_t amount) {
    Log::Warning(fmt::format(
        "{}: the count '{}' reached its ceiling of {}; the rest of an addition of {} was not kept",
        where, key, kCountCeiling, amount));
}

}  // namespace engine
