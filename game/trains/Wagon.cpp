// Wagon: the chain placed by distance along the track behind the engine.
#include "game/trains/Wagon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/tracks/PathTracer.h"
#include "engine/tracks/SplinePath.h"
#include "game/level/MaterialsData.h"

namespace game {
namespace {

using engine::PathDirection;

// The engine's float test: equal within a millionth of the larger, or within a few of the
// smallest floats.
bool Approximately(float a, float b) {
    // The relative part lets values near 1.0 differ by about 1e-6. The test below is strict, so
    // the second term is what lets 0 equal 0, where the relative part is 0.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

bool Approximately(double a, double b) {
    return Approximately(static_cast<float>(a), static_cast<float>(b));
}

}  // namespace

double Wagon::SplineSegment::Travel(double percent, float distance, PathDirection travelDirection,
                                    float& moved, bool loop) const {
    double max = travelDirection == PathDirection::Forward ? 1.0 : 0.0;
    if (start >= 0) {
        max = spline->PointPercent(start);
    }
    return BoundedTravel(percent, distance, travelDirection, max, moved, loop);
}

// Needs `end` to be a real point; ApplyOffset checks that it is not -1 before calling this.
double Wagon::SplineSegment::Travel(float distance, PathDirection travelDirection, float& moved,
                                    bool loop) const {
    return Travel(spline->PointPercent(end), distance, travelDirection, moved, loop);
}

double Wagon::SplineSegment::BoundedTravel(double percent, float distance,
                                           PathDirection travelDirection, double max, float& moved,
                                           bool loop) const {
    const bool forward = travelDirection == PathDirection::Forward;
    double result = spline->Travel(percent, distance, travelDirection, &moved);
    // A closed path continues from its other end with the distance left over. Going back 3 from a
    // point 1 past the start, the first leg covers 1 and the second covers 2 from percent 1.0, so
    // `moved` ends at 3.
    if (loop && moved < distance) {
        if (forward && Approximately(result, 1.0)) {
            float more = 0;
            result = spline->Travel(0.0, distance - moved, travelDirection, &more);
            moved += more;
        } else if (!forward && Approximately(result, 0.0)) {
            float more = 0;
            result = spline->Travel(1.0, distance - moved, travelDirection, &more);
            moved += more;
        }
    }
    // The limit cuts only a trip that starts on its near side and ends past it. Forward from 0.2
    // with max 0.5 and result 0.7, the length between 0.5 and 0.7 comes off `moved` and 0.5 is
    // returned. The smaller `moved` tells ApplyOffset that the distance did not fit.
    if (forward && percent <= max && result > max) {
        moved -= spline->LengthBetween(max, result);
        result = max;
    } else if (!forward && percent >= max && result < max) {
        moved -= spline->LengthBetween(result, max);
        result = max;
    }
    return result;
}

void Wagon::SetRenderers(engine::MeshRenderer* body, std::vector<engine::MeshRenderer*> items) {
    wagonRenderer_ = body;
    itemsRenderers_ = std::move(items);
}

void Wagon::OnCreate() {
    if (!tracer) {
        tracer = Object().GetComponent<engine::PathTracer>();
    }
}

// The engine's wagon must come last: its walk below follows the `back` links set by the other
// wagons' Init calls, and a wagon it cannot reach gets no `front` and no segment.
void Wagon::Init(TrainEngine& train, engine::SplinePath* splineComp,
                 const MaterialsData& materialDataName, Wagon* backWagon, float wagonOffset) {
    Train = &train;
    if (tracer) {
        tracer->SetPath(splineComp);
    }
    back = backWagon;
    offset = wagonOffset;
    if (!isEngine) {
        if (wagonRenderer_) {
            wagonRenderer_->SetMaterial(1, materialDataName.ColorMaterial);
        }
        for (engine::MeshRenderer* item : itemsRenderers_) {
            item->SetMaterial(0, materialDataName.ItemMaterial);
        }
    } else if (tracer) {
        std::shared_ptr<SplineSegment> shared = NewSegment(tracer->Path(), -1, tracer->Direction());
        front = nullptr;
        segment = shared;
        for (Wagon *previous = this, *w = back; w; previous = w, w = w->back) {
            w->front = previous;
            w->segment = shared;
        }
    }
    Object().SetActive(true);
}

// Each wagon is measured from its front wagon's tracer and segment, so those must already hold
// this move's values.
void Wagon::UpdateOffset() {
    for (Wagon* w = this; w; w = w->back) {
        w->ApplyOffset();
    }
}

void Wagon::ApplyOffset() {
    if (isEngine) {
        // Once all the wagons share the engine's record, none is still on an earlier stretch, and
        // the entry point no longer has to stop backward travel.
        bool whole = true;
        for (const Wagon* w = back; w && whole; w = w->back) {
            whole = w->segment == segment;
        }
        if (whole && segment) {
            segment->start = -1;
        }
        return;
    }
    Wagon* f = front;
    if (!f) {
        engine::Log::Info(" front null");
        return;
    }
    if (!f->tracer) {
        engine::Log::Info(" front.tracer null");
        return;
    }
    if (!f->segment || !f->segment->spline || !tracer) {
        return;
    }
    const SplineSegment& ahead = *f->segment;
    const PathDirection reverse = engine::Reversed(ahead.direction);
    const double pos = f->tracer->FullPercent();
    float moved = 0;
    double p = ahead.Travel(pos, offset, reverse, moved, ahead.spline->IsClosed());
    if (Approximately(moved, offset)) {
        // This wagon has now passed the junction too. Its old record goes to the wagon behind,
        // which needs the exit point stored there to measure across the junction.
        if (segment != f->segment) {
            if (back) {
                back->segment = segment;
            }
            segment = f->segment;
        }
        ApplyTracer(ahead.spline, p, f->tracer->Direction());
        return;
    }
    engine::SplinePath* path = ahead.spline;
    // The rest of the offset is measured back from the exit point of the wagon's own stretch: with
    // offset 2 and only 0.5 fitting behind the front wagon, 1.5 remains. Without such a stretch
    // the wagon stays at the limit the first travel reached.
    if (segment && segment != f->segment && segment->spline && segment->end >= 0) {
        float rest = 0;
        p = segment->Travel(offset - moved, engine::Reversed(segment->direction), rest,
                            segment->spline->IsClosed());
        path = segment->spline;
    }
    ApplyTracer(path, p, segment ? segment->direction : ahead.direction);
}

void Wagon::ApplyTracer(engine::SplinePath* path, double fullPercent, PathDirection direction) {
    if (tracer->Path() != path) {
        tracer->SetPath(path);
        tracer->RebuildImmediate();
    }
    tracer->SetDirection(direction);
    tracer->SetPercent(tracer->ClipPercent(fullPercent));
}

void Wagon::EnterSplineSegment(int previousSplineExitPoint, engine::SplinePath* spline,
                               int entryPoint, PathDirection direction) {
    if (!isEngine) {
        return;
    }
    // The exit point goes into the shared record, so every wagon holding it sees the change. The
    // wagons behind take up the new record later, in ApplyOffset.
    if (back && segment) {
        segment->end = previousSplineExitPoint;
        back->segment = segment;
    }
    segment = NewSegment(spline, entryPoint, direction);
}

std::shared_ptr<Wagon::SplineSegment> Wagon::NewSegment(engine::SplinePath* path, int entryPoint,
                                                        PathDirection direction) {
    // A record no wagon holds any longer is the engine's own again.
    for (const std::shared_ptr<SplineSegment>& kept : segmentStock_) {
        // A count of 1 means only the stock holds the record. The engine's current one is still
        // held by `segment` during this call, so it is not overwritten.
        if (kept.use_count() == 1) {
            kept->spline = path;
            kept->start = entryPoint;
            kept->end = -1;
            kept->direction = direction;
            return kept;
        }
    }
    segmentStock_.push_back(std::make_shared<SplineSegment>(path, entryPoint, direction));
    return segmentStock_.back();
}

void Wagon::EndPath() {
    // A handler may unlink its wagon, so the next one is taken first.
    for (Wagon* w = this; w;) {
        Wagon* next = w->back;
        w->OnEndPath.Invoke(*w);
        w = next;
    }
}

void Wagon::Disable() {
    front = nullptr;
    back = nullptr;
    Train = nullptr;
    // Letting go of the record lowers its use count, which is what frees it for NewSegment.
    segment.reset();
    if (tracer) {
        tracer->SetPath(nullptr);
        tracer->SetDirection(PathDirection::Forward);
    }
    Object().SetActive(false);
    OnEndPath.Clear();
    OnMove.Clear();
}

}  // namespace game
