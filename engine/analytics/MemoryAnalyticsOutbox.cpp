// MemoryAnalyticsOutbox: the events in a queue, dropped from its front beyond the capacity.
#include "engine/analytics/MemoryAnalyticsOutbox.h"

#include <algorithm>

namespace engine {

bool MemoryAnalyticsOutbox::Append(const OutboxEvent& event) {
    events_.push_back(event);
    if (events_.size() <= Capacity()) {
        return true;
    }
    // Usually 1, but more once the capacity has been lowered: with 10 events held and a capacity
    // now 4, the next append makes 11 and drops 7.
    const std::size_t over = events_.size() - Capacity();
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(over));
    dropped_ += static_cast<std::int64_t>(over);
    WarnDropped("in memory", over, dropped_);
    return true;
}

std::vector<OutboxEvent> MemoryAnalyticsOutbox::Oldest(std::size_t limit) const {
    // Held to the queue's size, so a larger limit cannot run the copy past the end.
    const std::size_t count = std::min(limit, events_.size());
    return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count)};
}

bool MemoryAnalyticsOutbox::Remove(const std::vector<std::string>& ids) {
    std::erase_if(events_, [&ids](const OutboxEvent& event) {
        return std::find(ids.begin(), ids.end(), event.Id) != ids.end();
    });
    return true;
}

bool MemoryAnalyticsOutbox::RemoveRefused(const std::vector<std::string>& ids) {
    const std::size_t before = events_.size();
    Remove(ids);
    // Counted by the change in size, not by the ids given: of three ids with one still held, only
    // 1 is added.
    refused_ += static_cast<std::int64_t>(before - events_.size());
    return true;
}

}  // namespace engine
