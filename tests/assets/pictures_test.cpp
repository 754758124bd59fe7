// Every picture the game loads by name exists in data/, has the exact size of
// its cell layout, and has transparency exactly where the game draws it over
// something (sprites, tiles, portraits) and none where it is a full backdrop.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Decodes picture files from disk and measures their pixels, without starting the game. The table
// of specs feeds two tests: the layout test runs once for each row, and the portrait test picks
// its rows out by size. The sprite sheet and readability tests name their own files. The layout
// test looks at the surface as loaded, because conversion would hide whether the file has an alpha
// channel; the pixel tests go through LoadRgba first, because Pixel counts on four bytes a pixel.
// Paths are relative, so the working directory must be the repository root.
enum class Alpha { Transparent, Opaque };

// Sizes are in pixels, and a picture that is not cut up gives its own size as the cell. For
// example, 192x128 with 32x32 cells means 6 across and 4 down, 24 cells.
struct PictureSpec {
    // Must begin with "data/", since SpecName skips that many characters without looking at them.
    const char* path;  // relative to the repository root
    int width, height;
    // Never zero: the layout test divides by both.
    int cellW, cellH;
    Alpha alpha;
};

constexpr Alpha T = Alpha::Transparent;
constexpr Alpha O = Alpha::Opaque;

