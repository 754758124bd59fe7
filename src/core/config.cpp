// config.ini: the settings record, its tolerant reader and its writer.
#include "core/config.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

// The key masks start at their defaults too, so that code running before
// start-up (the tests, the runner) sees the same pad mapping as the game.
int windowMode = -1;
int fpsDrawMode = 0;
int fpsMode = 0;
int midiMode = 1;
int inputMode = -1;
int volumeMusic = 255;
int volumeSound = 255;
int autoStorySkip = 0;
int keyZ = 128;
int keyX = 64;
int keyA = 16;
int keyS = 32;
int keyESC = 4096;

namespace {

constexpr const char* kConfigFile = "config.ini";
constexpr int kPieceSize = 60;  // bytes read per piece, terminator included

// Converts like atoi for a text that starts with '-' or a digit: an optional
// minus, then digits up to the first non-digit. Saturates instead of overflowing.
int ParseLeadingInt(const char* text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

// Cuts the next run of non-'=' characters out of text (after skipping any '='
// in front) and returns it, or null when only '=' characters remain.
const char* NextToken(char*& cursor) {
    while (*cursor == '=') ++cursor;
    if (*cursor == '\0') return nullptr;
    char* start = cursor;
    while (*cursor != '\0' && *cursor != '=') ++cursor;
    if (*cursor == '=') *cursor++ = '\0';
    return start;
}

void ApplySetting(const char* key, int value) {
    struct Field {
        const char* name;
        int* target;
    };
    // The order in which keys are matched.
    static const Field fields[] = {
        {"windowMode", &windowMode}, {"fpsDrawMode", &fpsDrawMode}, {"fpsMode", &fpsMode},
        {"midiMode", &midiMode},     {"volumeMusic", &volumeMusic}, {"volumeSound", &volumeSound},
        {"autoStorySkip", &autoStorySkip}, {"keyZ", &keyZ}, {"keyX", &keyX},
        {"keyA", &keyA},             {"keyS", &keyS},               {"keyESC", &keyESC},
        {"inputMode", &inputMode},
    };
    for (const Field& field : fields) {
        if (std::strcmp(key, field.name) != 0) continue;
        *field.target = value;
        return;
    }
}

void ReadPiece(char* piece) {
    char* cursor = piece;
    const char* key = NextToken(cursor);
    if (!key) return;
    const char* value = NextToken(cursor);
    if (!value) return;
    if (*value != '-' && (*value < '0' || *value > '9')) return;
    ApplySetting(key, ParseLeadingInt(value));
}

std::string ConfigText() {
    char text[512];
    std::snprintf(text, sizeof text,
                  "[Config]\r\n"
                  "windowMode=%d\r\n"
                  "fpsDrawMode=%d\r\n"
                  "midiMode=%d\r\n"
                  "inputMode=%d\r\n"
                  "\r\n"
                  "[Option]\r\n"
                  "volumeMusic=%d\r\n"
                  "volumeSound=%d\r\n"
                  "autoStorySkip=%d\r\n"
                  "\r\n"
                  "[GamePad]\r\n"
                  "keyZ=%d\r\n"
                  "keyX=%d\r\n"
                  "keyA=%d\r\n"
                  "keyS=%d\r\n"
                  "keyESC=%d\r\n",
                  windowMode, fpsDrawMode, midiMode, inputMode, volumeMusic, volumeSound, autoStorySkip, keyZ,
                  keyX, keyA, keyS, keyESC);
    return text;
}

}  // namespace

void ResetConfigDefaults() {
    windowMode = -1;
    fpsDrawMode = 0;
    fpsMode = 0;
    midiMode = 1;
    inputMode = -1;
    volumeMusic = 255;
    volumeSound = 255;
    autoStorySkip = 0;
    SetDefaultKeyMasks();
}

void SetDefaultKeyMasks() {
    keyZ = 128;
    keyX = 64;
    keyA = 16;
    keyS = 32;
    keyESC = 4096;
}

void ReadConfig() {
    int file = FileRead_open(kConfigFile);
    if (file == 0) return;
    char piece[kPieceSize];
    while (FileRead_gets(piece, kPieceSize, file) != -1) {
        piece[kPieceSize - 1] = '\0';
        ReadPiece(piece);
    }
    FileRead_close(file);
}

bool WriteConfig() { return ReplaceFileDurably(kConfigFile, ConfigText()); }

