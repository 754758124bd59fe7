// What every menu screen shares: the background, fonts and sounds, the frame
// steps and the common keys and drawing.
#pragma once

#include "core/frame.h"
#include "platform/platform.h"

extern int titleBackImage;  // -1 while not loaded
extern int menuFont;        // size 20; -1 while not made
extern int menuHeaderFont;  // size 40, italic; -1 while not made

struct MenuSounds {
    int decide = -1;
    int cancel = -1;
};
// Loaded once and kept for the whole run.
extern MenuSounds menuSounds;

// Releases the background, fonts and sounds every menu shares (the platform is
// being reset). A game's start keeps them: the result screen that follows it
// would otherwise decode the background and render its text again in its first frame.
void ReleaseMenuMedia();
void PlayDecideSound();
void PlayCancelSound();

// Start of a menu frame: the frame boundary with pacing and fresh input.
void BeginMenuFrame();
// The key went down in this frame.
bool Pressed(int code);
// The key is down.
bool Held(int code);
// The end of a menu frame (EndFrame): draw paints the screen when the frame is drawn.
template <class Draw>
void EndMenuFrame(Draw&& draw) {
    EndFrame(*GetNormalSyori(), draw);
}

enum class MenuKey { None, Decide, Cancel, Up, Down };
// The common menu keys, first match wins: Z or A decides and X cancels (each
// with its sound), then Up, then Down.
MenuKey ReadMenuKey();

// Clears the screen and draws the shared background.
void DrawMenuBackground();
// The yellow header text on a black box that is `margin` pixels wider than the text.
void DrawMenuHeader(const char* text, int margin = 12);
// Draws text so that it ends at rightX; returns its width.
int DrawRightAligned(int rightX, int y, unsigned color, int font, const char* text);
// Fatal error 6 when the alpha blend mode is refused.
void SetMenuBlendMode();

namespace menu_color {
inline unsigned Green() { return GetColor(0, 255, 0); }
inline unsigned White() { return GetColor(255, 255, 255); }
inline unsigned Orange() { return GetColor(230, 140, 20); }
inline unsigned Grey() { return GetColor(127, 127, 127); }
inline unsigned Yellow() { return GetColor(255, 255, 0); }
inline unsigned Black() { return GetColor(0, 0, 0); }
}  // namespace menu_color

// A font made for the time one screen runs; fatal error 10 when it cannot be made.
class ScreenFont {
public:
    explicit ScreenFont(int size, bool italic = false);
    ~ScreenFont();
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};
