// The headless backend: a software renderer drawing into a 640x480 surface,
// keys from a key script or a test, the virtual clock, screenshots and the
// frame limit of the runner.
#include "platform/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/internal.h"
#include "platform/key_names.h"

namespace platform {
namespace {

// CPU time of the calling thread in nanoseconds. Time spent sleeping or in other threads is not
// counted, and only the difference between two readings means anything.
std::int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

using detail::FindKeyName;
using detail::KeyName;
using detail::TheMachine;

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : options_(options) {}

// The first frame's cost is counted from here, so pictureEndNs_ gets its first reading once the
// rest is set.
bool HeadlessBackend::Start() {
    // Nothing here may need a display or a sound card.
    if (SDL_Init(0) != 0) return false;
    now_ = 0;
    frame_ = 0;
    closed_ = false;
    ResetInput();
    if (options_.onFrameCost) pictureEndNs_ = ThreadCpuNs();
    return true;
}

// Shots are otherwise written when the next frame's keys are read; the last frame has no such
// read, so its shots are written here.
void HeadlessBackend::Stop() { WriteDueShots(frame_); }

SDL_Renderer* HeadlessBackend::OpenOutput() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, detail::kScreenWidth, detail::kScreenHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return nullptr;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    return renderer_;
}

// The renderer goes first because it draws into surface_ without owning it. Nulling both makes a
// second call harmless and lets the pixel readers see that there is no output.
void HeadlessBackend::CloseOutput() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void HeadlessBackend::Present() {
    // SDL may still hold queued draw commands; without the flush surface_ could lack part of the
    // picture when a shot or PresentedPixel reads it.
    SDL_RenderFlush(renderer_);
    if (options_.recordDrawing) presentedDrawing_ = drawing_;
    // A frame's work is never free: even an unpaced run moves time.
    now_ += 1;
    if (!options_.onFrameCost) return;
    const std::int64_t end = ThreadCpuNs();
    // A negative mark means no drawing began in this frame, so all its time goes to the first
    // part. With the last picture ended at 100, drawing begun at 400 and the end at 900, the cost
    // is 300 and 500; without the mark it is 800 and 0.
    const std::int64_t began = drawingBeganNs_ < 0 ? end : drawingBeganNs_;
    options_.onFrameCost(FrameCost{began - pictureEndNs_, end - began});
    pictureEndNs_ = end;
    drawingBeganNs_ = -1;
}

// Each call empties the drawing record, but only the first one after a Present sets the time mark.
void HeadlessBackend::DrawingBegins() {
    drawing_.clear();
    if (options_.onFrameCost && drawingBeganNs_ < 0) drawingBeganNs_ = ThreadCpuNs();
}

void HeadlessBackend::Drawn(bool text, int x, int y, int width, int height, std::string_view line) {
    if (options_.recordDrawing) drawing_.push_back({text, x, y, width, height, std::string(line)});
}

void HeadlessBackend::AdvanceClock(int ms) {
    if (ms > 0) now_ += ms;
}

// A line holds until the next one, so the last line at or before the frame counts; close lines are
// passed over. With lines at 10 and 20, frame 15 gives the first, frame 20 the second and frame 5
// null. The early break needs the script sorted by frame.
const KeyScriptLine* HeadlessBackend::ScriptLineAt(int frame) const {
    const KeyScriptLine* found = nullptr;
    for (const KeyScriptLine& line : options_.keyScript) {
        if (line.frame > frame) break;
        if (!line.close) found = &line;
    }
    return found;
}

bool HeadlessBackend::PumpMessages() {
    for (const KeyScriptLine& line : options_.keyScript)
        if (line.close && line.frame <= frame_) closed_ = true;
    return !closed_;
}

// Reading the keys is what moves the frame count on. The boundary work runs before the increment,
// while frame_ still names the ended frame. Entries are only ever set to 1, so the caller must
// pass the array cleared.
void HeadlessBackend::ReadKeys(char keys[256]) {
    OnFrameBoundary(frame_ + 1);
    ++frame_;
    // Held keys replace the script altogether, even when the list is empty.
    if (heldKeys_) {
        for (int code : *heldKeys_)
            if (code > 0 && code < 256) keys[code] = 1;
        return;
    }
    if (const KeyScriptLine* line = ScriptLineAt(frame_))
        for (const std::string& name : line->keys)
            if (const KeyName* k = FindKeyName(name); k && k->keyCode) keys[k->keyCode] = 1;
}

// Uses the frame set by the last ReadKeys and does not advance it. Bits set directly win over the
// script, even when they are 0.
int HeadlessBackend::PadBits() {
    if (padBits_) return *padBits_;
    int bits = 0;
    if (const KeyScriptLine* line = ScriptLineAt(frame_))
        for (const std::string& name : line->keys)
            if (const KeyName* k = FindKeyName(name)) bits |= k->padBits;
    return bits;
}

int HeadlessBackend::WaitKey() {
    // The next scripted key press ends the wait; with none left it ends at once.
    int from = std::max(frame_, waitKeyCursor_);
    for (const KeyScriptLine& line : options_.keyScript) {
        if (line.frame <= from || line.close || line.keys.empty()) continue;
        waitKeyCursor_ = line.frame;
        const KeyName* k = FindKeyName(line.keys.front());
        return k ? k->keyCode : 0;
    }
    return 0;
}

void HeadlessBackend::ResetInput() {
    heldKeys_.reset();
    padBits_.reset();
    waitKeyCursor_ = 0;
}

void HeadlessBackend::WriteDueShots(int endedFrame) const {
    for (const ScreenShot& shot : options_.shots)
        if (shot.frame == endedFrame && !SavePresented(shot.file))
            std::fprintf(stderr, "cannot write %s\n", shot.file.c_str());
}

// A negative limit means none. With a limit of 100, the read that would begin frame 101 first
// writes the shots of frame 100, then ends the process with code 125.
void HeadlessBackend::OnFrameBoundary(int nextFrame) {
    WriteDueShots(nextFrame - 1);
    int limit = options_.frameLimit;
    if (limit >= 0 && nextFrame > limit) {
        std::printf("frame limit\n");
        options_.shots.clear();  // already written above
        EndProcess(125);
    }
}

// Returns 0xRRGGBB without alpha. Outside the surface the answer is 0, the same as a black pixel.
// The pitch is in bytes, so the row is found on a byte pointer before the cast.
std::uint32_t HeadlessBackend::PresentedPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    return row[x] & 0xFFFFFF;
}

