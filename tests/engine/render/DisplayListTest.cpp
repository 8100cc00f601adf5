// Tests for DisplayList: what it keeps is passed on at once, and a replay draws again, in order,
// only what reaches into its area.
#include "engine/render/DisplayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Names each drawing it is asked for.
class NamingRenderer final : public Renderer {
public:
    Vec2 OutputSize() const override { return {100, 100}; }
    void Clear(Color) override { calls.push_back("clear"); }
    // Only the kind of drawing and its left edge, cut to a whole number, are kept, so the log can
    // tell two lines apart but shows no change of colour or size.
    void FillRect(RectF r, Color) override { calls.push_back("rect " + std::to_string(int(r.x))); }
    void DrawRectOutline(RectF, Color, float) override { calls.push_back("outline"); }
    void DrawLine(Vec2 from, Vec2, Color, float) override {
        calls.push_back("line " + std::to_string(int(from.x)));
    }
    void FillCircle(Vec2 c, float, Color) override {
        calls.push_back("circle " + std::to_string(int(c.x)));
    }
    void FillTriangle(Vec2, Vec2, Vec2, Color) override { calls.push_back("triangle"); }
    void DrawSprite(int index, const SpriteQuad&, Color) override {
        calls.push_back("sprite " + std::to_string(index));
    }
    // Text, clips and presenting leave no entry in calls, so a test that needs to see them has to
    // record them here first.
    void DrawText(std::string_view, RectF, float, Color, TextAlign) override {}
    void SetClip(std::optional<RectF>) override {}
    void Present() override {}
    bool SavePng(const std::filesystem::path&, std::string*) override { return false; }

    std::vector<std::string> calls;
};

TEST(DisplayList, ItPassesOnWhatItKeepsAndReplaysOnlyWhatReachesAnArea) {
    NamingRenderer target;
    DisplayList list(target);
    // This covers the whole 100 by 100 output, so it heads each expected replay but that of the
    // area at 200, which lies outside it.
    list.FillRect({0, 0, 100, 100}, Color::White());
    list.DrawLine({10, 10}, {20, 10}, Color::Black(), 4);
    list.FillCircle({80, 80}, 5, Color::Black());
    list.DrawSprite(3, {{{40, 40}, {60, 40}, {60, 60}, {40, 60}}}, Color::White());
    list.DrawLine({70, 10}, {90, 10}, Color::Black(), 2);
    // Compared before any Replay, so these calls can only have come from the drawing itself.
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"rect 0", "line 10", "circle 80", "sprite 3", "line 70"}));
    // The circle's case turns on its bounding box: the box starts at 80 - 5 = 75, just where the
    // area 73 to 75 ends. The round edge is further off, as the corner (75, 75) lies about 7.07
    // from the centre.
    const struct {
        RectF area;
        std::vector<std::string> drawn;
    } cases[] = {
        {{50, 50, 5, 5}, {"rect 0", "sprite 3"}},
        {{0, 0, 12, 12}, {"rect 0", "line 10"}},
        // A line's width and a pixel more count as its own.
        {{15, 12, 2, 2}, {"rect 0", "line 10"}},
        {{73, 73, 2, 2}, {"rect 0", "circle 80"}},
        {{0, 0, 100, 100}, {"rect 0", "line 10", "circle 80", "sprite 3", "line 70"}},
        {{200, 200, 10, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn.size());
        // A new renderer for each area, since calls only grows and would carry over the last
        // case's drawings.
        NamingRenderer to;
        list.Replay(c.area, to);
        EXPECT_EQ(to.calls, c.drawn);
    }
    list.Reset();
    NamingRenderer none;
    // The same area that replayed all five drawings above now gives none.
    list.Replay({0, 0, 100, 100}, none);
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace engine
