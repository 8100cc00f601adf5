// FieldReader: typed reads, paths of nested fields, and the two ways faults are told.
#include "engine/core/FieldReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// ColorValue picks among these by the shape of the value found: a text is told the \"#\" forms, a
// list of 3 or 4 numbers the range of its parts, anything else all four forms.
constexpr const char* kHexColor = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
constexpr const char* kColorParts = "a colour [r, g, b] or [r, g, b, a] with parts from 0 to 1";
constexpr const char* kAnyColor = "a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a]";

std::string Needs(std::string_view what, const Json& found) {
    return "needs " + std::string(what) + ", found " + FieldReader::Describe(found);
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which the bytes of non-ASCII text can be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Gives an empty string when no known name is close, so callers append the result without a check.
std::string HintFor(std::string_view name, const std::vector<std::string>& known) {
    const auto meant = FieldReader::NearMiss(name, known);
    return meant ? " (did you mean \"" + *meant + "\"?)" : std::string();
}

std::optional<int> AsWhole(const Json& value) {
    // Unsigned comes first because the JSON library also counts unsigned values as integers; read
    // as int64, one above the int64 range could wrap into a number that seems to fit.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, since casting a double outside int's range is
        // undefined. Infinity equals its own floor and is stopped by the range as well.
        if (number == std::floor(number) && number >= INT_MIN && number <= INT_MAX) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

// Both bounds are inclusive. The readers of pairs, points and colours pass this test before they
// index into a list or convert its entries.
bool IsNumberList(const Json& value, std::size_t fewest, std::size_t most) {
    return value.is_array() && value.size() >= fewest && value.size() <= most &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
}

// Needs a list already known to hold 2 or 3 numbers; nothing is checked here.
Vec3 PointOf(const Json& list) {
    return {list[0].get<float>(), list[1].get<float>(),
            list.size() == 3 ? list[2].get<float>() : 0.0f};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    // Seven or nine characters are \"#\" and three or four whole pairs, so reading text[i + 1]
    // below stays inside the text. The size is tested first, so an empty text never reaches
    // text[0].
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and keeps it when the text has three pairs: \"#FF8000\" gives 1, 128/255
    // (about 0.502), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Needs a list of at most 4 numbers, the size of `parts`; with 3, alpha stays 1. One part outside
// 0 to 1 refuses the whole colour, so [255, 0, 0] gives nothing rather than a clamped red.
std::optional<Color> ColorParts(const Json& list) {
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float part = list[i].get<float>();
        if (part < 0 || part > 1) {
            return std::nullopt;
        }
        parts[i] = part;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

FieldReader::FieldReader(const Json& object, std::string context)
    : ownReport_{{}, std::move(context)}, report_(&ownReport_), object_(&object) {
    CheckIsObject();
}

// Whether `collect` is set decides the policy everywhere below, so an empty function passed here
// makes a reader that throws like a template's.
FieldReader::FieldReader(const Json& object, Collector collect)
    : ownReport_{std::move(collect), {}}, report_(&ownReport_), object_(&object) {
    CheckIsObject();
}

// For nested fields: shares the first reader's report and leaves its own unused. It does not check
// that the JSON is an object, so Object and Entries do so before they call it.
FieldReader::FieldReader(const Json& object, std::string path, Report& report)
    : report_(&report), object_(&object), path_(std::move(path)) {}

FieldReader::FieldReader(FieldReader&& other) noexcept
    : ownReport_(std::move(other.ownReport_)),
      report_(other.report_ == &other.ownReport_ ? &ownReport_ : other.report_),
      object_(other.object_),
      path_(std::move(other.path_)),
      readMask_(other.readMask_),
      readBeyondMask_(std::move(other.readBeyondMask_)),
      absentAsked_(std::move(other.absentAsked_)) {}

FieldReader& FieldReader::operator=(FieldReader&& other) noexcept {
    ownReport_ = std::move(other.ownReport_);
    // The same choice as in the move constructor: a report of its own is followed to its new
    // place, a shared one is kept.
    report_ = other.report_ == &other.ownReport_ ? &ownReport_ : other.report_;
    object_ = other.object_;
    path_ = std::move(other.path_);
    readMask_ = other.readMask_;
    readBeyondMask_ = std::move(other.readBeyondMask_);
    absentAsked_ = std::move(other.absentAsked_);
    return *this;
}

FieldReader::~FieldReader() = default;

FieldReader FieldReader::Component(const Json& fields) {
    FieldReader reader(fields);
    // Marked here so that Finish does not refuse \"type\" as an unknown field.
    reader.Skip("type");
    return reader;
}

// In a template's reader this throws out of the constructor. A collecting reader lives on with a
// value that is no object: its lookups find nothing, so typed reads give their fallbacks, and
// Finish adds no further fault.
void FieldReader::CheckIsObject() {
    if (!object_->is_object()) {
        Error("", Needs("an object", *object_));
    }
}

// A member whose value is null counts as there, so a typed read reports it as a fault instead of
// taking the fallback for an absent field.
bool FieldReader::Has(std::string_view key) {
    return Lookup(key) != nullptr;
}

const Json* FieldReader::Find(std::string_view key) {
    return Lookup(key);
}

void FieldReader::Skip(std::string_view key) {
    Lookup(key);
}

// Keys are marked by their place among the object's members, so marking costs nothing beyond the
// search itself; a key the object lacks is kept by name, for the hint at a near miss.
const Json* FieldReader::Lookup(std::string_view key) {
    if (object_->is_object()) {
        // The place is the member's position in iteration order, which Members, Unread and
        // AskedKeys count the same way. Adding or removing members while a reader is in use would
        // shift the marks onto other fields.
        std::size_t place = 0;
        for (const auto& [name, value] : object_->get_ref<const Json::object_t&>()) {
            if (name == key) {
                MarkRead(place);
                return &value;
            }
            ++place;
        }
    }
    // Asking for \"a\" and then \"bc\" leaves a, kKeyEnd, b, c, kKeyEnd in the buffer, which
    // AskedKeys splits again. A key asked for twice is stored twice, which does no more than
    // repeat a candidate for the hint.
    absentAsked_.append(key);
    absentAsked_.push_back(kKeyEnd);
    return nullptr;
}

void FieldReader::MarkRead(std::size_t member) {
    if (member < kMaskBits) {
        // The one must be 64 bits wide: shifting a plain int would be undefined for the higher
        // places.
        readMask_ |= std::uint64_t{1} << member;
        return;
    }
    // The vector starts at place 64 and grows just far enough: member 70 uses index 6 and needs a
    // size of 7.
    if (readBeyondMask_.size() <= member - kMaskBits) {
        readBeyondMask_.resize(member - kMaskBits + 1);
    }
    readBeyondMask_[member - kMaskBits] = true;
}

bool FieldReader::WasRead(std::size_t member) const {
    if (member < kMaskBits) {
        return (readMask_ >> member) & 1;
    }
    // A place past the vector's end was not marked, since MarkRead grows the vector up to the
    // member it marks.
    return member - kMaskBits < readBeyondMask_.size() && readBeyondMask_[member - kMaskBits];
}

std::vector<std::string> FieldReader::Members() {
    std::vector<std::string> keys;
    if (object_->is_object()) {
        for (const auto& [name, value] : object_->get_ref<const Json::object_t&>()) {
            // Before the push, the number of keys gathered so far equals this member's place.
            MarkRead(keys.size());
            keys.push_back(name);
        }
    }
    return keys;
}

bool FieldReader::Require(std::string_view key) {
    if (Has(key)) {
        return true;
    }
    Error(key, "is missing");
    return false;
}

bool FieldReader::Require(std::initializer_list<std::string_view> keys) {
    bool all = true;
    for (const std::string_view key : keys) {
        // Require stands before `all` so that && cannot skip it: when collecting, each missing key
        // is reported, not just the first.
        all = Require(key) && all;
    }
    return all;
}

// A template's reader throws before the count goes up, so Failed and ErrorCount tell something
// only when collecting.
void FieldReader::Error(std::string_view key, const std::string& text) {
    const std::string path = PathOf(key);
    if (!report_->collect) {
        throw TemplateError(Message(path, text));
    }
    // Counted before the collector is called, so a collector that asks Failed already sees this
    // error.
    ++report_->errors;
    report_->collect({FieldFault::Severity::Error, path, text});
}

// Leaves the error count alone, so warnings do not make Failed true.
void FieldReader::Warning(std::string_view key, const std::string& text) {
    if (report_->collect) {
        report_->collect({FieldFault::Severity::Warning, PathOf(key), text});
    }
}

// Throws for a collecting reader too, and then neither the collector nor the error count learns of
// the fault.
void FieldReader::Fail(std::string_view key, const std::string& text) const {
    throw TemplateError(Message(PathOf(key), text));
}

bool FieldReader::Failed() const {
    return report_->errors > 0;
}

int FieldReader::ErrorCount() const {
    return report_->errors;
}

float FieldReader::Number(std::string_view key, float fallback) {
    return NumberFitting(key, fallback, "a number", [](double) { return true; });
}

float FieldReader::NotNegative(std::string_view key, float fallback) {
    return NumberFitting(key, fallback, "a number from 0 up", [](double v) { return v >= 0; });
}

float FieldReader::Positive(std::string_view key, float fallback) {
    return NumberFitting(key, fallback, "a number above 0", [](double v) { return v > 0; });
}

float FieldReader::Fraction(std::string_view key, float fallback) {
    return NumberFitting(key, fallback, "a number from 0 to 1",
                         [](double v) { return v >= 0 && v <= 1; });
}

// Shared by the four number reads: `what` words the demand in the message and `fits` tests the
// range. The fallback is returned as given, without being tested.
float FieldReader::NumberFitting(std::string_view key, float fallback, std::string_view what,
                                 bool (*fits)(double)) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // The type is tested first because get<double>() throws the JSON library's own exception on a
    // text. The range is judged as a double, before the rounding to float: Fraction refuses
    // 1.00000001 although it would become 1.0f.
    if (!value->is_number() || !fits(value->get<double>())) {
        Error(key, Needs(what, *value));
        return fallback;
    }
    return value->get<float>();
}

int FieldReader::Whole(std::string_view key, int fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    const auto whole = AsWhole(*value);
    if (!whole) {
        Error(key, Needs("a whole number", *value));
        return fallback;
    }
    return *whole;
}

// `last` itself is allowed. The fallback is not held to the range, so a caller may pass -1 to
// recognise an absent field.
int FieldReader::Index(std::string_view key, int fallback, int last) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    const auto whole = AsWhole(*value);
    if (!whole || *whole < 0 || *whole > last) {
        // With `last` at INT_MAX the message reads \"from 0 up\", with 5 it reads \"from 0 to 5\".
        const std::string range = last == INT_MAX ? "up" : "to " + std::to_string(last);
        Error(key, Needs("a whole number from 0 " + range, *value));
        return fallback;
    }
    return *whole;
}

bool FieldReader::Flag(std::string_view key, bool fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Error(key, Needs("true or false", *value));
        return fallback;
    }
    return value->get<bool>();
}

std::string FieldReader::Text(std::string_view key, const std::string& fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        Error(key, Needs("a text", *value));
        return fallback;
    }
    return value->get<std::string>();
}

