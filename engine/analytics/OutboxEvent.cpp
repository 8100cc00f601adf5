// OutboxEvent: random version 4 ids and the UTC time in ISO 8601 with milliseconds.
#include "engine/analytics/OutboxEvent.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>

#include "engine/core/Platform.h"

namespace engine {

// Builds the two generated parts of an event, its id and its time text, and puts them together in
// New. NewId cuts two 64-bit draws into the five groups of a UUID, and UtcText turns a clock
// reading into text. The generator is thread_local and seeded once per thread, so threads can make
// ids at the same time without a lock.
std::string OutboxEvent::NewId() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;
    // Puts binary 10 in the top two bits, the UUID variant, so the fourth group starts with 8, 9,
    // a or b.
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

namespace {

std::string UtcText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       millis % 1000);
}

}  // namespace

OutboxEvent OutboxEvent::New(std::string_view service, std::string_view name,
                             std::string_view properties) {
    return {NewId(), std::string(service), std::string(name), std::string(properties),
            UtcText(Platform::UtcNow())};
}

}  // namespace engine
