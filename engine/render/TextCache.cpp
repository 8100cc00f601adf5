// TextCache: one font object per pixel size, one texture per (text, size, colour, alignment).
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

// fontFailed_ is set from the member fontFile_, not the moved-from parameter, which relies on
// fontFile_ being declared first.
TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)), fontFailed_(fontFile_.empty()) {
    if (!fontFailed_ && TTF_Init() != 0) {
        fontFailed_ = true;
        Log::Error(std::string("text is not drawn: SDL2_ttf could not start: ") + TTF_GetError());
        // A non-empty path also records that TTF_Init succeeded; clearing it keeps the destructor
        // from calling TTF_Quit without a matching start.
        fontFile_.clear();
    }
}

TextCache::~TextCache() {
    entries_.clear();
    // Fonts must be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
    fonts_.clear();
    if (!fontFile_.empty()) {
        TTF_Quit();
    }
}

// One size that fails to open ends text at every size for the life of the cache: Get returns early
// from then on, even for texts already cached.
void TextCache::FailFont(const std::string& message) {
    fontFailed_ = true;
    fonts_.clear();
    Log::Error(message);
}

// Opens a size on first request and keeps it until the cache is destroyed or a font fails;
// EndFrame evicts textures only.
TTF_Font* TextCache::Font(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    SdlPtr<TTF_Font> font(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
    if (!font) {
        FailFont("text is not drawn: font " + fontFile_.string() +
                 " could not be opened: " + TTF_GetError());
        return nullptr;
    }
    TTF_Font* raw = font.get();
    fonts_.emplace(pixelSize, std::move(font));
    return raw;
}

const TextCache::Texture* TextCache::Get(std::string_view text, int pixelSize, Color color,
                                         TextAlign align) {
    if (fontFailed_ || text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const SDL_Color sdlColor{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    // Packs the rounded channels, so red 255, green 128, blue 0 becomes 0xFF8000, and colours that
    // round alike share one texture.
    const std::uint32_t rgb = (std::uint32_t{sdlColor.r} << 16) | (std::uint32_t{sdlColor.g} << 8) |
                              std::uint32_t{sdlColor.b};
    const int wrapped = WrappedAlign(align);
    // The lookup borrows the caller's text; a string is allocated only on a miss.
    const KeyView view{text, pixelSize, rgb, wrapped};
    auto found = entries_.find(view);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.texture;
    }

    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // Alignment is state of the font object, which all texts of this size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, wrapped);
    const std::string owned(text);
    // A wrap length of 0 breaks lines only at line endings.
    SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), sdlColor, 0));
    if (!surface) {
        Log::Warning("text could not be rendered: " + owned + ": " + TTF_GetError());
        return nullptr;
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        Log::Warning(std::string("text texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // A window shows the canvas scaled; linear filtering keeps scaled glyphs smooth.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Entry entry;
    entry.texture = Texture{texture.get(), surface->w, surface->h};
    entry.owned = std::move(texture);
    entry.lastUsed = frame_;
    // Map nodes stay put, so the returned pointer survives later insertions until EndFrame erases
    // the entry.
    auto inserted = entries_.emplace(Key{owned, pixelSize, rgb, wrapped}, std::move(entry)).first;
    return &inserted->second.texture;
}

void TextCache::EndFrame() {
    std::erase_if(entries_, [this](const auto& item) {
        // A text last used in frame 10 gives 119 at the end of frame 129 and stays, then 120 at
        // the end of frame 130 and goes. lastUsed never exceeds frame_, so the unsigned difference
        // cannot wrap.
        return frame_ - item.second.lastUsed >= kEvictAfterFrames;
    });
    ++frame_;
}

}  // namespace engine
