// The field reader: typed reads and what they say about a wrong value, the paths of nested
// fields, the two policies (a template's reader stops at the first fault, a collecting one notes
// every fault and goes on) and the hint at a key written in another case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// What a template's reader throws for `read` over `json`, or "" when it throws nothing.
std::string TemplateFault(const char* json, const std::function<void(FieldReader&)>& read,
                          const std::string& context = {}) {
    // Parsing stands outside the try, so a malformed literal in a test raises its own exception
    // and isn't returned as a reader's message.
    const Json fields = Json::parse(json);
    try {
        // The reader is built inside the try because its constructor can already throw: the `[1]`
        // case below reads nothing and still expects a fault.
        FieldReader reader(fields, context);
        read(reader);
    } catch (const TemplateError& e) {
        return e.what();
    }
    return "";
}

// Every fault a collecting reader notes, as "error FIELD: TEXT" or "warning FIELD: TEXT".
struct Collected {
    // Kept in the order the faults were told, so comparing the whole vector checks their order as
    // well as their text.
    std::vector<std::string> lines;
    // The returned function holds `this`, so the Collected must stay where it is and outlive the
    // reader. The tests declare it before the reader for that reason.
    FieldReader::Collector Collector() {
        return [this](FieldFault fault) {
            lines.push_back(std::string(fault.IsError() ? "error " : "warning ") + fault.Field +
                            ": " + fault.Text);
        };
    }
};

