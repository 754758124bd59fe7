// Map files in both forms, their errors, the diamond geometry and the drawing
// of floor and blocks.
#include <algorithm>

#include "core/fatal.h"
#include "support/world_fixture.h"

namespace worldtest {
namespace {

using MapTest = StageTest;

constexpr std::uint32_t kFloor = 0x00FF00, kOutside = 0x0000FF, kHighDiamond = 0xFF0000, kLowRect = 0xFFFF00,
                        kLowDiamond = 0xFF00FF;

void WriteTiles(const std::string& name, int size = 16) {
    StageTest::WriteTileStrip(name, size, {kFloor, kOutside, kHighDiamond, kLowRect, kLowDiamond});
}

int CountList(const MapDecoration* list) {
    int count = 0;
    for (; list; list = list->next) ++count;
    return count;
}

TEST_F(MapTest, BlockFormReadsEveryRowAndTheTileStripNextToTheMap) {
    WriteTiles("maps/tiles.png");
    WriteFile("maps/a.txt", "3\n1 0 0 2 1\n2 50 50 1 1\n4 -8 90 3 2\ntiles.png 16\n");
    ASSERT_EQ(LoadMapFile("maps\\a.txt", ""), 0);
    ASSERT_EQ(mapBlockCount, 3);  // kind 2 is loaded and counted like any other
    EXPECT_EQ(mapBlocks[2].kind, 4);
    EXPECT_EQ(mapBlocks[2].x, -8);
    EXPECT_EQ(mapBlocks[2].height, 2);
    EXPECT_EQ(tileSize, 16);
    for (int image : tileImages) EXPECT_NE(image, -1);

    WriteFile("maps/empty.txt", "0 tiles.png 16");
    ASSERT_EQ(LoadMapFile("maps\\empty.txt", ""), 0);
    EXPECT_EQ(mapBlockCount, 0);
    EXPECT_TRUE(mapBlocks.empty());
    EXPECT_EQ(LoadMapFile("maps\\missing.txt", ""), -1);
}

TEST_F(MapTest, DecorationFormLoadsItsMapThenPlacesImagesInTheirLayers) {
    WriteTiles("maps/tiles.png");
    WritePicture("maps/tree.png", 8, 12, 0xFF00FFFF);
    WritePicture("maps/rock.png", 4, 4, 0xFF808080);
    WriteFile("maps/a.txt", "1 1 0 0 1 1 tiles.png 16");
    WriteFile("maps/deco.txt", "-1\na.txt\ngazoudata:\ntree.png 8 12\nhaiti:\n30 40 0\nnoise\nhaiti:\n50 60 7\nend\n");
    // A decoration file may name another decoration file.
    WriteFile("maps/outer.txt", "-1 deco.txt gazoudata: rock.png 4 4 haiti: 1 2 0 end");
    ASSERT_EQ(LoadMapFile("maps\\outer.txt", ""), 0);

    EXPECT_EQ(mapBlockCount, 1);
    ASSERT_EQ(CountList(backDecorations), 2);
    ASSERT_EQ(CountList(frontDecorations), 1);
    EXPECT_EQ(backDecorations->x, 1);  // newest first
    EXPECT_EQ(backDecorations->image->cellWidth, 4);
    EXPECT_EQ(backDecorations->next->x, 30);
    EXPECT_EQ(backDecorations->next->image->cellHeight, 12);
    EXPECT_EQ(frontDecorations->y, 60);
}

TEST_F(MapTest, DecorationListEndsAtAnImageNamedEndOrAtTheEndOfTheFile) {
    WriteTiles("maps/tiles.png");
    WritePicture("maps/end", 4, 4, 0xFFFFFFFF);
    WritePicture("maps/tree.png", 4, 4, 0xFFFFFFFF);
    WriteFile("maps/a.txt", "0 tiles.png 16");
    WriteFile("maps/named_end.txt", "-1 a.txt gazoudata: end 4 4 haiti: 1 1 0");
    ASSERT_EQ(LoadMapFile("maps\\named_end.txt", ""), 0);
    EXPECT_EQ(backDecorations, nullptr);

    WriteFile("maps/no_end.txt", "-1 a.txt gazoudata: tree.png 4 4 haiti: 5 5 0 haiti:");
    ASSERT_EQ(LoadMapFile("maps\\no_end.txt", ""), 0);
    EXPECT_EQ(CountList(backDecorations), 1);
}

TEST_F(MapTest, PlacementBeforeAnyImageUsesTheNewestRegisteredPicture) {
    WriteTiles("maps/tiles.png");
    WritePicture("other.png", 6, 6, 0xFFFFFFFF);
    ImageSet* other = nullptr;
    ASSERT_EQ(LoadImageSet(&other, "other.png", 1, 1, 1, 6, 6), 0);
    WriteFile("maps/a.txt", "0 tiles.png 16");
    WriteFile("maps/early.txt", "-1 a.txt haiti: 7 8 1 end");
    ASSERT_EQ(LoadMapFile("maps\\early.txt", ""), 0);
    ASSERT_NE(frontDecorations, nullptr);
    EXPECT_EQ(frontDecorations->image, other);
}

TEST_F(MapTest, NamesResolveAgainstTheScriptDirectoryAndTheDataFolder) {
    WriteTiles("data/tiles.png");
    WriteFile("story/a.txt", "0 tiles.png 16");
    WriteFile("maps/deco.txt", "-1 a.txt end");
    EXPECT_EQ(LoadMapFile("maps\\deco.txt", "story\\"), 0);
}

struct BadMap {
    const char* name;
    const char* text;
    int error;
};

class BadMapTest : public MapTest, public testing::WithParamInterface<BadMap> {};

TEST_P(BadMapTest, EndsWithItsFatalError) {
    WriteTiles("maps/tiles.png");
    WriteFile("maps/a.txt", "0 tiles.png 16");
    WriteFile("maps/self.txt", "-1 self.txt end");
    WriteFile("maps/drawing.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"16\"/>");
    WriteFile("maps/bad.txt", GetParam().text);
    EXPECT_EXIT(LoadMapFile("maps\\bad.txt", ""), testing::ExitedWithCode(GetParam().error), "ErrorNo");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadMapTest,
    testing::Values(BadMap{"CountBelowMinusOne", "-2 tiles.png 16", 4}, BadMap{"TileSizeZero", "0 tiles.png 0", 4},
                    BadMap{"MissingRows", "3 1 0 0 1 1", 4}, BadMap{"Empty", "", 4},
                    BadMap{"NestedMapMissing", "-1 nowhere.txt end", 4}, BadMap{"NestingItself", "-1 self.txt end", 4},
                    BadMap{"TileStripMissing", "0 nowhere.png 16", 3},
                    // Regression: 5 * tileSize overflowed when the strip was cut.
                    BadMap{"TileSizeOverflowsTheStrip", "0 tiles.png 1000000000", 3},
                    // Regression: any picture name reached every loader's sniffing (SVG leaked).
                    BadMap{"TileStripNotPng", "0 drawing.png 16", 3},
                    BadMap{"DecorationImageMissing", "-1 a.txt gazoudata: nowhere.png 4 4 end", 3},
                    BadMap{"TileNameTooLong",
                           "0 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.png 16", 4}),
    [](const testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

TEST_F(MapTest, DirectoryPartKeepsEveryComponentButTheLast) {
    char out[kMapDirMax + 1];
    const std::pair<const char*, const char*> cases[] = {
        {"data\\stage1.txt", "data\\"}, {"a\\\\b\\c.txt", "a\\b\\"}, {"stage1.txt", ""}, {"\\x\\y.txt", "x\\"}};
    for (const auto& [path, expected] : cases) {
        DirectoryPart(path, out, sizeof out);
        EXPECT_STREQ(out, expected) << path;
    }
    const std::string tooLong = std::string(70, 'd') + "\\map.txt";
    DirectoryPart(tooLong.c_str(), out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(MapTest, DiamondHasItsFourVerticesInsideAndNothingBeyond) {
    SetBlocks({{block_kind::kHighDiamond, 100, 100, 2, 1}});
    const MapBlock& diamond = mapBlocks[0];
    const std::pair<double, double> vertices[] = {{100, 100}, {132, 132}, {84, 116}, {116, 148}};
    for (const auto& [x, y] : vertices) EXPECT_EQ(InsideDiamond(diamond, x, y), 1) << x << "," << y;
    const std::pair<double, double> outside[] = {{100, 99}, {133, 132}, {83, 116}, {116, 149}};
    for (const auto& [x, y] : outside) EXPECT_EQ(InsideDiamond(diamond, x, y), 0) << x << "," << y;
}

TEST_F(MapTest, DrawMapShowsTheOutsideCellBeyondTheOriginAndEachBlockKind) {
    WriteTiles("tiles.png");
    WriteFile("map.txt",
              "4\n0 200 200 1 1\n2 300 300 1 1\n4 40 40 1 1\n3 100 200 1 1\ntiles.png 16\n");
    ASSERT_EQ(LoadMapFile("map.txt", ""), 0);
    PlacePlayer(100, 100);  // world (wx, wy) shows at (wx + 220, wy + 140)
    DrawMap();
    EXPECT_EQ(platform::Headless().DrawPixel(219, 300), kOutside);  // x = -1
    EXPECT_EQ(platform::Headless().DrawPixel(221, 300), kFloor);
    EXPECT_EQ(platform::Headless().DrawPixel(300, 139), kOutside);  // y = -1
    EXPECT_EQ(platform::Headless().DrawPixel(639, 479), kFloor);    // no end to the right and below
    EXPECT_EQ(platform::Headless().DrawPixel(425, 345), kLowRect);
    EXPECT_EQ(platform::Headless().DrawPixel(525, 445), kFloor);    // kind 2 is never drawn
    // A diamond's tile (0, 0) has its top-left corner half a tile left of the top vertex.
    EXPECT_EQ(platform::Headless().DrawPixel(252 + 2, 180 + 2), kHighDiamond);
    EXPECT_EQ(platform::Headless().DrawPixel(312 + 2, 340 + 2), kLowDiamond);
    EXPECT_EQ(platform::Headless().DrawPixel(312 - 2, 340 + 2), kFloor);
}

// The floor is copied from two tiled layers; the picture must be the one the
// tiles drawn one by one make, at any camera and with tiles that do not divide
// the screen, the bands left of and above the origin and the black beyond included.
TEST_F(MapTest, FloorLayersDrawWhatTheTilesDrawOneByOne) {
    const auto picture = [] {
        ClearDrawScreen();
        DrawMap();
        ScreenFlip();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(platform::Headless().PresentedPixel(x, y));
        return pixels;
    };
    TestPlayer* player = PlacePlayer(0, 0);
    for (int size : {12, 32}) {
        // Every pixel of a cell differs from its neighbours, so a layer off by one shows.
        std::vector<std::uint32_t> strip(static_cast<std::size_t>(5 * size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < 5 * size; ++x)
                strip[static_cast<std::size_t>(y * 5 * size + x)] =
                    0xFF000000u | static_cast<std::uint32_t>(x * 7 % 256) << 16 | static_cast<std::uint32_t>(y * 9) << 8 |
                    static_cast<std::uint32_t>(x / size * 50);
        const fixtures::Bytes png = fixtures::Png(5 * size, size, strip);
        WriteFile("pattern.png", std::string(png.begin(), png.end()));
        SetBlocks({}, size);
        LoadTileImages("", "", "pattern.png");
        ASSERT_NE(floorLayers[0], -1);
        const std::pair<int, int> cameras[] = {{0, 0}, {100, 50}, {-7, 333}, {-900, -900}, {5003, 2999}, {319, -241}};
        for (const auto& [x, y] : cameras) {
            SCOPED_TRACE(testing::Message() << "tile " << size << ", camera " << x << "," << y);
            player->x = x;
            player->y = y;
            const std::vector<std::uint32_t> layered = picture();
            const int kept[2] = {floorLayers[0], floorLayers[1]};
            floorLayers[0] = floorLayers[1] = -1;
            const std::vector<std::uint32_t> tiled = picture();
            floorLayers[0] = kept[0];
            floorLayers[1] = kept[1];
            EXPECT_TRUE(layered == tiled);
        }
        ReleaseMap();
    }
}

// Regression: a diamond block was drawn cell by cell over its whole size, so
// a height of 10^9 (or a width of 10^9 and a height of 0) stalled every frame,
// and j + k overflowed near INT_MAX. Only the cells in view are drawn now: the
// picture must match a block just large enough to cover the view.
TEST_F(MapTest, HugeDiamondDrawsOnlyWhatTheViewShows) {
    WriteTiles("tiles.png");
    const auto picture = [] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(platform::Headless().DrawPixel(x, y));
        return pixels;
    };
    // The small block is the part of the big one (origin 0, 0) around the view.
    struct View {
        const char* name;
        MapBlock big, small;
        int playerX, playerY;
    };
    constexpr int kLow = block_kind::kLowDiamond;
    const View views[] = {
        {"near the top vertex", {kLow, 0, 0, 3, 1000000000}, {kLow, 0, 0, 3, 60}, 40, 200},
        // Cells 800 to 999 down the long side: their origin moves by 800 * (-8, 8).
        {"far down its long side", {kLow, 0, 0, 3, 1000000000}, {kLow, -6400, 6400, 3, 200}, -7000, 7100},
        {"both sides near INT_MAX", {kLow, 0, 0, 2147483647, 2147483647}, {kLow, 0, 0, 60, 60}, 40, 200},
    };
    SetBlocks({}, 16);
    LoadTileImages("", "", "tiles.png");
    TestPlayer* player = PlacePlayer(0, 0);
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        player->x = v.playerX;
        player->y = v.playerY;
        SetBlocks({v.small}, 16);
        DrawMap();
        const std::vector<std::uint32_t> expected = picture();
        EXPECT_NE(std::count(expected.begin(), expected.end(), kLowDiamond), 0);
        SetBlocks({v.big}, 16);
        DrawMap();
        EXPECT_EQ(picture(), expected);
    }
    // A height of 0 draws nothing, however wide.
    SetBlocks({{block_kind::kLowDiamond, 0, 0, 1000000000, 0}}, 16);
    DrawMap();
    const std::vector<std::uint32_t> empty = picture();
    EXPECT_EQ(std::count(empty.begin(), empty.end(), kLowDiamond), 0);
}

}  // namespace
}  // namespace worldtest