// Each row becomes a test of its own, so two paths must not turn into the same name once SpecName
// has replaced their punctuation. A row of 220x480 is also taken for a portrait and changes the
// number the portrait test expects.
const PictureSpec kPictures[] = {
    {"data/newFirst.png", 192, 128, 32, 32, T},
    {"data/newSlime.png", 192, 128, 32, 32, T},
    {"data/newRedSlime.png", 192, 128, 32, 32, T},
    {"data/newSwordMan.png", 264, 176, 44, 44, T},
    {"data/swordMan_atk.png", 88, 176, 44, 44, T},
    {"data/warp.png", 32, 32, 32, 32, T},
    {"data/item.png", 32, 32, 32, 32, T},
    {"data/First_tama_z.png", 32, 32, 32, 32, T},
    {"data/First_tama_c.png", 32, 32, 32, 32, T},
    {"data/First_tama_c2.png", 32, 32, 32, 32, T},
    {"data/slime_tama.png", 32, 32, 32, 32, T},
    {"data/redSlime_tama.png", 32, 32, 32, 32, T},
    {"data/darkDragon_tama.png", 32, 32, 32, 32, T},
    {"data/supportAtk.png", 120, 120, 120, 120, T},
    {"data/supportAtkStar.png", 16, 16, 16, 16, T},
    {"data/swordMan_tama.png", 60, 60, 60, 60, T},
    {"data/swordMan_tama_c_new.png", 150, 150, 150, 150, T},
    {"data/bigSlime.png", 450, 150, 150, 150, T},
    {"data/toge.png", 100, 50, 50, 50, T},
    {"data/TankSlime.png", 150, 109, 150, 109, T},
    {"data/TankSlime_big_tama.png", 300, 200, 300, 200, T},
    {"data/TankSlime_big_tama_2.png", 300, 200, 300, 200, T},
    {"data/TankSlime_tama_b.png", 32, 17, 32, 17, T},
    {"data/mage.png", 192, 128, 32, 32, T},
    {"data/mage_tama.png", 64, 32, 32, 32, T},
    {"data/blink.png", 192, 48, 48, 48, T},
    {"data/bat.png", 96, 32, 32, 32, T},
    {"data/shieldSlime.png", 192, 128, 32, 32, T},
    {"data/shieldSlime_open.png", 192, 128, 32, 32, T},
    {"data/guard_spark.png", 96, 32, 32, 32, T},
    {"data/core.png", 120, 120, 120, 120, T},
    {"data/core_tame.png", 180, 60, 60, 60, T},
    {"data/core_tama.png", 30, 30, 30, 30, T},
    {"data/core_laser_a.png", 106, 50, 106, 50, T},
    {"data/core_laser_b.png", 50, 50, 50, 50, T},
    {"data/darkDragon_laser_a_red.png", 106, 50, 106, 50, T},
    {"data/darkDragon_laser_b_red.png", 50, 50, 50, 50, T},
    {"data/darkDragon_laser_a_dark.png", 106, 50, 106, 50, T},
    {"data/darkDragon_laser_b_dark.png", 50, 50, 50, 50, T},
    {"data/darkDragon.png", 200, 200, 200, 200, T},
    {"data/darkDragon_fire.png", 31, 31, 31, 31, T},
    {"data/sorcerer.png", 288, 96, 96, 96, T},
    {"data/sorcerer_circle.png", 288, 96, 96, 96, T},
    {"data/sorcerer_charge.png", 144, 48, 48, 48, T},
    {"data/sorcerer_orb.png", 24, 24, 24, 24, T},
    {"data/sorcerer_bolt.png", 32, 16, 32, 16, T},
    {"data/title/title.png", 640, 480, 640, 480, T},
    {"data/title/titleBack.png", 640, 480, 640, 480, O},
    {"data/tiles/field.png", 160, 32, 32, 32, T},
    {"data/tiles/ruins.png", 160, 32, 32, 32, T},
    {"data/tiles/castle.png", 160, 32, 32, 32, T},
    {"data/tiles/cistern.png", 160, 32, 32, 32, T},
    {"data/story/bg_field.png", 640, 480, 640, 480, O},
    {"data/story/bg_ruins.png", 640, 480, 640, 480, O},
    {"data/story/bg_castle.png", 640, 480, 640, 480, O},
    {"data/story/bg_camp.png", 640, 480, 640, 480, O},
    {"data/story/bg_ruins_hall.png", 640, 480, 640, 480, O},
    {"data/story/bg_waterway.png", 640, 480, 640, 480, O},
    {"data/story/bg_castle_wall.png", 640, 480, 640, 480, O},
    {"data/story/bg_throne.png", 640, 480, 640, 480, O},
    {"data/story/bg_dawn.png", 640, 480, 640, 480, O},
    {"data/story/first_normal.png", 220, 480, 220, 480, T},
    {"data/story/first_smile.png", 220, 480, 220, 480, T},
    {"data/story/first_worried.png", 220, 480, 220, 480, T},
    {"data/story/command_normal.png", 220, 480, 220, 480, T},
    {"data/story/command_smile.png", 220, 480, 220, 480, T},
    {"data/story/command_angry.png", 220, 480, 220, 480, T},
    {"data/story/elder_normal.png", 220, 480, 220, 480, T},
    {"data/story/elder_worried.png", 220, 480, 220, 480, T},
    {"data/story/first_surprised.png", 220, 480, 220, 480, T},
    {"data/story/command_worried.png", 220, 480, 220, 480, T},
    {"data/story/elder_smile.png", 220, 480, 220, 480, T},
    {"data/story/rine_normal.png", 220, 480, 220, 480, T},
    {"data/story/rine_smile.png", 220, 480, 220, 480, T},
    {"data/story/rine_worried.png", 220, 480, 220, 480, T},
    {"data/story/rine_surprised.png", 220, 480, 220, 480, T},
    {"data/story/valg_normal.png", 220, 480, 220, 480, T},
    {"data/story/valg_angry.png", 220, 480, 220, 480, T},
    {"data/story/valg_laugh.png", 220, 480, 220, 480, T},
    {"data/story/help_keys.png", 224, 160, 224, 160, T},
    {"data/story/help_gauges.png", 206, 48, 206, 48, T},
    {"data/deco/tree.png", 64, 96, 64, 96, T},
    {"data/deco/pillar.png", 48, 96, 48, 96, T},
    {"data/deco/torch.png", 32, 64, 32, 64, T},
    {"data/deco/rock.png", 48, 40, 48, 40, T},
    {"data/deco/fence.png", 64, 40, 64, 40, T},
    {"data/deco/crops.png", 64, 48, 64, 48, T},
    {"data/deco/well.png", 64, 80, 64, 80, T},
    {"data/deco/signpost.png", 48, 64, 48, 64, T},
    {"data/deco/haystack.png", 56, 48, 56, 48, T},
    {"data/deco/statue.png", 48, 96, 48, 96, T},
    {"data/deco/tablet.png", 40, 56, 40, 56, T},
    {"data/deco/broken_column.png", 64, 64, 64, 64, T},
    {"data/deco/brazier.png", 40, 64, 40, 64, T},
    {"data/deco/mosaic.png", 96, 96, 96, 96, T},
    {"data/deco/banner.png", 40, 96, 40, 96, T},
    {"data/deco/armour_stand.png", 40, 80, 40, 80, T},
    {"data/deco/carpet.png", 64, 96, 64, 96, T},
    {"data/deco/throne.png", 64, 88, 64, 88, T},
    {"data/story/mini_exclaim.png", 48, 48, 48, 48, T},
    {"data/story/mini_question.png", 48, 48, 48, 48, T},
    {"data/story/mini_map.png", 200, 150, 200, 150, T},
};

