// The end of a frame: the frame-rate measurement, the frame-rate and play-time
// displays over the picture, and its presentation.
#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "core/fatal.h"
#include "core/frame.h"
#include "core/replay_door.h"
#include "platform/platform.h"

double measuredFps = 0;

namespace {

constexpr int kRingSize = 60;

int fpsRing[kRingSize];  // ms between drawn frames
int fpsAccepted = 0;     // accepted frames, modulo the ring size
int lastMeasurement = 0;  // clock reading, ms
bool measuredBefore = false;  // lastMeasurement holds a reading taken at a drawn frame

}  // namespace

void MeasureFps() {
    // The first drawn frame has no earlier frame to be measured from. The clock
    // counts from start-up, so a reading taken soon after it would pass for a
    // short frame and raise the first rate shown: it never counts.
    if (!measuredBefore) {
        measuredBefore = true;
        lastMeasurement = GetNowCount();
        return;
    }
    const int slot = fpsAccepted % kRingSize;
    fpsRing[slot] = GetNowCount() - lastMeasurement;
    lastMeasurement = GetNowCount();
    // A long frame is overwritten by the next one: it never counts.
    if (fpsRing[slot] >= kFrameStallMs) return;
    if (slot == kRingSize - 1) {
        long long sum = 0;
        for (int duration : fpsRing) sum += duration;
        const double average = sum / static_cast<double>(kRingSize);
        if (average != 0) measuredFps = 1000.0 / average;
    }
    fpsAccepted = (fpsAccepted + 1) % kRingSize;
}

void DrawFps() {
    if (fpsDrawMode != 1) return;
    SetBlendOrDie(kBlendAlpha, 255);
    if (measuredFps == 0) return;
    const int font12 = GetNormalSyori()->font12.Handle();
    // A one-pixel drop shadow under the white text.
    DrawFormatStringToHandle(1, 468, GetColor(0, 0, 0), font12, "[%.1f]", measuredFps);
    DrawFormatStringToHandle(0, 467, GetColor(255, 255, 255), font12, "[%.1f]", measuredFps);
}

PlayTimeParts SplitPlayTime(int ms) {
    return {ms / 3600000, (ms % 3600000) / 60000, (ms % 60000) / 1000, ms % 1000};
}

void FormatPlayTime(int ms, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const auto [hours, minutes, seconds, millis] = SplitPlayTime(ms);
    if (hours >= 1)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%d:%.2d'%.2d\"%.3d", hours, minutes, seconds, millis);
    else
        std::snprintf(buffer, static_cast<std::size_t>(size), "%.2d'%.2d\"%.3d", minutes, seconds, millis);
}

void DrawPlayTime() {
    SetBlendOrDie(kBlendAlpha, 255);
    char text[32];
    FormatPlayTime(playTime, text, sizeof text);
    const int font12 = GetNormalSyori()->font12.Handle();
    // Right-aligned at the bottom right, with a one-pixel drop shadow.
    const int width = GetDrawFormatStringWidthToHandle(font12, "%s", text);
    DrawFormatStringToHandle(640 - width, 468, GetColor(0, 0, 0), font12, "%s", text);
    DrawFormatStringToHandle(639 - width, 467, GetColor(255, 255, 255), font12, "%s", text);
}

bool EndFrame(Syori& syori) {
    frameProcessed = true;
    frameDrawn = syori.ShouldDraw() == 1;
    return frameDrawn;
}

// A run played back says so at the top right, with its play time and the
// speed while the viewer holds X.
void DrawReplayMark() {
    if (!Playback()) return;
    SetBlendOrDie(kBlendAlpha, 255);
    char time[32];
    FormatPlayTime(playTime, time, sizeof time);
    char text[64];
    std::snprintf(text, sizeof text, "REPLAY %s%s", time, PlaybackFast() ? " x4" : "");
    const int font12 = GetNormalSyori()->font12.Handle();
    const int width = GetDrawFormatStringWidthToHandle(font12, "%s", text);
    DrawBox(634 - width, 2, 640, 19, GetColor(0, 0, 0), 1);
    DrawFormatStringToHandle(637 - width, 4, GetColor(255, 64, 64), font12, "%s", text);
}

void PresentFrame(FrameOverlays overlays) {
    DrawFps();
    if (overlays == FrameOverlays::FrameRateAndPlayTime) DrawPlayTime();
    DrawReplayMark();
    ScreenFlip();
}

void ResetFpsMeasurement() {
    measuredFps = 0;
    std::memset(fpsRing, 0, sizeof fpsRing);
    fpsAccepted = 0;
    lastMeasurement = 0;
    measuredBefore = false;
    SetKeySource(nullptr);
}
