// A fresh game on a fresh headless platform and an empty working directory
// for every test of the start-up and frame services.
#pragma once

#include <gtest/gtest.h>

#include "../game_reset.h"
#include "core/config.h"
#include "core/frame.h"
#include "platform/headless_backend.h"
#include "support/temp_folder.h"

class AppTest : public testing::Test, public TempWorkFolder {
protected:
    void SetUp() override {
        ResetGameForTest();
        EnterTempFolder("app");
    }

    void TearDown() override { LeaveTempFolder(); }
};
