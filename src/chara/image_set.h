// Pictures of world objects: each picture is cut into cells and registered in
// imageSetList; a class keeps its picture in a global slot, loads it on first
// construction and shares it between its instances. The end of a mission
// releases every set and empties the slots, so the next construction loads again.
#pragma once

struct ImageSet {
    int* handles = nullptr;  // one handle per cell, numbered from the top left, row by row
    int cellCount = 0;
    int cellWidth = 0, cellHeight = 0;
    ImageSet* next = nullptr;        // newer to older
    ImageSet** ownerSlot = nullptr;  // emptied on release; may be null
};

extern ImageSet* imageSetList;

// Loads the picture cut into cells; on success the set becomes the head of
// imageSetList and is stored into *ownerSlot (when given): 0. On failure the
// registry is unchanged: -1.
int LoadImageSet(ImageSet** ownerSlot, const char* path, int cellCount, int across, int down, int cellWidth,
                 int cellHeight);
// The load-once idiom: does nothing when *slot is set, else loads the picture
// into it; a picture that cannot be loaded is fatal error 3.
void LoadImageOnce(ImageSet** slot, const char* path, int cellCount, int across, int down, int cellWidth,
                   int cellHeight);
// Deletes every registered picture and empties the owner slots.
void ReleaseAllImageSets();

// Draws a cell centred on the world point (x, y) by the camera rule, scaled
// and turned by angle radians (clockwise on screen), with the given opacity
// (outside 0-255 means opaque); skipped when off screen or when the cell does
// not exist. A refused blend mode is fatal error 6.
void DrawSprite(int index, int alpha, double angle, double scale, int x, int y, const ImageSet* imageSet);
// The frame of the 300 ms walk cycle at walkTime: 1, 0, 1, 2.
int WalkFrame(int walkTime);
// A walking sheet of 8 rows of 3 cells: the row of the facing (a facing
// without a row shows the downward row) and the frame of the 300 ms cycle
// 1, 0, 1, 2; opaque.
void DrawWalkingChara(int x, int y, int direction, int walkTime, const ImageSet* imageSet);
