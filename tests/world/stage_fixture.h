// A fresh headless platform, an empty world and a temporary working folder for
// every test of the stage world, with small stand-in characters, enemies and
// projectiles whose behaviour the tests control.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/item.h"
#include "chara/motion.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "chara/tama.h"
#include "core/config.h"
#include "core/frame.h"
#include "game_reset.h"
#include "platform/headless_backend.h"
#include "platform/fixtures.h"
#include "platform/platform.h"
#include "script/script.h"
#include "script/stage.h"
#include "support/temp_folder.h"
#include "world/draw.h"
#include "world/map.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace worldtest {

// A player-side character that walks by its keys and knows the knock-back and
// the death; its picture is a filled box of its colour.
class TestPlayer : public PlayerChara {
public:
    TestPlayer(int x, int y, int direction) : PlayerChara(x, y, direction) {
        hp = maxHp = 100;
        speed = 7;
        radius = 10;
    }
    void Act(unsigned char keys[256], int supportKey) override {
        prevX = x;
        prevY = y;
        ++acts;
        lastSupportKey = supportKey;
        if (state == chara_state::kDying) {
            Dying();
            return;
        }
        if (state == chara_state::kDead) return;
        if (state == chara_state::kKnockedBack) {
            PlayerKnockbackStep();
            return;
        }
        MoveByKeys(keys, &direction, speed, x, y);
    }
    void Think(unsigned char out[256]) override {
        ++thoughts;
        PressDirectionKeys(out, thinkDirection);
    }
    void Draw() override {
        if (state == chara_state::kDead) return;
        const int sx = static_cast<int>(x) - static_cast<int>(playerChara->x) + 320;
        const int sy = static_cast<int>(y) - static_cast<int>(playerChara->y) + 240;
        DrawBox(sx - radius, sy - radius, sx + radius, sy + radius, colour, 1);
    }

    int acts = 0, thoughts = 0, lastSupportKey = -1;
    int thinkDirection = 5;
    unsigned colour = GetColor(255, 255, 255);
};

// An enemy that follows the common enemy update and otherwise stands still.
class TestEnemy : public EnemyChara {
public:
    TestEnemy(int x, int y, int direction, Difficulty difficulty = Difficulty::Normal)
        : EnemyChara(x, y, direction, difficulty) {
        hp = maxHp = 50;
        speed = 2;
        radius = 7;
    }
    void Update() override {
        prevX = x;
        prevY = y;
        ++updates;
        if (state == chara_state::kKnockedBack) {
            EnemyKnockbackStep();
        } else if (state == chara_state::kDying) {
            Dying();  // may delete this enemy
        }
    }
    int updates = 0;
};

// A projectile flying at (vx, vy) px per ms that logs its hooks.
class TestShot : public Tama {
public:
    TestShot(double x, double y, Chara* shooter, int shotRadius = 5) : Tama(x, y, shooter) { radius = shotRadius; }
    ~TestShot() override { log.push_back(name + ".deleted"); }
    void Move() override {
        prevX = x;
        prevY = y;
        x += vx * frameTime;
        y += vy * frameTime;
    }
    double HitAngle(double hitX, double hitY) override {
        lastHitX = hitX;
        lastHitY = hitY;
        return angle;
    }
    void OnHit() override { log.push_back(name + ".OnHit"); }
    void OnHitChara() override { log.push_back(name + ".OnHitChara"); }
    void OnCancelShot() override { log.push_back(name + ".OnCancelShot"); }

    double vx = 0, vy = 0, angle = 0;
    double lastHitX = 0, lastHitY = 0;
    std::string name = "shot";
    static inline std::vector<std::string> log;
};

class StageTest : public testing::Test, public TempWorkFolder {
public:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ResetPlatform({});
        TestShot::log.clear();
        EnterTempFolder("world");
    }

    void TearDown() override { LeaveTempFolder(); }

    // A fresh game on a fresh headless platform with the given key script,
    // run by the one NormalSyori.
    static void ResetPlatform(const platform::HeadlessOptions& options) {
        ResetGameForTest(options);
        currentSyori = GetNormalSyori();
    }

    // A tile strip of five size x size cells, each filled with its colour (0xRRGGBB).
    static void WriteTileStrip(const std::string& name, int size, const std::vector<std::uint32_t>& colours) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(5 * size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < 5 * size; ++x)
                pixels[static_cast<std::size_t>(y * 5 * size + x)] = 0xFF000000u | colours[static_cast<std::size_t>(x / size)];
        const fixtures::Bytes png = fixtures::Png(5 * size, size, pixels);
        WriteFile(name, png);
    }

    static void WritePicture(const std::string& name, int w, int h, std::uint32_t colour) {
        const fixtures::Bytes png = fixtures::Png(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), colour));
        WriteFile(name, png);
    }

    static TestPlayer* PlacePlayer(int x, int y, int direction = 2) {
        playerChara = new TestPlayer(x, y, direction);
        return static_cast<TestPlayer*>(playerChara);
    }
    static TestPlayer* PlaceFriend(int x, int y, int direction = 2) {
        friendChara = new TestPlayer(x, y, direction);
        return static_cast<TestPlayer*>(friendChara);
    }
    static TestEnemy* PlaceEnemy(int x, int y, int direction = 2) {
        TestEnemy* enemy = new TestEnemy(x, y, direction);
        LinkEnemy(enemy);
        return enemy;
    }
    static TestShot* Fire(double x, double y, Chara* owner, int radius = 5) {
        TestShot* shot = new TestShot(x, y, owner, radius);
        LinkTama(shot);
        return shot;
    }

    static int CountShots() {
        int count = 0;
        for (Tama* tama = tamaList; tama; tama = tama->next) ++count;
        return count;
    }
    static int CountEnemies() {
        int count = 0;
        for (EnemyChara* enemy = enemyList; enemy; enemy = enemy->NextEnemy()) ++count;
        return count;
    }

    // The block table without a file: rows of kind, x, y, width, height.
    static void SetBlocks(const std::vector<MapBlock>& blocks, int size = 32) {
        mapBlocks = blocks;
        mapBlockCount = static_cast<int>(blocks.size());
        tileSize = size;
    }
};

}  // namespace worldtest
