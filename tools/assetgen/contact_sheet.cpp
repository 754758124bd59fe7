// The review sheet: every picture read back from data/, on a checkerboard, with its name.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "assetgen.h"
#include "pictures.h"

namespace {

constexpr int kSheetWidth = 2000;
constexpr int kGap = 12;
constexpr int kLabel = 18;

// The 8 px squares are counted from the picture's own corner, not the sheet's, so the pattern
// starts alike behind each picture.
void Checker(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.Set(x + i, y + j, ((i / 8 + j / 8) & 1) ? Hex(0x9a9aa4) : Hex(0x6c6c78));
}

}  // namespace

bool WriteContactSheet(const GenPaths& paths, const std::string& file) {
    struct Entry {
        std::string name;
        Canvas image;
        int scale;
    };
    std::vector<Entry> entries;
    for (const Picture& p : AllPictures()) {
        Canvas image;
        std::string path = (std::filesystem::path(paths.out) / p.path).string();
        if (!Canvas::LoadPng(path, image)) {
            std::fprintf(stderr, "assetgen: contact sheet cannot read %s\n", path.c_str());
            return false;
        }
        // 320x240 is still doubled, to 640x480; a picture 321 px wide stays at 1x.
        int scale = (image.W() > 320 || image.H() > 240) ? 1 : 2;
        entries.push_back({p.path, image, scale});
    }
    // Shelf packing: left to right, a new shelf when the row is full.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0;
    for (const Entry& e : entries) {
        // A small picture with a long name gets a cell of 7 px per byte of the name, so that
        // labels in size 12 have room beside each other.
        int w = std::max(e.image.W() * e.scale, 7 * static_cast<int>(e.name.size())), h = e.image.H() * e.scale + kLabel;
        // With x at 1500 a cell 500 px wide would need 2012 px, so it starts a new shelf at x 12,
        // below the tallest cell of the old one.
        if (x + w + kGap > kSheetWidth) x = kGap, y += shelf + kGap, shelf = 0;
        places.push_back({x, y});
        x += w + kGap;
        shelf = std::max(shelf, h);
    }
    // The height is known only once the last shelf is filled, which is why placing and drawing are
    // separate passes over the same indices.
    Canvas sheet(kSheetWidth, y + shelf + kGap, Hex(0x202028));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int px = places[i].x, py = places[i].y;
        sheet.Text(e.name, px, py, 12, Hex(0xf0f0f0));
        Checker(sheet, px, py + kLabel, e.image.W() * e.scale, e.image.H() * e.scale);
        sheet.BlitScaled(e.image, px, py + kLabel, e.scale);
    }
    return sheet.SavePng(file);
}
