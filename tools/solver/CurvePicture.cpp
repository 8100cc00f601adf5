// CurvePicture: the random and the careful players' win shares per level, plotted.
#include "tools/solver/CurvePicture.h"

#include <cstdio>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"
#include "engine/render/SdlRenderer.h"

namespace tools {
namespace {

constexpr engine::Color kPaper = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kInk = engine::Color::Hex(0x1A1A1A);
constexpr engine::Color kGrid = engine::Color::Hex(0xDDDDDD);
constexpr engine::Color kRandomCurve = engine::Color::Hex(0x1F77B4);
constexpr engine::Color kCarefulCurve = engine::Color::Hex(0xD55E00);
// The margins around the plot, in pixels. The left one must hold the share labels, the bottom one
// the level numbers, the axis's name and the key.
constexpr float kLeft = 130;
constexpr float kRight = 70;
constexpr float kTop = 90;
constexpr float kBottom = 110;
constexpr float kTextSize = 24;
constexpr float kTitleSize = 32;
constexpr float kTickLength = 10;
constexpr int kShareTicks = 10;  // every 10 %
constexpr float kPointRadius = 7;

class Plot {
public:
    explicit Plot(engine::Renderer& r) : r_(r) {}

    // Maps a level from 1 to kLastLevel and a share from 0 to 1 onto the picture. Y grows
    // downwards, so the share is turned over: level 1 with a share of 1 lands at (130, 90), the
    // plot's top left corner.
    engine::Vec2 At(double level, double share) const {
        const float width = CurvePicture::kWidth - kLeft - kRight;
        const float height = CurvePicture::kHeight - kTop - kBottom;
        return {kLeft + static_cast<float>((level - 1) / (CurvePicture::kLastLevel - 1)) * width,
                kTop + static_cast<float>(1 - share) * height};
    }

    void Axes() {
        r_.DrawText("Players who win each level", {0, 20, CurvePicture::kWidth, 50}, kTitleSize,
                    kInk, engine::TextAlign::Center);
        for (int tick = 0; tick <= kShareTicks; ++tick) {
            // Eleven lines from 0 to 10 tenths: tick 3 gives a share of 0.3 and the label "30 %".
            const double share = static_cast<double>(tick) / kShareTicks;
            const engine::Vec2 left = At(1, share);
            const engine::Vec2 right = At(CurvePicture::kLastLevel, share);
            r_.DrawLine(left, right, kGrid, 1);
            r_.DrawLine({left.x - kTickLength, left.y}, left, kInk, 2);
            r_.DrawText(std::to_string(tick * 100 / kShareTicks) + " %",
                        {0, left.y - 15, kLeft - kTickLength - 8, 30}, kTextSize, kInk,
                        engine::TextAlign::Right);
        }
        for (int level = 1; level <= CurvePicture::kLastLevel; ++level) {
            const engine::Vec2 foot = At(level, 0);
            r_.DrawLine(foot, {foot.x, foot.y + kTickLength}, kInk, 2);
            r_.DrawText(std::to_string(level), {foot.x - 20, foot.y + kTickLength + 4, 40, 30},
                        kTextSize, kInk, engine::TextAlign::Center);
        }
        // The axes come after the grid, so their ink covers the pale line at a share of 0.
        r_.DrawLine(At(1, 0), At(CurvePicture::kLastLevel, 0), kInk, 2);
        r_.DrawLine(At(1, 0), At(1, 1), kInk, 2);
        r_.DrawText("level", {0, CurvePicture::kHeight - 50, CurvePicture::kWidth, 40}, kTextSize,
                    kInk, engine::TextAlign::Center);
        r_.DrawText("won", {0, kTop - 50, kLeft, 30}, kTextSize, kInk, engine::TextAlign::Center);
    }

    // One player model's shares; a curve's points are squares or discs, so the two curves stay
    // apart without their colours too.
    void Curve(const std::vector<CurvePicture::Point>& points, double CurvePicture::Point::*share,
               engine::Color colour, bool squares) {
        // Each line joins a point to the one before it in the list, so the points must come in
        // order of level. A single point gets its mark and no line.
        for (std::size_t i = 1; i < points.size(); ++i) {
            r_.DrawLine(At(points[i - 1].Level, points[i - 1].*share),
                        At(points[i].Level, points[i].*share), colour, 3);
        }
        // Marks follow the lines so that they lie on top of them.
        for (const CurvePicture::Point& point : points) {
            Mark(At(point.Level, point.*share), colour, squares);
        }
    }

    // Below the plot, left of the axis's name, where no curve can run.
    void Key() {
        const float y = CurvePicture::kHeight - 30;
        const float x = kLeft;
        Mark({x, y}, kRandomCurve, false);
        r_.DrawText("random players", {x + 20, y - 15, 220, 30}, kTextSize, kInk,
                    engine::TextAlign::Left);
        // The first label ends at x + 240, so this mark at x + 260 stays clear of it.
        Mark({x + 260, y}, kCarefulCurve, true);
        r_.DrawText("careful players", {x + 280, y - 15, 220, 30}, kTextSize, kInk,
                    engine::TextAlign::Left);
    }

private:
    // Both forms are centred on `at` and 14 pixels across, the square's side being the disc's
    // diameter.
    void Mark(engine::Vec2 at, engine::Color colour, bool square) {
        if (square) {
            r_.FillRect(
                {at.x - kPointRadius, at.y - kPointRadius, 2 * kPointRadius, 2 * kPointRadius},
                colour);
        } else {
            r_.FillCircle(at, kPointRadius, colour);
        }
    }

    // Borrowed: the renderer must outlive the plot.
    engine::Renderer& r_;
};

}  // namespace

// False when the renderer cannot be made or the file cannot be saved, with `error` handed on to
// both calls. Later drawing covers earlier, so the careful curve hides the random one where they
// meet, and the picture is presented before it is saved.
bool CurvePicture::Draw(const std::vector<Point>& points, const std::filesystem::path& file,
                        std::string* error) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
    if (!renderer) {
        return false;
    }
    renderer->Clear(kPaper);
    Plot plot(*renderer);
    plot.Axes();
    plot.Curve(points, &Point::WinShare, kRandomCurve, false);
    plot.Curve(points, &Point::CarefulShare, kCarefulCurve, true);
    plot.Key();
    renderer->Present();
    return renderer->SavePng(file, error);
}

}  // namespace tools
