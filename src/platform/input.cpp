// Keyboard and pad input for both backends, and the headless frame count.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/internal.h"
#include "platform/key_names.h"

namespace platform::detail {
namespace {

// Answers the game's key and pad queries, from SDL in a window and from the key script or the test
// overrides when headless. GetHitKeyStateAll moves the frame count: headless, it first settles the
// frame that ended (screenshots, frame limit), then counts the new one and fills in its keys.
// GetJoypadInputState and WaitKey read the same count, so scripted pad input changes only with the
// next key refresh. The state kept here is what outlives a single call: the overrides, WaitKey's
// place in the script and the open pad.
struct InputState {
    // Headless: test overrides of the key script.
    std::optional<std::vector<int>> heldKeys;
    std::optional<int> padBits;
    int waitKeyCursor = 0;  // WaitKey has consumed the script up to this frame
    // Window: the first pad, as a game controller or else as a plain joystick.
    SDL_GameController* controller = nullptr;
    // Used only while controller is null: OpenGamePads leaves at most one of the two open.
    SDL_Joystick* joystick = nullptr;
};

InputState& I() {
    static InputState state;
    return state;
}

// Classic PC scan codes of the SDL scancodes, the code set the game uses.
const std::pair<SDL_Scancode, int> kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15}, {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19}, {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23}, {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29}, {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43}, {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68}, {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74}, {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_INTERNATIONAL2, 112},
    {SDL_SCANCODE_INTERNATIONAL1, 115}, {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220}, {SDL_SCANCODE_APPLICATION, 221},
};

// Returns 0 for a key outside the table; the table's own codes start at 1, so 0 is free to mean
// "no code".
int CodeOf(SDL_Scancode scancode) {
    for (const auto& [sdl, code] : kScanCodes)
        if (sdl == scancode) return code;
    return 0;
}

// The key script line in force at a frame (close lines do not change the keys).
const KeyScriptLine* ScriptLineAt(int frame) {
    const KeyScriptLine* found = nullptr;
    for (const KeyScriptLine& line : M().options.keyScript) {
        if (line.frame > frame) break;
        if (!line.close) found = &line;
    }
    return found;
}

void HeadlessKeys(char keys[256]) {
    std::memset(keys, 0, 256);
    // An override replaces the script completely, even when its list is empty. Codes outside 1 to
    // 255 are skipped to stay inside the array.
    if (I().heldKeys) {
        for (int code : *I().heldKeys)
            if (code > 0 && code < 256) keys[code] = 1;
        return;
    }
    // Pad names have key code 0 and are passed over here; HeadlessPad picks them up from the same
    // line.
    if (const KeyScriptLine* line = ScriptLineAt(M().frame))
        for (const std::string& name : line->keys)
            if (const KeyName* k = FindKeyName(name); k && k->keyCode) keys[k->keyCode] = 1;
}

int HeadlessPad() {
    if (I().padBits) return *I().padBits;
    int bits = 0;
    // Keyboard names carry no pad bits, so or-ing them in changes nothing.
    if (const KeyScriptLine* line = ScriptLineAt(M().frame))
        for (const std::string& name : line->keys)
            if (const KeyName* k = FindKeyName(name)) bits |= k->padBits;
    return bits;
}

void ClosePads() {
    if (I().controller) SDL_GameControllerClose(I().controller);
    else if (I().joystick) SDL_JoystickClose(I().joystick);
    // Cleared so that a second call cannot close the same handle twice.
    I().controller = nullptr;
    I().joystick = nullptr;
}

constexpr int kStickThreshold = 16384;  // half the stick's travel

// The D-pad and the left stick are merged, so either one gives a direction. SDL's y axis grows
// downwards, hence positive y means down.
int ControllerBits(SDL_GameController* c) {
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = 0;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold) bits |= pad::Down;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold) bits |= pad::Left;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold) bits |= pad::Right;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold) bits |= pad::Up;
    // Buttons 1-10 by position: west, north, east, south, shoulders, triggers, Start, Back.
    const bool pressed[10] = {
        button(SDL_CONTROLLER_BUTTON_X),
        button(SDL_CONTROLLER_BUTTON_Y),
        button(SDL_CONTROLLER_BUTTON_B),
        button(SDL_CONTROLLER_BUTTON_A),
        button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickThreshold,
        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickThreshold,
        button(SDL_CONTROLLER_BUTTON_START),
        button(SDL_CONTROLLER_BUTTON_BACK),
    };
    // Entry i of the array sets the bit i places above Button1, so the array's order is the button
    // numbering.
    for (int i = 0; i < 10; ++i)
        if (pressed[i]) bits |= pad::Button1 << i;
    return bits;
}

