// Tests for the drawn art: the atlas packer, the renderer's atlas (pictures where their quads
// say, tinted and turned; a broken picture refused by name), the shipped art (every picture
// draws, every palette colour has a symbol of its own) and the symbols as a player with a
// red-green colour-vision deficiency sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/fx/WorldCamera.h"
#include "engine/render/ArtBook.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SvgPicture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/SplinePath.h"

#include <SDL.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Pixel = SdlRenderer::Pixel;

// Runs one mixed list of sizes, among them two equal ones and a single pixel, at three widths.
// Every place is checked against the borders and then against all the places before it, so each
// pair is compared once.
TEST(AtlasPacker, PlacesEverySizeApartAndInside) {
    const std::vector<AtlasPacker::Size> sizes = {{30, 50},  {200, 20}, {64, 64}, {10, 10},
                                                  {500, 40}, {64, 64},  {1, 1},   {120, 90}};
    for (const int width : {128, 256, 2048}) {
        SCOPED_TRACE(width);
        const AtlasPacker::Layout layout = AtlasPacker::Pack(sizes, width);
        ASSERT_EQ(layout.Places.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const auto [x, y] = layout.Places[i];
            EXPECT_GE(x, AtlasPacker::kGap);
            EXPECT_GE(y, AtlasPacker::kGap);
            // The sizes 200 and 500 wide cannot fit a width of 128. The packer may then answer
            // with a wider layout, so the right border is the larger of the asked width and the
            // layout's own.
            EXPECT_LE(x + sizes[i].Width + AtlasPacker::kGap, std::max(layout.Width, width));
            EXPECT_LE(y + sizes[i].Height + AtlasPacker::kGap, layout.Height);
            for (std::size_t j = 0; j < i; ++j) {
                const auto [u, v] = layout.Places[j];
                // Two rectangles are apart when on at least one axis one of them begins a full gap
                // after the other ends. The four terms are right of, left of, below and above.
                // Touching edges are not enough, as the gap counts as part of the distance.
                const bool apart = x >= u + sizes[j].Width + AtlasPacker::kGap ||
                                   u >= x + sizes[i].Width + AtlasPacker::kGap ||
                                   y >= v + sizes[j].Height + AtlasPacker::kGap ||
                                   v >= y + sizes[i].Height + AtlasPacker::kGap;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

// A picture red in its top half and white in its bottom half.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
    R"(<rect x="0" y="0" width="20" height="10" fill="#FF0000"/>)"
    R"(<rect x="0" y="10" width="20" height="10" fill="#FFFFFF"/></svg>)";

// Gives each test a 200 x 200 offscreen surface cleared to black, so any pixel that no quad
// touched reads as black. A failed ASSERT in SetUp keeps the test body from running, so the tests
// use the surface without checking it again.
class AtlasDrawing : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        surface = SdlRenderer::CreateOffscreen(200, 200, {}, &error);
        ASSERT_NE(surface, nullptr) << error;
        surface->Clear(Color::Black());
    }
    Pixel At(int x, int y) { return surface->ReadPixel(x, y).value_or(Pixel{}); }
    std::unique_ptr<SdlRenderer> surface;
};

// A quad's corners are given in the picture's own order: top left, top right, bottom right, bottom
// left. Turning a sprite therefore means starting the list at another corner. In the second quad
// the picture's top edge runs down x = 150, so red covers x 130 to 150 and white 110 to 130.
TEST_F(AtlasDrawing, ASpriteLandsOnItsQuadTintedAndTurned) {
    const AtlasPicture pictures[] = {{"Halves", kHalves, 40, 40}};
    std::string error;
    ASSERT_TRUE(surface->BuildAtlas(pictures, &error)) << error;
    ASSERT_TRUE(surface->HasAtlas());
    // Upright at the left: red above, white below.
    surface->DrawSprite(0, {{{10, 10}, {50, 10}, {50, 50}, {10, 50}}}, Color::White());
    // Turned a quarter to the right: its top (red) now at the right.
    surface->DrawSprite(0, {{{150, 10}, {150, 50}, {110, 50}, {110, 10}}}, Color::White());
    // Tinted blue: the white half is blue, the red half black.
    surface->DrawSprite(0, {{{10, 110}, {50, 110}, {50, 150}, {10, 150}}}, Color::Hex(0x0000FF));
    surface->Present();
    EXPECT_EQ(At(30, 20), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(30, 40), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(140, 30), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(120, 30), (Pixel{255, 255, 255, 255}));
    // The tint multiplies each channel. White times blue stays blue in the lower half, y 130 to
    // 150, while red times blue has no channel in common and turns black in the upper half.
    EXPECT_EQ(At(30, 140), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(30, 120), (Pixel{0, 0, 0, 255}));
    // The point lies between the quads, which span 10 to 50 and 110 to 150 on each axis, so it
    // still shows the black of the clear in SetUp.
    EXPECT_EQ(At(80, 80), (Pixel{0, 0, 0, 255})) << "nothing outside the quads";
}

// One bad picture refuses the whole list, although the one before it is good. After the refusal
// sprite 0 must still draw, without another call to BuildAtlas.
TEST_F(AtlasDrawing, ABrokenPictureIsNamedAndTheLastAtlasKept) {
    const AtlasPicture good[] = {{"Halves", kHalves, 20, 20}};
    std::string error;
    ASSERT_TRUE(surface->BuildAtlas(good, &error)) << error;
    const AtlasPicture broken[] = {{"Halves", kHalves, 20, 20}, {"Smudge", "<svg>", 20, 20}};
    EXPECT_FALSE(surface->BuildAtlas(broken, &error));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the picture's name.
    EXPECT_EQ(error.rfind("Smudge: ", 0), 0u) << error;
    surface->DrawSprite(0, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}}, Color::White());
    surface->Present();
    EXPECT_EQ(At(10, 2), (Pixel{255, 0, 0, 255}));
}

