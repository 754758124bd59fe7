// Drawing the stage: the tile map, the world objects, the decorations and the HUD.
#pragma once

class Chara;

void DrawMap();
void DrawWorldObjects();
void DrawDecorations();
void DrawHud();
// Makes the HUD's font and renders its fixed labels ahead of their first draw.
void PrepareHud();

// The player-side character whose HP the HUD shows as the target: the first
// counted member of charaList, else the first counted friend, else the user's
// character when counted; null when none is counted.
Chara* FindCountedChara();
// The HUD's percentage of hp (never below 0) and its label: the value
// right-aligned under "100%", at least 1 while any hp is left.
double HudPercent(double hp, double maxHp);
void FormatHudPercent(double percent, char* out, int size);
