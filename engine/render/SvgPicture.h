// SvgPicture: an SVG text rasterised by SDL2_image (its nanosvg) at a size in pixels, with
// anti-aliased edges, as straight (not premultiplied) RGBA.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/SdlDeleter.h"

namespace engine {

class SvgPicture {
public:
    // The picture stretched to `width` x `height`; null with `error` saying why.
    static SdlPtr<SDL_Surface> Rasterise(std::string_view svg, int width, int height,
                                         std::string* error);
    // Whether the text makes a picture with something in it: a text nanosvg cannot read, one
    // without a size, or one that draws nothing is refused with the reason.
    static bool Check(std::string_view svg, std::string* error);
};

}  // namespace engine