// The accepted pictures show the ways a size can be given: width and height in either kind of
// quote, with or without px, or a viewBox split by spaces or commas, with a negative origin
// allowed. In the refused ones a zero or negative side counts as no size, and strokewidth must not
// be taken for width merely because it ends in that word.
TEST(SvgPicture, APictureIsCheckedForASizeAndSomethingDrawn) {
    const struct {
        const char* svg;
        const char* refusal;  // empty: taken
    } cases[] = {
        {R"(<svg width="8" height="8"><rect width="8" height="8"/></svg>)", ""},
        {R"(<svg width='8px' height='6px'><rect width="8" height="8"/></svg>)", ""},
        {R"(<svg viewBox="0 0 8 8"><circle cx="4" cy="4" r="3"/></svg>)", ""},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"
              viewBox="-4,-4,8,8"><circle r="3"/></svg>)",
         ""},
        {"a picture, later", "is no SVG picture"},
        {R"(<svg><rect width="8" height="8"/></svg>)", "has no size"},
        {R"(<svg width="8" height="0"><rect width="8" height="8"/></svg>)", "has no size"},
        {R"(<svg viewBox="0 0 8 -1"><rect width="8" height="8"/></svg>)", "has no size"},
        {R"(<svg strokewidth="8" height="8"><rect width="8" height="8"/></svg>)", "has no size"},
        {R"(<svg width="8" height="8"></svg>)", "draws nothing"},
        {R"(<svg width="8" height="8"><rect width="6" height="6" stroke="#FFF"
              stroke-dasharray="2 1"/></svg>)",
         "dashes a stroke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        std::string error;
        const bool taken = SvgPicture::Check(c.svg, &error);
        EXPECT_EQ(taken, std::string(c.refusal).empty()) << error;
        if (!taken) {
            // Only the beginning of the message is fixed by the table, so the text after it may
            // change without touching these cases.
            EXPECT_EQ(error.rfind(c.refusal, 0), 0u) << error;
        }
    }
}

