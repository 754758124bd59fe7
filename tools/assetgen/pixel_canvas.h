// A small RGBA drawing toolkit for the generated pixel art: shapes, shading with
// a light from the top left, outlines, dithering, text and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kClear{0, 0, 0, 0};
Rgba Hex(uint32_t rgb, int alpha = 255);
Rgba Mix(Rgba from, Rgba to, double t);  // t 0 → from, 1 → to; alpha mixed too
Rgba Scale(Rgba c, double factor);       // brightness factor, alpha kept
Rgba WithAlpha(Rgba c, int alpha);

// Four shades of one colour, darkest first: shadow, mid-dark, base, highlight.
struct Ramp {
    Rgba c[4];
    Rgba operator[](int i) const { return c[i < 0 ? 0 : (i > 3 ? 3 : i)]; }
};
// Builds a ramp around a base colour: shadows lean to blue, highlights to yellow.
Ramp MakeRamp(uint32_t base);

// Deterministic random numbers (xorshift), seeded per picture.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next();
    double Unit();                   // [0, 1)
    double Range(double lo, double hi);
    int Int(int lo, int hi);         // inclusive

private:
    uint32_t state_;
};

// 4x4 ordered-dither threshold in [0, 1).
double Bayer(int x, int y);

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Rgba fill = kClear);

    int W() const { return w_; }
    int H() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    void Blend(int x, int y, Rgba c);  // source-over
    void Add(int x, int y, Rgba c);    // additive light, alpha raised to the light's

    void Fill(Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void FillCircle(double cx, double cy, double r, Rgba c) { FillEllipse(cx, cy, r, r, c); }
    void EllipseRing(double cx, double cy, double rx, double ry, double thick, Rgba c);
    void FillPolygon(const std::vector<Point>& pts, Rgba c);
    void Line(double x0, double y0, double x1, double y1, Rgba c, double thick = 1.0);
    // Round-lit ellipse in four shades (light from the top left), lightly dithered.
    void ShadedEllipse(double cx, double cy, double rx, double ry, const Ramp& ramp, double lift = 0.0);
    // Polygon shaded by a gradient from its top left (light) to bottom right (shadow).
    void ShadedPolygon(const std::vector<Point>& pts, const Ramp& ramp, double lift = 0.0);
    // Vertical gradient between two colours, dithered in bands of `steps` colours.
    void VerticalGradient(int y0, int y1, Rgba top, Rgba bottom, int steps);
    // Soft radial light (additive), strongest at the centre.
    void Glow(double cx, double cy, double r, Rgba c, double strength = 1.0);
    // Soft radial disc blended over (not additive).
    void SoftDisc(double cx, double cy, double r, Rgba c);

    // 1-px outline around every opaque area: each transparent pixel touching an
    // opaque one (4-neighbours) takes the darkened colour of that neighbour.
    void Outline(double darkness = 0.28, int minAlpha = 128);
    // Inner rim: opaque pixels on the silhouette's lower right edge are darkened.
    void InnerShadowRim(double factor = 0.75);

    void Blit(const Canvas& src, int dx, int dy);
    void BlitScaled(const Canvas& src, int dx, int dy, int scale);
    Canvas MirrorX() const;
    Canvas Crop(int x, int y, int w, int h) const;

    // Text in IPAGothic, anti-aliased, blended at (x, y) top left. Returns width.
    int Text(const std::string& utf8, int x, int y, int size, Rgba c);

    const std::vector<Rgba>& Pixels() const { return px_; }
    bool SavePng(const std::string& path) const;
    static bool LoadPng(const std::string& path, Canvas& out);

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// A separately drawn text mask (alpha only in .a, white colour).
Canvas RenderText(const std::string& utf8, int size);
