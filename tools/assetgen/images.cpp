// Writes every picture of the game under data/.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "assetgen.h"
#include "pictures.h"

// The position in this table decides which cells of a walk sheet hold a facing. The icon writer
// takes the first cell of a sheet as the one facing down, so the first entry must stay first.
const Facing kFacings[8] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {1, 0}, {1, 1}, {0, -1}, {1, -1}};

Canvas WalkSheet(int cell, const std::function<Canvas(const Facing&, int frame)>& drawCell) {
    Canvas sheet(cell * 6, cell * 4);
    for (int row = 0; row < 8; ++row)
        for (int frame = 0; frame < 3; ++frame) {
            // Eight facings of three frames fill the 6x4 grid, two facings to a grid row. Facing
            // 3, frame 1 is index 10: column 4, grid row 1.
            int index = row * 3 + frame;
            sheet.Blit(drawCell(kFacings[row], frame), (index % 6) * cell, (index / 6) * cell);
        }
    return sheet;
}

// Cells stand side by side, aligned at the top; the strip is as tall as the tallest one.
Canvas Row(const std::vector<Canvas>& cells) {
    int w = 0, h = 0;
    for (const Canvas& c : cells) w += c.W(), h = std::max(h, c.H());
    Canvas out(w, h);
    int x = 0;
    for (const Canvas& c : cells) {
        out.Blit(c, x, 0);
        x += c.W();
    }
    return out;
}

Canvas WithShadow(const Canvas& figure, double cx, double cy, double rx, double ry) {
    Canvas outlined = figure;
    // The outline is drawn on a copy before the shadow exists, so it follows the figure alone; the
    // figure then covers the shadow.
    outlined.Outline();
    Canvas out(figure.W(), figure.H());
    out.FillEllipse(cx, cy, rx, ry, Rgba{20, 12, 30, 90});
    out.Blit(outlined, 0, 0);
    return out;
}

// The image writer and the contact sheet both take their pictures from here, so a picture added
// here reaches both.
PictureList AllPictures() {
    PictureList list;
    AddHeroPictures(list);
    AddHeroShotPictures(list);
    AddEnemyPictures(list);
    AddExtraEnemyPictures(list);
    AddBossPictures(list);
    AddShotPictures(list);
    AddTilePictures(list);
    AddScenePictures(list);
    AddPortraitPictures(list);
    AddHelpPictures(list);
    AddPropPictures(list);
    return list;
}

bool GenerateImages(const GenPaths& paths) {
    IMG_Init(IMG_INIT_PNG);
    for (const Picture& p : AllPictures()) {
        std::filesystem::path file = std::filesystem::path(paths.out) / p.path;
        std::error_code ec;
        // Picture paths carry subfolders such as en/story, which must exist before the save; a
        // folder already there is no error.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", file.parent_path().c_str(), ec.message().c_str());
            return false;
        }
        if (!p.image.SavePng(file.string())) return false;
    }
    return true;
}
