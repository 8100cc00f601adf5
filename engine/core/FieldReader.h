// FieldReader: the one reader of JSON fields, for templates (views, prefabs, maps, tween players)
// and the level assets. It reads the fields of one JSON object by key, each with a fallback for
// an absent field, and names every fault by the field's path ("boxPool.container",
// "materials[2].color"). Two policies: a template reader stops at the first fault with a
// TemplateError (the builder puts the file and the object in front), a collecting reader hands
// every fault on and goes on, each faulty read giving its fallback. Fields nobody asked for are
// refused by Finish, with a hint at a near miss. The JSON must outlive its readers, and the
// readers of nested fields (Object, Entries) the reader that made them.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldFault.h"
#include "engine/core/Json.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class FieldReader {
public:
    using Collector = std::function<void(FieldFault)>;

    // A template's reader: the first fault throws a TemplateError. `context`, when given, begins
    // every message ("TweenPlayer animationSteps[2] (DelayTime): field ...").
    explicit FieldReader(const Json& object, std::string context = {});
    // A collecting reader: every fault goes to `collect`, in the order found.
    FieldReader(const Json& object, Collector collect);
    // The fields of a template component; its "type" names the component and is no field of it.
    static FieldReader Component(const Json& fields);

    // A reader is moved only before readers of its fields are made: they refer to its report.
    FieldReader(FieldReader&& other) noexcept;
    FieldReader& operator=(FieldReader&& other) noexcept;
    ~FieldReader();

    // Each lookup counts the key as asked for, so Finish does not refuse it and a near miss of
    // it gets a hint.
    bool Has(std::string_view key);
    // The field's value, or nullptr when it is absent.
    const Json* Find(std::string_view key);
    // Counts `key` as asked for without reading it.
    void Skip(std::string_view key);
    // Every key of the object, in order, all counted as asked for.
    std::vector<std::string> Members();

    // "is missing" for an absent field; true when it is there.
    bool Require(std::string_view key);
    // The same for each key, in order; true when all are there.
    bool Require(std::initializer_list<std::string_view> keys);

    // A fault of the field `key` ("" for this object). An error stops a template's reader.
    void Error(std::string_view key, const std::string& text);
    // Warnings are for collecting readers; a template's reader drops them.
    void Warning(std::string_view key, const std::string& text);
    // The template's refusal for a check after which nothing can be built: always throws.
    [[noreturn]] void Fail(std::string_view key, const std::string& text) const;
    // True once an error was found through this reader or any reader of its fields.
    bool Failed() const;
    // How many errors were found so far; a read that added none was sound.
    int ErrorCount() const;

    // Typed reads: the fallback when the field is absent (and, when collecting, when its value
    // is faulty).
    float Number(std::string_view key, float fallback);
    // A number from 0 up.
    float NotNegative(std::string_view key, float fallback);
    // A number above 0.
    float Positive(std::string_view key, float fallback);
    // A number from 0 to 1.
    float Fraction(std::string_view key, float fallback);
    // A whole number (2.0 is one).
    int Whole(std::string_view key, int fallback);
    // A whole number from 0 to `last`.
    int Index(std::string_view key, int fallback, int last = INT_MAX);
    bool Flag(std::string_view key, bool fallback);
    std::string Text(std::string_view key, const std::string& fallback = {});
    // [x, y].
    Vec2 Pair(std::string_view key, Vec2 fallback);
    // [width, height], both above 0.
    Vec2 Size(std::string_view key, Vec2 fallback);
    // [x, y] or [x, y, z]; z is 0 when left out.
    Vec3 Point(std::string_view key, Vec3 fallback);
    // [x, y, z].
    Vec3 Vector(std::string_view key, Vec3 fallback);
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] or [r, g, b, a] with parts from 0 to 1.
    Color ColorValue(std::string_view key, Color fallback);
    // A list of points, each as Point; empty when absent.
    std::vector<Vec3> Points(std::string_view key);
    // One of the named texts; gives the value paired with it.
    template <class T>
    T Choice(std::string_view key, T fallback,
             std::initializer_list<std::pair<std::string_view, T>> choices) {
        const Json* value = Find(key);
        if (!value) {
            return fallback;
        }
        std::vector<std::string> names;
        for (const auto& [name, choice] : choices) {
            if (value->is_string() && value->template get_ref<const std::string&>() == name) {
                return choice;
            }
            names.emplace_back(name);
        }
        Error(key, ChoiceFault(names, *value));
        return fallback;
    }

    // A JSON list (nullptr when absent or, when collecting, not a list).
    const Json* List(std::string_view key);
    // A reader of the object under `key`, its faults named "key.field"; nothing when absent or
    // not an object.
    std::optional<FieldReader> Object(std::string_view key);
    // A reader of each object of the list under `key`, named "key[i].field"; an entry that is
    // not an object is a fault and, when collecting, left out.
    std::vector<FieldReader> Entries(std::string_view key);

    // Refuses every field nobody asked for: `unknown field "PATH"`.
    void Finish() const;
    // The same as warnings, for formats that ignore what they do not know.
    void WarnUnread() const;

    // The path of the field `key` of this object ("" for the object itself).
    std::string PathOf(std::string_view key) const;
    // `field "PATH"` after the context, as a template's messages name a field.
    std::string Naming(std::string_view key) const;
    const std::string& Context() const;

    // "key[3]": how entry `index` of the list under `key` is named.
    static std::string EntryKey(std::string_view key, std::size_t index);
    // "number 1.5", "string \"up\"", "null": a found value, kept short.
    static std::string Describe(const Json& value);
    // The one of `known` that `name` most likely meant (the same letters in another case).
    static std::optional<std::string> NearMiss(std::string_view name,
                                               const std::vector<std::string>& known);

private:
    struct Report {
        Collector collect;  // empty for a template's reader
        std::string context;
        int errors = 0;
    };

    FieldReader(const Json& object, std::string path, Report& report);
    void CheckIsObject();
    float NumberFitting(std::string_view key, float fallback, std::string_view what,
                        bool (*fits)(double));
    const Json* Lookup(std::string_view key);
    void MarkRead(std::size_t member);
    bool WasRead(std::size_t member) const;
    // Every key asked for, found or not: what a near miss is measured against.
    std::vector<std::string> AskedKeys() const;
    void Unread(FieldFault::Severity severity) const;
    std::string Message(const std::string& path, const std::string& text) const;
    static std::string ChoiceFault(const std::vector<std::string>& names, const Json& value);

    // The first reader's report, kept in place since a map builds thousands of readers; the
    // readers of its fields share it through `report_`.
    Report ownReport_;
    Report* report_ = nullptr;
    const Json* object_ = nullptr;
    std::string path_;
    // Which of the object's members were asked for, by their place: the first 64 in a mask.
    static constexpr std::size_t kMaskBits = 64;
    std::uint64_t readMask_ = 0;
    std::vector<bool> readBeyondMask_;
    // The keys asked for that the object lacks, each ended by kKeyEnd: one buffer rather than a
    // string each, since most optional fields are absent.
    static constexpr char kKeyEnd = '\0';
    std::string absentAsked_;
};

}  // namespace engine
