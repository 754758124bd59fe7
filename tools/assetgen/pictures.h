// The game's pictures: each drawing file adds its pictures to one list, which
// the generator writes under data/ and the contact sheet shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pixel_canvas.h"

struct Picture {
    std::string path;  // under data/, with '/' between folders
    Canvas image;
};
using PictureList = std::vector<Picture>;

void AddHeroPictures(PictureList& out);      // the two heroes walking and attacking, the scholar walking
void AddHeroShotPictures(PictureList& out);  // their shots, warp, item, support orb and star
void AddEnemyPictures(PictureList& out);     // slimes, big slime, toge, tank slime
void AddExtraEnemyPictures(PictureList& out);  // the game's own enemies: Mage, Bat, ShieldSlime
void AddBossPictures(PictureList& out);      // the Core and the DarkDragon with their shots
void AddShotPictures(PictureList& out);      // enemy projectiles and beams
void AddTilePictures(PictureList& out);      // tile strips, map decorations, story overlays
void AddScenePictures(PictureList& out);     // story backgrounds and the title pictures
void AddPortraitPictures(PictureList& out);  // standing portraits and their faces
void AddHelpPictures(PictureList& out);      // the controls cards of the first mission
void AddPropPictures(PictureList& out);      // the lands' props for the maps' decoration files

PictureList AllPictures();

// Walking sheets: the eight facings in the order the engine's rows use.
struct Facing {
    int fx, fy;  // screen direction, y down
};
extern const Facing kFacings[8];  // down, down-left, left, up-left, right, down-right, up, up-right

// Lays 24 cells (8 facings × 3 frames) out 6 across and 4 down.
Canvas WalkSheet(int cell, const std::function<Canvas(const Facing&, int frame)>& drawCell);
// Puts cells side by side in one row.
Canvas Row(const std::vector<Canvas>& cells);
// Outlines a drawn figure and lays it over a soft ground shadow.
Canvas WithShadow(const Canvas& figure, double cx, double cy, double rx, double ry);
