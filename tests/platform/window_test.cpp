// The window backend under SDL's dummy video and audio drivers: game pads as
// SDL virtual joysticks (a standard game controller, and a raw joystick SDL
// has no controller mapping for), plugged and pulled mid-game, and the
// window's own keys (full screen, screenshot) sent as key events.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/window_backend.h"

namespace fs = std::filesystem;

namespace {

// A plugged virtual pad: its device is found by instance id, since device
// indices shift when another pad is pulled.
struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* handle = nullptr;  // our own opening, to set its state

    // The setters only change the virtual device's state; the game sees it at the next Frame(),
    // when SDL updates its joysticks.
    void Button(int button, bool down) const { SDL_JoystickSetVirtualButton(handle, button, down ? 1 : 0); }
    void Axis(int axis, Sint16 value) const { SDL_JoystickSetVirtualAxis(handle, axis, value); }
    void Hat(Uint8 value) const { SDL_JoystickSetVirtualHat(handle, 0, value); }
};

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers when its subsystems start, so both variables must be set before
        // DxLib_Init().
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A directory named after the running test and emptied first, so files left by another
        // test or an earlier run are not counted.
        dir_ = fs::temp_directory_path() /
               ("vantrel-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        // The game's relative paths now land in dir_, which is where the tests look for
        // screenshots and config.ini. The old directory is kept to return to.
        fs::current_path(dir_);
        platform::UseBackend(std::make_unique<platform::WindowBackend>());
        ChangeWindowMode(1);
        ASSERT_EQ(DxLib_Init(), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Pads are closed and detached while SDL is still running, hence before DxLib_End(). Those
        // a test has already pulled have a null handle and are passed over.
        for (VirtualPad& pad : pads_) Pull(pad);
        DxLib_End();
        // Step out of dir_ before deleting it, so the process is not left in a directory that is
        // gone.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // Attaches a virtual device, opens it and remembers it in pads_ for TearDown(). The caller
    // gets a copy with the same id and handle. The game notices the pad only at a following
    // Frame().
    VirtualPad Plug(bool controller) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        if (controller) {
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "Virtual standard pad";
        } else {
            // Twelve buttons, two axes and a hat, of no known layout.
            desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
            desc.naxes = 2;
            desc.nbuttons = 12;
            desc.nhats = 1;
            desc.vendor_id = 0x1234;
            desc.product_id = 0x5678;
            desc.name = "Virtual raw stick";
        }
        // The index is good only until the set of devices changes, so it is turned into an
        // instance id and a handle at once.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        VirtualPad pad{SDL_JoystickGetDeviceInstanceID(index), SDL_JoystickOpen(index)};
        EXPECT_NE(pad.handle, nullptr) << SDL_GetError();
        // Makes sure SDL sorts the pad the way the test means it; otherwise a raw stick could be
        // tested through a controller mapping, or the reverse.
        EXPECT_EQ(SDL_IsGameController(index) == SDL_TRUE, controller);
        pads_.push_back(pad);
        return pad;
    }
    // Looks up the device's present index by its id, closes our handle, then detaches it. Pulling
    // twice does nothing the second time, because the handle is null by then.
    void Pull(VirtualPad& pad) {
        if (!pad.handle) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) {
                SDL_JoystickClose(pad.handle);
                SDL_JoystickDetachVirtual(i);
                break;
            }
        pad.handle = nullptr;
        // The caller's pad and the one in pads_ are separate copies, so both are cleared;
        // otherwise TearDown() would close the handle again. From TearDown() they are the same
        // object, which does no harm.
        for (VirtualPad& p : pads_)
            if (p.id == pad.id) p.handle = nullptr;
    }
    // One frame of the game: the window's messages, then the pad as the game
    // reads it.
    int Frame() {
        EXPECT_EQ(ProcessMessage(), 0);
        char keys[256];
        EXPECT_EQ(GetHitKeyStateAll(keys), 0);
        return GetJoypadInputState(kPadInputFirst);
    }
    // Sends a key press without a release and runs one frame, so its effect can be checked as soon
    // as this returns.
    void Key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Frame();
    }
    // Finds the backend's window without its help: SDL numbers windows from 1, so the first id
    // that answers is taken. Null if none does.
    static SDL_Window* Window() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    std::vector<fs::path> Screenshots() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    }

    fs::path dir_, previous_;
    std::vector<VirtualPad> pads_;
};