// A world of one sprite drawn by the world renderer from an art of its own.
class WorldArt : public testing::Test {
protected:
    // The order matters: the files must be written before ArtBook::Load reads them through the
    // store. Each ofstream is a temporary that closes at the end of its statement, so its contents
    // are complete on disk by then.
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "Art");
        std::ofstream(folder.Path() / "Art/Halves.svg") << kHalves;
        std::ofstream(folder.Path() / "Art/Art.json")
            << R"({"sprites": [{"name": "Halves", "file": "Halves.svg"}], "symbols": []})";
        std::string error;
        auto loaded = ArtBook::Load(store, &error);
        ASSERT_TRUE(loaded) << error;
        art = std::move(*loaded);
        surface = SdlRenderer::CreateOffscreen(200, 200, {}, &error);
        ASSERT_NE(surface, nullptr) << error;
        // These settings and the one-unit track centred on the origin fix the view that the pixel
        // positions in the tests below count on. Changing either, or the surface size, moves all
        // of those positions.
        WorldCamera::Settings settings;
        settings.TargetSize = 1;
        scene.CreateObject("Camera").AddComponent<WorldCamera>().SetSettings(settings);
        scene.CreateObject("Track").AddComponent<SplinePath>().SetPoints(
            {{0, -0.5f, 0}, {0, 0.5f, 0}});
        piece = &scene.CreateObject("Piece");
        shape = &piece->AddComponent<ShapeRenderer>();
        shape->SetSize({0.5f, 0.5f});
        shape->SetSprite("Halves");
        // A white material leaves the sprite's own red and white unchanged, so the tests can
        // compare exact colours.
        piece->AddComponent<MeshRenderer>().SetMaterials({Material{"Body", Color::White(), ""}});
        world = std::make_unique<WorldRenderer>(*surface, &art);
    }
    // A test's sink holds a reference to a list local to that test, so it must not outlive it.
    // Dropping it here also covers a test that a failed ASSERT ends early.
    void TearDown() override { Log::SetSink(nullptr); }

    // Draws one whole frame with the same renderer each time, so its atlas and whatever it keeps
    // between frames carry over from call to call. The tests on rebuilding and on resting pieces
    // depend on that.
    void Draw() {
        surface->Clear(Color::Black());
        world->Draw(scene);
        surface->Present();
    }
    Pixel At(int x, int y) { return surface->ReadPixel(x, y).value_or(Pixel{}); }

    // The order of these members matters. The store is built from the folder's path, so the folder
    // comes first. Destruction runs backwards, so the world renderer goes before the scene, the
    // surface and the art it was given, and the folder goes last.
    tests::TempFolder folder{"art"};
    ResourceStore store{folder.Path()};
    ArtBook art;
    std::unique_ptr<SdlRenderer> surface;
    Scene scene;
    SceneObject* piece = nullptr;
    ShapeRenderer* shape = nullptr;
    std::unique_ptr<WorldRenderer> world;
};

// 100 pixels a unit: the piece covers 50 x 50 pixels round the middle, its front (red) up.
TEST_F(WorldArt, ASpriteFillsItsShapesRectangleWithItsFrontAhead) {
    Draw();
    EXPECT_TRUE(world->DrawsArt());
    EXPECT_EQ(world->AtlasBuilds(), 1);
    // The piece spans y 75 to 125 and its halves meet at 100. The points 85 and 115 lie well
    // inside one half each, away from blended edges, and 70 lies 5 pixels above the piece.
    EXPECT_EQ(At(100, 85), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 115), (Pixel{255, 255, 255, 255}));
    EXPECT_NE(At(100, 70), (Pixel{255, 0, 0, 255})) << "nothing beyond its rectangle";
    // Turned half round, its front points down the screen.
    piece->GetTransform().SetRotation(180);
    Draw();
    EXPECT_EQ(At(100, 115), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 85), (Pixel{255, 255, 255, 255}));
}

// The count of atlas builds shows when pictures are made again: a scale of 1.3 must leave it at 1,
// a scale of 2 must raise it to 2, and a further frame at the same size must not raise it again.
TEST_F(WorldArt, ThePicturesAreMadeAgainOnlyForAPieceDrawnMuchLarger) {
    Draw();
    ASSERT_EQ(world->AtlasBuilds(), 1);
    // A tween swelling the piece for a moment builds nothing.
    piece->GetTransform().SetLocalScale({1.3f, 1.3f, 1});
    Draw();
    Draw();
    EXPECT_EQ(world->AtlasBuilds(), 1);
    // Twice as large in the data: the next frame draws it from a picture of its new size.
    piece->GetTransform().SetLocalScale({2, 2, 1});
    Draw();
    Draw();
    EXPECT_EQ(world->AtlasBuilds(), 2);
    EXPECT_GT(world->LastAtlasSeconds(), 0);
    Draw();
    EXPECT_EQ(world->AtlasBuilds(), 2);
    // At twice the size the piece spans y 50 to 150. Both points lie outside the 75 to 125 it
    // covered before, so they show the larger drawing and not a leftover of the small one.
    EXPECT_EQ(At(100, 55), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 145), (Pixel{255, 255, 255, 255}));
}

