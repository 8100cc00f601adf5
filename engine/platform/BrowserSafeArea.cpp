/*
 * Asks the page for its four insets, maps the two opposite corners they leave in the window
 * through its letterbox, and clamps both to the canvas.
 */
#include "engine/platform/BrowserSafeArea.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/platform/SdlWindow.h"

namespace {

// Top, right, bottom, left in CSS pixels, the window's units.
EM_JS(void, ReadSafeInsets, (float* insets), {
    const read = Module.railboxSafeInsets ? Module.railboxSafeInsets() : [ 0, 0, 0, 0 ];
    for (let i = 0; i < 4; ++i) {
        // HEAPF32 counts in four-byte floats, so the byte address is divided by four: address 64
        // is element 16.
        HEAPF32[(insets >> 2) + i] = read[i];
    }
});

}  // namespace

namespace engine {

RectF BrowserSafeArea::InCanvas(const SdlWindow& window) {
    float insets[4] = {};
    ReadSafeInsets(insets);
    const Vec2 size = window.Size();
    const Vec2 low = window.WindowToCanvas({insets[3], insets[0]});
    const Vec2 high = window.WindowToCanvas({size.x - insets[1], size.y - insets[2]});
    const Vec2 canvas = window.CanvasSize();
    const float left = std::clamp(low.x, 0.0f, canvas.x);
    const float top = std::clamp(low.y, 0.0f, canvas.y);
    // Clamping from left, not 0, keeps the width from going negative when the insets overlap: left
    // 600 and high.x 500 give width 0.
    const float right = std::clamp(high.x, left, canvas.x);
    const float bottom = std::clamp(high.y, top, canvas.y);
    return {left, top, right - left, bottom - top};
}

}  // namespace engine
