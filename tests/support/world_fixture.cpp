/*
 * Brings the game to a known state before a test and gives tests short ways to act on it. The
 * stage test's setup builds on the plain one: first the fresh game, then the temporary folder into
 * which its pictures are written.
 */
#include "support/world_fixture.h"

using worldtest::TestShot;

void WorldTest::SetUp() {
    ResetPlatform({});
    // Cleared after the reset, so the destructor entry of any TestShot the reset deletes is
    // dropped too.
    TestShot::log.clear();
    difficulty = Difficulty::Normal;
}

void WorldTest::ResetPlatform(const platform::HeadlessOptions& options) {
    ResetGameForTest(options);
    currentSyori = GetNormalSyori();
}

TestShot* WorldTest::Fire(double x, double y, Chara* owner, int radius) {
    TestShot* shot = new TestShot(x, y, owner, radius);
    LinkTama(shot);
    return shot;
}

void WorldTest::HoldKeys(const std::vector<int>& codes) {
    platform::Headless().HoldKeys(codes);
    PollInput();
}

void WorldTest::WorldFrame() {
    // Objects move first, so the interactions are resolved at this frame's positions.
    UpdateWorldObjects();
    ResolveWorldInteractions();
}

int WorldTest::CountShots() {
    int count = 0;
    for (Tama* tama = Stage().tamaList; tama; tama = tama->next) ++count;
    return count;
}

int WorldTest::CountEnemies() {
    int count = 0;
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) ++count;
    return count;
}

void WorldTest::SetBlocks(const std::vector<MapBlock>& blocks, int size) {
    mapBlocks = blocks;
    mapBlockCount = static_cast<int>(blocks.size());
    tileSize = size;
}

namespace worldtest {

void StageTest::SetUp() {
    // In this style a death-test child starts the test program anew and runs the test from its
    // setup, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WorldTest::SetUp();
    EnterTempFolder("world");
}

void StageTest::WriteTileStrip(const std::string& name, int size, const std::vector<std::uint32_t>& colours) {
    // Five cells side by side: size 32 gives 160 x 32 pixels, and x 70 falls in cell 70 / 32 = 2.
    // The colours must therefore number at least five. Their alpha is set to opaque here, while
    // WritePicture takes its colour as given.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(5 * size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < 5 * size; ++x)
            pixels[static_cast<std::size_t>(y * 5 * size + x)] = 0xFF000000u | colours[static_cast<std::size_t>(x / size)];
    WriteFile(name, fixtures::Png(5 * size, size, pixels));
}

void StageTest::WritePicture(const std::string& name, int w, int h, std::uint32_t colour) {
    WriteFile(name, fixtures::Png(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), colour)));
}

}  // namespace worldtest
