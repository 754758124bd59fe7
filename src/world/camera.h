// The camera: the 640x480 view is centred on the user's character. A world
// point (wx, wy) is drawn at (wx - CameraX() + 320, wy - CameraY() + 240).
#pragma once

// trunc of the user's character's position; 0 while no character is placed.
int CameraX();
int CameraY();