TEST(FieldReader, EachReadNamesTheFieldWhatItNeedsAndWhatWasFound) {
    struct Case {
        const char* json;
        std::function<void(FieldReader&)> read;
        const char* message;
    };
    // Several values sit at or just past a limit: 0 for Positive, 1.01 for Fraction, 7 for an
    // Index up to 6. 3000000000 is whole but above the largest 32-bit int, 2147483647, so Whole
    // refuses it in the same words as 2.5.
    const Case cases[] = {
        {R"({"k": "1"})", [](FieldReader& f) { f.Number("k", 0); },
         R"(field "k" needs a number, found string "1")"},
        {R"({"k": -0.5})", [](FieldReader& f) { f.NotNegative("k", 0); },
         R"(field "k" needs a number from 0 up, found number -0.5)"},
        {R"({"k": 0})", [](FieldReader& f) { f.Positive("k", 1); },
         R"(field "k" needs a number above 0, found number 0)"},
        {R"({"k": 1.01})", [](FieldReader& f) { f.Fraction("k", 0); },
         R"(field "k" needs a number from 0 to 1, found number 1.01)"},
        {R"({"k": 2.5})", [](FieldReader& f) { f.Whole("k", 0); },
         R"(field "k" needs a whole number, found number 2.5)"},
        {R"({"k": 3000000000})", [](FieldReader& f) { f.Whole("k", 0); },
         R"(field "k" needs a whole number, found number 3000000000)"},
        {R"({"k": -1})", [](FieldReader& f) { f.Index("k", 0); },
         R"(field "k" needs a whole number from 0 up, found number -1)"},
        {R"({"k": 7})", [](FieldReader& f) { f.Index("k", 0, 6); },
         R"(field "k" needs a whole number from 0 to 6, found number 7)"},
        {R"({"k": null})", [](FieldReader& f) { f.Flag("k", false); },
         R"(field "k" needs true or false, found null)"},
        {R"({"k": ["a"]})", [](FieldReader& f) { f.Text("k"); },
         R"(field "k" needs a text, found array ["a"])"},
        {R"({"k": [1, 2, 3]})", [](FieldReader& f) { f.Pair("k", {}); },
         R"(field "k" needs a list of 2 numbers, found array [1,2,3])"},
        {R"({"k": [1, 0]})",
         [](FieldReader& f) {
             // The list has the right length, but one element that isn't above 0 is enough to
             // refuse it, and the message quotes the whole list.
             f.Size("k", {1, 1});
         },
         R"(field "k" needs a list of 2 numbers above 0, found array [1,0])"},
        {R"({"k": [1]})", [](FieldReader& f) { f.Point("k", {}); },
         R"(field "k" needs a list of 2 or 3 numbers, found array [1])"},
        {R"({"k": [1, 2]})", [](FieldReader& f) { f.Vector("k", {}); },
         R"(field "k" needs a list of 3 numbers, found array [1,2])"},
        {R"({"k": "#12345G"})", [](FieldReader& f) { f.ColorValue("k", {}); },
         R"(field "k" needs a colour "#RRGGBB" or "#RRGGBBAA", found string "#12345G")"},
        {R"({"k": [0, 0, 2]})", [](FieldReader& f) { f.ColorValue("k", {}); },
         R"(field "k" needs a colour [r, g, b] or [r, g, b, a] with parts from 0 to 1, found )"
         R"(array [0,0,2])"},
        {R"({"k": {"a": 1}})", [](FieldReader& f) { f.List("k"); },
         R"(field "k" needs a list, found object {"a":1})"},
        {R"({"k": [[0, 0], [1]]})", [](FieldReader& f) { f.Points("k"); },
         R"(field "k[1]" needs a list of 2 or 3 numbers, found array [1])"},
        {R"({"k": "left"})",
         [](FieldReader& f) {
             // The message lists the names in the order they are given here. "left" matches none
             // of them in any case, so no hint follows.
             f.Choice("k", 0, {{"up", 1}, {"down", 2}});
         },
         R"(field "k" needs one of "up", "down", found string "left")"},
        {R"({"k": "Down"})",
         [](FieldReader& f) {
             // Choices are matched by exact case: "Down" earns a hint but is still refused, not
             // taken as 2.
             f.Choice("k", 0, {{"up", 1}, {"down", 2}});
         },
         R"(field "k" needs one of "up", "down", found string "Down" (did you mean "down"?))"},
        {R"({"k": "a long text that runs on well past what a message shows of it"})",
         [](FieldReader& f) { f.Number("k", 0); },
         R"(field "k" needs a number, found string "a long text that runs on well past what...)"},
        {R"({})",
         [](FieldReader& f) {
             // Both keys are missing, but the reader throws at the first, so "b" isn't mentioned.
             f.Require({"a", "b"});
         },
         R"(field "a" is missing)"},
        {R"([1])", [](FieldReader&) {}, R"(needs an object, found array [1])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemplateFault(c.json, c.read), c.message) << c.json;
    }
}

TEST(FieldReader, SoundValuesAreReadAndAbsentOnesGiveTheirFallbacks) {
    const Json fields = Json::parse(R"({"n": 2.0, "c": "#FF000080", "p": [1, 2], "l": [0.5, 1, 0],
        "choice": "down", "flag": false})");
    FieldReader reader(fields);
    // Whole looks at the value and not at how it is written, so 2.0 passes as 2.
    EXPECT_EQ(reader.Whole("n", 0), 2);
    // The last two hex digits are the alpha: 80 in hex is 128, so it becomes 128 / 255, about
    // 0.502.
    EXPECT_EQ(reader.ColorValue("c", {}), (Color{1, 0, 0, 128 / 255.0f}));
    // A point of two numbers gets 0 as its third, just as the three-part colour below gets an
    // alpha of 1.
    EXPECT_EQ(reader.Point("p", {}), (Vec3{1, 2, 0}));
    EXPECT_EQ(reader.ColorValue("l", {}), (Color{0.5f, 1, 0, 1}));
    EXPECT_EQ(reader.Choice("choice", 0, {{"up", 1}, {"down", 2}}), 2);
    // The fallback is true, so a false result shows that the value in the JSON was read.
    EXPECT_FALSE(reader.Flag("flag", true));
    EXPECT_EQ(reader.Number("absent", 4.5f), 4.5f);
    EXPECT_EQ(reader.Text("absent", "x"), "x");
    EXPECT_EQ(reader.Index("absent", 3), 3);
    // Points, List and Object take no fallback: an absent field gives an empty list, a null
    // pointer and an empty optional. Callers must check the last two before using them.
    EXPECT_TRUE(reader.Points("absent").empty());
    EXPECT_EQ(reader.List("absent"), nullptr);
    EXPECT_FALSE(reader.Object("absent"));
    // All six members have been asked for by now, so Finish finds nothing unknown. The keys that
    // were asked for but absent are no fault either.
    EXPECT_NO_THROW(reader.Finish());
}

TEST(FieldReader, NestedFieldsAreNamedByTheirPath) {
    const char* json = R"({"pool": {"size": 2, "container": 5},
        "materials": [{"color": "#FFFFFF"}, {"color": "#000000"}, {"color": "red"}]})";
    EXPECT_EQ(TemplateFault(json,
                            [](FieldReader& f) {
                                std::optional<FieldReader> pool = f.Object("pool");
                                // Reading the sound field first shows that the nested reader
                                // works, so the fault comes from "container" alone.
                                EXPECT_EQ(pool->Index("size", 0), 2);
                                pool->Text("container");
                            }),
              R"(field "pool.container" needs a text, found number 5)");
    EXPECT_EQ(TemplateFault(json,
                            [](FieldReader& f) {
                                // Entries count from 0. The first two colours pass and the third,
                                // at index 2, is refused because a colour name isn't an accepted
                                // form.
                                for (FieldReader& material : f.Entries("materials")) {
                                    material.ColorValue("color", {});
                                }
                            }),
              R"(field "materials[2].color" needs a colour "#RRGGBB" or "#RRGGBBAA", found )"
              R"(string "red")");
    // The entry that is no object is refused by the Entries call itself, before the caller could
    // loop over anything.
    EXPECT_EQ(TemplateFault(R"({"list": [{}, 3]})", [](FieldReader& f) { f.Entries("list"); }),
              R"(field "list[1]" needs an object, found number 3)");
    EXPECT_EQ(TemplateFault(R"({"pool": {"Size": 1}})",
                            [](FieldReader& f) {
                                std::optional<FieldReader> pool = f.Object("pool");
                                pool->Index("size", 0);
                                // Finish on the nested reader checks the members of "pool". The
                                // unknown field is named by its full path, while the hint gives
                                // the bare key.
                                pool->Finish();
                            }),
              R"(unknown field "pool.Size" (did you mean "size"?))");
}

