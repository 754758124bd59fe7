// A fresh game on a fresh headless platform and an empty working directory
// for every test of the start-up and frame services.
#pragma once

#include <gtest/gtest.h>

#include <memory>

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

// The frame services' own object on a fresh platform, and one iteration of a
// frame loop that does its work: the frame boundary, then the end of the frame.
class FrameServicesTest : public AppTest {
protected:
    // Made after the platform is reset: its constructor creates the fonts.
    void SetUp() override {
        AppTest::SetUp();
        owner = std::make_unique<NormalSyori>();
        syori = owner.get();
    }

    void Frame() {
        syori->WaitFrame();
        EndFrame(*syori);
    }

    std::unique_ptr<NormalSyori> owner;
    NormalSyori* syori = nullptr;
};
