// Brushes shared by the story backgrounds (640x480, opaque): hills, stars,
// clouds, trees, and the places of the campaign.
#pragma once

#include <cstdint>

#include "pictures.h"

constexpr int kSceneW = 640, kSceneH = 480;
constexpr double kPi = 3.14159265358979323846;

// A ridge line from a few sines; everything below it is filled, with a lit rim.
void Ridge(Canvas& c, double base, double amp, double freq, double phase, Rgba body, Rgba rim, int detail = 3);
void Stars(Canvas& c, uint32_t seed, int count, int maxY);
void Cloud(Canvas& c, double x, double y, double s, Rgba light, Rgba shade);
void Pine(Canvas& c, double x, double ground, double h, Rgba col);
void RoundTree(Canvas& c, double x, double ground, double r, const Ramp& leaf, const Ramp& bark);

// The campaign's places: the spring's hall, the waterway, the castle wall,
// the throne hall and the village at dawn.
void AddPlacePictures(PictureList& out);