std::uint32_t HeadlessBackend::DrawPixel(int x, int y) const {
    SDL_Texture* backBuffer = TheMachine().backBuffer;
    if (!renderer_ || !backBuffer || x < 0 || y < 0 || x >= detail::kScreenWidth || y >= detail::kScreenHeight)
        return 0;
    // A clear still waiting must be carried out first, or the pixel would come from the old
    // picture.
    detail::ClearIfPending();
    if (SDL_Surface* canvas = detail::CanvasNow()) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + y * canvas->pitch);
        return row[x] & 0xFFFFFF;
    }
    // SDL reads from the current render target, so the back buffer is set for the read and the
    // earlier target put back for the draws that follow.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, backBuffer);
    SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(renderer_, previous);
    return pixel & 0xFFFFFF;
}

bool HeadlessBackend::SavePresented(const std::string& file) const {
    if (!surface_) return false;
    // The presented surface has no meaningful alpha: save it opaque.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    bool ok = IMG_SavePNG(rgb, detail::NativePath(file.c_str()).c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

int HeadlessBackend::OpenFiles() const { return detail::OpenFileCount(); }
int HeadlessBackend::TurnedCopies() const { return detail::TurnedCopyCount(); }

void HeadlessBackend::Reset(const HeadlessOptions& options) {
    detail::BumpHandleGeneration();  // fonts the game keeps are made again
    // Set before the start-up below, because Start reads the options.
    options_ = options;
    if (!TheMachine().initialised) {
        DxLib_Init();
    } else {
        detail::ReleasePictures();
        detail::QuitText();
        detail::InitText();
        detail::QuitAudio();
        detail::InitAudio();
        detail::ReleaseFiles();
        SetDrawBlendMode(kBlendNone, 255);
        SetDrawScreen(kBackScreen);
        ClearDrawScreen();
        ScreenFlip();
    }
    // The counters and records are reset after the steps above, since a Present among them adds 1
    // to the clock.
    now_ = 0;
    frame_ = 0;
    closed_ = false;
    shownErrors_.clear();
    drawing_.clear();
    presentedDrawing_.clear();
    ResetInput();
    clsDx();
    SRand(0);
}

// A headless backend already in use is kept and only reset. Otherwise the raw pointer is taken
// before the move, which leaves fresh empty.
HeadlessBackend& StartHeadless(const HeadlessOptions& options) {
    auto* headless = dynamic_cast<HeadlessBackend*>(TheMachine().backend.get());
    if (!headless) {
        auto fresh = std::make_unique<HeadlessBackend>(options);
        headless = fresh.get();
        UseBackend(std::move(fresh));
    }
    headless->Reset(options);
    return *headless;
}

HeadlessBackend& Headless() {
    auto* headless = dynamic_cast<HeadlessBackend*>(TheMachine().backend.get());
    if (!headless) {
        std::fprintf(stderr, "the headless backend is not in use\n");
        std::abort();
    }
    return *headless;
}

}  // namespace platform