Vec2 FieldReader::Pair(std::string_view key, Vec2 fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!IsNumberList(*value, 2, 2)) {
        Error(key, Needs("a list of 2 numbers", *value));
        return fallback;
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

Vec2 FieldReader::Size(std::string_view key, Vec2 fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // The order matters: the entries are converted once the list is known to hold exactly two
    // numbers.
    if (!IsNumberList(*value, 2, 2) || !((*value)[0].get<double>() > 0) ||
        !((*value)[1].get<double>() > 0)) {
        Error(key, Needs("a list of 2 numbers above 0", *value));
        return fallback;
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

Vec3 FieldReader::Point(std::string_view key, Vec3 fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!IsNumberList(*value, 2, 3)) {
        Error(key, Needs("a list of 2 or 3 numbers", *value));
        return fallback;
    }
    return PointOf(*value);
}

Vec3 FieldReader::Vector(std::string_view key, Vec3 fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    // Exactly three here: unlike in Point, a left-out z is a fault and not 0.
    if (!IsNumberList(*value, 3, 3)) {
        Error(key, Needs("a list of 3 numbers", *value));
        return fallback;
    }
    return PointOf(*value);
}

Color FieldReader::ColorValue(std::string_view key, Color fallback) {
    const Json* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (value->is_string()) {
        if (const auto color = ParseHexColor(value->get_ref<const std::string&>())) {
            return *color;
        }
        Error(key, Needs(kHexColor, *value));
        return fallback;
    }
    // A list of the wrong length, or with an entry that is no number, falls through to the last
    // message, which names all the forms.
    if (IsNumberList(*value, 3, 4)) {
        if (const auto color = ColorParts(*value)) {
            return *color;
        }
        Error(key, Needs(kColorParts, *value));
        return fallback;
    }
    Error(key, Needs(kAnyColor, *value));
    return fallback;
}

// When collecting, a faulty point is left out, so the result can be shorter than the list and
// later points move up: [[0, 0], [1], [2, 3, 4]] reports entry [1] and gives (0, 0, 0) and (2, 3,
// 4).
std::vector<Vec3> FieldReader::Points(std::string_view key) {
    std::vector<Vec3> points;
    const Json* list = List(key);
    if (!list) {
        return points;
    }
    points.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& point = (*list)[i];
        if (!IsNumberList(point, 2, 3)) {
            Error(EntryKey(key, i), Needs("a list of 2 or 3 numbers", point));
            continue;
        }
        points.push_back(PointOf(point));
    }
    return points;
}

// An absent field and a wrong type both give nullptr; when collecting, a caller can tell them
// apart by ErrorCount before and after.
const Json* FieldReader::List(std::string_view key) {
    const Json* value = Find(key);
    if (value && !value->is_array()) {
        Error(key, Needs("a list", *value));
        return nullptr;
    }
    return value;
}

std::optional<FieldReader> FieldReader::Object(std::string_view key) {
    const Json* value = Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        Error(key, Needs("an object", *value));
        return std::nullopt;
    }
    // The nested reader keeps marks of its own. Finish on this reader covers the key itself but
    // not the fields inside, so the nested reader needs its own Finish. Passing *report_ lets
    // readers at any depth share the first one's report.
    return FieldReader(*value, PathOf(key), *report_);
}

