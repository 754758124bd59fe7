// The game's view of the machine: window, drawing, text, sound, music, input,
// clock, random numbers and file reading. Only src/platform talks to SDL; the
// rest of the game reaches the machine through these operations alone.
//
// Conventions shared by every operation:
// - Handles (pictures, fonts, sounds, files) are ints; -1 (0 for files) means failure.
// - File names may use backslashes as separators ("data\\title\\title.png");
//   they are relative to the working directory.
// - Text is UTF-8.
// - Coordinates are pixels of the 640x480 game screen, y growing downwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Keyboard codes (the index into the 256-entry key tables).
namespace key {
constexpr int Esc = 1;
constexpr int Num1 = 2;  // 2..11 are the digit row 1..0
constexpr int Q = 16, W = 17, E = 18, R = 19, T = 20, Y = 21, U = 22, I = 23, O = 24, P = 25;
constexpr int Enter = 28;
constexpr int LeftCtrl = 29;
constexpr int A = 30, S = 31, D = 32, F = 33, G = 34, H = 35, J = 36, K = 37, L = 38;
constexpr int LeftShift = 42;
constexpr int Z = 44, X = 45, C = 46, V = 47, B = 48, N = 49, M = 50;
constexpr int RightShift = 54;
constexpr int Space = 57;
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63;
constexpr int Up = 200, Left = 203, Right = 205, Down = 208;
}  // namespace key

// Pad state bits of GetJoypadInputState.
namespace pad {
constexpr int Down = 1, Left = 2, Right = 4, Up = 8;
constexpr int Button1 = 16;  // button n is Button1 << (n - 1), up to button 10 = 8192
}  // namespace pad

constexpr int kPadInputFirst = 1;  // input type of the first game pad
constexpr int kBackScreen = -2;    // SetDrawScreen target: the back buffer

// Blend modes of SetDrawBlendMode.
constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;

// Play types of PlaySoundMem and PlayMusic.
constexpr int kPlayNormal = 0;  // plays and returns when the sound ends (music: same as back)
constexpr int kPlayBack = 1;    // plays in the background, once
constexpr int kPlayLoop = 3;    // plays in the background, looping

// ---- Window and system ----
int DxLib_Init();  // 0 on success, -1 on failure
int DxLib_End();
int ProcessMessage();  // 0 while the window is open, -1 once it was closed
int ChangeWindowMode(int windowed);  // 1 window, 0 full screen; before DxLib_Init
int SetMainWindowText(const char* text);
int SetWindowIconID(int id);
int SetUseDirectInputFlag(int flag);
int SetDXArchiveKeyString(const char* key);
int SelectMidiMode(int mode);
// The start-up question: a yes/no dialog. Returns true for Yes.
bool AskYesNo(const char* text, const char* caption);
// An error that stops the game before it can draw (a folder it cannot use),
// for a player who started it from the desktop's menu and has no terminal: a
// message box, and the same text on standard error. Needs no DxLib_Init.
void ShowErrorMessage(const char* text, const char* caption);
// Sleeps for the given milliseconds (advances the virtual clock in the headless backend).
void SleepMs(int ms);
// Ends the process with the given status after releasing the platform. The
// work registered with AtEndProcess is finished first, most recent first.
[[noreturn]] void EndProcess(int status);
// Registers work that must be finished before the process ends (a file still
// being written); `finish` may itself end the process with another status.
void AtEndProcess(void (*finish)());
// Counts the times the platform let go of every handle at once (DxLib_End, a
// headless reset): a handle kept from an earlier count is dead.
int GetHandleGeneration();

// ---- Time and random numbers ----
int GetNowCount();  // milliseconds since start
struct DateData {
    int Year, Mon, Day, Hour, Min, Sec;
};
int GetDateTime(DateData* out);
int SRand(int seed);
int GetRand(int max);  // 0 to max inclusive

// ---- Input ----
int GetHitKeyStateAll(char keys[256]);  // 1 for each key held, else 0
int GetJoypadInputState(int inputType);  // bits of namespace pad
int WaitKey();  // waits until a key is pressed; returns its code

