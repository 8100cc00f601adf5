// JsonText: the one parser of the JSON we read. Beyond the syntax it refuses a key written twice
// in one object (naming it, since otherwise the last one would win silently) and nesting deeper
// than ReadLimits::kJsonDepth (so no reader, builder or message recurses without bound); both
// are refused while parsing, before the rest of the text is read. Excerpt quotes a value for a
// message without serialising more of it than is shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class JsonText {
public:
    struct Fault {
        enum class Kind { Syntax, TooDeep, DuplicateKey };

        Kind Why = Kind::Syntax;
        // The path of the value at fault ("objects", "children[2].name"), cut short when long;
        // empty for a syntax fault.
        std::string Path;
        // For a syntax fault the parser's own words without its "[json.exception...]" tag
        // ("parse error at line 1, column 3: ..."); else what is wrong with the value at Path
        // ("appears twice").
        std::string Text;
        // Where the parser stopped, counted in bytes from 1.
        std::size_t Byte = 0;

        // One line: "not valid JSON: parse error ...", `field "objects" appears twice`,
        // `field "a[0][0]" nests deeper than the 64 levels a JSON file may have`.
        std::string Describe() const;
    };

    static constexpr std::size_t kExcerptLength = 40;

    // The JSON of `text`, or nothing with `fault` saying why.
    static std::optional<Json> Parse(std::string_view text, Fault* fault);
    // Parse with the fault as "FILE: what" in `error`.
    static std::optional<Json> Parse(std::string_view text, const std::string& file,
                                     std::string* error);
    // The compact JSON of `value` cut to `longest` characters ("..." after a cut); only what
    // is shown is serialised.
    static std::string Excerpt(const Json& value, std::size_t longest = kExcerptLength);
};

}  // namespace engine
