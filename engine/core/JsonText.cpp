// JsonText: nlohmann's parser with a callback that tracks where it is, refusing repeated keys
// and deep nesting as soon as they are met.
#include "engine/core/JsonText.h"

#include <unordered_set>
#include <vector>

#include "engine/core/ReadLimits.h"

namespace engine {
namespace {

// Thrown from the callback to stop the parser at once.
struct Refusal {
    JsonText::Fault fault;
};

// The containers open at the parser's position, outermost first.
class Position {
public:
    bool Opens(bool isObject) {
        Advance();
        frames_.push_back({isObject, {}, -1, {}});
        return frames_.size() <= static_cast<std::size_t>(ReadLimits::kJsonDepth);
    }
    void Closes() { frames_.pop_back(); }
    void Scalar() { Advance(); }
    // False when the open object already has `key`.
    bool Key(const std::string& key) {
        Frame& top = frames_.back();
        top.key = key;
        return top.keys.insert(key).second;
    }
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.isObject) {
                path += (path.empty() ? "" : ".") + frame.key;
            } else if (frame.index >= 0) {
                path += "[" + std::to_string(frame.index) + "]";
            }
        }
        return path;
    }
    // The path without its last step: where the innermost container opened.
    std::string PathOfInnermost() const {
        Position outer;
        outer.frames_.assign(frames_.begin(), frames_.end() - 1);
        return outer.Path();
    }

private:
    struct Frame {
        bool isObject = false;
        std::string key;
        long index = -1;
        std::unordered_set<std::string> keys;
    };

    void Advance() {
        if (!frames_.empty() && !frames_.back().isObject) {
            ++frames_.back().index;
        }
    }

    std::vector<Frame> frames_;
};

// A path or key as a message shows it: keys may be long, and a deep path has many steps.
std::string Shortened(const std::string& path) {
    constexpr std::size_t kLongest = 120;
    return path.size() > kLongest ? path.substr(0, kLongest) + "..." : path;
}

std::string WithoutTag(std::string text) {
    // nlohmann's texts begin with "[json.exception.parse_error.101] ".
    if (text.rfind("[json.exception.", 0) == 0) {
        if (const auto close = text.find("] "); close != std::string::npos) {
            text.erase(0, close + 2);
        }
    }
    // Its excerpt of the text just read may be a secret (the analytics project key); the line
    // and column say where without it.
    if (const std::size_t excerpt = text.find("; last read:"); excerpt != std::string::npos) {
        text.erase(excerpt);
    }
    return text;
}

void AppendExcerpt(const Json& value, std::string& out, std::size_t longest) {
    if (out.size() > longest) {
        return;
    }
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= longest; ++it) {
            out += first ? "" : ",";
            first = false;
            AppendExcerpt(Json(it.key()), out, longest);
            out += ':';
            AppendExcerpt(it.value(), out, longest);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= longest; ++it) {
            out += first ? "" : ",";
            first = false;
            AppendExcerpt(*it, out, longest);
        }
        out += ']';
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const Json shown(text.substr(0, longest + 1));
        out += shown.dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::string JsonText::Fault::Describe() const {
    switch (Why) {
        case Kind::Syntax:
            return "not valid JSON: " + Text;
        case Kind::TooDeep:
        case Kind::DuplicateKey:
            break;
    }
    return "field \"" + Path + "\" " + Text;
}

std::optional<Json> JsonText::Parse(std::string_view text, Fault* fault) {
    Position position;
    auto track = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (!position.Opens(event == Json::parse_event_t::object_start)) {
                    throw Refusal{{Fault::Kind::TooDeep, Shortened(position.PathOfInnermost()),
                                   "nests deeper than the " +
                                       std::to_string(ReadLimits::kJsonDepth) +
                                       " levels a JSON file may have",
                                   0}};
                }
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                position.Closes();
                break;
            case Json::parse_event_t::key:
                if (!position.Key(parsed.get_ref<const std::string&>())) {
                    throw Refusal{{Fault::Kind::DuplicateKey, Shortened(position.Path()),
                                   "appears twice", 0}};
                }
                break;
            case Json::parse_event_t::value:
                position.Scalar();
                break;
        }
        return true;
    };
    try {
        return Json::parse(text, track);
    } catch (const Refusal& refusal) {
        if (fault) {
            *fault = refusal.fault;
        }
    } catch (const Json::parse_error& e) {
        if (fault) {
            *fault = {Fault::Kind::Syntax, {}, WithoutTag(e.what()), e.byte};
        }
    } catch (const Json::exception& e) {
        // Not only a syntax error: a number no double holds (1e500) is an out_of_range.
        if (fault) {
            *fault = {Fault::Kind::Syntax, {}, WithoutTag(e.what()), 0};
        }
    }
    return std::nullopt;
}

std::optional<Json> JsonText::Parse(std::string_view text, const std::string& file,
                                    std::string* error) {
    Fault fault;
    auto json = Parse(text, &fault);
    if (!json && error) {
        *error = file + ": " + fault.Describe();
    }
    return json;
}

std::string JsonText::Excerpt(const Json& value, std::size_t longest) {
    std::string text;
    AppendExcerpt(value, text, longest);
    if (text.size() > longest) {
        text = text.substr(0, longest) + "...";
    }
    return text;
}

}  // namespace engine
