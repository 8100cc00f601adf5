// BoxLine: one queue of boxes beside the track, inside a feeder: boxes enter at the spawn
// point, stand one behind the other from the front place backwards, and the front box is open.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

namespace game {

class Box;

class BoxLine {
public:
    // Two colours are one when the squares of their component differences sum below this.
    static constexpr float kColorTolerance = 9.99999944e-11f;

    BoxLine() = default;
    // The points are authored on the feeder and live as long as it.
    BoxLine(engine::Transform* spawnPoint, engine::Transform* endMovePoint)
        : SpawnPoint(spawnPoint), EndMovePoint(endMovePoint) {}
    // A line's boxes belong to it alone. Moving keeps the slides' callbacks on the line;
    // once a line is gone they do nothing.
    BoxLine(const BoxLine&) = delete;
    BoxLine& operator=(const BoxLine&) = delete;
    BoxLine(BoxLine&& other) noexcept;
    BoxLine& operator=(BoxLine&& other) noexcept;
    ~BoxLine() = default;

    engine::Transform* SpawnPoint = nullptr;
    engine::Transform* EndMovePoint = nullptr;

    int BoxCount() const { return static_cast<int>(boxes_.size()); }
    const std::vector<Box*>& Boxes() const { return boxes_; }
    engine::Vec3 Offset() const { return offset_; }

    void Init(const std::vector<Box*>& boxes, engine::Vec3 offset, float duration);
    void AddBox(Box* box);
    Box* GetFirstBox() const { return boxes_.empty() ? nullptr : boxes_.front(); }
    std::vector<Box*> GetBoxByColor(engine::Color color) const;
    void RemoveBox(Box* box);
    void UpdateBoxPositionsAnimated(float duration);
    void Clear() { boxes_.clear(); }

    static bool SameColor(engine::Color a, engine::Color b);
    // The end of the front box's slide: the box now at the front opens.
    void OpenFrontBox();

private:
    // Where the line is now, for the callbacks of its slides.
    std::shared_ptr<BoxLine*> self_ = std::make_shared<BoxLine*>(this);
    engine::Vec3 offset_{};
    // Pooled boxes, front first; they outlive the line's use of them.
    std::vector<Box*> boxes_;
};

}  // namespace game
