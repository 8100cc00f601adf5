// MapLayout: the layout's fields, read with the game's field reader so every fault names its
// field ("trails[1].join").
#include "tools/levels/MapLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/FieldReader.h"

namespace tools {
namespace {

using engine::FieldReader;

constexpr int kMostLines = 4;
constexpr int kMostPlaces = 8;
constexpr int kMostLanes = 8;

// How far from the origin a layout's places lie, and how long its stretches run, at most: a
// level's picture spans about 30 m, and the maker counts the points of a stretch and the lanes
// that fit in whole numbers, which metres beyond these would overflow.
constexpr double kFarthest = 1000;
// The shortest stretch and the closest lanes a layout names.
constexpr double kShortest = 0.1;

// The stream's default format drops trailing zeros, so the bounds read "1000" and "0.1" in a
// message, where std::to_string would write "1000.000000".
std::string Metre(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number of metres from `least` to `most`, refused by its field before it becomes a float.
float Metres(FieldReader& fields, std::string_view key, float fallback, double least, double most) {
    const engine::Json* value = fields.Find(key);
    // Only a number out of range is refused here; a missing value or one of another type goes on
    // to fields.Number below. The range is tested on the double, before narrowing, and as a
    // negation, so a NaN, which fails both comparisons, is refused too.
    if (value && value->is_number() &&
        !(value->get<double>() >= least && value->get<double>() <= most)) {
        fields.Error(key, "needs a number from " + Metre(least) + " to " + Metre(most) +
                              ", found " + FieldReader::Describe(*value));
        return fallback;
    }
    return fields.Number(key, fallback);
}

float Coordinate(FieldReader& fields, std::string_view key, float fallback) {
    return Metres(fields, key, fallback, -kFarthest, kFarthest);
}

// The least length is above zero, which the map maker relies on when it divides by the lanes'
// spacing.
float Length(FieldReader& fields, std::string_view key, float fallback) {
    return Metres(fields, key, fallback, kShortest, kFarthest);
}

// The name becomes part of file paths in the map maker, so a slash or a dot must not pass. Each
// character is taken as unsigned because std::isalnum is undefined for negative values, and the
// empty name is refused first because all_of holds for an empty range.
bool IsMapName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

engine::Vec2 Ground(FieldReader& fields, const char* key) {
    const engine::Json* value = fields.Find(key);
    // An entry that is not a number does not count as far, so a malformed point is left to
    // fields.Point below.
    const auto far = [](const engine::Json& part) {
        return part.is_number() && !(std::abs(part.get<double>()) <= kFarthest);
    };
    if (value && value->is_array() && std::any_of(value->begin(), value->end(), far)) {
        fields.Error(key, "needs [x, y] within " + Metre(kFarthest) + " m of the origin, found " +
                              FieldReader::Describe(*value));
        return {};
    }
    return fields.Point(key, {}).Ground();
}

MapLayout::Trail ReadTrail(FieldReader& fields) {
    fields.Require({"x", "length", "join"});
    MapLayout::Trail trail;
    trail.X = Coordinate(fields, "x", 0);
    trail.Length = Length(fields, "length", 1);
    trail.Join = Ground(fields, "join");
    fields.Finish();
    return trail;
}

MapLayout::Feeder ReadFeeder(FieldReader& fields) {
    fields.Require({"at", "lines"});
    MapLayout::Feeder feeder;
    feeder.At = Coordinate(fields, "at", 0);
    feeder.Lines = fields.Index("lines", 1, kMostLines);
    if (feeder.Lines < 1) {
        fields.Error("lines", "needs a number of box lines from 1 to " +
                                  std::to_string(kMostLines) + ", found 0");
    }
    feeder.Closed = fields.Choice("type", false, {{"Open", false}, {"Closed", true}});
    feeder.Shown = fields.Index("shown", feeder.Shown, kMostPlaces);
    if (fields.Has("shown") && !feeder.Closed) {
        fields.Error("shown", "only a closed feeder hides boxes; an open one shows them all");
    }
    // Without "places", a closed feeder gets room for as many boxes as it shows and an open one
    // keeps the default: closed with "shown" 3 gives 3 places, open gives 5. Closed and Shown must
    // therefore be read before this line.
    feeder.Places =
        fields.Index("places", feeder.Closed ? feeder.Shown : feeder.Places, kMostPlaces);
    fields.Finish();
    return feeder;
}

}  // namespace

std::optional<MapLayout> MapLayout::Read(const engine::Json& json, const std::string& file,
                                         game::LevelFindings& findings) {
    // The caller's list may already hold findings, so the verdict at the end looks from this index
    // on and an earlier fault does not sink this layout.
    const std::size_t before = findings.size();
    FieldReader fields(json, [&](engine::FieldFault fault) {
        findings.push_back({fault.Level, file, fault.Field, fault.Text});
    });
    fields.Require({"name", "main", "return", "trails", "exit", "waiting"});
    MapLayout layout;
    layout.Name = fields.Text("name");
    // A missing name is left to Require above, so it is not also faulted as badly spelled.
    if (fields.Has("name") && !IsMapName(layout.Name)) {
        fields.Error("name",
                     "a map name is letters, digits, '_' and '-', found \"" + layout.Name + "\"");
    }
    // ColorValue is called for its check alone: its result is dropped and the JSON is kept as
    // written, because the map takes the colour as JSON. Without the field the default "#FFFFFF"
    // stays.
    if (const engine::Json* color = fields.Find("levelTextColor")) {
        fields.ColorValue("levelTextColor", {});
        layout.LevelTextColor = *color;
    }
    if (auto main = fields.Object("main")) {
        main->Require("x");
        layout.MainX = Coordinate(*main, "x", 0);
        main->Finish();
    }
    if (auto loop = fields.Object("return")) {
        loop->Require({"x", "join"});
        layout.ReturnLoop.X = Coordinate(*loop, "x", 0);
        layout.ReturnLoop.Join = Ground(*loop, "join");
        loop->Finish();
    }
    for (FieldReader& trail : fields.Entries("trails")) {
        layout.Trails.push_back(ReadTrail(trail));
    }
    if (fields.Has("trails") && layout.Trails.empty()) {
        fields.Error("trails", "a map needs at least one start trail");
    }
    for (FieldReader& feeder : fields.Entries("feeders")) {
        layout.Feeders.push_back(ReadFeeder(feeder));
    }
    if (auto exit = fields.Object("exit")) {
        exit->Require({"decision", "x"});
        layout.ExitPath.Decision = Ground(*exit, "decision");
        layout.ExitPath.X = Coordinate(*exit, "x", 0);
        layout.ExitPath.Length = Length(*exit, "length", layout.ExitPath.Length);
        exit->Finish();
    }
    if (auto waiting = fields.Object("waiting")) {
        Waiting& lanes = layout.WaitingLanes;
        waiting->Require({"entry", "lanes"});
        lanes.Entry = Ground(*waiting, "entry");
        lanes.ExtraPlace = waiting->Flag("extraPlace", lanes.ExtraPlace);
        lanes.Lanes = waiting->Index("lanes", lanes.Lanes, kMostLanes);
        lanes.Spacing = Length(*waiting, "spacing", lanes.Spacing);
        // FirstX stays empty unless the field is written, since Plan takes an empty value as the
        // sign to centre the lanes, and 0 is a real position.
        if (waiting->Has("firstX")) {
            lanes.FirstX = Coordinate(*waiting, "firstX", 0);
        }
        lanes.Room = Length(*waiting, "room", lanes.Room);
        waiting->Finish();
    }
    if (const engine::Json* extra = fields.List("extraComponents")) {
        layout.ExtraComponents = *extra;
    }
    if (const engine::Json* extra = fields.List("extraChildren")) {
        layout.ExtraChildren = *extra;
    }
    fields.Finish();
    // Reading goes on past each fault so that one run can list several; an error among the new
    // findings then turns the result into nothing, while milder findings let the layout through.
    const bool faulty = std::any_of(findings.begin() + static_cast<long>(before), findings.end(),
                                    [](const game::LevelFinding& f) { return f.IsError(); });
    if (faulty) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace tools