TEST(FieldReader, ATemplatesReaderStopsAtTheFirstFaultWithItsContextInFront) {
    // Counts the reads that return. It stays 0 because the first read throws, although "b" is
    // wrong too.
    int reads = 0;
    const auto read = [&reads](FieldReader& f) {
        f.Number("a", 0);
        ++reads;
        f.Number("b", 0);
        ++reads;
    };
    EXPECT_EQ(TemplateFault(R"({"a": true, "b": true})", read, "Step (DelayTime)"),
              R"(Step (DelayTime): field "a" needs a number, found boolean true)");
    EXPECT_EQ(reads, 0);
    // Fields asked for count as known whether they are there or not; the rest are refused.
    EXPECT_EQ(TemplateFault(R"({"a": 1, "durtion": 1})",
                            [](FieldReader& f) {
                                f.Number("a", 0);
                                // "duration" isn't in the JSON, so this read gives its fallback
                                // without a fault. "durtion" stays unread for Finish to refuse,
                                // and gets no hint because a dropped letter is more than a
                                // difference in case.
                                f.Number("duration", 0);
                                f.Finish();
                            },
                            "Step (DelayTime)"),
              R"(Step (DelayTime): unknown field "durtion")");
    EXPECT_EQ(TemplateFault(R"({"Duration": 1})",
                            [](FieldReader& f) {
                                // This request is what makes the hint possible, since hints are
                                // drawn from the keys the reader was asked for.
                                f.Number("duration", 0);
                                f.Finish();
                            }),
              R"(unknown field "Duration" (did you mean "duration"?))");
    // Warnings are for collecting readers: a template's reader drops them.
    EXPECT_EQ(TemplateFault(R"({"extra": 1})",
                            [](FieldReader& f) {
                                // Neither the direct warning nor the one for the unread "extra"
                                // may throw; Finish in place of WarnUnread would refuse that same
                                // field.
                                f.Warning("extra", "is odd");
                                f.WarnUnread();
                            }),
              "");
    EXPECT_EQ(TemplateFault(R"({"type": "Image"})",
                            [](FieldReader& f) {
                                // Skip marks the key as known without using its value, so Finish
                                // accepts a field that something else deals with.
                                f.Skip("type");
                                f.Finish();
                            }),
              "");
}

