// OutboxEvent: one analytics event as the outbox keeps it until a server has acknowledged it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct OutboxEvent {
    // A random UUID: a server that receives the event twice counts it once.
    std::string Id;
    // The analytics service the event is for ("tallyra", "publisher").
    std::string Service;
    std::string Name;
    // A JSON object, written by the service.
    std::string Properties;
    // When it happened, UTC, ISO 8601 with milliseconds ("2026-12-25T08:30:29.120Z").
    std::string Time;

    // A random version 4 UUID, from the system's entropy.
    static std::string NewId();
    // A new event stamped with a fresh id and the platform's current UTC time.
    static OutboxEvent New(std::string_view service, std::string_view name,
                           std::string_view properties);
};

}  // namespace engine
