// TemplateText: a template's JSON as the hand-made assets are written: four spaces of indent,
// what fits on a line of 100 characters kept on one line, long lists of points wrapped.
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace tools {

class TemplateText {
public:
    static constexpr std::size_t kWidth = 100;

    static std::string Format(const engine::Json& json);
};

}  // namespace tools
