// The world fixture of the play tests: a fresh game on a fresh headless
// platform with an empty world run by the one NormalSyori, helpers that place
// characters, enemies and projectiles, hold keys and step the world, and small
// stand-ins whose behaviour the tests control. The working directory stays
// where the test program runs (the repository root, for the tests that load the
// generated data/); StageTest adds a temporary working folder for the tests
// that write the maps, pictures and sounds they read.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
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
        const int sx = static_cast<int>(x) - static_cast<int>(Stage().playerChara->x) + 320;
        const int sy = static_cast<int>(y) - static_cast<int>(Stage().playerChara->y) + 240;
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
            Dying();  // may remove this enemy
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

}  // namespace worldtest

class WorldTest : public testing::Test {
public:
    void SetUp() override;

    // A fresh game on a fresh headless platform with the given key script,
    // run by the one NormalSyori.
    static void ResetPlatform(const platform::HeadlessOptions& options);

    // The user's character and the friend: a stand-in unless a kind is named.
    template <class T = worldtest::TestPlayer>
    static T* PlacePlayer(int x, int y, int direction = 2) {
        T* chara = new T(x, y, direction);
        Stage().playerChara = chara;
        return chara;
    }
    template <class T = worldtest::TestPlayer>
    static T* PlaceFriend(int x, int y, int direction = 2) {
        T* chara = new T(x, y, direction);
        Stage().friendChara = chara;
        return chara;
    }

    // Linked into the enemy list at the fixture's difficulty, as the run hands it over.
    template <class T = worldtest::TestEnemy>
    static T* PlaceEnemy(int x, int y, int direction = 2) {
        T* enemy = new T(x, y, direction, difficulty);
        LinkEnemy(enemy);
        return enemy;
    }

    static worldtest::TestShot* Fire(double x, double y, Chara* owner, int radius = 5);

    // Holds exactly these keys for the next frame's input.
    static void HoldKeys(const std::vector<int>& codes);

    // One stage frame of the world without drawing.
    static void WorldFrame();

    // The projectiles of kind T, newest first.
    template <class T>
    static std::vector<T*> Shots() {
        std::vector<T*> found;
        for (Tama* tama = Stage().tamaList; tama; tama = tama->next)
            if (T* shot = dynamic_cast<T*>(tama)) found.push_back(shot);
        return found;
    }

    static int CountShots();
    static int CountEnemies();

    // The block table without a file: rows of kind, x, y, width, height.
    static void SetBlocks(const std::vector<MapBlock>& blocks, int size = 32);

    // The difficulty PlaceEnemy builds at; Normal at the start of every test.
    static inline Difficulty difficulty = Difficulty::Normal;
};

// A key table for the characters' Act: the listed key codes at value
// (1 held, 2 went down this frame), every other key up.
struct Keys {
    unsigned char table[256] = {};
    Keys(std::initializer_list<int> codes, unsigned char value = 1) {
        for (int code : codes) table[code] = value;
    }
};

namespace worldtest {

// The world fixture in a temporary working folder.
class StageTest : public WorldTest, public TempWorkFolder {
public:
    void SetUp() override;
    void TearDown() override { LeaveTempFolder(); }

    // A tile strip of five size x size cells, each filled with its colour (0xRRGGBB).
    static void WriteTileStrip(const std::string& name, int size, const std::vector<std::uint32_t>& colours);
    static void WritePicture(const std::string& name, int w, int h, std::uint32_t colour);
};

}  // namespace worldtest