TEST(FieldReader, ACollectingReaderNotesEveryFaultAndGoesOnWithTheFallbacks) {
    const Json fields = Json::parse(R"({"Money": 3, "count": "two", "trails": [
        {"trains": [{"wagons": 2}, {"wagons": 0.5, "colour": "Red"}]}, 7]})");
    Collected collected;
    FieldReader reader(fields, collected.Collector());
    // "Money" doesn't satisfy "money", so one error is noted here, and the asked key later serves
    // as the hint for "Money". "count" is present and passes; its wrong type is told only when
    // Whole reads it.
    reader.Require({"money", "count"});
    EXPECT_EQ(reader.Whole("count", 9), 9);
    std::vector<int> wagons;
    for (FieldReader& trail : reader.Entries("trails")) {
        for (FieldReader& train : trail.Entries("trains")) {
            // The fallback -1 marks the refused read: 2 wagons are read as they are and 0.5
            // becomes -1, which gives the list {2, -1} checked below.
            wagons.push_back(train.Whole("wagons", -1));
            // Unread fields are checked on each reader for its own members, so this must come
            // after the reads of this train and before the loop leaves it.
            train.WarnUnread();
        }
        trail.WarnUnread();
    }
    // Called last, so the warning about "Money" ends the list, after those from the nested
    // readers.
    reader.WarnUnread();

    EXPECT_EQ(wagons, (std::vector<int>{2, -1}));
    EXPECT_TRUE(reader.Failed());
    // The four are the missing "money", the text in "count", the 7 in "trails" and the 0.5 wagons.
    // The outer reader also counts the errors of its nested readers, but not the two warnings.
    EXPECT_EQ(reader.ErrorCount(), 4);
    EXPECT_EQ(collected.lines,
              (std::vector<std::string>{
                  "error money: is missing",
                  "error count: needs a whole number, found string \"two\"",
                  // The entries that are no objects are told when the list is read.
                  "error trails[1]: needs an object, found number 7",
                  "error trails[0].trains[1].wagons: needs a whole number, found number 0.5",
                  "warning trails[0].trains[1].colour: unknown field, ignored",
                  "warning Money: unknown field, ignored (did you mean \"money\"?)",
              }));
}

TEST(FieldReader, ACollectingReaderOfSomethingElseThanAnObjectReadsNothing) {
    const Json fields = Json::parse(R"(["a", "b"])");
    Collected collected;
    FieldReader reader(fields, collected.Collector());
    // The fault of the value as a whole is told once. After it, reads return their fallbacks,
    // Members is empty and Finish adds nothing.
    EXPECT_EQ(reader.Text("a", "fallback"), "fallback");
    EXPECT_TRUE(reader.Members().empty());
    reader.Finish();
    // The field name before the colon is empty because the fault lies in the outermost value,
    // which has no path.
    EXPECT_EQ(collected.lines,
              (std::vector<std::string>{"error : needs an object, found array [\"a\",\"b\"]"}));
}