std::vector<FieldReader> FieldReader::Entries(std::string_view key) {
    std::vector<FieldReader> entries;
    const Json* list = List(key);
    if (!list) {
        return entries;
    }
    entries.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string entry = EntryKey(key, i);
        if (!(*list)[i].is_object()) {
            Error(entry, Needs("an object", (*list)[i]));
            continue;
        }
        // Named by its place in the JSON list, so paths stay right even when faulty entries before
        // it were left out.
        entries.push_back(FieldReader((*list)[i], PathOf(entry), *report_));
    }
    return entries;
}

// Belongs after the last read, since a field not yet asked for counts as unknown. It marks
// nothing, so a second call on a collecting reader reports the same fields again.
void FieldReader::Finish() const {
    Unread(FieldFault::Severity::Error);
}

void FieldReader::WarnUnread() const {
    Unread(FieldFault::Severity::Warning);
}

// Compares the object's members with the marks left by the lookups. A template's reader throws at
// the first unread member, or stays silent when they are mere warnings; a collecting reader
// reports them all.
void FieldReader::Unread(FieldFault::Severity severity) const {
    if (!object_->is_object()) {
        return;
    }
    std::size_t place = 0;
    for (const auto& [key, value] : object_->get_ref<const Json::object_t&>()) {
        // The place moves on inside the condition, so it stays in step with the members whichever
        // way the loop continues.
        if (WasRead(place++)) {
            continue;
        }
        const std::string path = PathOf(key);
        // If the code asked for \"speed\" and the object has \"Speed\", the hint says (did you
        // mean \"speed\"?).
        const std::string hint = HintFor(key, AskedKeys());
        if (!report_->collect) {
            if (severity == FieldFault::Severity::Error) {
                // The context is put in front by hand because Message would begin with the field's
                // name, and here \"unknown field\" comes first.
                const std::string context = Context().empty() ? "" : Context() + ": ";
                throw TemplateError(context + "unknown field \"" + path + "\"" + hint);
            }
            continue;
        }
        const bool error = severity == FieldFault::Severity::Error;
        report_->errors += error ? 1 : 0;
        report_->collect({severity, path,
                          std::string(error ? "unknown field" : "unknown field, ignored") + hint});
    }
}