// Counts pixels by alpha in an RGBA copy of the picture.
struct AlphaCount {
    // Pixels with an alpha of 1 to 254 go into neither count, so the two need not add up to the
    // area.
    int transparent = 0, opaque = 0;
};

// The caller keeps ownership of the surface passed in; only the converted copy is freed here. Both
// counts stay at zero if the conversion fails.
AlphaCount CountAlpha(SDL_Surface* s) {
    AlphaCount n;
    // RGBA32 fixes the order of the bytes in memory, whatever the machine's endianness, so alpha
    // is the fourth byte of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return n;
    for (int y = 0; y < rgba->h; ++y) {
        // A row may be padded, so the step from one to the next is the pitch in bytes, not the
        // width times four.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Each comparison adds 0 or 1. The alpha of pixel 2, for example, is byte 2 * 4 + 3 =
            // 11 of the row.
            n.transparent += row[x * 4 + 3] == 0;
            n.opaque += row[x * 4 + 3] == 255;
        }
    }
    SDL_FreeSurface(rgba);
    return n;
}

class PictureLayout : public ::testing::TestWithParam<PictureSpec> {};

TEST_P(PictureLayout, MatchesItsCellLayoutAndTransparency) {
    const PictureSpec& pic = GetParam();
    SDL_Surface* s = IMG_Load(pic.path);
    // Stops here on a failed load, since everything below reads the surface. The later checks are
    // EXPECTs, so one run lists all that is wrong with a picture.
    ASSERT_NE(s, nullptr) << pic.path << ": " << IMG_GetError();
    EXPECT_EQ(s->w, pic.width) << pic.path;
    EXPECT_EQ(s->h, pic.height) << pic.path;
    // Catches a sheet that would be cut through a figure: 264 over cells of 44 leaves 0, six whole
    // cells.
    EXPECT_EQ(s->w % pic.cellW, 0) << pic.path;
    EXPECT_EQ(s->h % pic.cellH, 0) << pic.path;
    AlphaCount n = CountAlpha(s);
    if (pic.alpha == Alpha::Transparent) {
        // Asks the surface as loaded, not the copy CountAlpha makes, which has an alpha channel
        // whatever the file holds. A paletted surface does not pass.
        EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(s->format->format)) << pic.path;
        EXPECT_GT(n.transparent, 0) << pic.path << " has no transparent pixel";
        EXPECT_GT(n.opaque, 0) << pic.path << " is empty";
    } else {
        EXPECT_EQ(n.transparent, 0) << pic.path << " shows through";
    }
    SDL_FreeSurface(s);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name:
// "data/story/bg_field.png" becomes "story_bg_field_png".
std::string SpecName(const ::testing::TestParamInfo<PictureSpec>& info) {
    std::string name = info.param.path + 5;  // without "data/"
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Data, PictureLayout, ::testing::ValuesIn(kPictures), SpecName);

