// The window backend: an SDL window and renderer, the keyboard and the first
// game pad, the system clock and a message box.
#include "platform/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <thread>

#include "platform/internal.h"

namespace platform {
namespace {

using detail::kScreenHeight;
using detail::kScreenWidth;

// The game's key codes are the classic PC scan codes. Each run gives the SDL
// scancodes of consecutive codes from `first` on; SDL_SCANCODE_UNKNOWN stands
// for a code no key gives.
struct CodeRun {
    // The code of the first scancode in the list. Each later entry takes the next number, and an
    // SDL_SCANCODE_UNKNOWN uses one up too: the run from 121 gives INTERNATIONAL4 121,
    // INTERNATIONAL5 123 and INTERNATIONAL3 125.
    int first;
    std::initializer_list<SDL_Scancode> scancodes;
};
// An entry added to or taken out of the middle of a run shifts every code after it in that run.
// The codes must stay below 256: the reverse table holds them in bytes, and ReadKeys uses them as
// indexes into its 256 keys.
const CodeRun kCodeRuns[] = {
    {1,
     {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
      SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS,
      SDL_SCANCODE_EQUALS, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E,
      SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P,
      SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_RETURN, SDL_SCANCODE_LCTRL, SDL_SCANCODE_A,
      SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K,
      SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LSHIFT,
      SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B,
      SDL_SCANCODE_N, SDL_SCANCODE_M, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,
      SDL_SCANCODE_RSHIFT, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT, SDL_SCANCODE_SPACE, SDL_SCANCODE_CAPSLOCK,
      SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F6,
      SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_NUMLOCKCLEAR,
      SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_MINUS,
      SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_1,
      SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD}},
    {86, {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_F11, SDL_SCANCODE_F12}},
    // The Japanese keyboard's extra keys.
    {112, {SDL_SCANCODE_INTERNATIONAL2}},
    {115, {SDL_SCANCODE_INTERNATIONAL1}},
    {121, {SDL_SCANCODE_INTERNATIONAL4, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_INTERNATIONAL5, SDL_SCANCODE_UNKNOWN,
           SDL_SCANCODE_INTERNATIONAL3}},
    // Extended codes (0xE0 prefixed, plus 128).
    {156, {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RCTRL}},
    {181, {SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_RALT}},
    {197,
     {SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_HOME, SDL_SCANCODE_UP, SDL_SCANCODE_PAGEUP,
      SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN,
      SDL_SCANCODE_END, SDL_SCANCODE_DOWN, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE}},
    {219, {SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_APPLICATION}},
};

// The game's code of each SDL scancode; 0 for a key the game has no code for.
const std::array<std::uint8_t, SDL_NUM_SCANCODES>& CodesByScancode() {
    // Built on the first call and shared from then on. It turns the runs round, from code to
    // scancode into scancode to code, so a lookup is a single index.
    static const std::array<std::uint8_t, SDL_NUM_SCANCODES> codes = [] {
        std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
        for (const CodeRun& run : kCodeRuns) {
            int code = run.first;
            for (SDL_Scancode scancode : run.scancodes) {
                // Skipping the gaps leaves entry 0 of the table at 0, so an unknown scancode never
                // gets a code.
                if (scancode != SDL_SCANCODE_UNKNOWN) table[scancode] = static_cast<std::uint8_t>(code);
                ++code;
            }
        }
        return table;
    }();
    return codes;
}

// A scancode outside the table gives 0, the same answer as a key without a code, so callers need
// no range check of their own.
int CodeOf(SDL_Scancode scancode) {
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES ? CodesByScancode()[scancode] : 0;
}

constexpr int kStickThreshold = 16384;  // half the stick's travel

// The D-pad and the left stick are joined with OR, so either one gives a direction and both can be
// used at once. Triggers are axes in SDL and count as buttons once past the same threshold as the
// stick.
int ControllerBits(SDL_GameController* c) {
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = 0;
    // SDL's vertical axis grows downwards, so a positive y is Down. A stick at exactly 16384 does
    // not count yet.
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
    // The place in the array decides the bit: X, at index 0, gives pad::Button1, and Start, at
    // index 8, gives pad::Button1 << 8. Reordering the array renumbers the buttons.
    for (int i = 0; i < 10; ++i)
        if (pressed[i]) bits |= pad::Button1 << i;
    return bits;
}

// For a device SDL has no controller mapping for: the first two axes and the first hat give the
// directions, and the buttons keep the device's own order, so a number may sit elsewhere than on a
// mapped pad.
int JoystickBits(SDL_Joystick* j) {
    int bits = 0;
    // A device without the axis reads as centred rather than as a failed query.
    int x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    int y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    if ((hat & SDL_HAT_DOWN) || y > kStickThreshold) bits |= pad::Down;
    if ((hat & SDL_HAT_LEFT) || x < -kStickThreshold) bits |= pad::Left;
    if ((hat & SDL_HAT_RIGHT) || x > kStickThreshold) bits |= pad::Right;
    if ((hat & SDL_HAT_UP) || y < -kStickThreshold) bits |= pad::Up;
    // At most ten buttons, as ControllerBits gives, so no bits beyond the tenth are set. A
    // negative count, SDL's sign of an error, simply skips the loop.
    int buttons = std::min(SDL_JoystickNumButtons(j), 10);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(j, i)) bits |= pad::Button1 << i;
    return bits;
}

bool InitWindowSubsystems() {
    // Set before the joystick subsystem starts, which reads it then. It lets pad input through
    // while the window is not in front.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    // Pads and sound are optional: without them the game runs without a pad or silent.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    return true;
}

// Where the 640x480 picture goes in an output of w x h: aspect kept, black bars.
SDL_Rect Letterbox(int w, int h) {
    // The smaller ratio is the one that fits both ways. An output of 1920x1080 gives min(3, 2.25)
    // = 2.25, so the picture is 1440x1080 and starts at x = 240, with a bar 240 wide on each side.
    double scale = std::min(static_cast<double>(w) / kScreenWidth, static_cast<double>(h) / kScreenHeight);
    int dw = static_cast<int>(kScreenWidth * scale), dh = static_cast<int>(kScreenHeight * scale);
    return SDL_Rect{(w - dw) / 2, (h - dh) / 2, dw, dh};
}

// Whether the renderer draws through an OpenGL that runs on the CPU (Mesa's
// llvmpipe or softpipe, or any driver that calls itself a software renderer).
bool RunsOnSoftwareGl(SDL_Renderer* renderer) {
    // The comparison covers the first six letters, so SDL's "opengles" and "opengles2" pass as
    // well. Any other renderer, or one that cannot be queried, is answered with false and kept.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    // The GL renderer leaves its context current once made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString needs a current context to answer, so without one the question is dropped and
    // the renderer is taken as hardware.
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* word : {"llvmpipe", "softpipe", "Software", "software"})
        if (std::strstr(name, word)) return true;
    return false;
}

}  // namespace

