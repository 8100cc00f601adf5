// MemoryAnalyticsOutbox: the outbox of the memory preference store, for tests of the game.
#pragma once

#include <deque>

#include "engine/analytics/AnalyticsOutbox.h"

namespace engine {

class MemoryAnalyticsOutbox final : public AnalyticsOutbox {
public:
    bool Append(const OutboxEvent& event) override;
    std::size_t Count() const override { return events_.size(); }
    std::vector<OutboxEvent> Oldest(std::size_t limit) const override;
    bool Remove(const std::vector<std::string>& ids) override;
    std::int64_t DroppedCount() const override { return dropped_; }
    bool RemoveRefused(const std::vector<std::string>& ids) override;
    std::int64_t RefusedCount() const override { return refused_; }

private:
    std::deque<OutboxEvent> events_;
    std::int64_t dropped_ = 0;
    std::int64_t refused_ = 0;
};

}  // namespace engine
