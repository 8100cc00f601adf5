// RetryAfter: the wait a server's Retry-After header asks for, in whole seconds or as an HTTP
// date, read the same from curl's header lines and from a browser's block of headers.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string_view>

namespace engine {

class RetryAfter {
public:
    // The longest wait taken at the server's word; a longer one waits this long.
    static constexpr std::chrono::seconds kLongest{3600};

    // The value of a header ("120", "Wed, 21 Oct 2026 07:28:00 GMT") at `now`; nothing when it
    // is neither. A date past is no wait.
    static std::optional<std::chrono::seconds> FromValue(std::string_view value, std::time_t now);
    // The Retry-After among header lines ("Name: value", each ended by CRLF or LF), the name
    // in any case.
    static std::optional<std::chrono::seconds> FromHeaders(std::string_view headers,
                                                           std::time_t now);
};

}  // namespace engine
