#include "tools/levels/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/maps/MapLoader.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/frame/GameComponents.h"

namespace tools {
namespace {

using engine::Color;
using engine::RectF;
using engine::Vec2;
using engine::Vec3;

constexpr Color kBackground = Color::Hex(0x1B2636);
constexpr Color kRail = Color::Hex(0xC9D3DF);
constexpr Color kArrow = Color::Hex(0xF2B134);
constexpr Color kNode = Color::Hex(0x56B4E9);
constexpr Color kSwitch = Color::Hex(0xE69F00);
constexpr Color kTrigger = Color::Hex(0x009E73, 0.35f);
constexpr Color kSolid = Color::Hex(0x9AA5B1, 0.5f);
constexpr Color kText = Color::Hex(0xF4F1E8);
constexpr Color kDim = Color::Hex(0x9FB3C8);
constexpr int kSamplesPerPath = 160;
constexpr float kMargin = 90;
constexpr float kTitleHeight = 110;
constexpr float kRailWidth = 6;
constexpr float kNodeRadius = 13;
constexpr float kLabelSize = 26;

// Ground (x right, y forward) to picture pixels, fitted to the map with a margin.
class Fit {
public:
    explicit Fit(const std::vector<Vec2>& points) {
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{-low.x, -low.y};
        for (Vec2 p : points) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        if (points.empty()) {
            low = {-1, -1};
            high = {1, 1};
        }
        const Vec2 size{std::max(high.x - low.x, 1.0f), std::max(high.y - low.y, 1.0f)};
        const Vec2 room{MapPicture::kWidth - 2 * kMargin,
                        MapPicture::kHeight - 2 * kMargin - kTitleHeight};
        scale_ = std::min(room.x / size.x, room.y / size.y);
        const Vec2 used = size * scale_;
        origin_ = {kMargin + (room.x - used.x) / 2,
                   kMargin + kTitleHeight + (room.y - used.y) / 2 + used.y};
        low_ = low;
    }
    Vec2 operator()(Vec3 ground) const {
        return {origin_.x + (ground.x - low_.x) * scale_, origin_.y - (ground.y - low_.y) * scale_};
    }
    float Scale() const { return scale_; }

private:
    Vec2 low_;
    Vec2 origin_;
    float scale_ = 1;
};

// A label beside a point, on the side with room for it.
void DrawLabel(engine::Renderer& r, const std::string& text, Vec2 at, Color color) {
    constexpr float kWidth = 640;
    constexpr float kGap = 20;
    const bool left = at.x > MapPicture::kWidth * 0.55f;
    const RectF box{left ? at.x - kGap - kWidth : at.x + kGap, at.y - kLabelSize * 0.6f, kWidth,
                    kLabelSize * 1.2f};
    r.DrawText(text, box, kLabelSize, color,
               left ? engine::TextAlign::Right : engine::TextAlign::Left);
}

void DrawArrow(engine::Renderer& r, Vec2 at, Vec2 direction) {
    const float length = direction.Length();
    if (length <= 0) {
        return;
    }
    const Vec2 d = direction * (1 / length);
    const Vec2 side{-d.y, d.x};
    constexpr float kSize = 16;
    r.DrawLine(at, at - d * kSize + side * (kSize * 0.6f), kArrow, 4);
    r.DrawLine(at, at - d * kSize - side * (kSize * 0.6f), kArrow, 4);
}

void DrawPaths(engine::Renderer& r, const Fit& fit, const std::vector<engine::SplinePath*>& paths) {
    for (engine::SplinePath* path : paths) {
        Vec2 previous = fit(path->EvaluatePosition(0));
        for (int i = 1; i <= kSamplesPerPath; ++i) {
            const Vec2 next = fit(path->EvaluatePosition(static_cast<double>(i) / kSamplesPerPath));
            r.DrawLine(previous, next, kRail, kRailWidth);
            previous = next;
        }
        // Arrows at quarters show which way the path's percent grows.
        for (double at : {0.25, 0.5, 0.75}) {
            const Vec2 point = fit(path->EvaluatePosition(at));
            const Vec3 f = path->EvaluateForward(at);
            DrawArrow(r, point, {f.x, -f.y});
        }
        DrawLabel(r, path->Object().Name(), fit(path->EvaluatePosition(0.5)) + Vec2{0, -30}, kDim);
    }
}

void DrawColliders(engine::Renderer& r, const Fit& fit,
                   const std::vector<engine::Collider*>& colliders) {
    for (engine::Collider* collider : colliders) {
        const engine::Transform& t = collider->GetTransform();
        const Vec3 scale = t.LossyScale();
        const Vec2 center = fit(t.TransformPoint({collider->Offset().x, collider->Offset().y, 0}));
        const Color color = collider->IsTrigger() ? kTrigger : kSolid;
        if (collider->GetShape() == engine::Collider::Shape::Circle) {
            r.FillCircle(center, collider->Radius() * scale.x * fit.Scale(), color);
        } else {
            const Vec2 size{collider->Size().x * scale.x * fit.Scale(),
                            collider->Size().y * scale.y * fit.Scale()};
            r.FillRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, color);
        }
        if (collider->IsTrigger()) {
            DrawLabel(r, collider->Object().Name(), center, kDim);
        }
    }
}

void DrawNodes(engine::Renderer& r, const Fit& fit, const std::vector<engine::TrackNode*>& nodes) {
    for (engine::TrackNode* node : nodes) {
        const Vec2 at = fit(node->GetTransform().Position());
        const auto* junction = node->Object().GetComponent<engine::JunctionSwitch>();
        r.FillCircle(at, kNodeRadius, junction ? kSwitch : kNode);
        std::string label = node->Object().Name();
        if (junction) {
            for (std::size_t k = 0; k < junction->bridges.size(); ++k) {
                const engine::Bridge& b = junction->bridges[k];
                label += "  [" + std::to_string(k) + ": " + std::to_string(b.a) + "→" +
                         std::to_string(b.b) + (b.active ? "" : " off") + "]";
            }
        }
        DrawLabel(r, label, at, kText);
    }
}

void DrawLegend(engine::Renderer& r, const std::string& title) {
    r.DrawText(title, {kMargin, 30, MapPicture::kWidth - 2 * kMargin, 60}, 48, kText,
               engine::TextAlign::Left);
    float x = kMargin;
    const float y = MapPicture::kHeight - 60;
    const auto item = [&](Color color, const char* text, float width) {
        r.FillCircle({x + 12, y + 16}, 12, color);
        r.DrawText(text, {x + 32, y, width, 32}, kLabelSize, kDim, engine::TextAlign::Left);
        x += width + 50;
    };
    item(kNode, "node", 90);
    item(kSwitch, "switch [bridge k: connection a→b]", 520);
    item(kTrigger.WithAlpha(1), "trigger", 110);
    item(kSolid.WithAlpha(1), "solid", 90);
}

}  // namespace