// For pads SDL has no controller mapping for: buttons keep the device's own order, and those past
// the tenth are ignored. An axis or hat the device lacks reads as centred.
int JoystickBits(SDL_Joystick* j) {
    int bits = 0;
    int x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    int y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    // A diagonal hat position has two direction bits set, so each direction is tested by mask
    // rather than by equality.
    if ((hat & SDL_HAT_DOWN) || y > kStickThreshold) bits |= pad::Down;
    if ((hat & SDL_HAT_LEFT) || x < -kStickThreshold) bits |= pad::Left;
    if ((hat & SDL_HAT_RIGHT) || x > kStickThreshold) bits |= pad::Right;
    if ((hat & SDL_HAT_UP) || y < -kStickThreshold) bits |= pad::Up;
    int buttons = std::min(SDL_JoystickNumButtons(j), 10);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(j, i)) bits |= pad::Button1 << i;
    return bits;
}

}  // namespace

// The cursor has to go back with the overrides: left at 30, it would make WaitKey skip the lines
// up to frame 30 of the next script. An open pad stays open.
void ResetInput() {
    I().heldKeys.reset();
    I().padBits.reset();
    I().waitKeyCursor = 0;
}

// Starts over from the device list each time, so it serves both the first opening and any plugging
// in or out. The first controller that opens wins; a failed open leaves controller null and the
// search goes on. Only then is device 0 tried as a plain joystick.
void OpenGamePads() {
    ClosePads();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) && (I().controller = SDL_GameControllerOpen(i))) return;
    }
    if (SDL_NumJoysticks() > 0) I().joystick = SDL_JoystickOpen(0);
}

void HandleWindowEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            M().closed = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            OpenGamePads();
            break;
        default:
            break;
    }
}

void UpdateHeadlessClose() {
    // Compares with <= so that a close line still takes effect if its exact frame was not checked.
    for (const KeyScriptLine& line : M().options.keyScript)
        if (line.close && line.frame <= M().frame) M().closed = true;
}

// A shot that cannot be written is reported on stderr and the run goes on.
void WriteDueShots(int endedFrame) {
    for (const ScreenShot& shot : M().options.shots)
        if (shot.frame == endedFrame && !HeadlessSavePresented(shot.file))
            std::fprintf(stderr, "cannot write %s\n", shot.file.c_str());
}

// The shots come before the limit check so that the last allowed frame is still saved. With a
// limit of 3, refreshes 1 to 3 pass; the fourth writes the shots of frame 3 and then ends with
// status 125.
void OnFrameBoundary(int nextFrame) {
    WriteDueShots(nextFrame - 1);
    int limit = M().options.frameLimit;
    if (limit >= 0 && nextFrame > limit) {
        std::printf("frame limit\n");
        M().options.shots.clear();  // already written above
        EndProcess(125);
    }
}

}  // namespace platform::detail

using namespace platform::detail;

namespace platform {

// An empty list still counts as an override and releases every key; only ResetInput gives control
// back to the script. The same goes for pad bits of 0 below.
void HeadlessHoldKeys(const std::vector<int>& codes) { I().heldKeys = codes; }
void HeadlessSetPad(int bits) { I().padBits = bits; }

}  // namespace platform

int GetHitKeyStateAll(char keys[256]) {
    if (!keys) return -1;
    Machine& m = M();
    if (m.backend == Backend::Headless) {
        // Must run before the count goes up and the keys are read: the picture presented last
        // still belongs to the frame now ending.
        OnFrameBoundary(m.frame + 1);
        ++m.frame;
        HeadlessKeys(keys);
        return 0;
    }
    ++m.frame;
    std::memset(keys, 0, 256);
    // SDL's keyboard array changes only when events are pumped; without this the keys would stay
    // as they were at the last pump.
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const auto& [scancode, code] : kScanCodes)
        if (scancode < count && state[scancode]) keys[code] = 1;
    return 0;
}

int GetJoypadInputState(int inputType) {
    if (inputType != kPadInputFirst) return 0;
    if (Headless()) return HeadlessPad();
    if (I().controller) return ControllerBits(I().controller);
    if (I().joystick) return JoystickBits(I().joystick);
    return 0;
}

int WaitKey() {
    Machine& m = M();
    if (m.backend == Backend::Headless) {
        // The next scripted key press ends the wait; with none left it ends at once.
        int from = std::max(m.frame, I().waitKeyCursor);
        for (const KeyScriptLine& line : m.options.keyScript) {
            if (line.frame <= from || line.close || line.keys.empty()) continue;
            I().waitKeyCursor = line.frame;
            // Only the line's first key is reported, and a pad name gives 0.
            const KeyName* k = FindKeyName(line.keys.front());
            return k ? k->keyCode : 0;
        }
        return 0;
    }
    if (!m.initialised) return 0;
    // Only a press made after the wait began ends it.
    SDL_PumpEvents();
    // The pump above brings waiting presses into the queue first, so that these flushes can
    // discard them.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
    SDL_FlushEvents(SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP);
    SDL_Event event;
    while (!m.closed && SDL_WaitEvent(&event)) {
        // Passed on so that closing the window ends the loop through m.closed and a pad plugged in
        // during the wait is opened.
        HandleWindowEvent(event);
        // Auto-repeat of a key already held is not a new press.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) return CodeOf(event.key.keysym.scancode);
        if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN) return 0;
    }
    return 0;
}
