// Menu screens driven in-process by a key script on the headless platform,
// with a stand-in background picture in the working directory.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "menu/screens.h"
#include "menu_fixture.h"
#include "platform/platform.h"

class ScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A plain dark background keeps the green texts easy to find.
        std::filesystem::create_directories("data/title");
        ClearDrawScreen();
        DrawBox(0, 0, 640, 480, GetColor(10, 10, 60), 1);
        ScreenFlip();
        ASSERT_TRUE(platform::Headless().SavePresented("data/title/titleBack.png"));
    }

    // Starts the frames afresh with this key script ("frame keys..." lines; the
    // first frame whose input is read is 1). Screens must be made afterwards:
    // the reset releases every picture and font.
    void Drive(const std::string& script, std::vector<platform::ScreenShot> shots = {}) {
        ReleaseAllMenus();
        ReleaseMenuMedia();
        platform::HeadlessOptions options;
        std::string error;
        ASSERT_TRUE(platform::ParseKeyScript(script, options.keyScript, error)) << error;
        options.shots = std::move(shots);
        options.frameLimit = 5000;  // a screen that never returns ends the test binary
        platform::StartHeadless(options);
        ResetFrameServices();
    }

    // Each key pressed on its own frame and released on the next, from `frame` on.
    static std::string Taps(std::initializer_list<const char*> keys, int frame = 2) {
        std::string script;
        for (const char* k : keys) {
            script += std::to_string(frame) + " " + k + "\n" + std::to_string(frame + 1) + " -\n";
            frame += 2;
        }
        return script;
    }

    // Whether some pixel of the presented picture in [x0,x1) x [y0,y1) is the menu green.
    static bool GreenIn(int x0, int y0, int x1, int y1) { return ColourIn(x0, y0, x1, y1, 0x00FF00); }

    static bool ColourIn(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
        const int r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = platform::Headless().PresentedPixel(x, y);
                const int pr = p >> 16 & 255, pg = p >> 8 & 255, pb = p & 255;
                if (std::abs(pr - r) < 40 && std::abs(pg - g) < 40 && std::abs(pb - b) < 40) return true;
            }
        return false;
    }
};