bool MapPicture::Draw(engine::ResourceStore& resources, const std::string& mapName,
                      const std::string& title, const std::filesystem::path& out,
                      std::string* error) {
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device("levels-draw");
    engine::Runtime runtime(resources, preferences, device);
    game::RegisterGameComponents(runtime.Components(), runtime.Physics());
    engine::MapLoader loader(runtime.GetScene(), resources, runtime.Components());
    engine::SceneObject* map = loader.Load(mapName, nullptr, error);
    if (!map) {
        return false;
    }
    std::vector<engine::SplinePath*> paths;
    std::vector<engine::TrackNode*> nodes;
    std::vector<engine::Collider*> colliders;
    map->GetComponentsInChildren(paths, true);
    map->GetComponentsInChildren(nodes, true);
    map->GetComponentsInChildren(colliders, true);

    std::vector<Vec2> extent;
    for (engine::SplinePath* path : paths) {
        for (int i = 0; i <= kSamplesPerPath; ++i) {
            extent.push_back(
                path->EvaluatePosition(static_cast<double>(i) / kSamplesPerPath).Ground());
        }
    }
    for (engine::TrackNode* node : nodes) {
        extent.push_back(node->GetTransform().Position().Ground());
    }
    const Fit fit(extent);

    auto renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
    if (!renderer) {
        return false;
    }
    renderer->Clear(kBackground);
    DrawColliders(*renderer, fit, colliders);
    DrawPaths(*renderer, fit, paths);
    DrawNodes(*renderer, fit, nodes);
    DrawLegend(*renderer, title);
    renderer->Present();
    return renderer->SavePng(out, error);
}

}  // namespace tools
