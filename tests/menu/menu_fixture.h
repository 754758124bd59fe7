// A fresh game on a fresh headless platform for every test, run in an empty
// temporary working directory.
#pragma once

#include "core/core_fixture.h"
#include "menu/menu.h"
#include "menu/menu_base.h"
#include "menu/ranking.h"

class MenuTest : public AppTest {
protected:
    void SetUp() override {
        // A death test runs its case again in a fresh process. A forked copy
        // of this one would hold the ranking's saver without its thread, and
        // a save there would wait for a writer that is not there.
        testing::FLAGS_gtest_death_test_style = "threadsafe";
        AppTest::SetUp();
    }
};