// At most one of the two is open at a time. A mapped controller is preferred, and the plain
// joystick is only the fallback.
struct WindowBackend::Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;

    void Open() {
        // Closing first makes Open repeatable: HandleEvent calls it whenever a device comes or
        // goes, and the choice is made afresh from the devices present.
        Close();
        // A controller that fails to open leaves the pointer null and the search goes on to the
        // next device.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) return;
        // Reached only when no controller opened. If this fails too, both pointers stay null and
        // PadBits reports nothing pressed.
        if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    }

    void Close() {
        if (controller) SDL_GameControllerClose(controller);
        else if (joystick) SDL_JoystickClose(joystick);
        controller = nullptr;
        joystick = nullptr;
    }
};

WindowBackend::WindowBackend() : pad_(std::make_unique<Pad>()) {}
WindowBackend::~WindowBackend() = default;

// The subsystems come first, since the tick count and the pad search both rely on SDL. Resetting
// the closed flag and the recorded frame times lets a new start begin without traces of the last
// run.
bool WindowBackend::Start() {
    if (!InitWindowSubsystems()) return false;
    startTicks_ = SDL_GetTicks64();
    closed_ = false;
    pad_->Open();
    const char* frameLog = std::getenv("VANTREL_FRAME_LOG");
    // An empty name means no log: Present then records nothing and Stop writes nothing.
    frameLogFile_ = frameLog ? frameLog : "";
    presentTicks_.clear();
    return true;
}

