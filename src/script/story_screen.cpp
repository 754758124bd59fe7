// The story screen and the loops that show it: messages, choices and wipes.
#include "script/story.h"

#include <string_view>

#include "core/fatal.h"
#include "core/frame.h"
#include "core/kept_font.h"
#include "platform/platform.h"
#include "script/play_observer.h"
#include "script/script_context.h"
#include "world/draw.h"

namespace {

KeptFont mesFont(20);  // the names and lines of messages

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kLineY = 340, kLineStep = 23;
constexpr int kWipeStep = 50;  // px per frame

// A name stands over the portraits' bodies, often on light clothes: besides
// its shadow it gets a 1 px black edge all round, so that it reads on any
// picture.
void DrawName(int x, int y, const std::string& name) {
    DrawEdgedText(x, y, name, mesFont.Handle(), GetColor(255, 255, 255));
}

// Draws the lines of a message. Texts are UTF-8, so every backslash byte is a
// real line break; empty pieces make no line.
void DrawLines(const std::string& text, unsigned color) {
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            DrawFormatStringToHandle(50, kLineY + kLineStep * line, color, mesFont.Handle(), "%.*s",
                                     static_cast<int>(end - start), text.c_str() + start);
            ++line;
        }
        start = end + 1;
    }
}

// The sign that the screen waits for the decision key: a small white arrow
// at the bottom right of the message box (where the box would be when it is
// hidden), with a black edge so that it shows on any background. It blinks,
// shown for the first half of every period on the game clock.
constexpr int kMarkerX = 586, kMarkerY = 425;  // centre column, top row
constexpr int kMarkerBlinkMs = 800;

void DrawWaitMarker() {
    if (GetNowCount() % kMarkerBlinkMs >= kMarkerBlinkMs / 2) return;
    const auto triangle = [](int top, int half, unsigned color) {
        for (int row = 0; half - row >= 0; ++row)
            DrawBox(kMarkerX - (half - row), top + row, kMarkerX + (half - row) + 1, top + row + 1, color, 1);
    };
    triangle(kMarkerY - 1, 6, GetColor(0, 0, 0));
    triangle(kMarkerY, 4, GetColor(255, 255, 255));
}

void DrawPortrait(int handle, bool turn, bool right) {
    if (handle == -1) return;
    int x = 10;
    if (right) {
        int width = 0, height = 0;
        GetGraphSize(handle, &width, &height);
        x = 630 - width;
    }
    if (turn)
        DrawTurnGraph(x, 0, handle, 1);
    else
        DrawGraph(x, 0, handle, 1);
}

// A black curtain over the stage, covering [left, right) across the screen.
template <class Box>
void Wipe(Box box) {
    int width = 0;
    for (bool last = false; !last;) {
        currentSyori->WaitFrame();
        if (width >= kScreenW) {
            width = kScreenW;
            last = true;
        }
        EndFrame(*currentSyori, [&] {
            ClearDrawScreen();
            DrawMap();
            DrawWorldObjects();
            DrawMiniGraphs();
            box(width);
        });
        width += kWipeStep;
    }
}

}  // namespace

void DrawEdgedText(int x, int y, const std::string& text, int font, unsigned colour) {
    const unsigned black = GetColor(0, 0, 0);
    DrawFormatStringToHandle(x + 2, y + 2, black, font, "%s", text.c_str());
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) DrawFormatStringToHandle(x + dx, y + dy, black, font, "%s", text.c_str());
    DrawFormatStringToHandle(x, y, colour, font, "%s", text.c_str());
}

void DrawStoryScreen(int highlight) {
    ScriptContext& context = *scriptContext;
    if (context.fadeInPending) {
        WipeIn();
        context.fadeInPending = false;
    }
    ClearDrawScreen();
    SetBlendOrDie(kBlendAlpha, 255);

    if (context.backGraphIsGame) {
        DrawMap();
        DrawWorldObjects();
    } else if (context.backGraph != -1) {
        DrawGraph(0, 0, context.backGraph, 0);
    }
    DrawPortrait(context.leftTatie, context.leftTatieTurn, false);
    DrawPortrait(context.rightTatie, context.rightTatieTurn, true);

    if (context.mesBoxVisible) {
        SetBlendOrDie(kBlendAlpha, 150);
        DrawBox(40, 330, 599, 439, GetColor(0, 0, 0), 1);
        if (highlight != 0) {
            SetBlendOrDie(kBlendAlpha, 120);
            DrawBox(40, 315 + 23 * highlight, 599, 338 + 23 * highlight, GetColor(255, 255, 255), 1);
        }
        SetBlendOrDie(kBlendAlpha, 255);
        if (highlight == 0) {
            if (!context.mesNameL.empty()) DrawName(50, 300, context.mesNameL);
            if (!context.mesNameR.empty()) {
                // Measured with the default font, not the message font.
                const int width = GetDrawFormatStringWidth("%s", context.mesNameR.c_str());
                DrawName(590 - width, 300, context.mesNameR);
            }
        }
        DrawLines(context.mesText, highlight != 0 ? GetColor(255, 255, 0) : GetColor(255, 255, 255));
    }
    if (highlight == 0) DrawWaitMarker();
}

void EndStageFrame() {
    EndFrame(
        *currentSyori,
        [] {
            ClearDrawScreen();
            DrawMap();
            DrawWorldObjects();
            DrawHud();
            DrawMiniGraphs();
            DrawCaption();
        },
        FrameOverlays::FrameRateAndPlayTime);
    AgeCaption();
}

void WaitMesKey(ScriptContext& context) {
    CurrentPlayObserver().OnStoryWait(StoryWait::Message);
    for (;;) {
        currentSyori->WaitFrame();
        EndFrame(*currentSyori, [] { DrawStoryScreen(0); });
        if (currentSyori->KeyState(key::X, 1)) context.skipArmed = true;
        if (currentSyori->KeyState(key::Z, 1) || (context.skipArmed && currentSyori->KeyState(key::X, 0))) return;
    }
}

int SelectMenu(ScriptContext&) {
    CurrentPlayObserver().OnStoryWait(StoryWait::Choice);
    int row = 1;
    for (;;) {
        EndFrame(*currentSyori, [row] { DrawStoryScreen(row); });
        currentSyori->WaitFrame();
        if (currentSyori->KeyState(key::Up, 1)) {
            row = row == 1 ? 4 : row - 1;
        } else if (currentSyori->KeyState(key::Down, 1)) {
            row = row == 4 ? 1 : row + 1;
        } else if (currentSyori->KeyState(key::Z, 1)) {
            return row;
        }
    }
}

void WipeOut() {
    Wipe([](int width) { DrawBox(0, 0, width, kScreenH, GetColor(0, 0, 0), 1); });
}

void WipeIn() {
    Wipe([](int width) { DrawBox(width, 0, kScreenW, kScreenH, GetColor(0, 0, 0), 1); });
}
