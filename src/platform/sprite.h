// Pictures kept as runs of pixels and drawn straight into the software back
// buffer: see-through pixels are skipped, opaque runs copied, and only the
// pixels in between blended. The blends give exactly the pixels of SDL's own
// software blits (the sprite test compares them), so a picture drawn this way
// looks the same as through SDL_RenderCopy.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform::detail {

class Sprite {
public:
    Sprite() = default;
    // From w x h ARGB8888 pixels, `pitch` bytes a row; with spans, only the
    // pixels from spans[2 * row] to spans[2 * row + 1] (inclusive) of each
    // row are read, the others are see-through.
    Sprite(const Uint32* pixels, int w, int h, int pitch, const int* spans = nullptr);

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Whether every pixel that shows is white: a text's glyphs, tinted when drawn.
    bool AllWhite() const { return allWhite_; }

    // Draws at (x, y) into an ARGB8888 surface as SDL_RenderCopy with blend
    // mode BLEND and no colour or alpha modulation would.
    void Draw(SDL_Surface* target, int x, int y) const;
    // The same for a sprite of white pixels modulated by the colour (0xRRGGBB),
    // as SDL_RenderCopy with that colour modulation draws it.
    void DrawTinted(SDL_Surface* target, int x, int y, Uint32 colour) const;
    // Writes the pixels that show into an ARGB8888 surface at (x, y) as they
    // are, blending none: over clear pixels, the picture the sprite was made of.
    void CopyTo(SDL_Surface* target, int x, int y) const;

private:
    struct Run {
        short x;       // the first pixel in the row
        short length;  // pixels
        bool opaque;   // every pixel alpha 255: copied; else each is blended
        int first;     // index of its first pixel in pixels_
    };
    template <class Blend>
    void Walk(SDL_Surface* target, int x, int y, Blend blend) const;

    int w_ = 0, h_ = 0;
    bool allWhite_ = true;
    std::vector<Uint32> pixels_;  // the pixels of the runs, one after the other
    std::vector<Run> runs_;
    std::vector<int> rowRuns_;  // index of each row's first run; one more entry for the end
};

}  // namespace platform::detail
