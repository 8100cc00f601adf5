// TextCache: text rendered with SDL2_ttf into textures, kept while drawn and evicted when not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDeleter.h"

namespace engine {

class TextCache {
public:
    // A texture unused for this many ended frames is freed.
    static constexpr std::uint64_t kEvictAfterFrames = 120;

    struct Texture {
        SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next EndFrame
        int width = 0;
        int height = 0;
    };

    // `renderer` outlives the cache. An empty `fontFile` means there is no font and every text
    // is skipped.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The texture of `text` at `pixelSize` in `color`'s red, green and blue (alpha is applied
    // when drawing, so a fading text keeps its texture); nullptr when there is nothing to draw
    // or no usable font.
    const Texture* Get(std::string_view text, int pixelSize, Color color, TextAlign align);
    // Ends a frame: textures not asked for during the last kEvictAfterFrames frames are freed.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    bool HasFont() const { return !fontFailed_; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        std::uint32_t rgb;
        int align;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        std::uint32_t rgb;
        int align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Ordered(a) < Ordered(b);
        }
        // Both kinds of key compare their text as a view: a tuple of a string and one of a view
        // have no ordering between them in every standard library.
        template <typename K>
        static std::tuple<int, std::uint32_t, int, std::string_view> Ordered(const K& key) {
            return {key.pixelSize, key.rgb, key.align, key.text};
        }
    };
    struct Entry {
        SdlPtr<SDL_Texture> owned;
        Texture texture;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize);
    void FailFont(const std::string& message);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool fontFailed_ = false;
    std::map<int, SdlPtr<TTF_Font>> fonts_;
    std::map<Key, Entry, KeyLess> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
