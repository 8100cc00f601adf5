// Wagon: one link of a train's chain. The engine's own wagon heads the chain and is moved by
// the engine's follower; every wagon behind is placed each engine move at its offset behind
// the wagon in front, measured along the track, also across a junction the front has passed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/tracks/PathDirection.h"

namespace engine {
class MeshRenderer;
class PathTracer;
class SplinePath;
}  // namespace engine

namespace game {

class TrainEngine;
struct MaterialsData;

class Wagon : public engine::SceneBehaviour {
public:
    // The stretch of track a wagon is known to be on: the path, the point where the train
    // entered it and the point where it left it (-1: unbounded). Wagons on the same stretch
    // share one record.
    struct SplineSegment {
        SplineSegment(engine::SplinePath* path, int entryPoint, engine::PathDirection dir)
            : spline(path), start(entryPoint), direction(dir) {}
        SplineSegment(const SplineSegment&) = default;

        // Travel from a full percent, bounded by the entry point (or the path's end in the
        // direction of travel); `loop` wraps round a closed path. `moved` gets the distance
        // actually travelled.
        double Travel(double percent, float distance, engine::PathDirection travelDirection,
                      float& moved, bool loop) const;
        // The same, starting from the point where the path was left.
        double Travel(float distance, engine::PathDirection travelDirection, float& moved,
                      bool loop) const;

        engine::SplinePath* spline = nullptr;
        int start = -1;
        int end = -1;
        engine::PathDirection direction = engine::PathDirection::Forward;

    private:
        double BoundedTravel(double percent, float distance, engine::PathDirection travelDirection,
                             double max, float& moved, bool loop) const;
    };

    // The wagon's place on the track; on the engine it is the engine's follower. Set by the
    // prefab (or found on the same object when the wagon is created).
    engine::PathTracer* tracer = nullptr;
    // Authored true on the engine's own wagon.
    bool isEngine = false;
    // The chain's links; pooled wagons live as long as the scene.
    Wagon* back = nullptr;
    float offset = 0;
    Wagon* front = nullptr;
    std::shared_ptr<SplineSegment> segment;

    // Raised by Move(): a tap on the wagon reaches its train this way.
    engine::Event<> OnMove;
    // Raised by EndPath() with the wagon itself.
    engine::Event<Wagon&> OnEndPath;
    // The train this wagon belongs to; only meaningful between Init and Disable.
    TrainEngine* Train = nullptr;

    // The body (material slot 1 takes the train's colour) and the load's item meshes.
    void SetRenderers(engine::MeshRenderer* body, std::vector<engine::MeshRenderer*> items);
    engine::MeshRenderer* WagonRenderer() const { return wagonRenderer_; }

    void OnCreate() override;

    void Init(TrainEngine& train, engine::SplinePath* splineComp,
              const MaterialsData& materialDataName, Wagon* backWagon, float wagonOffset);
    void Move() { OnMove.Invoke(); }
    // Re-places this wagon and every wagon behind it, front to back.
    void UpdateOffset();
    // On the engine's wagon only: the engine left the current path at `previousSplineExitPoint`
    // and entered `spline` at `entryPoint`.
    void EnterSplineSegment(int previousSplineExitPoint, engine::SplinePath* spline, int entryPoint,
                            engine::PathDirection direction);
    // Raises OnEndPath on this wagon and every wagon behind it, front to back.
    void EndPath();
    // The reset before the wagon goes back to its pool: unlinked, off its path, inactive and
    // without listeners, so the next train gets it as new.
    virtual void Disable();

private:
    void ApplyOffset();
    void ApplyTracer(engine::SplinePath* path, double fullPercent, engine::PathDirection direction);
    // A segment record for the engine's wagon, reusing one of its earlier records.
    std::shared_ptr<SplineSegment> NewSegment(engine::SplinePath* path, int entryPoint,
                                              engine::PathDirection direction);

    std::vector<engine::MeshRenderer*> itemsRenderers_;
    engine::MeshRenderer* wagonRenderer_ = nullptr;
    // Every segment record the engine's wagon made; the wagons share them while on them.
    std::vector<std::shared_ptr<SplineSegment>> segmentStock_;
};

}  // namespace game
