// AnalyticsOutbox: the analytics events waiting to be sent, oldest first. It shares its
// preference store's storage: an event appended inside PreferenceStore::WriteTogether is stored
// in the same change as the values written there, so a counter and the event that reports it
// are kept or lost together. Beyond its capacity the oldest events are dropped, with a warning,
// and counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analytics/OutboxEvent.h"

namespace engine {

class AnalyticsOutbox {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    virtual ~AnalyticsOutbox() = default;

    // Durable when it returns (outside a change); false, with an error logged, when it was not
    // stored.
    virtual bool Append(const OutboxEvent& event) = 0;
    virtual std::size_t Count() const = 0;
    // Up to `limit` events, oldest first.
    virtual std::vector<OutboxEvent> Oldest(std::size_t limit) const = 0;
    // Removes the events with these ids; ids no longer kept are ignored.
    virtual bool Remove(const std::vector<std::string>& ids) = 0;
    // How many events the capacity has dropped since the outbox was made.
    virtual std::int64_t DroppedCount() const = 0;
    // Removes events the server refused for good, and counts them.
    virtual bool RemoveRefused(const std::vector<std::string>& ids) = 0;
    // How many events were removed as refused since the outbox was made.
    virtual std::int64_t RefusedCount() const = 0;

    std::size_t Capacity() const { return capacity_; }
    void SetCapacity(std::size_t capacity) { capacity_ = capacity; }

protected:
    // The warning of a drop, naming where the outbox is kept.
    void WarnDropped(const std::string& where, std::size_t dropped, std::int64_t total) const;

private:
    std::size_t capacity_ = kDefaultCapacity;
};

}  // namespace engine
