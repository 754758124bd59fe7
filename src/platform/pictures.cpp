// Picture handles: pictures loaded from PNG files whole or cut into cells,
// looked up, measured and deleted.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <vector>

#include "platform/graphics_internal.h"

namespace platform::detail {
namespace {

// Whether every pixel of the cell is fully opaque. Such a picture drawn at
// full alpha looks the same copied as blended, and a plain copy costs far less.
bool CellIsOpaque(const SDL_Surface* surface, const SDL_Rect& cell) {
    const Uint32 alpha = surface->format->Amask;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

Picture MakePicture(const std::shared_ptr<Sheet>& sheet, const SDL_Rect& cell) {
    return Picture{sheet, cell, {}, CellIsOpaque(sheet->surface, cell), {}};
}

std::shared_ptr<Sheet> LoadSheet(const char* path) {
    if (!TheMachine().renderer || !path) return nullptr;
    // PNG only, the one format the game ships: anything else is a missing
    // picture, and never reaches the other loaders' content sniffing.
    SDL_RWops* file = SDL_RWFromFile(NativePath(path).c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* loaded = IMG_isPNG(file) ? IMG_LoadPNG_RW(file) : nullptr;
    SDL_RWclose(file);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto sheet = std::make_shared<Sheet>();
    sheet->surface = argb;
    sheet->texture = SDL_CreateTextureFromSurface(TheMachine().renderer, argb);
    if (!sheet->texture) return nullptr;
    SDL_SetTextureBlendMode(sheet->texture, SDL_BLENDMODE_BLEND);
    return sheet;
}

}  // namespace

void ReleasePictures() {
    DropTurnedCopies(0);
    TheDrawing().pictures.clear();
    DropSpareLayers();
}

}  // namespace platform::detail

using namespace platform::detail;

int LoadGraph(const char* path) {
    auto sheet = LoadSheet(path);
    if (!sheet) return -1;
    int handle = TheDrawing().nextHandle++;
    TheDrawing().pictures[handle] = MakePicture(sheet, SDL_Rect{0, 0, sheet->surface->w, sheet->surface->h});
    return handle;
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handles) {
    if (allNum <= 0 || xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0 || !handles) return -1;
    auto sheet = LoadSheet(path);
    if (!sheet) return -1;
    // Cells past the picture's edge would draw nothing meaningful: refuse them.
    // In 64 bits: a cell size near INT_MAX times the count must not wrap to a fit.
    const long long rows = (allNum + static_cast<long long>(xNum) - 1) / xNum;
    if (static_cast<long long>(xNum) * xSize > sheet->surface->w || rows * ySize > sheet->surface->h) return -1;
    std::vector<int> made;
    for (int i = 0; i < allNum; ++i) {
        int handle = TheDrawing().nextHandle++;
        SDL_Rect cell{(i % xNum) * xSize, (i / xNum) * ySize, xSize, ySize};
        TheDrawing().pictures[handle] = MakePicture(sheet, cell);
        handles[i] = handle;
        made.push_back(handle);
    }
    made.erase(made.begin());
    TheDrawing().pictures[handles[0]].followers = std::move(made);
    return 0;
}

int DeleteGraph(int handle) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    // The game deletes only the first cell of a set; that releases the whole set.
    for (int follower : picture->followers) {
        DropTurnedCopies(follower);
        TheDrawing().pictures.erase(follower);
    }
    DropTurnedCopies(handle);
    KeepSpareLayer(*picture);
    TheDrawing().pictures.erase(handle);
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    Picture* picture = Find(handle);
    if (!picture) return -1;
    if (width) *width = picture->cell.w;
    if (height) *height = picture->cell.h;
    return 0;
}