// The renderer's name is read here for the log's first line, so Stop has to run before CloseOutput
// for that line to appear.
void WindowBackend::Stop() {
    pad_->Close();
    if (frameLogFile_.empty()) return;
    if (std::FILE* out = std::fopen(frameLogFile_.c_str(), "w")) {
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) std::fprintf(out, "# renderer %s\n", info.name);
        // Performance counter ticks to milliseconds: at 10,000,000 ticks a second one tick is
        // 0.0001 ms, so 166,670 ticks are written as 16.667.
        const double msPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        // Each line is the gap between two neighbouring frames, so n frames give n - 1 lines, and
        // none or one gives no lines.
        for (std::size_t i = 1; i < presentTicks_.size(); ++i)
            std::fprintf(out, "%.3f\n", static_cast<double>(presentTicks_[i] - presentTicks_[i - 1]) * msPerTick);
        std::fclose(out);
    }
}

// Returns null if the window, the renderer or the front buffer cannot be made. Whatever was made
// before the failure stays in the members, where CloseOutput releases it.
SDL_Renderer* WindowBackend::OpenOutput() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = kScreenWidth, h = kScreenHeight;
    SDL_DisplayMode desktop;
    // If the desktop's size cannot be read, the window opens at 640x480 as in windowed mode.
    if (!windowed_ && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the display's size, so it covers it even where no window manager obeys full screen.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
    }
    window_ = SDL_CreateWindow(caption_.c_str(), x, y, w, h, flags);
    if (!window_) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    if (SDL_Surface* icon = detail::CreateIconSurface()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // Target textures are asked for because the front buffer is one: it is drawn into, then copied
    // to the window.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // An OpenGL that is itself software costs several times SDL's own software
    // renderer; a renderer the user asked for by name is kept as it is.
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RunsOnSoftwareGl(renderer_)) {
        // SDL allows one renderer for a window, so this one must go before the software renderer
        // can be made. The null pointer leads into the fallback below.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) {
        // Presented through the window's own surface, not through a GL framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return nullptr;
    // Its size is fixed at the game's picture, whatever the window's size. Present scales it up,
    // and SaveScreenshot reads it unscaled.
    frontBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                     kScreenHeight);
    return frontBuffer_ ? renderer_ : nullptr;
}

