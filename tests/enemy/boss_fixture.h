// The world fixture with a 15 ms frame (every boss timing is a multiple of
// it) and helpers to step a boss on the virtual clock.
#pragma once

#include <functional>
#include <vector>

#include "chara/first.h"
#include "support/world_fixture.h"
#include "world/map.h"

class BossTest : public WorldTest {
protected:
    static constexpr int kFrameMs = 15;

    void SetUp() override {
        WorldTest::SetUp();
        frameTime = kFrameMs;
    }

    // Calls update once per ms-step for ms milliseconds.
    static void Run(int ms, const std::function<void()>& update) {
        for (int t = 0; t < ms; t += kFrameMs) update();
    }

    // Calls update until pred holds after a call, for at most limitMs; the ms
    // from the first call to the call after which pred held (0: the first), or -1.
    static int RunUntil(const std::function<bool()>& pred, const std::function<void()>& update,
                        int limitMs = 60000) {
        for (int t = 0; t <= limitMs; t += kFrameMs) {
            update();
            if (pred()) return t;
        }
        return -1;
    }

    template <class T>
    static int Count() {
        return static_cast<int>(Shots<T>().size());
    }
};
