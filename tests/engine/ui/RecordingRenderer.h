// RecordingRenderer: a Renderer for tests that writes each drawing call as one line of text.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Stands in for a real output so that a test can compare drawing as text. Each drawing call is
// formatted and appended to one public list in the order it arrives, and the list grows until the
// test clears it. Rectangles and colours go through the two Text overloads, which tests can also
// call to build an expected line. The output size is fixed at construction and decides the scale
// the UI draws at.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(Vec2 size = {1080, 1920}) : size_(size) {}

    std::vector<std::string> calls;

    Vec2 OutputSize() const override { return size_; }
    void Clear(Color color) override { calls.push_back("Clear " + Text(color)); }
    // Numbers print in the short general form, so 50.0 appears as 50 and 2.5 stays 2.5; expected
    // lines must be written that way.
    void FillRect(RectF rect, Color color) override {
        calls.push_back("FillRect " + Text(rect) + " " + Text(color));
    }
    void DrawRectOutline(RectF rect, Color color, float width) override {
        calls.push_back(fmt::format("Outline {} {} {:g}", Text(rect), Text(color), width));
    }
    void DrawLine(Vec2 from, Vec2 to, Color color, float width) override {
        calls.push_back(fmt::format("Line {:g},{:g} {:g},{:g} {} {:g}", from.x, from.y, to.x, to.y,
                                    Text(color), width));
    }
    void FillCircle(Vec2 center, float radius, Color color) override {
        calls.push_back(
            fmt::format("Circle {:g},{:g} {:g} {}", center.x, center.y, radius, Text(color)));
    }
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override {
        calls.push_back(fmt::format("Triangle {:g},{:g} {:g},{:g} {:g},{:g} {}", a.x, a.y, b.x, b.y,
                                    c.x, c.y, Text(color)));
    }
    void DrawText(std::string_view text, RectF box, float pixelSize, Color color,
                  TextAlign align) override {
        // Indexed by the enum's value, so the names must keep the order of TextAlign.
        static constexpr const char* aligns[] = {"left", "center", "right"};
        calls.push_back(fmt::format("Text \"{}\" {} {:g} {} {}", text, Text(box), pixelSize,
                                    Text(color), aligns[static_cast<int>(align)]));
    }
    // An empty clip means drawing is no longer limited, and gets a line of its own so that tests
    // see the clip being lifted.
    void SetClip(std::optional<RectF> clip) override {
        calls.push_back(clip ? "Clip " + Text(*clip) : "Clip none");
    }
    void Present() override { calls.push_back("Present"); }
    // Reports success without writing a file or touching the error text.
    bool SavePng(const std::filesystem::path&, std::string*) override { return true; }

    static std::string Text(RectF r) {
        return fmt::format("{:g},{:g},{:g},{:g}", r.x, r.y, r.w, r.h);
    }
    // Colour parts in hundredths, so float noise does not show.
    static std::string Text(Color c) {
        // Adding a half before the cast rounds parts that are not negative: 32 / 255 gives 12.55,
        // then 13.05, then 13.
        const auto p = [](float v) { return static_cast<int>(v * 100 + 0.5f); };
        return fmt::format("({},{},{},{})", p(c.r), p(c.g), p(c.b), p(c.a));
    }

private:
    Vec2 size_;
};

}  // namespace engine
