// JsonText: repeated keys and deep nesting refused while parsing, naming the place; excerpts
// that serialise no more than they show.
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ReadLimits.h"

namespace engine {
namespace {

// Exercises JSON parsing at its limits and the short excerpts made of parsed values. Nested builds
// text of a chosen depth around a single number, which the depth test uses to stand exactly on the
// limit, just past it and far beyond it. Refusals are read either as a finished message, when a
// file name is passed, or as a Fault whose kind, path and byte can be checked one by one. The
// excerpt test works on values already in memory, where no parse limit has applied.
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonText, ARepeatedKeyIsRefusedNamingItsPath) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"objects": [], "objects": [{"name": "A"}]})", "objects"},
        {R"({"a": {"b": 1, "c": 2, "b": 3}})", "a.b"},
        {R"({"list": [{"x": 1}, {"x": 1, "y": 2, "x": 1}]})", "list[1].x"},
        {R"([[], [{"k": 1}, {"k": 2, "k": 2}]])", "[1][1].k"},
    };
    // Paths join keys with dots and give list positions in brackets, counted from zero. In the
    // third row the x of the first element does not count against the second, whose own repeat is
    // reported as list[1].x.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(JsonText::Parse(c.text, "f.json", &error));
        EXPECT_EQ(error, std::string("f.json: field \"") + c.path + "\" appears twice");
    }
    // The same key in two objects is no repetition.
    EXPECT_TRUE(JsonText::Parse(R"([{"k": 1}, {"k": 2}, {"a": {"k": 3}, "k": 4}])", nullptr));
}

TEST(JsonText, NestingIsRefusedPastTheLimitInObjectsAndListsAlike) {
    const int limit = ReadLimits::kJsonDepth;
    // The limit itself is allowed, and the number in the middle does not count as a level.
    EXPECT_TRUE(JsonText::Parse(Nested(limit, "[", "]"), nullptr));
    EXPECT_TRUE(JsonText::Parse(Nested(limit, "{\"a\":", "}"), nullptr));
    // The third pair opens two levels a turn, an object inside a list, so a counter that watched
    // only one of the two kinds would be caught.
    for (const auto& [open, close] :
         {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}, std::pair{"[{\"b\":", "}]"}}) {
        for (int depth : {limit + 1, 100000}) {
            SCOPED_TRACE(std::string(open) + " x " + std::to_string(depth));
            JsonText::Fault fault;
            EXPECT_FALSE(JsonText::Parse(Nested(depth, open, close), &fault));
            EXPECT_EQ(fault.Why, JsonText::Fault::Kind::TooDeep);
            EXPECT_NE(
                fault.Describe().find("nests deeper than the " + std::to_string(limit) + " levels"),
                std::string::npos)
                << fault.Describe();
        }
    }
    JsonText::Fault fault;
    // The object and its list add two levels to text that passed alone above, so the limit is
    // crossed inside views[0]. The path must start there yet stay short, although each further
    // list would add another "[0]".
    EXPECT_FALSE(JsonText::Parse(R"({"views": [)" + Nested(limit, "[", "]") + "]}", &fault));
    EXPECT_EQ(fault.Path.rfind("views[0]", 0), 0u) << fault.Path;
    EXPECT_LE(fault.Path.size(), 130u);
}

TEST(JsonText, ASyntaxFaultKeepsTheParsersWordsAndPlace) {
    JsonText::Fault fault;
    EXPECT_FALSE(JsonText::Parse("{\"a\": 1,}", &fault));
    EXPECT_EQ(fault.Why, JsonText::Fault::Kind::Syntax);
    // Bytes count from one: the closing brace after the stray comma is the ninth character.
    EXPECT_EQ(fault.Byte, 9u);
    EXPECT_EQ(fault.Describe().rfind("not valid JSON: parse error at line 1, column 9", 0), 0u)
        << fault.Describe();
    // The grammar allows 1e500, but no double can hold it. The same fault is passed again, so this
    // refusal must replace the words of the one before.
    EXPECT_FALSE(JsonText::Parse("[1e500]", &fault));
    EXPECT_NE(fault.Describe().find("number overflow"), std::string::npos);
}

TEST(JsonText, AnExcerptIsCutWithoutSerialisingTheWholeValue) {
    // An excerpt keeps 40 characters and then adds "...". For the long text that is the opening
    // quote and 39 letters; for the long list it is the bracket, 20 sevens and 19 commas. The
    // invalid byte must come out as the replacement character, U+FFFD, instead of making the call
    // fail.
    const struct {
        const char* name;
        Json value;
        std::string excerpt;
    } cases[] = {
        {"a short list", Json::parse(R"([1, "a", {"b": null}])"), R"([1,"a",{"b":null}])"},
        {"a long text", Json(std::string(1000, 'x')), "\"" + std::string(39, 'x') + "..."},
        {"a long list", Json(std::vector<int>(1000, 7)),
         "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7..."},
        {"bad UTF-8", Json(std::string("\xff")), "\"\xef\xbf\xbd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonText::Excerpt(c.value), c.excerpt);
    }
    // Built in memory, so no parser limited it: far deeper than dump's recursion survives.
    Json deep = Json::array();
    // Wraps the value from the inside out; moving it avoids copying the whole tree on every turn.
    for (int i = 0; i < 200000; ++i) {
        deep = Json::array({std::move(deep)});
    }
    EXPECT_EQ(JsonText::Excerpt(deep), std::string(40, '[') + "...");
}

}  // namespace
}  // namespace engine
