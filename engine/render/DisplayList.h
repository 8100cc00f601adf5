// DisplayList: a renderer in front of another that passes every shape and sprite on and keeps
// it, with the pixels it covers, so a part of a picture drawn once can be drawn again alone:
// the still picture patched where a piece came to rest or moved off.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class DisplayList final : public Renderer {
public:
    // The target outlives the list.
    explicit DisplayList(Renderer& target) : target_(target) {}

    // Forgets what was kept.
    void Reset() { commands_.clear(); }
    std::size_t Size() const { return commands_.size(); }
    // Draws again, into `to`, what was kept that covers any of `area`, in the order it was drawn.
    void Replay(RectF area, Renderer& to) const;

    Vec2 OutputSize() const override { return target_.OutputSize(); }
    void Clear(Color color) override;
    void FillRect(RectF rect, Color color) override;
    void DrawRectOutline(RectF rect, Color color, float width) override;
    void DrawLine(Vec2 from, Vec2 to, Color color, float width) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
    void DrawSprite(int index, const SpriteQuad& quad, Color tint) override;
    bool HasAtlas() const override { return target_.HasAtlas(); }
    // Passed on, not kept: the still picture has none of them.
    void DrawText(std::string_view text, RectF box, float pixelSize, Color color,
                  TextAlign align) override {
        target_.DrawText(text, box, pixelSize, color, align);
    }
    void SetClip(std::optional<RectF> clip) override { target_.SetClip(clip); }
    void Present() override { target_.Present(); }
    bool SavePng(const std::filesystem::path& file, std::string* error) override {
        return target_.SavePng(file, error);
    }

private:
    enum class Kind { Clear, Rect, RectOutline, Line, Circle, Triangle, Sprite };
    struct Command {
        Kind kind = Kind::Rect;
        Vec2 points[4];
        Color color;
        float size = 0;
        int index = 0;
        RectF bounds;
    };
    void Keep(Command command);

    Renderer& target_;
    std::vector<Command> commands_;
};

}  // namespace engine
