// Story presentation: the story screen, its waits, the wipes and the overlays.
#pragma once

struct MiniGraph {
    int x = 0, y = 0;        // screen pixels
    int remainingTime = 0;   // ms
    int image = -1;
    MiniGraph* next = nullptr;
    MiniGraph* prev = nullptr;
};
extern MiniGraph* miniGraphList;

// Draws and ages the overlays.
void DrawMiniGraphs();
// Takes every overlay off the screen (the world is being cleared).
void ClearMiniGraphs();
void WipeOut();
void WipeIn();
