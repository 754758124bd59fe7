// The back buffer and the canvas, clearing, flipping, the blend mode and
// boxes. Every backend draws with the same code; the backend makes the
// renderer and decides where ScreenFlip puts the picture.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/graphics_internal.h"

namespace platform::detail {
namespace {

// On a software output, draws into our own canvas: the pixels of a streaming
// texture of the output, which SDL's software renderer hands out where it
// keeps them, so that presenting copies nothing more than before and turned
// pictures and texts can be drawn into the pixels directly. False (and
// nothing made) where that does not hold.
bool OpenCanvas(Machine& m) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.output, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_Texture* texture = SDL_CreateTexture(m.output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             kScreenWidth, kScreenHeight);
    if (!texture) return false;
    void* pixels = nullptr;
    void* again = nullptr;
    int pitch = 0, pitchAgain = 0;
    bool kept = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (kept) {
        SDL_UnlockTexture(texture);
        // The pixels must stay where they are, or the canvas would draw into nothing.
        kept = SDL_LockTexture(texture, nullptr, &again, &pitchAgain) == 0 && again == pixels && pitchAgain == pitch;
        if (again) SDL_UnlockTexture(texture);
    }
    SDL_Surface* canvas = kept ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, kScreenWidth, kScreenHeight, 32, pitch,
                                                                   SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    SDL_Renderer* drawer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (!drawer) {
        if (canvas) SDL_FreeSurface(canvas);
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    m.backBuffer = texture;
    m.canvas = canvas;
    m.renderer = drawer;
    return true;
}

}  // namespace

void FlushClear() {
    DrawState& drawing = TheDrawing();
    SDL_Renderer* r = TheMachine().renderer;
    if (!drawing.clearPending || !r) return;
    drawing.clearPending = false;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

bool InitGraphics() {
    Machine& m = TheMachine();
    IMG_Init(IMG_INIT_PNG);
    m.output = ActiveBackend().OpenOutput();
    if (!m.output) return false;
    if (!OpenCanvas(m)) {
        m.renderer = m.output;
        m.backBuffer = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                         kScreenHeight);
        if (!m.backBuffer) return false;
        SDL_SetRenderTarget(m.renderer, m.backBuffer);
    }
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    // Room for turning the largest shots (a 150 px picture turned is 212 px
    // square), made now rather than in the frame that first turns one.
    TheDrawing().turnScratch.resize(kTurnScratchPixels);
    TheDrawing().turnSpans.resize(kTurnScratchRows * 2);
    return true;
}

SDL_Surface* CanvasNow() {
    Machine& m = TheMachine();
    if (!m.canvas || m.renderer == m.output) return nullptr;  // not while ScreenFlip draws on the output
    FlushClear();
    SDL_RenderFlush(m.renderer);  // SDL's drawings wait in a queue until then
    return m.canvas;
}

void QuitGraphics() {
    Machine& m = TheMachine();
    ReleasePictures();
    if (m.canvas) {
        SDL_DestroyRenderer(m.renderer);
        SDL_FreeSurface(m.canvas);
    }
    if (m.backBuffer) SDL_DestroyTexture(m.backBuffer);
    m.backBuffer = nullptr;
    m.canvas = nullptr;
    ActiveBackend().CloseOutput();
    m.renderer = nullptr;
    m.output = nullptr;
    IMG_Quit();
}

}  // namespace platform::detail

using namespace platform::detail;

int SetDrawScreen(int) {
    Machine& m = TheMachine();
    if (m.renderer) SDL_SetRenderTarget(m.renderer, m.canvas ? nullptr : m.backBuffer);
    return 0;
}

int ClearDrawScreen() {
    SDL_Renderer* r = TheMachine().renderer;
    if (!r) return -1;
    ActiveBackend().DrawingBegins();
    TheDrawing().clearPending = true;
    return 0;
}

int ScreenFlip() {
    Machine& m = TheMachine();
    if (!m.renderer) return -1;
    Backend& backend = ActiveBackend();
    FlushClear();
    if (m.canvas) SDL_RenderFlush(m.renderer);
    SDL_Renderer* output = m.output;
    SDL_SetRenderTarget(output, backend.FrameTarget());
    SDL_SetTextureBlendMode(m.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(m.backBuffer, 255);
    SDL_RenderCopy(output, m.backBuffer, nullptr, nullptr);
    DrawState& drawing = TheDrawing();
    const int savedMode = drawing.blendMode, savedParam = drawing.blendParam;
    drawing.blendMode = kBlendNone;
    drawing.blendParam = 255;
    // The debug text goes onto the presented picture only, drawn by the
    // output (its strings are the only ones of the default font, so their
    // cached textures always belong to the output).
    SDL_Renderer* drawer = m.renderer;
    m.renderer = output;
    DrawDebugText();
    m.renderer = drawer;
    drawing.blendMode = savedMode;
    drawing.blendParam = savedParam;
    backend.Present();
    if (!m.canvas) SDL_SetRenderTarget(output, m.backBuffer);
    DropStaleTurnedCopies();
    ++drawing.frame;
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    if (mode != kBlendNone && mode != kBlendAlpha) return -1;
    TheDrawing().blendMode = mode;
    TheDrawing().blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
    return 0;
}

unsigned GetColor(int red, int green, int blue) {
    return (static_cast<unsigned>(red & 255) << 16) | (static_cast<unsigned>(green & 255) << 8) |
           static_cast<unsigned>(blue & 255);
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fill) {
    SDL_Renderer* r = TheMachine().renderer;
    if (!r) return -1;
    if (x2 <= x1 || y2 <= y1) return 0;
    FlushClear();
    Uint8 alpha = BlendAlpha();
    SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, (color >> 16) & 255, (color >> 8) & 255, color & 255, alpha);
    SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
    if (fill) {
        SDL_RenderFillRect(r, &box);
        ActiveBackend().Drawn(false, x1, y1, box.w, box.h, {});
    } else
        SDL_RenderDrawRect(r, &box);
    return 0;
}

namespace platform::detail {

// Used by the text code: the alpha of the current blend mode.
Uint8 CurrentBlendAlpha() { return BlendAlpha(); }

void ClearIfPending() { FlushClear(); }

}  // namespace platform::detail
