// DisplayList: bounds are kept loose (a line's width, a pixel more) so a replay never misses an
// anti-aliased edge that reaches into the area.
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Each shape, sprite or clear takes the same path: its geometry and a rectangle around it go into
// a Command, Keep appends that, and the call is then handed to target_. Replay walks commands_
// from the oldest and draws each one whose rectangle meets the area. Only Reset drops commands, so
// the list grows with each call until then.
constexpr float kBoundsMargin = 1;

// Low starts at the largest float and high at its negative, so the first point sets both; the list
// needs at least one point. A line from (0, 0) to (10, 0) of width 4 has grow 2 and g 3, which
// gives {-3, -3, 16, 6}.
RectF BoundsOf(std::initializer_list<Vec2> points, float grow) {
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{-low.x, -low.y};
    for (const Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const float g = grow + kBoundsMargin;
    return {low.x - g, low.y - g, high.x - low.x + 2 * g, high.y - low.y + 2 * g};
}

// The comparisons are strict: rectangles that merely share an edge do not overlap.
bool Overlap(RectF a, RectF b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void DisplayList::Keep(Command command) {
    commands_.push_back(command);
}

void DisplayList::Clear(Color color) {
    const Vec2 size = target_.OutputSize();
    // The bounds are the whole output at the time of the call, and Replay fills exactly them.
    // Commands kept earlier stay in the list.
    Keep({Kind::Clear, {}, color, 0, 0, {0, 0, size.x, size.y}});
    target_.Clear(color);
}

void DisplayList::FillRect(RectF rect, Color color) {
    // points[1] holds the width and height, not a corner; Replay reads it back that way.
    Keep({Kind::Rect,
          {{rect.x, rect.y}, {rect.w, rect.h}},
          color,
          0,
          0,
          BoundsOf({{rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h}}, 0)});
    target_.FillRect(rect, color);
}

void DisplayList::DrawRectOutline(RectF rect, Color color, float width) {
    Keep({Kind::RectOutline,
          {{rect.x, rect.y}, {rect.w, rect.h}},
          color,
          width,
          0,
          BoundsOf({{rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h}}, 0)});
    target_.DrawRectOutline(rect, color, width);
}

void DisplayList::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    Keep({Kind::Line, {from, to}, color, width, 0, BoundsOf({from, to}, width / 2)});
    target_.DrawLine(from, to, color, width);
}

void DisplayList::FillCircle(Vec2 center, float radius, Color color) {
    Keep({Kind::Circle, {center}, color, radius, 0, BoundsOf({center}, radius)});
    target_.FillCircle(center, radius, color);
}

void DisplayList::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    Keep({Kind::Triangle, {a, b, c}, color, 0, 0, BoundsOf({a, b, c}, 0)});
    target_.FillTriangle(a, b, c, color);
}

void DisplayList::DrawSprite(int index, const SpriteQuad& quad, Color tint) {
    const Vec2* c = quad.Corners;
    Keep({Kind::Sprite,
          {c[0], c[1], c[2], c[3]},
          tint,
          0,
          index,
          BoundsOf({c[0], c[1], c[2], c[3]}, 0)});
    target_.DrawSprite(index, quad, tint);
}

// Shapes are drawn whole, so the caller clips `to` to the area first, or a kept clear would paint
// over everything. `to` must not be this list: Keep would grow commands_ during the loop.
void DisplayList::Replay(RectF area, Renderer& to) const {
    for (const Command& c : commands_) {
        if (!Overlap(c.bounds, area)) {
            continue;
        }
        const Vec2* p = c.points;
        switch (c.kind) {
            case Kind::Clear:
                // Within the clip a clear is a fill of the whole picture, which the clip cuts.
                to.FillRect(c.bounds, c.color);
                break;
            case Kind::Rect:
                to.FillRect({p[0].x, p[0].y, p[1].x, p[1].y}, c.color);
                break;
            case Kind::RectOutline:
                to.DrawRectOutline({p[0].x, p[0].y, p[1].x, p[1].y}, c.color, c.size);
                break;
            case Kind::Line:
                to.DrawLine(p[0], p[1], c.color, c.size);
                break;
            case Kind::Circle:
                to.FillCircle(p[0], c.size, c.color);
                break;
            case Kind::Triangle:
                to.FillTriangle(p[0], p[1], p[2], c.color);
                break;
            case Kind::Sprite:
                to.DrawSprite(c.index, {{p[0], p[1], p[2], p[3]}}, c.color);
                break;
        }
    }
}

}  // namespace engine