// Released in the reverse order of making: destroying a renderer also frees its textures, so the
// front buffer has to go first. The nulls make a second call harmless and tell the methods that
// test these pointers that there is no output.
void WindowBackend::CloseOutput() {
    if (frontBuffer_) SDL_DestroyTexture(frontBuffer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    frontBuffer_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

// Before the window exists the choice is only remembered, for OpenOutput. ToggleFullScreen does
// not change it, so it holds the last mode set here and not necessarily the one on screen.
void WindowBackend::SetWindowed(bool windowed) {
    windowed_ = windowed;
    if (window_) SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowBackend::SetCaption(const char* text) {
    caption_ = text;
    if (window_) SDL_SetWindowTitle(window_, caption_.c_str());
}

// Milliseconds since Start. An int holds a little under 25 days of them.
int WindowBackend::Now() const { return static_cast<int>(SDL_GetTicks64() - startTicks_); }

// The time must not be negative: as an unsigned number, -1 would be a wait of about 49 days.
void WindowBackend::Sleep(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

DateData WindowBackend::Date() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 becomes 2024 and 0 becomes
    // January, 1.
    return DateData{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Shared by PumpMessages and WaitKey, so closing, full screen, screenshots and pad changes work
// the same in the game loop and during a wait.
void WindowBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN: {
            // Without this, holding F11 or F12 would keep switching modes or saving files at the
            // key repeat rate.
            if (event.key.repeat) break;
            const SDL_Keysym& k = event.key.keysym;
            const bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
            if ((enter && (k.mod & KMOD_ALT)) || k.scancode == SDL_SCANCODE_F11) ToggleFullScreen();
            if (k.scancode == SDL_SCANCODE_F12) SaveScreenshot();
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            pad_->Open();
            break;
        default:
            break;
    }
}

// Empties the whole queue each time. Once the window has been closed the answer stays false until
// the next Start.
bool WindowBackend::PumpMessages() {
    if (detail::TheMachine().initialised) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    return !closed_;
}

// Only writes 1 for keys that are held and leaves the others as they were, so the caller must pass
// a cleared array to see releases.
void WindowBackend::ReadKeys(char keys[256]) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const auto& codes = CodesByScancode();
    for (int scancode = 0; scancode < std::min(count, static_cast<int>(codes.size())); ++scancode)
        if (state[scancode] && codes[scancode]) keys[codes[scancode]] = 1;
    // Enter held with Alt switches full screen; the game does not see it as a choice.
    if (SDL_GetModState() & KMOD_ALT) keys[CodeOf(SDL_SCANCODE_RETURN)] = keys[CodeOf(SDL_SCANCODE_KP_ENTER)] = 0;
}

// Reads the state SDL last gathered and does not pump events itself, so it is as fresh as the
// latest PumpMessages or ReadKeys.
int WindowBackend::PadBits() {
    if (pad_->controller) return ControllerBits(pad_->controller);
    if (pad_->joystick) return JoystickBits(pad_->joystick);
    return 0;
}

// Gives the code of the key pressed, or 0 for a pad button, a key without a code or a closed
// window. Callers cannot tell these last three apart.
int WindowBackend::WaitKey() {
    if (!detail::TheMachine().initialised) return 0;
    // Only a press made after the wait began ends it.
    SDL_PumpEvents();
    // Only key and button events are thrown away. A close request or a pad change already in the
    // queue is still handled by the loop.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
    SDL_FlushEvents(SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP);
    SDL_Event event;
    while (!closed_ && SDL_WaitEvent(&event)) {
        HandleEvent(event);
        // The event has been handled by now, so F12 both saves a screenshot and ends the wait with
        // code 88.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) return CodeOf(event.key.keysym.scancode);
        if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN) return 0;
    }
    return 0;
}

// Shows the front buffer, which must hold the finished frame. The render target is the window
// afterwards, so drawing into another target needs it set again.
void WindowBackend::Present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // The clear colour is also the colour of the letterbox bars, as the picture covers only its
    // own rectangle.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect dst = Letterbox(w, h);
    // Sharp at whole multiples, smooth in between.
    bool whole = dst.w % kScreenWidth == 0 && dst.h % kScreenHeight == 0;
    // A picture of 1280x960 divides evenly and stays sharp. One of 1440x1080 leaves 160 over 640
    // and is smoothed, since sharp scaling would make some pixels wider than others.
    SDL_SetTextureScaleMode(frontBuffer_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, frontBuffer_, nullptr, &dst);
    DrawNote();
    // Taken once all drawing calls are made, so the pacer counts the time they took and only what
    // remains is waited.
    const auto ready = std::chrono::steady_clock::now();
    const std::int64_t hold = pacer_.HoldBeforeShowing(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ready.time_since_epoch()).count());
    // Waiting until a fixed moment, not for a length of time, keeps the time spent in the pacer
    // from adding to the hold.
    if (hold > 0) std::this_thread::sleep_until(ready + std::chrono::nanoseconds(hold));
    SDL_RenderPresent(renderer_);
    if (!frameLogFile_.empty()) presentTicks_.push_back(SDL_GetPerformanceCounter());
}

