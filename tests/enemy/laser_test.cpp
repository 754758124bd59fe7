// The laser beam: its length, where it stops, and what it does to a
// character standing in it.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "boss_fixture.h"
#include "enemy/core.h"

namespace {

constexpr double kPi = std::numbers::pi;

class LaserTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        PlacePlayer<PlayerChara_First>(2000, 2000, 4);
        // The Core pauses 1500 ms on NORMAL before its first attack: only the
        // emitter made here fires.
        core = PlaceEnemy<EnemyChara_Core>(2000, 100, 2);
    }

    EnemyChara_Core_LaserMotoTama* Emitter(int x, int y, double angle, bool armed) {
        auto* emitter = new EnemyChara_Core_LaserMotoTama(x, y, angle, *core);
        LinkTama(emitter);
        if (armed) emitter->age = emitter->armDelay;
        return emitter;
    }

    EnemyChara_Core* core = nullptr;
};

struct BeamCase {
    const char* name;
    std::vector<MapBlock> blocks;
    double angle;
    int segments;
    int firstX, firstY, stepX, stepY;
    friend std::ostream& operator<<(std::ostream& out, const BeamCase& c) { return out << c.name; }
};

class BeamLengthTest : public LaserTest, public testing::WithParamInterface<BeamCase> {};

TEST_P(BeamLengthTest, BeamRunsFromTheMuzzleUntilAHighBlockOrFiftySegments) {
    const BeamCase& c = GetParam();
    SetBlocks(c.blocks);
    auto* emitter = Emitter(200, 300, c.angle, false);
    EXPECT_EQ(BuildBeam(*emitter), c.segments);
    const auto beam = Shots<EnemyChara_Core_LaserTama>();
    ASSERT_EQ(static_cast<int>(beam.size()), c.segments);
    // The newest segment, at the head of the list, is the farthest.
    for (int k = 0; k < c.segments; ++k) {
        const auto* segment = beam[c.segments - 1 - k];
        EXPECT_EQ(segment->x, c.firstX + k * c.stepX) << "segment " << k;
        EXPECT_EQ(segment->y, c.firstY + k * c.stepY) << "segment " << k;
        EXPECT_EQ(segment->angle, c.angle);
    }
}

const MapBlock kHighWall{block_kind::kHighRect, 600, 200, 2, 10};  // x 600-664
const MapBlock kLowWall{block_kind::kLowRect, 600, 200, 2, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamLengthTest,
    testing::Values(BeamCase{"OpenSpace", {}, 0, 50, 253, 300, 20, 0},
                    // 593 is free, 613 lies in the block.
                    BeamCase{"StopsBeforeTheFirstHighBlock", {kHighWall}, 0, 18, 253, 300, 20, 0},
                    BeamCase{"LowBlocksDoNotStopIt", {kLowWall}, 0, 50, 253, 300, 20, 0},
                    // Steps of 20 cos 135 deg truncate to 14 px; x 8 is the last point right of the edge.
                    BeamCase{"StopsAtTheLeftMapEdge", {}, 3 * kPi / 4, 12, 162, 337, -14, 14}),
    [](const testing::TestParamInfo<BeamCase>& info) { return std::string(info.param.name); });

TEST_F(LaserTest, CharacterInTheBeamLoses002HpPerMsForEachSegmentItTouches) {
    Emitter(200, 300, 0, true);
    auto* player = Stage().playerChara;
    // Segments at x 373, 393 and 413 reach a radius-10 body at 400 (30 px).
    player->x = player->prevX = 400;
    player->y = player->prevY = 300;
    const double before = player->hp;
    WorldFrame();
    EXPECT_NEAR(before - player->hp, 3 * 0.02 * 15, 1e-9);
    EXPECT_EQ(player->state, chara_state::kNormal) << "no knock-back";

    frameTime = 20;  // the damage follows the frame's length
    WorldFrame();
    EXPECT_NEAR(before - player->hp, 3 * 0.02 * 15 + 3 * 0.02 * 20, 1e-9);
    EXPECT_EQ(Count<EnemyChara_Core_LaserTama>(), 50) << "each frame's beam replaces the last";
}

TEST_F(LaserTest, EmitterBodyHurtsOnlyOnceArmed) {
    auto* emitter = Emitter(400, 300, 0, false);
    auto* player = Stage().playerChara;
    player->x = player->prevX = 380;  // on the emitter, behind its muzzle
    player->y = player->prevY = 300;
    const double before = player->hp;
    Run(585, WorldFrame);
    EXPECT_EQ(player->hp, before);
    WorldFrame();
    EXPECT_EQ(emitter->age, 600);
    EXPECT_NEAR(before - player->hp, 0.02 * 15, 1e-9) << "the emitter's own damage, no segment reaches back";
}

// What a player must keep out of: an enemy shot's moving circle, an armed
// beam's line from its emitter; the segments and the player's own shots
// endanger nothing of the player's side.
TEST_F(LaserTest, ThreatsAreTheShapesAPlayerMustAvoid) {
    using Kind = ThreatShape::Kind;
    Tama* enemyShot = Fire(300, 400, core, 6);
    enemyShot->prevX = 292;
    Tama* ownShot = Fire(300, 500, Stage().playerChara);
    Tama* unarmed = Emitter(200, 300, kPi / 2, false);
    Tama* armed = Emitter(200, 300, 0, true);
    armed->Move();  // builds the beam
    const auto beam = Shots<EnemyChara_Core_LaserTama>();
    ASSERT_FALSE(beam.empty());

    struct Case {
        const char* what;
        const Tama* shot;
        Kind kind;
    };
    for (const Case& c : {Case{"enemy shot", enemyShot, Kind::Circle}, Case{"player's shot", ownShot, Kind::None},
                          Case{"unarmed emitter", unarmed, Kind::None}, Case{"armed emitter", armed, Kind::Line},
                          Case{"beam segment", beam.front(), Kind::None}})
        EXPECT_EQ(c.shot->Threat().kind, c.kind) << c.what;

    const ThreatShape circle = enemyShot->Threat();
    EXPECT_EQ(circle.x, 300);
    EXPECT_EQ(circle.prevX, 292);
    EXPECT_EQ(circle.radius, 6);
    const ThreatShape line = armed->Threat();
    EXPECT_EQ(line.x, 200);
    EXPECT_EQ(line.y, 300);
    EXPECT_EQ(line.angle, 0);
    EXPECT_EQ(line.length, kBeamMaxSegments * kBeamStepPx + kEmitterMuzzlePx);
}

}  // namespace
