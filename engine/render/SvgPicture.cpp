// SvgPicture: SDL2_image reads the text from memory; the surface it gives is converted to one
// 32-bit format so the atlas can copy rows as they are.
#include "engine/render/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "engine/core/FloatText.h"

namespace engine {
namespace {

// A check rasterises small: enough to see whether anything is drawn.
constexpr int kCheckSize = 32;

void Fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// The value of an attribute of a tag's text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                       tag[at - 1] == '\t' || tag[at - 1] == '\r');
        const std::size_t equals = at + name.size();
        if (!starts || equals + 1 >= tag.size() || tag[equals] != '=') {
            continue;
        }
        const char quote = tag[equals + 1];
        const std::size_t end = tag.find(quote, equals + 2);
        if ((quote != '"' && quote != '\'') || end == std::string_view::npos) {
            return std::nullopt;
        }
        return tag.substr(equals + 2, end - equals - 2);
    }
    return std::nullopt;
}

bool Positive(std::optional<std::string_view> text) {
    if (!text) {
        return false;
    }
    // "120", "120px": the number before a unit.
    std::size_t digits = 0;
    while (digits < text->size() &&
           ((*text)[digits] == '.' || ((*text)[digits] >= '0' && (*text)[digits] <= '9'))) {
        ++digits;
    }
    const std::optional<double> value = FloatText::ParseDouble(text->substr(0, digits));
    return value && *value > 0;
}

// Whether the <svg> element gives the picture a size, by its width and height or its viewBox.
// SDL_image refuses a picture without one and, in 2.6, keeps what it parsed of it.
bool HasSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = svg.substr(open, close - open);
    if (Positive(Attribute(tag, "width")) && Positive(Attribute(tag, "height"))) {
        return true;
    }
    const std::optional<std::string_view> box = Attribute(tag, "viewBox");
    if (!box) {
        return false;
    }
    // "min-x min-y width height": the last two must be above 0.
    std::size_t parts = 0;
    bool sized = true;
    std::size_t at = 0;
    while (at < box->size()) {
        while (at < box->size() && ((*box)[at] == ' ' || (*box)[at] == ',')) {
            ++at;
        }
        const std::size_t from = at;
        while (at < box->size() && (*box)[at] != ' ' && (*box)[at] != ',') {
            ++at;
        }
        if (at > from) {
            const std::optional<double> value =
                FloatText::ParseDouble(box->substr(from, at - from));
            sized = sized && value && (parts < 2 || *value > 0);
            ++parts;
        }
    }
    return sized && parts == 4;
}

}  // namespace

SdlPtr<SDL_Surface> SvgPicture::Rasterise(std::string_view svg, int width, int height,
                                          std::string* error) {
    if (width <= 0 || height <= 0) {
        Fail(error, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels cannot be made");
        return nullptr;
    }
    if (!HasSize(svg)) {
        Fail(error, "has no size: give its <svg> element a width and a height, or a viewBox");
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
    // nanosvg reads memory it never wrote when it dashes a stroke, so such a picture comes out a
    // little otherwise each time it is drawn.
    if (svg.find("stroke-dasharray") != std::string_view::npos) {
        Fail(error,
             "dashes a stroke (stroke-dasharray), which the rasteriser does not draw alike twice; "
             "draw each dash as a stroke of its own");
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
