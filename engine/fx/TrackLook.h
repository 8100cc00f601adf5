// TrackLook: how the world renderer draws the SplinePath on the same object: a laid track, or
// the dashed outline of a track that is offered but not laid yet. A path without one is laid.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {

class TrackLook : public SceneBehaviour {
public:
    enum class Style { Laid, Dashed };

    Style GetStyle() const { return style_; }
    void SetStyle(Style style) { style_ = style; }

private:
    Style style_ = Style::Laid;
};

}  // namespace engine