TEST_F(WorldArt, AShapeNamingNoSpriteIsDrawnAsItsShapeAndNamed) {
    std::vector<std::string> warnings;
    // Keeps warnings only, so messages of other levels cannot upset the exact count below.
    Log::SetSink([&warnings](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(text);
        }
    });
    shape->SetSprite("Halfs");
    piece->GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", Color::Hex(0x2040D0), ""}});
    Draw();
    // The full material colour proves that no sprite was drawn. Halves tinted with it would show
    // only the red channel here, 0x20 with no green or blue.
    EXPECT_EQ(At(100, 85), (Pixel{0x20, 0x40, 0xD0, 255})) << "the plain box";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sprite \"Halfs\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"Piece\""), std::string::npos) << warnings[0];
    Draw();
    EXPECT_EQ(warnings.size(), 1u) << "named once, not every frame";
}

// Pieces that rest are kept in the still picture and drawn again where one moves, changes or
// goes: after each change the frame is the frame a renderer drawing everything afresh makes.
TEST_F(WorldArt, PiecesAtRestAreDrawnAsIfDrawnAfresh) {
    // The second piece covers about x 125 to 155 and y 45 to 75, up and to the right of the first,
    // which ends where it begins. A change to one should leave the other's pixels as they were.
    SceneObject& other = scene.CreateObject("Other");
    other.GetTransform().SetPosition({0.4f, 0.4f, 0});
    auto& otherShape = other.AddComponent<ShapeRenderer>();
    otherShape.SetSize({0.3f, 0.3f});
    otherShape.SetSprite("Halves");
    other.AddComponent<MeshRenderer>().SetMaterials({Material{"Body", Color::Hex(0x40C040), ""}});
    // Compares the long-lived renderer with a new one that has seen no earlier frame. Four frames
    // are drawn first, so that resting pieces have time to be taken into the still picture. A
    // failed ASSERT in here leaves only this step, and the later steps still run.
    const auto sameAsAfresh = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int frame = 0; frame < 4; ++frame) {
            Draw();
        }
        const std::vector<Pixel> kept = surface->ReadPixels(0, 0, 200, 200);
        std::string error;
        auto fresh = SdlRenderer::CreateOffscreen(200, 200, {}, &error);
        ASSERT_NE(fresh, nullptr) << error;
        WorldRenderer afresh(*fresh, &art);
        fresh->Clear(Color::Black());
        afresh.Draw(scene);
        fresh->Present();
        const std::vector<Pixel> drawn = fresh->ReadPixels(0, 0, 200, 200);
        ASSERT_EQ(kept.size(), drawn.size());
        // Differences are counted and checked once, so a bad frame gives one number instead of up
        // to 40,000 separate failures.
        int differing = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            differing += kept[i] == drawn[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    };
    sameAsAfresh("both at rest");
    piece->GetTransform().SetPosition({-0.4f, -0.3f, 0});
    sameAsAfresh("one moved");
    other.GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", Color::Hex(0xC04040), ""}});
    sameAsAfresh("one painted another colour");
    piece->SetActive(false);
    sameAsAfresh("one hidden");
    // The last step covers two changes at once, the hidden piece coming back and the other one
    // going. The flush comes before the next frame, and no step after it may use the reference to
    // the destroyed object.
    piece->SetActive(true);
    scene.Destroy(other);
    scene.FlushDestroyed();
    sameAsAfresh("one destroyed");
}

// The shipped art and palettes.
class ShippedArt : public testing::Test {
protected:
    // Flattens all palette files into one list: each key under MaterialsData adds two entries, one
    // for each kind. Keys are read with at, which throws when one is missing, so an incomplete
    // palette fails the test instead of being passed over.
    void SetUp() override {
        std::string error;
        auto loaded = ArtBook::Load(store, &error);
        ASSERT_TRUE(loaded) << error;
        art = std::move(*loaded);
        for (const auto& file : std::filesystem::directory_iterator(
                 std::filesystem::path(RAILBOX_ASSETS_DIR) / "Palettes")) {
            std::ifstream in(file.path());
            const Json palette = Json::parse(in);
            for (const auto& [key, data] : palette.at("MaterialsData").items()) {
                for (const char* kind : {"ColorMaterial", "ItemMaterial"}) {
                    const Json& material = data.at(kind);
                    // File name, key and kind together make the name unique. The symbol test uses
                    // it as a map key, so a shorter name could let one colour's mask replace
                    // another's.
                    colours.push_back({file.path().filename().string() + " " + key + " " + kind,
                                       Hex(material.at("Color").get<std::string>()),
                                       material.at("Pattern").get<std::string>(), kind});
                }
            }
        }
        // Without this check an empty list would let the loops over the colours pass without
        // testing anything.
        ASSERT_FALSE(colours.empty());
    }

    // Drops the first character and reads the rest as base 16, so "#FF8000" gives 0xFF8000. Text
    // without a hex digit after that character makes substr or stoul throw.
    static Color Hex(const std::string& text) {
        return Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    }

