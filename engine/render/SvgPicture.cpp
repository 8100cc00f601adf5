// SvgPicture: SDL2_image reads the text from memory; the surface it gives is converted to one
// 32-bit format so the atlas can copy rows as they are.
#include "engine/render/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// A check rasterises small: enough to see whether anything is drawn.
constexpr int kCheckSize = 32;

void Fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

SdlPtr<SDL_Surface> SvgPicture::Rasterise(std::string_view svg, int width, int height,
                                          std::string* error) {
    if (width <= 0 || height <= 0) {
        Fail(error, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels cannot be made");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (stream == nullptr) {
        Fail(error, std::string("the text could not be read: ") + SDL_GetError());
        return nullptr;
    }
    SdlPtr<SDL_Surface> loaded(IMG_LoadSizedSVG_RW(stream, width, height));
    SDL_RWclose(stream);
    if (!loaded) {
        Fail(error, std::string("not a picture SDL_image can read: ") + IMG_GetError());
        return nullptr;
    }
    SdlPtr<SDL_Surface> picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture) {
        Fail(error, std::string("the picture could not be converted: ") + SDL_GetError());
    }
    return picture;
}

bool SvgPicture::Check(std::string_view svg, std::string* error) {
    // nanosvg reads any text as a picture, at worst an empty one of no size.
    if (svg.find("<svg") == std::string_view::npos) {
        Fail(error, "is no SVG picture: it has no <svg> element");
        return false;
    }
    const SdlPtr<SDL_Surface> picture = Rasterise(svg, kCheckSize, kCheckSize, error);
    if (!picture) {
        return false;
    }
    const auto* pixels = static_cast<const Uint8*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y) {
        const Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                return true;
            }
        }
    }
    Fail(error, "draws nothing: every pixel is transparent");
    return false;
}

}  // namespace engine
