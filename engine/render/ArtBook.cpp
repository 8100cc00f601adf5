// ArtBook: the list is read like every asset (one reader, faults naming the field); a sprite
// named twice, a symbol naming no sprite or a file outside Art/ is refused before anything is
// drawn.
#include "engine/render/ArtBook.h"

#include <exception>

#include "engine/core/FieldReader.h"
#include "engine/core/ResourceStore.h"

namespace engine {
namespace {

// Used when a symbol's entry gives no share: on a shape whose shorter side is 100 the symbol's
// side is 62.
constexpr float kDefaultSymbolShare = 0.62f;
constexpr std::string_view kFolder = "Art/";

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

// Sprites are read before symbols because each symbol's sprite name is turned into an index with
// Find. An exception thrown while the fields are read drops the half-filled book and becomes one
// message that starts with the list's path.
std::optional<ArtBook> ArtBook::Load(const ResourceStore& store, std::string* error) {
    const std::string listFile = store.FileOf(kList).string();
    std::string why;
    const std::optional<Json> list = store.LoadJson(kList, &why);
    if (!list) {
        SetError(error, why);
        return std::nullopt;
    }
    ArtBook book;
    try {
        FieldReader fields(*list);
        fields.Require({"sprites", "symbols"});
        for (FieldReader& entry : fields.Entries("sprites")) {
            entry.Require({"name", "file"});
            Sprite sprite;
            sprite.Name = entry.Text("name");
            // The list gives files relative to the Art folder; the stored path carries the folder,
            // so "Engine.svg" becomes "Art/Engine.svg".
            sprite.File = std::string(kFolder) + entry.Text("file");
            sprite.Tile = entry.Flag("tile", false);
            entry.Finish();
            if (sprite.Name.empty()) {
                entry.Error("name", "needs a name, found an empty string");
            }
            // The sprite is not in the book yet, so a hit can only be an earlier entry of the same
            // name.
            if (book.Find(sprite.Name) >= 0) {
                entry.Error("name", "names sprite \"" + sprite.Name + "\" a second time");
            }
            // The path is tested before its text is loaded, so a path the store does not resolve
            // gets its own wording, apart from a file that fails to load.
            if (store.FileOf(sprite.File).empty()) {
                entry.Error("file",
                            "needs a file of the Art folder, found \"" + sprite.File + "\"");
            }
            const std::optional<std::string> svg = store.LoadText(sprite.File, &why);
            if (!svg) {
                entry.Error("file", why);
            }
            sprite.Svg = *svg;
            book.sprites_.push_back(std::move(sprite));
        }
        for (FieldReader& entry : fields.Entries("symbols")) {
            entry.Require({"pattern", "sprite"});
            Symbol symbol;
            symbol.Pattern = entry.Text("pattern");
            const std::string sprite = entry.Text("sprite");
            symbol.Share = entry.Fraction("share", kDefaultSymbolShare);
            symbol.Cover = entry.Flag("cover", false);
            entry.Finish();
            // The index is the sprite's position in sprites_, so that list must keep its order
            // once symbols refer to it: with sprites "A" and "B", a symbol naming "B" stores 1.
            symbol.Sprite = book.Find(sprite);
            if (symbol.Sprite < 0) {
                entry.Error("sprite", "names no sprite of \"sprites\", found \"" + sprite + "\"");
            }
            // SymbolOf returns the first match, so a second symbol for a pattern would never be
            // found.
            if (book.SymbolOf(symbol.Pattern) != nullptr) {
                entry.Error("pattern", "gives pattern \"" + symbol.Pattern + "\" a second symbol");
            }
            book.symbols_.push_back(std::move(symbol));
        }
        fields.Finish();
    } catch (const std::exception& fault) {
        SetError(error, listFile + ": " + fault.what());
        return std::nullopt;
    }
    return book;
}

// Compares names exactly, case included, from the front of the list. Load relies on -1 both to
// accept a new name and to detect a symbol whose sprite is unknown.
int ArtBook::Find(std::string_view name) const {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into symbols_, so it must not be kept beyond the life of the book's list.
const ArtBook::Symbol* ArtBook::SymbolOf(std::string_view pattern) const {
    for (const Symbol& symbol : symbols_) {
        if (symbol.Pattern == pattern) {
            return &symbol;
        }
    }
    return nullptr;
}

}  // namespace engine
