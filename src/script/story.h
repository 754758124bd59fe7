// Story presentation: the story screen, its waits, the wipes and the overlays.
#pragma once

#include <memory>
#include <string>

struct ScriptContext;

// A picture loaded for an overlay command; released with its last owner.
struct OverlayImage {
    explicit OverlayImage(int handle) : handle(handle) {}
    ~OverlayImage();
    OverlayImage(const OverlayImage&) = delete;
    OverlayImage& operator=(const OverlayImage&) = delete;
    int handle;
};

struct MiniGraph {
    int x = 0, y = 0;        // screen pixels
    int remainingTime = 0;   // ms
    int image = -1;
    MiniGraph* next = nullptr;
    MiniGraph* prev = nullptr;
    // Keeps the picture loaded while the overlay is on screen. The list owns
    // its records: each one is made when its command shows it and deleted on
    // expiry or when the world is cleared.
    std::shared_ptr<const OverlayImage> owner;
};
extern MiniGraph* miniGraphList;

// The caption over the stage: one line with the speaker's name and face,
// shown in every stage frame (play and the waits over it) until its time has
// passed on those frames, or until the next caption takes its place.
struct Caption {
    std::string name, text;
    std::shared_ptr<const OverlayImage> face;
    int remainingTime = 0;  // ms
};
// Replaces the caption on screen.
void ShowCaption(Caption caption);
// The caption on screen; null when none is.
const Caption* CurrentCaption();
// Takes the caption off the screen (a scene or a new map begins, the world is cleared).
void ClearCaption();
// The caption's box at the bottom of the screen, when one is shown.
void DrawCaption();
// Counts one stage frame (frameTime) off the caption's time; it goes once
// its time is out, after the frame that used the last of it.
void AgeCaption();

// Loads a picture named in a script: as written, else under scriptDir, else
// (when alsoDataDir) under "data\\"; fatal error 3 when none loads.
int LoadScriptPicture(const std::string& file, bool alsoDataDir);

// Draws and ages the overlays.
void DrawMiniGraphs();
// Takes every overlay off the screen (the world is being cleared).
void ClearMiniGraphs();
void WipeOut();
void WipeIn();

// Text with a 1 px black edge all round and a shadow, readable on any picture.
void DrawEdgedText(int x, int y, const std::string& text, int font, unsigned colour);

// One frame of the story screen: 0 a plain message, 1 to 4 the choice row highlighted.
void DrawStoryScreen(int highlight);
// Shows the story screen until Z is pressed, or X is held after being pressed
// during the scene.
void WaitMesKey(ScriptContext& context);
// The choice menu: returns the row 1 to 4 chosen with Z.
int SelectMenu(ScriptContext& context);

// Ends a frame of the stage, in play or in a wait over it (EndFrame): map,
// objects, HUD, overlays, the caption, frame rate and play time when it is
// drawn. The caption's time runs on, drawn or not.
void EndStageFrame();
