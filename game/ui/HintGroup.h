// HintGroup: one numbered hint of a tutorial level, the pictures and captions that fade in and
// out together, each back to the alpha it was authored with.
#pragma once

#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class HintGroup {
public:
    // Entries may be empty; they are skipped. They belong to the tutor's map and live as long as
    // the group.
    std::vector<engine::Image*> Images;
    std::vector<engine::TextLabel*> Texts;
    // Shown once, never hidden again.
    bool NoHide = false;

    // Takes each entry's authored alpha as its shown alpha.
    void Initialize();
    // Fades in (alpha rising to the authored one) or out over `duration` seconds of game time,
    // then sets the final look; a duration of 0 or less sets it at once. A fade in may first
    // wait `delay` seconds, unseen. `clock` outlives it.
    engine::Routine FadeAll(bool fadeIn, float duration, const engine::FrameTime& clock,
                            float delay = 0);
    // The final look at once; a hidden group's objects are deactivated.
    void SetVisible(bool visible);

private:
    template <class T>
    struct Faded {
        T* item = nullptr;
        float alpha = 1;
    };

    // Every entry at `fraction` of its authored alpha.
    void SetAlphaFraction(float fraction);
    void SetObjectsActive(bool active);

    std::vector<Faded<engine::Image>> imageAlphas_;
    std::vector<Faded<engine::TextLabel>> textAlphas_;
};

}  // namespace game