    struct Colour {
        std::string name;
        Color color;
        std::string pattern;
        std::string kind;
    };
    ResourceStore store{RAILBOX_ASSETS_DIR};
    ArtBook art;
    std::vector<Colour> colours;
};

TEST_F(ShippedArt, EveryPictureDraws) {
    for (const ArtBook::Sprite& sprite : art.Sprites()) {
        std::string error;
        EXPECT_TRUE(SvgPicture::Check(sprite.Svg, &error)) << sprite.File << ": " << error;
    }
}

// The symbol's shape as a mask of 48 x 48.
std::vector<bool> SymbolMask(const ArtBook& art, const ArtBook::Symbol& symbol) {
    constexpr int kSide = 48;
    std::string error;
    const auto picture = SvgPicture::Rasterise(
        art.Sprites()[static_cast<std::size_t>(symbol.Sprite)].Svg, kSide, kSide, &error);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. The mask sent back on failure is all false but has its full 2304 entries, so
    // Overlap can still index it.
    EXPECT_NE(picture, nullptr) << error;
    std::vector<bool> mask(kSide * kSide);
    if (!picture) {
        return mask;
    }
    const auto* pixels = static_cast<const std::uint8_t*>(picture->pixels);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Takes the fourth byte of each pixel, its alpha, and counts the pixel as drawn when
            // it is at least half opaque. Rows are stepped by the pitch because a surface row may
            // be longer than 48 x 4 bytes. For x = 5, y = 2 the byte is at 2 x pitch + 23.
            mask[static_cast<std::size_t>(y * kSide + x)] =
                pixels[y * picture->pitch + x * 4 + 3] > 127;
        }
    }
    return mask;
}

// Pixels in both masks over pixels in either.
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // Both masks must have the same size. Two empty masks count as identical, which avoids
    // dividing zero by zero and makes a pair of blank symbols fail. With 300 pixels in both and
    // 500 in either the result is 0.6, already too much for the test below.
    return either == 0 ? 1 : static_cast<double>(both) / either;
}

// Every colour of a palette has a symbol, and no two colours of it share one or have symbols
// much alike in shape, so the symbol alone tells any two apart.
TEST_F(ShippedArt, EveryPaletteColourHasASymbolOfItsOwnShape) {
    constexpr double kMostOverlap = 0.6;
    std::map<std::string, std::vector<bool>> masks;
    for (const Colour& colour : colours) {
        const ArtBook::Symbol* symbol = art.SymbolOf(colour.pattern);
        ASSERT_NE(symbol, nullptr) << colour.name << ": pattern " << colour.pattern;
        EXPECT_FALSE(symbol->Cover) << colour.name;
        masks[colour.name] = SymbolMask(art, *symbol);
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // A ColorMaterial and an ItemMaterial may share a symbol. Entries of the same kind are
            // compared whichever palette file they come from.
            if (colours[i].kind != colours[j].kind) {
                continue;
            }
            EXPECT_LT(Overlap(masks[colours[i].name], masks[colours[j].name]), kMostOverlap)
                << colours[i].name << " and " << colours[j].name;
        }
    }
}

// A lid of each colour drawn through the world renderer with the shipped art, then seen as a
// deuteranope and a protanope see it (Machado, Oliveira and Fernandes 2009, full severity, in
// linear RGB): any two colours must still differ over a good share of the lid, which for the
// colours those players confuse (red, orange and yellow; blue and purple) is the symbols' doing.
class DeficientSight : public ShippedArt {
protected:
    static constexpr int kSize = 200;