// The documented mapping: buttons 1-10 by position (west, north, east, south,
// shoulders, triggers, Start, Back); the d-pad and the left stick both steer.
TEST_F(WindowBackendTest, ControllerPluggedMidGameFollowsTheDocumentedMapping) {
    EXPECT_EQ(Frame(), 0);
    const VirtualPad pad = Plug(true);
    // This frame lets the backend take in the new pad, and shows that a pad at rest sets no bits.
    EXPECT_EQ(Frame(), 0);
    const struct {
        int button;
        int bits;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_X, pad::Button1},
        {SDL_CONTROLLER_BUTTON_Y, pad::Button1 << 1},
        {SDL_CONTROLLER_BUTTON_B, pad::Button1 << 2},
        {SDL_CONTROLLER_BUTTON_A, pad::Button1 << 3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::Button1 << 4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad::Button1 << 5},
        {SDL_CONTROLLER_BUTTON_START, pad::Button1 << 8},
        {SDL_CONTROLLER_BUTTON_BACK, pad::Button1 << 9},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pad::Up},
    };
    // One button at a time, compared for equality, so a stray extra bit fails as well as a missing
    // one; the second frame shows that the release clears it.
    for (const auto& b : buttons) {
        pad.Button(b.button, true);
        EXPECT_EQ(Frame(), b.bits) << "controller button " << b.button;
        pad.Button(b.button, false);
        EXPECT_EQ(Frame(), 0);
    }
    const struct {
        int axis;
        Sint16 value;
        int bits;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, pad::Button1 << 6},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, pad::Button1 << 7},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, pad::Left},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, pad::Right},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, pad::Up},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, pad::Down},
        {SDL_CONTROLLER_AXIS_LEFTY, 12000, 0},  // inside the dead half of the travel
    };
    for (const auto& a : axes) {
        // Each axis goes back to 0 before the next row, so a direction held over from one row
        // cannot mix into another.
        pad.Axis(a.axis, a.value);
        EXPECT_EQ(Frame(), a.bits) << "controller axis " << a.axis << " at " << a.value;
        pad.Axis(a.axis, 0);
        EXPECT_EQ(Frame(), 0);
    }
}

TEST_F(WindowBackendTest, RawJoystickReadsButtonsInOrderAndTheHatOrStick) {
    const VirtualPad stick = Plug(false);
    Frame();
    for (int button = 0; button < 10; ++button) {
        stick.Button(button, true);
        EXPECT_EQ(Frame(), pad::Button1 << button) << "joystick button " << button;
        stick.Button(button, false);
    }
    stick.Button(10, true);  // past button 10 the game has no bit
    EXPECT_EQ(Frame(), 0);
    stick.Button(10, false);
    stick.Hat(SDL_HAT_LEFTUP);
    EXPECT_EQ(Frame(), pad::Left | pad::Up);
    // The hat is centred first, so Right and Down can come only from the axes.
    stick.Hat(SDL_HAT_CENTERED);
    stick.Axis(0, 32767);
    stick.Axis(1, 32767);
    EXPECT_EQ(Frame(), pad::Right | pad::Down);
}

TEST_F(WindowBackendTest, WithTwoPadsTheFirstPluggedDrivesAndPullingItHandsOver) {
    VirtualPad first = Plug(true);
    const VirtualPad second = Plug(true);
    Frame();
    // This button stays down to the end of the test: it must count for nothing while the first pad
    // is there, and give its bit after the pull without a new press.
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Frame(), 0) << "the second pad drove the game";
    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Frame(), pad::Button1 << 2);
    Pull(first);
    EXPECT_EQ(Frame(), pad::Button1 << 3) << "the remaining pad did not take over";
}

TEST_F(WindowBackendTest, PullingThePadMidGameLeavesNoBitsAndTheKeyboardRead) {
    VirtualPad only = Plug(true);
    // Pulled with the button still down, so no release is ever sent and the bit has to go because
    // the pad did.
    only.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Frame(), pad::Button1 << 3);
    Pull(only);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), 0);
    // The keyboard is still read, and nothing is held on it.
    char keys[256];
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    EXPECT_EQ(std::count(keys, keys + 256, 1), 0);
    // A pad plugged again works at once.
    const VirtualPad again = Plug(true);
    Frame();
    again.Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Frame(), pad::Button1 << 8);
}

TEST_F(WindowBackendTest, AltEnterAndF11ToggleFullScreenWithoutWritingSettings) {
    SDL_Window* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    // Both keys flip the same state: Alt+Enter turns full screen on, F11 off, F11 on again, and
    // plain Enter must leave it on.
    Key(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    Key(SDL_SCANCODE_F11);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    Key(SDL_SCANCODE_F11);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    Key(SDL_SCANCODE_RETURN);  // Enter alone is the game's
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_FALSE(fs::exists(dir_ / "config.ini"));
}

TEST_F(WindowBackendTest, F12SavesThePresentedPictureUnderADatedName) {
    SetDrawScreen(kBackScreen);
    DrawBox(0, 0, 640, 480, GetColor(200, 40, 60), 1);
    ScreenFlip();
    Key(SDL_SCANCODE_F12);
    Key(SDL_SCANCODE_F12);  // within the same second: a second file, not a lost
                            // one
    const std::vector<fs::path> shots = Screenshots();
    ASSERT_EQ(shots.size(), 2u);
    for (const fs::path& shot : shots) {
        // rfind with position 0 tests only the start of the name, so this is a prefix check.
        EXPECT_EQ(shot.filename().string().rfind("vantrel-20", 0), 0u) << shot;
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // A loaded PNG may come in another pixel layout; after the conversion each Uint32 reads as
        // 0xAARRGGBB.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 640);
        EXPECT_EQ(picture->h, 480);
        // Pitch is in bytes, so dividing by 4 gives pixels: with a pitch of 2560 this is 240 * 640
        // + 320 = 153920, the middle of the picture.
        const Uint32 centre = static_cast<const Uint32*>(picture->pixels)[240 * picture->pitch / 4 + 320];
        // The box's 200, 40, 60 are C8, 28, 3C in hex, under a full alpha of FF.
        EXPECT_EQ(centre, 0xFFC8283Cu) << "colour or alpha lost";
        SDL_FreeSurface(picture);
    }
}

}  // namespace
