// Drawing the stage: the tile map, the world objects, the decorations and the HUD.
#pragma once

void DrawMap();
void DrawWorldObjects();
void DrawDecorations();
void DrawHud();