// Needs the JSON to be an object, which Unread has checked. Absent keys come first, and NearMiss
// takes the first match, so a hint prefers a field still missing to one already found.
std::vector<std::string> FieldReader::AskedKeys() const {
    std::vector<std::string> asked;
    for (std::size_t begin = 0, end; (end = absentAsked_.find(kKeyEnd, begin)) != std::string::npos;
         begin = end + 1) {
        asked.push_back(absentAsked_.substr(begin, end - begin));
    }
    std::size_t place = 0;
    for (const auto& [key, value] : object_->get_ref<const Json::object_t&>()) {
        if (WasRead(place++)) {
            asked.push_back(key);
        }
    }
    return asked;
}

std::string FieldReader::PathOf(std::string_view key) const {
    if (key.empty()) {
        return path_;
    }
    if (path_.empty()) {
        return std::string(key);
    }
    // An entry key such as \"[2]\" joins without a dot: under \"boxPool\", \"container\" gives
    // \"boxPool.container\" and \"[2]\" gives \"boxPool[2]\".
    return path_ + (key.front() == '[' ? "" : ".") + std::string(key);
}

std::string FieldReader::Naming(std::string_view key) const {
    return Message(PathOf(key), "");
}

const std::string& FieldReader::Context() const {
    return report_->context;
}