void WindowBackend::ToggleFullScreen() {
    if (!window_) return;
    // SDL's desktop full screen value contains this bit, so the test catches both kinds. The
    // window itself is asked because the mode can have been set from several places.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window_, 0);
        // A window that started full screen was made borderless at the display's size.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // Full screen is left before the size is set, so that it applies to the ordinary window,
        // and centring comes last so that it uses the new size.
        SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// Reads the front buffer, not the window, so the file is always 640x480 and has neither the bars
// nor the note. It goes to the current directory.
void WindowBackend::SaveScreenshot() {
    if (!renderer_ || !frontBuffer_) return;
    constexpr int kNoteMs = 2500;
    const DateData d = Date();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "vantrel-%04d-%02d-%02d_%02d-%02d-%02d", d.Year, d.Mon, d.Day, d.Hour, d.Min,
                  d.Sec);
    // Two shots in one second keep both.
    std::string name = std::string(stamp) + ".png";
    // The first shot of a second has no number, and the next ones end in -2, -3 and so on, up to
    // the first free name.
    for (int n = 2; std::filesystem::exists(name); ++n) name = std::string(stamp) + "-" + std::to_string(n) + ".png";

    // Without alpha: the target's alpha channel is not the picture's, and the PNG is opaque.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 24, SDL_PIXELFORMAT_RGB24);
    // A key press can arrive while another target is set, so it is remembered and put back for the
    // drawing that follows.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool saved = false;
    if (shot && SDL_SetRenderTarget(renderer_, frontBuffer_) == 0) {
        saved = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
                IMG_SavePNG(shot, name.c_str()) == 0;
        SDL_SetRenderTarget(renderer_, target);
    }
    if (shot) SDL_FreeSurface(shot);
    note_ = saved ? "Saved " + name : "Screenshot not saved: " + std::string(SDL_GetError());
    // A later shot replaces the note and starts its time again.
    noteUntil_ = Now() + kNoteMs;
    std::fprintf(stderr, "%s\n", note_.c_str());
}

// The note sits in the bottom left corner of the window, over the letterbox
// bar when there is one.
void WindowBackend::DrawNote() {
    if (note_.empty()) return;
    if (Now() >= noteUntil_) {
        note_.clear();
        return;
    }
    if (!TTF_WasInit()) return;
    TTF_Font* font = TTF_OpenFont(detail::kDefaultFontFile, 16);
    if (!font) return;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, note_.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!text) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, text)) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Text of 200x20 in a window 480 high gives a box 212x28 at (4, 448), which leaves 4
        // pixels below it, and the text starts at (10, 452).
        const SDL_Rect box{4, h - text->h - 12, text->w + 12, text->h + 8};
        const SDL_Rect at{box.x + 6, box.y + 4, text->w, text->h};
        // The blend mode belongs to the renderer and is shared with all other drawing, so it is
        // put back after the box. Without blending the box's alpha of 170, about two thirds, would
        // have no effect.
        SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawBlendMode(renderer_, drawMode);
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(text);
}

// Waits for the answer. Escape means No and Enter means Yes, and closing the box without a button
// also counts as No, since only the id 1 is taken as Yes.
bool WindowBackend::AskYesNo(const char* text, const char* caption) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = caption;
    data.message = text;
    data.numbuttons = 2;
    data.buttons = buttons;
    int answer = 0;
    // With no display the box cannot be shown: the answer is No.
    if (SDL_ShowMessageBox(&data, &answer) != 0) return false;
    return answer == 1;
}

// The window may still be null, when opening it is what failed: SDL then shows the box without a
// parent.
void WindowBackend::ShowError(const char* text, const char* caption) {
    // With no display the box fails; the text is on standard error already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window_);
}

}  // namespace platform