    // Renders one lid in a scene of its own and returns its middle as the given sight sees it,
    // each channel from 0 to 1. The pixels come in the same order on every call, so two results
    // can be compared index by index.
    std::vector<std::array<float, 3>> LidAsSeen(const Colour& colour,
                                                const std::array<float, 9>& sight) {
        Scene scene;
        WorldCamera::Settings settings;
        settings.TargetSize = 1;
        scene.CreateObject("Camera").AddComponent<WorldCamera>().SetSettings(settings);
        scene.CreateObject("Track").AddComponent<SplinePath>().SetPoints(
            {{0, -0.5f, 0}, {0, 0.5f, 0}});
        SceneObject& lid = scene.CreateObject("Lid");
        auto& shape = lid.AddComponent<ShapeRenderer>();
        shape.SetSize({1, 1});
        shape.SetSprite("Lid");
        lid.AddComponent<MeshRenderer>().SetMaterials(
            {Material{"Item", colour.color, colour.pattern}});
        std::string error;
        auto surface = SdlRenderer::CreateOffscreen(kSize, kSize, {}, &error);
        EXPECT_NE(surface, nullptr) << error;
        std::vector<std::array<float, 3>> seen;
        if (!surface) {
            return seen;
        }
        WorldRenderer world(*surface, &art);
        surface->Clear(Color::Black());
        world.Draw(scene);
        surface->Present();
        // Makes sure the lid was drawn from the art, since a plain box would carry no symbol and
        // the comparison would then measure colour alone.
        EXPECT_TRUE(world.DrawsArt());
        // The middle of the lid, inside its rim.
        const int from = kSize / 2 - 36;
        // The lid is 100 pixels wide, from 50 to 150. The square read starts at 64 and is 72 wide,
        // which leaves 14 pixels on each side for the rim and gives 5184 pixels.
        for (const Pixel p : surface->ReadPixels(from, from, 72, 72)) {
            const std::array<float, 3> linear = {Linear(p.R), Linear(p.G), Linear(p.B)};
            std::array<float, 3> out{};
            for (int row = 0; row < 3; ++row) {
                float sum = 0;
                for (int k = 0; k < 3; ++k) {
                    // The matrix is stored row by row and applies to linear light, so the bytes
                    // are decoded first and encoded again afterwards.
                    sum += sight[row * 3 + k] * linear[k];
                }
                // The clamp is needed because the rows hold negative and large factors. Full
                // yellow under protanopia gives a red of 0.152 + 1.053 = 1.205, and pure blue
                // under deuteranopia gives -0.228.
                out[row] = Encoded(std::clamp(sum, 0.0f, 1.0f));
            }
            seen.push_back(out);
        }
        return seen;
    }

    // The sRGB curve from byte to linear light: straight for the darkest bytes, 0 to 10, and a
    // power curve above. Encoded is its inverse, and its limit of 0.0031308 is the same point on
    // the linear side, 0.04045 / 12.92.
    static float Linear(std::uint8_t value) {
        const float c = value / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float Encoded(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    }
};

TEST_F(DeficientSight, EveryTwoColoursOfABoxStayApart) {
    // Each row of both matrices adds up to 1 within rounding, so greys and white pass through
    // unchanged. A mistyped factor would break that.
    constexpr std::array<float, 9> kDeuteranopia = {0.367322f,  0.860646f, -0.227968f,
                                                    0.280085f,  0.672501f, 0.047413f,
                                                    -0.011820f, 0.042940f, 0.968881f};
    constexpr std::array<float, 9> kProtanopia = {0.152286f,  1.052583f,  -0.204868f,
                                                  0.114503f,  0.786281f,  0.099216f,
                                                  -0.003882f, -0.048116f, 1.051998f};
    // A difference a player sees, and the share of the lid it must cover.
    constexpr float kVisible = 0.16f;
    // Of the 5184 pixels compared, 8 percent means at least 415 must differ. The visible step of
    // 0.16 is about 41 of 255 levels in one channel.
    constexpr double kLeastShare = 0.08;
    std::vector<const Colour*> boxes;
    for (const Colour& colour : colours) {
        if (colour.kind == "ItemMaterial") {
            boxes.push_back(&colour);
        }
    }
    for (const auto& [sightName, sight] :
         {std::pair{"deuteranopia", kDeuteranopia}, std::pair{"protanopia", kProtanopia}}) {
        std::vector<std::vector<std::array<float, 3>>> seen;
        for (const Colour* colour : boxes) {
            // Each lid is rendered once for each sight and then reused for all its pairs. The list
            // runs parallel to boxes, so index i means the same colour in both.
            seen.push_back(LidAsSeen(*colour, sight));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                int differing = 0;
                for (std::size_t p = 0; p < seen[i].size(); ++p) {
                    float most = 0;
                    for (int c = 0; c < 3; ++c) {
                        // Takes the largest difference of the three channels, so a strong change
                        // in one is not thinned out by two that agree.
                        most = std::max(most, std::abs(seen[i][p][c] - seen[j][p][c]));
                    }
                    differing += most > kVisible;
                }
                EXPECT_GE(static_cast<double>(differing) / static_cast<double>(seen[i].size()),
                          kLeastShare)
                    << sightName << ": " << boxes[i]->name << " and " << boxes[j]->name;
            }
        }
    }
}

}  // namespace
}  // namespace engine
