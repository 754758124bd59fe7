// The desktop icon in the hicolor sizes: ファースト facing the player, taken
// from the generated walking sheet, on the gold-rimmed blue disc of the window icon.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "assetgen.h"
#include "pixel_canvas.h"

namespace {

constexpr int kMaster = 256;  // every size is sampled down from this one
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kCell = 32;  // newFirst.png cell; the first cell faces down, standing

Canvas Master(const Canvas& hero) {
    Canvas icon(kMaster, kMaster);
    const double c = kMaster / 2.0;
    icon.FillCircle(c, c, c - 2, Hex(0xE8C050));
    icon.FillCircle(c, c, c - 16, Hex(0x1C2C6C));
    icon.Glow(c, c * 0.8, c * 0.7, Hex(0x3050A0), 0.6);
    // Whole pixels keep the sprite's own pixel art crisp at 256 and 128.
    constexpr int kScale = 7;
    icon.BlitScaled(hero, static_cast<int>(c) - kCell * kScale / 2, static_cast<int>(c) - kCell * kScale / 2 + 8,
                    kScale);
    return icon;
}

// Area average with premultiplied alpha, so that the clear outside of the
// disc does not darken its rim.
Canvas Shrink(const Canvas& src, int size) {
    Canvas out(size, size);
    const double step = static_cast<double>(src.W()) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = static_cast<int>(y * step); sy < static_cast<int>((y + 1) * step); ++sy)
                for (int sx = static_cast<int>(x * step); sx < static_cast<int>((x + 1) * step); ++sx) {
                    const Rgba p = src.Get(sx, sy);
                    const double w = p.a / 255.0;
                    r += p.r * w, g += p.g * w, b += p.b * w, a += w, n += 1;
                }
            if (a <= 0) continue;
            out.Set(x, y, Rgba{static_cast<uint8_t>(r / a + 0.5), static_cast<uint8_t>(g / a + 0.5),
                               static_cast<uint8_t>(b / a + 0.5), static_cast<uint8_t>(255 * a / n + 0.5)});
        }
    return out;
}

}  // namespace

bool WriteIcons(const std::string& dataDir, const std::string& outDir) {
    Canvas sheet;
    const std::string from = (std::filesystem::path(dataDir) / "newFirst.png").string();
    if (!Canvas::LoadPng(from, sheet)) {
        std::fprintf(stderr, "assetgen: icons cannot read %s\n", from.c_str());
        return false;
    }
    const Canvas master = Master(sheet.Crop(0, 0, kCell, kCell));
    for (int size : kSizes) {
        const std::filesystem::path dir =
            std::filesystem::path(outDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const Canvas icon = size == kMaster ? master : Shrink(master, size);
        if (ec || !icon.SavePng((dir / "vantrel.png").string())) {
            std::fprintf(stderr, "assetgen: cannot write the %dpx icon under %s\n", size, outDir.c_str());
            return false;
        }
    }
    return true;
}
