// RetryAfter: seconds as digits, dates in the three forms HTTP allows.
#include "engine/net/RetryAfter.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Kept in lower case because IsNamed lowers only the line's letters. The colon is part of the
// match, so a longer header name that starts the same does not pass.
constexpr std::string_view kName = "retry-after:";
// More digits than this is surely past the longest wait, and would overflow a number.
constexpr std::size_t kMostDigits = 9;
// The preferred date form, then the two obsolete ones a recipient still accepts.
constexpr const char* kDateForms[] = {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT",
                                      "%a %b %e %H:%M:%S %Y"};

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsNamed(std::string_view line) {
    return line.size() >= kName.size() &&
           std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Tries each form on a cleared tm, so a failed try leaves nothing behind for the next. timegm
// reads the parts as UTC, whatever the device's time zone.
std::optional<std::time_t> DateOf(const std::string& text) {
    for (const char* form : kDateForms) {
        std::tm parts{};
        const char* end = strptime(text.c_str(), form, &parts);
        // strptime stops where the form ends, so text left over after a date must be ruled out
        // here.
        if (end && *end == '\0') {
            return timegm(&parts);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::chrono::seconds> RetryAfter::FromValue(std::string_view value, std::time_t now) {
    value = Trimmed(value);
    if (value.empty()) {
        return std::nullopt;
    }
    long long seconds = 0;
    // Signs and points are not digits: "-5" and "1.5" go on to the date forms and end as nothing.
    if (std::all_of(value.begin(), value.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        // Counts characters, not value: ten digits give kLongest even with leading zeros, and nine
        // or fewer cannot make stoll throw. "7200" is parsed, then cut to 3600 below.
        seconds = value.size() > kMostDigits ? kLongest.count() : std::stoll(std::string(value));
    } else if (const std::optional<std::time_t> when = DateOf(std::string(value))) {
        seconds = std::max<long long>(0, static_cast<long long>(*when - now));
    } else {
        return std::nullopt;
    }
    return std::min(std::chrono::seconds(seconds), kLongest);
}

std::optional<std::chrono::seconds> RetryAfter::FromHeaders(std::string_view headers,
                                                            std::time_t now) {
    while (!headers.empty()) {
        const std::size_t end = headers.find('\n');
        // Without a newline `end` is npos and substr takes all that is left. A CR stays on the
        // line until FromValue trims it.
        const std::string_view line = headers.substr(0, end);
        if (IsNamed(line)) {
            // The first line with the name decides, even when its value gives nothing.
            return FromValue(line.substr(kName.size()), now);
        }
        if (end == std::string_view::npos) {
            break;
        }
        headers.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace engine