// Puts together context, field and text, leaving out empty parts: TweenPlayer: field \"delay\" is
// missing. Without a path the text follows the context directly; without a text the message ends
// at the name, as Naming needs.
std::string FieldReader::Message(const std::string& path, const std::string& text) const {
    std::string message = Context().empty() ? "" : Context() + ": ";
    if (path.empty()) {
        return message + text;
    }
    message += "field \"" + path + "\"";
    return text.empty() ? message : message + " " + text;
}

std::string FieldReader::ChoiceFault(const std::vector<std::string>& names, const Json& value) {
    std::string text = "needs one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    }
    text += ", found " + Describe(value);
    // The hint is for texts alone, as get_ref to a string throws on other types. With \"linear\"
    // among the names, a found \"Linear\" gets the hint.
    return value.is_string() ? text + HintFor(value.get_ref<const std::string&>(), names) : text;
}

std::string FieldReader::EntryKey(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

std::string FieldReader::Describe(const Json& value) {
    // The type name of null already says the whole value, so no excerpt follows.
    if (value.is_null()) {
        return "null";
    }
    return std::string(value.type_name()) + " " + JsonText::Excerpt(value);
}

std::optional<std::string> FieldReader::NearMiss(std::string_view name,
                                                 const std::vector<std::string>& known) {
    const std::string lowered = Lowered(name);
    for (const std::string& candidate : known) {
        // An identical name is passed over, as it is no miss. Different spelling gets no hint:
        // \"Color\" matches \"color\", \"colour\" does not. Of several matches the first in
        // `known` wins.
        if (candidate != name && Lowered(candidate) == lowered) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace engine
