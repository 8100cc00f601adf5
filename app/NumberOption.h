// NumberOption: the command line's one reader of numbers, and of texts that may not be empty.
// CLI11 alone reads "0x10" as 16 and "010" as 8, gives up on 99999999999999999999 without saying
// the range, and takes "inf" and "nan" for seconds. Here a number is written in decimal and lies
// in its option's range, and anything else is refused naming the option and the value.
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {

class NumberOption {
public:
    // Adds the option `name` ("--frames", or "N" for a positional) to `command`; when given, its
    // text is read into `value` by Parse, or refused with a CLI::ValidationError.
    template <class T>
    static CLI::Option* Add(CLI::App& command, const std::string& name, T& value, T least, T most,
                            const std::string& description) {
        CLI::Option* option = command.add_option_function<std::string>(
            name,
            [name, &value, least, most](const std::string& text) {
                const std::optional<T> number = Parse(text, least, most);
                if (!number) {
                    throw CLI::ValidationError(name, Fault(text, least, most));
                }
                value = *number;
            },
            description);
        return option->type_name(std::is_floating_point_v<T> ? "NUMBER" : "INT");
    }

    // `text` as a number from `least` to `most`: decimal digits with an optional '-' for a whole
    // number, and a point and an exponent as well for a floating type; nothing for anything else
    // (other bases, spaces, infinities, NaN, a value out of range).
    template <class T>
    static std::optional<T> Parse(std::string_view text, T least, T most) {
        T number{};
        const char* end = text.data() + text.size();
        const auto [last, ec] = std::from_chars(text.data(), end, number);
        // NaN fails both comparisons, and an infinity lies beyond any finite range.
        if (ec != std::errc() || last != end || !(number >= least && number <= most)) {
            return std::nullopt;
        }
        return number;
    }

    // `needs a whole number from 1 to 1000000000, found "0x10"`.
    template <class T>
    static std::string Fault(std::string_view text, T least, T most) {
        std::ostringstream fault;
        fault << (std::is_floating_point_v<T> ? "needs a number from "
                                              : "needs a whole number from ")
              << least << " to " << most << ", found \"" << text << '"';
        return fault.str();
    }

    // A check that refuses an empty text: `--data-dir ''` names no folder.
    static CLI::Validator NotEmpty(const std::string& what) {
        return CLI::Validator(
            [what](const std::string& text) {
                return text.empty() ? "needs " + what + ", found an empty text" : std::string();
            },
            "");
    }
};

}  // namespace app
