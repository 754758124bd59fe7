// A fresh headless platform and an empty world for every test of the
// characters and enemies; the working directory is the repository root, so
// the generated pictures and sounds under data/ load.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "chara/enemy_chara.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "chara/tama.h"
#include "../game_reset.h"
#include "core/config.h"
#include "core/frame.h"
#include "platform/headless_backend.h"
#include "script/script.h"
#include "script/stage.h"
#include "world/stage_state.h"
#include "world/world.h"

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameForTest();
        currentSyori = GetNormalSyori();
    }

    template <class T>
    static T* PlacePlayer(int x, int y, int direction) {
        T* chara = new T(x, y, direction);
        playerChara = chara;
        return chara;
    }

    template <class T>
    static T* PlaceFriend(int x, int y, int direction) {
        T* chara = new T(x, y, direction);
        friendChara = chara;
        return chara;
    }

    // At the fixture's difficulty, as the run hands it over.
    template <class T>
    T* PlaceEnemy(int x, int y, int direction) {
        T* enemy = new T(x, y, direction, difficulty);
        LinkEnemy(enemy);
        return enemy;
    }

    // Holds exactly these keys for the next frame's input.
    static void HoldKeys(const std::vector<int>& codes) {
        platform::Headless().HoldKeys(codes);
        PollInput();
    }

    // One stage frame of the world without drawing.
    static void WorldFrame() {
        UpdateWorldObjects();
        ResolveWorldInteractions();
    }

    template <class T>
    static std::vector<T*> Shots() {
        std::vector<T*> found;
        for (Tama* tama = tamaList; tama; tama = tama->next)
            if (T* shot = dynamic_cast<T*>(tama)) found.push_back(shot);
        return found;
    }

    Difficulty difficulty = Difficulty::Normal;
};