TEST(FieldReader, ANearMissIsTheSameKeyInAnotherCase) {
    const std::vector<std::string> known = {"MapName", "StartTrailCount"};
    EXPECT_EQ(FieldReader::NearMiss("mapName", known), "MapName");
    EXPECT_EQ(FieldReader::NearMiss("STARTTRAILCOUNT", known), "StartTrailCount");
    // An exact match is no near miss and gives nothing, and neither does the extra letter below.
    // When there is a match, the result is the known spelling and not the one asked about.
    EXPECT_EQ(FieldReader::NearMiss("MapName", known), std::nullopt);
    EXPECT_EQ(FieldReader::NearMiss("MapNames", known), std::nullopt);
}

// The first 64 members are marked in a mask and the rest beside it: a field left unread is found
// on either side of that line, and only that field.
TEST(FieldReader, AnUnreadFieldIsFoundAmongManyWhereverItStands) {
    for (const int unread : {0, 63, 64, 69}) {
        SCOPED_TRACE(unread);
        Json fields = Json::object();
        // With 70 members, 64 fit the mask and 6 go beside it, so both kinds of marking are in use
        // whatever order Json keeps its members in.
        for (int i = 0; i < 70; ++i) {
            fields["k" + std::to_string(i)] = i;
        }
        Collected collected;
        FieldReader reader(fields, collected.Collector());
        // Reading from the last key to the first makes sure that finding a field doesn't depend on
        // asking in the order the fields were added.
        for (int i = 69; i >= 0; --i) {
            if (i != unread) {
                // The fallback -1 lies outside the stored values 0 to 69, so a field that wasn't
                // found can't pass for one that was.
                EXPECT_EQ(reader.Whole("k" + std::to_string(i), -1), i);
            }
        }
        // On a collecting reader Finish notes an error where a template's reader would throw.
        // Comparing the whole list also shows that none of the 69 fields read was marked wrongly.
        reader.Finish();
        EXPECT_EQ(collected.lines, (std::vector<std::string>{"error k" + std::to_string(unread) +
                                                             ": unknown field"}));
    }
}

// A reader handed on by value (as Component and Object hand theirs) keeps telling its faults
// through its own report, and its hints still know the keys asked before the move.
TEST(FieldReader, AMovedReaderKeepsItsReportAndWhatWasAsked) {
    const Json fields = Json::parse(R"({"Size": 2, "count": "x"})");
    Collected collected;
    FieldReader first(fields, collected.Collector());
    // The key is made known before the move and isn't asked for again, so the hint for "Size" can
    // appear only if the move carries it along.
    first.Skip("size");
    // From here on only `moved` is used, and its faults must still reach `collected`.
    FieldReader moved(std::move(first));
    EXPECT_EQ(moved.Whole("count", 1), 1);
    moved.WarnUnread();
    EXPECT_EQ(moved.ErrorCount(), 1);
    EXPECT_EQ(collected.lines, (std::vector<std::string>{
                                   "error count: needs a whole number, found string \"x\"",
                                   "warning Size: unknown field, ignored (did you mean \"size\"?)",
                               }));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Before, the message serialised the whole value to show 40 characters of it, which a deep
// enough value (built in memory, past any parser's limit) overflowed the stack doing.
TEST(FieldReader, AFaultQuotesTheStartOfAValueWithoutSerialisingItAll) {
    Json deep = Json::array();
    for (int i = 0; i < 200000; ++i) {
        // Each pass wraps the value in one more list. Starting from an empty list, 200000 passes
        // give 200001 levels.
        deep = Json::array({std::move(deep)});
    }
    const Json fields = Json::object({{"count", std::move(deep)}});
    try {
        FieldReader(fields).Number("count", 0);
        // Reached only if Number returns instead of throwing; without it the test would pass with
        // nothing checked.
        ADD_FAILURE() << "a list is no number";
    } catch (const TemplateError& e) {
        // The quote stops after 40 characters, here all opening brackets, and "..." follows. The
        // long text among the cases above is cut at the same length, with its opening quotation
        // mark counted as one of the 40.
        EXPECT_EQ(std::string(e.what()),
                  "field \"count\" needs a number, found array " + std::string(40, '[') + "...");
    }
}

}  // namespace
}  // namespace engine
