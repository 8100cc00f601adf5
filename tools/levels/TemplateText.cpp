// TemplateText: one line where it fits, else one member or list entry per line.
#include "tools/levels/TemplateText.h"

#include <algorithm>
#include <iterator>

namespace tools {
namespace {

using engine::Json;

// A JSON value becomes indented text by recursion from Format, which starts Write at column zero.
// Write first takes a value's one-line form from Inline and keeps it if it ends within kWidth.
// Otherwise an object, or a list that HoldsObjects picks out, gets one entry per line with Write
// called on each, while other lists are packed into wrapped lines.
constexpr std::size_t kIndent = 4;

std::string Inline(const Json& json) {
    if (json.is_object()) {
        std::string text = "{";
        for (auto it = json.begin(); it != json.end(); ++it) {
            text += (it == json.begin() ? "" : ", ") + Json(it.key()).dump() + ": " +
                    Inline(it.value());
        }
        return text + "}";
    }
    if (json.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < json.size(); ++i) {
            text += (i == 0 ? "" : ", ") + Inline(json[i]);
        }
        return text + "]";
    }
    return json.dump();
}

// A nested list is judged by its first entry alone: [[1, 2], [3, 4]] gives false and is wrapped as
// points, [[[1, 2]]] gives true and gets a line per entry.
bool HoldsObjects(const Json& list) {
    return std::any_of(list.begin(), list.end(), [](const Json& entry) {
        return entry.is_object() ||
               (entry.is_array() && !entry.empty() && entry[0].is_structured());
    });
}

// `indent` is where the closing bracket goes; `column` is where the value itself starts, which for
// an object's member lies behind its key.
void Write(const Json& json, std::size_t indent, std::size_t column, std::string& out) {
    const std::string flat = Inline(json);
    if (!json.is_structured() || column + flat.size() <= TemplateText::kWidth) {
        out += flat;
        return;
    }
    const std::string inner(indent + kIndent, ' ');
    if (json.is_object()) {
        out += "{\n";
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string key = Json(it.key()).dump() + ": ";
            out += inner + key;
            Write(it.value(), indent + kIndent, inner.size() + key.size(), out);
            out += std::next(it) == json.end() ? "\n" : ",\n";
        }
        out += std::string(indent, ' ') + "}";
        return;
    }
    out += "[\n";
    if (HoldsObjects(json)) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            out += inner;
            Write(json[i], indent + kIndent, inner.size(), out);
            out += i + 1 == json.size() ? "\n" : ",\n";
        }
    } else {
        std::string line = inner;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string entry = Inline(json[i]) + (i + 1 == json.size() ? "" : ",");
            // The first entry of a line is taken whatever its length, so an overlong one never
            // leaves an empty line before it.
            if (line.size() > inner.size() &&
                line.size() + 1 + entry.size() > TemplateText::kWidth) {
                out += line + "\n";
                line = inner;
            }
            line += (line.size() > inner.size() ? " " : "") + entry;
        }
        out += line + "\n";
    }
    out += std::string(indent, ' ') + "]";
}

}  // namespace

std::string TemplateText::Format(const Json& json) {
    std::string out;
    Write(json, 0, 0, out);
    return out + "\n";
}

}  // namespace tools
