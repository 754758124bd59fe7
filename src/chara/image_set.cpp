// The picture registry of world objects and the sprite drawing routines.
#include "chara/image_set.h"

#include "chara/motion.h"
#include "core/fatal.h"
#include "platform/platform.h"
#include "world/camera.h"

// Cuts picture files into cells, keeps the sets in a linked list and draws single cells at world
// positions. The list owns each set and its handles, while a slot only borrows the pointer.
// Releasing therefore empties the slots as well, which lets LoadImageOnce load again and makes
// DrawSprite skip a picture that is gone.
ImageSet* imageSetList = nullptr;

int LoadImageSet(ImageSet** ownerSlot, const char* path, int cellCount, int across, int down, int cellWidth,
                 int cellHeight) {
    if (cellCount < 1) return -1;
    int* handles = new int[cellCount];
    if (LoadDivGraph(path, cellCount, across, down, cellWidth, cellHeight, handles) != 0) {
        delete[] handles;
        return -1;
    }
    ImageSet* set = new ImageSet{handles, cellCount, cellWidth, cellHeight, imageSetList, ownerSlot};
    imageSetList = set;
    if (ownerSlot) *ownerSlot = set;
    return 0;
}

void LoadImageOnce(ImageSet** slot, const char* path, int cellCount, int across, int down, int cellWidth,
                   int cellHeight) {
    if (*slot) return;
    if (LoadImageSet(slot, path, cellCount, across, down, cellWidth, cellHeight) != 0)
        ReportFatalError(3, fatal::kImage, path);
}

void ReleaseAllImageSets() {
    while (imageSetList) {
        ImageSet* set = imageSetList;
        // Step past the set before it is deleted, since its next link goes with it.
        imageSetList = set->next;
        for (int i = 0; i < set->cellCount; ++i) DeleteGraph(set->handles[i]);
        // A slot that has since received another set is left alone.
        if (set->ownerSlot && *set->ownerSlot == set) *set->ownerSlot = nullptr;
        delete[] set->handles;
        delete set;
    }
}

void DrawSprite(int index, int alpha, double angle, double scale, int x, int y, const ImageSet* imageSet) {
    if (!imageSet || index < 0 || index >= imageSet->cellCount) return;
    const int sx = x - CameraX() + 320;
    const int sy = y - CameraY() + 240;
    // Half the sum of the sides exceeds half the diagonal, so a turned cell is not dropped while a
    // corner still shows: 32 by 32 at scale 1 gives 32 against about 22.6.
    const double half = (imageSet->cellWidth + imageSet->cellHeight) * scale / 2;
    if (sx < -half - 1 || sx > 640 + half + 1 || sy < -half - 1 || sy > 480 + half + 1) return;
    if (alpha < 0 || alpha > 255) alpha = 255;
    SetBlendOrDie(kBlendAlpha, alpha);
    DrawRotaGraph(sx, sy, scale, angle, imageSet->handles[index], 1, 0);
}

// 75-149 ms gives 0 and 225-299 gives 2; other times, including 0 for a standing character, give
// the middle cell 1.
int WalkFrame(int walkTime) {
    if (walkTime >= 75 && walkTime < 150) return 0;
    if (walkTime >= 225 && walkTime < 300) return 2;
    return 1;
}

void DrawWalkingChara(int x, int y, int direction, int walkTime, const ImageSet* imageSet) {
    int row = DirectionRow(direction);
    if (row < 0) row = 0;  // no facing: shown facing down
    // Facing 6 at 100 ms is row 4, frame 0, so cell 12.
    DrawSprite(row * 3 + WalkFrame(walkTime), -1, 0, 1, x, y, imageSet);
}