// ---- Drawing ----
int SetDrawScreen(int screen);
int ClearDrawScreen();
int ScreenFlip();
int SetDrawBlendMode(int mode, int param);  // non-zero on an unknown mode
unsigned GetColor(int red, int green, int blue);
// Filled or outlined box covering x1..x2-1, y1..y2-1.
int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fill);
int LoadGraph(const char* path);
// Cuts a picture into allNum cells of xSize x ySize, xNum across and yNum down,
// numbered left to right, then row by row. Returns 0 or -1.
int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handles);
int DeleteGraph(int handle);
int GetGraphSize(int handle, int* width, int* height);
int DrawGraph(int x, int y, int handle, int transparent);
int DrawTurnGraph(int x, int y, int handle, int transparent);  // mirrored left to right
// Draws the picture centred on (x, y), scaled, turned by angle radians (positive turns clockwise on screen).
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transparent, int turn = 0);
// A new picture the size of `under`: under drawn opaque, then `over` drawn on
// it at (0, 0) with its transparency, pixel for pixel as DrawGraph draws them
// one after the other. For a fixed background drawn every frame, which then
// costs one plain copy. -1 when either handle is bad.
int ComposeGraph(int under, int over);
// A new picture of width x height covered by the picture repeated from its top
// left corner, drawn opaque (as DrawGraph without transparency). -1 on a bad handle or size.
int MakeTiledGraph(int cell, int width, int height);
// Draws the width x height part of the picture at (srcX, srcY) with its top
// left corner at (x, y). -1 when the part is not inside the picture.
int DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent);

// ---- Text ----
// No face name (null or "") means the default Japanese font. -1 for thickness,
// fontType, charSet and edgeSize means the default.
int CreateFontToHandle(const char* fontName, int size, int thickness, int fontType = -1, int charSet = -1,
                       int edgeSize = -1, int italic = 0);
int DeleteFontToHandle(int font);
int DrawStringToHandle(int x, int y, const char* text, unsigned color, int font, unsigned edgeColor = 0);
int DrawFormatStringToHandle(int x, int y, unsigned color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int GetDrawFormatStringWidth(const char* format, ...) __attribute__((format(printf, 1, 2)));
int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The debug text drawn over the picture at every ScreenFlip.
int clsDx();
int printfDx(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Sound effects ----
int LoadSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1);
int DeleteSoundMem(int handle);
int PlaySoundMem(int handle, int playType, int fromTop = 1);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);  // 1 while playing, 0 when not, -1 on a bad handle
int ChangeVolumeSoundMem(int volume, int handle);  // 0-255
int SetPanSoundMem(int pan, int handle);  // -10000 left to 10000 right

// ---- Music ----
int PlayMusic(const char* path, int playType);  // 0, or -1 when the file cannot be played
int StopMusic();
int CheckMusic();  // 1 while playing, else 0
int SetVolumeMusic(int volume);  // 0-255

// ---- File reading ----
int FileRead_open(const char* path, int async = 0);  // 0 on failure
int FileRead_close(int handle);
// Reads up to a line feed (included) or size-1 bytes; returns the length, -1 at the end.
int FileRead_gets(char* buffer, int size, int handle);
int FileRead_getc(int handle);  // the next byte 0-255, or -1 at the end
// Conversions: %d, %Ns (a width is required: at most N bytes are stored, plus the
// terminator), and literal blanks (any white space). Returns the number of
// conversions stored, or -1 when the end was reached before the first one.
int FileRead_scanf(int handle, const char* format, ...);
// Reads one white-space separated word into buffer (size bytes, terminator
// included). Returns the word's length, 0 when no further word exists, or -1
// when the word did not fit (the word is consumed and buffer holds its start).
int FileRead_word(int handle, char* buffer, std::size_t size);
long FileRead_tell(int handle);
int FileRead_seek(int handle, long offset, int origin);  // origin as for fseek
int FileRead_eof(int handle);  // true once no further word can be read

// ---- File writing ----
// Writes bytes to path + ".tmp", syncs it, renames it over path and syncs the
// directory: path is always the old file or the new one, whole. False (the
// old file kept) when any step before the rename fails. path is native.
bool ReplaceFileDurably(const std::string& path, const std::string& bytes);
