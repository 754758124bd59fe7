// Keypad direction codes as arrows and angles.
#include "core/keypad.h"

#include <cmath>
#include <numbers>

#include "platform/platform.h"

void PressDirectionKeys(unsigned char keys[256], int direction) {
    if (direction < 1 || direction > 9) return;
    // The keypad is read as a 3 by 3 grid with 1 at the bottom left: 7 gives h = -1 and v = -1, so
    // Left and Up. 5 gives zero for both and presses nothing. Entries already set stay set.
    const int h = (direction - 1) % 3 - 1;
    const int v = 1 - (direction - 1) / 3;
    if (h < 0) keys[key::Left] = 1;
    if (h > 0) keys[key::Right] = 1;
    if (v < 0) keys[key::Up] = 1;
    if (v > 0) keys[key::Down] = 1;
}

double DirectionAngle(int direction) {
    constexpr double kPi = std::numbers::pi;
    switch (direction) {
        case 6: return 0;
        case 3: return kPi / 4;
        case 2: return kPi / 2;
        case 1: return 3 * kPi / 4;
        case 4: return kPi;
        case 7: return 5 * kPi / 4;
        case 8: return 3 * kPi / 2;
        case 9: return 7 * kPi / 4;
        default: return 0;  // 5 never occurs as a facing
    }
}

int DirectionOfAngle(double angle) {
    static constexpr int kBySector[8] = {6, 3, 2, 1, 4, 7, 8, 9};  // from 0 rad, clockwise on screen
    const int sector = static_cast<int>(std::lround(angle / (std::numbers::pi / 4)));
    // The double remainder brings negative sectors into 0-7: -pi/2 is sector -2, which becomes 6,
    // code 8 (up).
    return kBySector[((sector % 8) + 8) % 8];
}

// A zero vector gives angle 0, so the answer is 6, not 5.
int DirectionOfVector(double dx, double dy) { return DirectionOfAngle(std::atan2(dy, dx)); }
