// BrowserSafeArea: the part of a page's canvas that no notch or rounded corner covers, from the
// CSS safe-area insets (env(safe-area-inset-*)) the page reads, mapped into canvas pixels.
#pragma once

#include "engine/render/RectF.h"

namespace engine {

class SdlWindow;

class BrowserSafeArea {
public:
    static RectF InCanvas(const SdlWindow& window);
};

}  // namespace engine