// Returns a new surface that the caller must free, or null if loading or converting fails.
SDL_Surface* LoadRgba(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

// Needs a surface from LoadRgba and does no range check, so x and y must lie inside it. The pixels
// to the right follow directly in memory, which the row comparison below relies on.
const Uint8* Pixel(SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }

struct Sheet {
    const char* path;
    // Side of a square cell, in pixels.
    int cell;
    bool walking;  // 8 facings x 3 frames
};

// Every cell holds a figure (a blank cell would make a facing or a step vanish
// in play), and in walking sheets the two step frames differ from the standing one.
TEST(SpriteSheets, CellsHoldFiguresAndStepsAnimate) {
    const Sheet sheets[] = {{"data/newFirst.png", 32, true},     {"data/newSlime.png", 32, true},
                            {"data/newRedSlime.png", 32, true},  {"data/newSwordMan.png", 44, true},
                            {"data/swordMan_atk.png", 44, false}, {"data/bigSlime.png", 150, false},
                            {"data/toge.png", 50, false},         {"data/core_tame.png", 60, false}};
    for (const Sheet& sheet : sheets) {
        SDL_Surface* s = LoadRgba(sheet.path);
        ASSERT_NE(s, nullptr) << sheet.path;
        // Cells are numbered left to right, then down: a 192x128 sheet with cells of 32 has 6
        // across and 24 in all.
        const int across = s->w / sheet.cell, cells = across * (s->h / sheet.cell);
        // Top left pixel of a cell. With 6 across and cells of 32, index 7 is at (32, 32).
        auto origin = [&](int index) { return std::pair{(index % across) * sheet.cell, (index / across) * sheet.cell}; };
        for (int index = 0; index < cells; ++index) {
            auto [ox, oy] = origin(index);
            int solid = 0;
            for (int y = 0; y < sheet.cell; ++y)
                for (int x = 0; x < sheet.cell; ++x) solid += Pixel(s, ox + x, oy + y)[3] >= 128;
            // At least a fiftieth of the cell must be solid, so stray specks do not pass for a
            // figure: for 32x32, 1024 / 50 = 20, and 21 pixels are needed.
            EXPECT_GT(solid, sheet.cell * sheet.cell / 50) << sheet.path << " cell " << index;
        }
        // A row here is one facing, three cells in a line of the numbering, not a line of the
        // picture: on a sheet 6 across, facings 0 and 1 share the top line.
        for (int row = 0; sheet.walking && row < 8; ++row) {
            // The standing frame is the middle one of the three, so facing 2 has it at index 7 and
            // its steps at 6 and 8.
            auto [sx, sy] = origin(row * 3 + 1);
            for (int step : {0, 2}) {
                auto [ox, oy] = origin(row * 3 + step);
                bool differs = false;
                // Compared line by line because the lines of a cell are not adjacent in memory;
                // the first difference ends the search.
                for (int y = 0; y < sheet.cell && !differs; ++y)
                    differs = std::memcmp(Pixel(s, ox, oy + y), Pixel(s, sx, sy + y), sheet.cell * 4) != 0;
                EXPECT_TRUE(differs) << sheet.path << " facing row " << row << " frame " << step;
            }
        }
        SDL_FreeSurface(s);
    }
}

// Relative luminance (sRGB, 0-1) of a pixel.
double Luminance(const Uint8* p) {
    // Undoes the sRGB curve, as the weights below apply to linear light: a grey of 128 comes out
    // near 0.22, not 0.5.
    const auto linear = [](Uint8 v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// Mean luminance of the opaque pixels of a w x h area, and their spread.
struct Tone {
    // The spread is the standard deviation, on the same 0-1 scale as the mean.
    double mean = 0, spread = 0;
};

// The area must lie inside the surface. One pass gathers the sum and the sum of squares, enough
// for both results.
Tone ToneOf(SDL_Surface* s, int x0, int y0, int w, int h) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // Soft edges and glows are left out, since their colour on screen depends on what lies
            // behind them.
            if (Pixel(s, x, y)[3] < 200) continue;
            const double l = Luminance(Pixel(s, x, y));
            sum += l, squares += l * l, ++n;
        }
    // Avoids dividing by zero when nothing in the area is opaque enough; mean and spread are then
    // 0.
    if (n == 0) return {};
    const double mean = sum / n;
    // Mean of the squares less the square of the mean: 0.2 and 0.4 give 0.1 - 0.09 = 0.01, a
    // spread of 0.1. On an even area rounding can leave a tiny negative value, whose root would be
    // NaN, hence the max.
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

constexpr int kPortraitW = 220, kPortraitH = 480;

// Story portraits once stopped short of their bottom edge, a hard cut floating
// over the scene, and the speaker's white name was lost on ファースト's white
// coat. Every portrait is as tall as the screen, its body runs across the
// bottom row (under the message box and on below it), and the band where
// the names are drawn (x 40..180 of the picture, y 296..320; the left name at
// 50, the right one ending at 590 on a portrait at 410) stays dark.
TEST(Portraits, BodyReachesTheBottomEdgeAndStaysDarkUnderTheName) {
    int portraits = 0;
    for (const PictureSpec& pic : kPictures) {
        if (pic.width != kPortraitW || pic.height != kPortraitH) continue;
        ++portraits;
        SDL_Surface* s = LoadRgba(pic.path);
        ASSERT_NE(s, nullptr) << pic.path;
        int run = 0, longest = 0;
        for (int x = 0; x < s->w; ++x) {
            // Any pixel not fully opaque starts the run again, so separate pieces of a body are
            // not added together.
            run = Pixel(s, x, s->h - 1)[3] == 255 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // In whole numbers 220 * 2 / 3 is 146, the shortest unbroken run that passes.
        EXPECT_GE(longest, kPortraitW * 2 / 3) << pic.path << ": the body does not run across the bottom edge";
        // For white text at luminance 1, a mean of 0.3 leaves a contrast of 1.05 / 0.35 = 3.
        EXPECT_LE(ToneOf(s, 40, 296, 140, 24).mean, 0.3) << pic.path << ": too light where the name is drawn";
        SDL_FreeSurface(s);
    }
    // Keeps the loop from passing because the size filter matched too few rows. Adding or removing
    // a portrait in the table means changing this number.
    EXPECT_EQ(portraits, 18);
}

// The ground of each land is calm (a small spread of brightness) and every common figure stands out from it: a
// slime, a red glob and the First's cyan shot, by luminance contrast ratio.
TEST(FieldReadability, FiguresStandOutOnEveryGroundTile) {
    struct Figure {
        const char* path;
        // x and y are the cell's top left corner in pixels: 32, 0 on the slime sheet is its second
        // cell, a standing frame.
        int x, y, size;  // the cell looked at
    };
    const Figure figures[] = {{"data/newSlime.png", 32, 0, 32},
                              {"data/redSlime_tama.png", 0, 0, 32},
                              {"data/First_tama_z.png", 0, 0, 32}};
    for (const char* ground : {"data/tiles/field.png", "data/tiles/ruins.png", "data/tiles/castle.png", "data/tiles/cistern.png"}) {
        SDL_Surface* tiles = LoadRgba(ground);
        ASSERT_NE(tiles, nullptr) << ground;
        // Only the first tile of each set is measured as its ground.
        const Tone floor = ToneOf(tiles, 0, 0, 32, 32);
        EXPECT_LT(floor.spread, 0.06) << ground << " is busy";
        for (const Figure& f : figures) {
            SDL_Surface* s = LoadRgba(f.path);
            ASSERT_NE(s, nullptr) << f.path;
            const double figure = ToneOf(s, f.x, f.y, f.size, f.size).mean;
            // The lighter goes on top, so a dark figure on light ground counts as much as the
            // reverse. Means of 0.5 and 0.2 give 0.55 / 0.25 = 2.2 and pass; 0.3 and 0.2 give 1.4
            // and fail.
            const double ratio = (std::max(figure, floor.mean) + 0.05) / (std::min(figure, floor.mean) + 0.05);
            EXPECT_GE(ratio, 1.8) << f.path << " on " << ground;
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(tiles);
    }
}

}  // namespace
