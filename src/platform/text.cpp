// Fonts, text drawing with a cache of rendered strings, and the debug text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/sprite.h"
#include "platform/text_prepare.h"

namespace platform::detail {
namespace {

constexpr int kDefaultFontSize = 16;
constexpr std::size_t kCacheLimit = 300;

// A face is opened twice. SDL_ttf keeps a small glyph cache in each opening,
// and the glyphs of Japanese text push the ASCII ones out of it: a number drawn
// after a menu full of Japanese loaded and hinted each of its digits again. A
// line of ASCII alone goes through the second opening, which holds nothing
// else; both draw the same pixels.
struct Font {
    TTF_Font* ttf = nullptr;
    TTF_Font* ascii = nullptr;  // may be null: then ttf draws everything
    Font(TTF_Font* f, TTF_Font* a) : ttf(f), ascii(a) {}
    ~Font() {
        if (ttf) TTF_CloseFont(ttf);
        if (ascii) TTF_CloseFont(ascii);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* For(std::string_view line) const {
        const bool plain = std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; });
        return plain && ascii ? ascii : ttf;
    }
};

// A rendered string: white glyphs, tinted by colour modulation when drawn.
struct CachedText {
    int font;
    std::string text;
    SDL_Texture* texture;
    int w, h;
    bool kept = false;  // prepared ahead (PrepareStringToHandle): never pushed out by newer strings
    // The same glyphs as runs, tinted straight into a canvas: cheaper than
    // SDL's colour-modulating blit, which goes pixel by pixel through all of them.
    std::shared_ptr<Sprite> sprite;
};

// The text views the string of its cache entry (list nodes never move), so
// that a lookup needs no copy of the text.
using TextKey = std::pair<int, std::string_view>;

struct TextState {
    bool ttfStarted = false;
    std::unordered_map<int, std::unique_ptr<Font>> fonts;
    std::unique_ptr<Font> defaultFont;  // size 16, for widths and the debug text
    int nextHandle = 1;
    std::list<CachedText> cache;  // most recently used first
    std::map<TextKey, std::list<CachedText>::iterator> index;
    std::string debugText;
    // Reused by every call, so that text drawn each frame allocates nothing
    // once the cache holds it.
    std::vector<char> formatted;
    std::string line;
};

TextState& TheText() {
    static TextState state;
    return state;
}

constexpr int kDefaultFontKey = 0;  // cache key of the default font; real handles start at 1

constexpr const char* kPrintableAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

const Font* FontOf(int handle) {
    if (handle == kDefaultFontKey) {
        if (!TheText().defaultFont) {
            TTF_Font* f = TTF_OpenFont(kDefaultFontFile, kDefaultFontSize);
            if (!f) return nullptr;
            TheText().defaultFont = std::make_unique<Font>(f, nullptr);
        }
        return TheText().defaultFont.get();
    }
    auto it = TheText().fonts.find(handle);
    return it == TheText().fonts.end() ? nullptr : it->second.get();
}

// The opening of the font that draws this line; null for no such font.
TTF_Font* FontFor(int handle, std::string_view line) {
    const Font* font = FontOf(handle);
    return font ? font->For(line) : nullptr;
}

void DropCachedFont(int handle) {
    auto& cache = TheText().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->font == handle) {
            SDL_DestroyTexture(it->texture);
            TheText().index.erase(TextKey{it->font, it->text});
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void ClearCache() {
    for (auto& entry : TheText().cache) SDL_DestroyTexture(entry.texture);
    TheText().index.clear();
    TheText().cache.clear();
}

CachedText* Rendered(int font, std::string_view line) {
    auto& state = TheText();
    auto found = state.index.find(TextKey{font, line});
    if (found != state.index.end()) {
        state.cache.splice(state.cache.begin(), state.cache, found->second);
        return &*found->second;
    }
    TTF_Font* ttf = FontFor(font, line);
    if (!ttf || !TheMachine().renderer) return nullptr;
    std::string text(line);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(TheMachine().renderer, surface);
    int w = surface->w, h = surface->h;
    std::shared_ptr<Sprite> sprite;
    if (TheMachine().canvas && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        sprite = std::make_shared<Sprite>(static_cast<const Uint32*>(surface->pixels), w, h, surface->pitch);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    state.cache.push_front(CachedText{font, std::move(text), texture, w, h, false, std::move(sprite)});
    state.index[TextKey{font, state.cache.front().text}] = state.cache.begin();
    if (state.cache.size() > kCacheLimit) {
        // The least recently used string that was not prepared ahead goes.
        auto last = std::prev(state.cache.end());
        while (last->kept && last != state.cache.begin()) --last;
        if (!last->kept) {
            SDL_DestroyTexture(last->texture);
            state.index.erase(TextKey{last->font, last->text});
            state.cache.erase(last);
        }
    }
    return &state.cache.front();
}

// Calls visit with each line of text, split at line feeds.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

int DrawText(int x, int y, std::string_view text, unsigned color, int font) {
    const Font* face = FontOf(font);
    if (!face) return -1;
    const int lineSkip = TTF_FontLineSkip(face->ttf);
    bool failed = false;
    ForEachLine(text, [&](std::string_view line) {
        if (failed) return;
        if (!line.empty()) {
            const CachedText* rendered = Rendered(font, line);
            if (!rendered) {
                failed = true;
                return;
            }
            ClearIfPending();
            ActiveBackend().Drawn(true, x, y, rendered->w, rendered->h, line);
            if (rendered->sprite && rendered->sprite->AllWhite() && CurrentBlendAlpha() == 255) {
                if (SDL_Surface* canvas = CanvasNow()) {
                    rendered->sprite->DrawTinted(canvas, x, y, color);
                    y += lineSkip;
                    return;
                }
            }
            SDL_SetTextureColorMod(rendered->texture, (color >> 16) & 255, (color >> 8) & 255, color & 255);
            SDL_SetTextureAlphaMod(rendered->texture, CurrentBlendAlpha());
            SDL_Rect dst{x, y, rendered->w, rendered->h};
            SDL_RenderCopy(TheMachine().renderer, rendered->texture, nullptr, &dst);
        }
        y += lineSkip;
    });
    return failed ? -1 : 0;
}

int TextWidth(int font, std::string_view text) {
    const Font* face = FontOf(font);
    if (!face) return -1;
    int widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        // A rendered line is exactly as wide as SDL_ttf measures it, and
        // measuring shapes the whole line again, loading any glyph that fell
        // out of the font's small glyph cache: a right-aligned or centred
        // label drawn every frame would pay for that every frame.
        auto& index = TheText().index;
        if (auto found = index.find(TextKey{font, line}); found != index.end()) {
            widest = std::max(widest, found->second->w);
            return;
        }
        std::string& terminated = TheText().line;  // SDL_ttf wants a terminated string
        terminated.assign(line);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face->For(line), terminated.c_str(), &w, &h) == 0 && w > widest) widest = w;
    });
    return widest;
}

// The formatted text, valid until the next call.
std::string_view Format(const char* format, va_list args) {
    if (!format) return {};
    std::vector<char>& out = TheText().formatted;
    if (out.empty()) out.resize(256);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(out.data(), out.size(), format, copy);
    va_end(copy);
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) >= out.size()) {
        out.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
    }
    return std::string_view(out.data(), static_cast<std::size_t>(length));
}

}  // namespace

bool InitText() {
    if (!TheText().ttfStarted) {
        if (TTF_Init() != 0) return false;
        TheText().ttfStarted = true;
    }
    return true;
}

void QuitText() {
    ClearCache();
    TheText().fonts.clear();
    TheText().defaultFont.reset();
    TheText().debugText.clear();
    if (TheText().ttfStarted) TTF_Quit();
    TheText().ttfStarted = false;
}

void DrawDebugText() {
    if (!TheText().debugText.empty()) DrawText(0, 0, TheText().debugText, 0xFFFFFF, kDefaultFontKey);
}

}  // namespace platform::detail

using namespace platform::detail;

int CreateFontToHandle(const char* fontName, int size, int thickness, int, int, int, int italic) {
    if (!TheText().ttfStarted) return -1;
    if (size <= 0) size = kDefaultFontSize;
    int style = TTF_STYLE_NORMAL;
    if (thickness > 6) style |= TTF_STYLE_BOLD;  // 6 is the usual thickness
    if (italic) style |= TTF_STYLE_ITALIC;
    auto open = [&](const std::string& file) {
        TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
        if (opened) TTF_SetFontStyle(opened, style);
        return opened;
    };
    // A named face is used when it is a font file; otherwise the default Japanese face.
    std::string file = fontName && *fontName ? NativePath(fontName) : "";
    TTF_Font* ttf = file.empty() ? nullptr : open(file);
    if (!ttf) {
        file = kDefaultFontFile;
        ttf = open(file);
    }
    if (!ttf) return -1;
    TTF_Font* ascii = open(file);
    if (ascii) {
        // Loads every printable ASCII glyph into its cache now, while a
        // screen loads: else the first frame that shows a number or a word
        // pays for loading and hinting each of its glyphs.
        if (SDL_Surface* warm = TTF_RenderUTF8_Blended(ascii, kPrintableAscii, SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(warm);
    }
    int handle = TheText().nextHandle++;
    TheText().fonts[handle] = std::make_unique<Font>(ttf, ascii);
    return handle;
}

int DeleteFontToHandle(int font) {
    auto it = TheText().fonts.find(font);
    if (it == TheText().fonts.end()) return -1;
    DropCachedFont(font);
    TheText().fonts.erase(it);
    return 0;
}

int PrepareStringToHandle(const char* text, int font) {
    if (!text || !FontOf(font)) return -1;
    bool failed = false;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || failed) return;
        if (CachedText* rendered = Rendered(font, line))
            rendered->kept = true;
        else
            failed = true;
    });
    return failed ? -1 : 0;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned color, int font, unsigned) {
    if (font == kDefaultFontKey || !text) return -1;
    return DrawText(x, y, text, color, font);
}

int DrawFormatStringToHandle(int x, int y, unsigned color, int font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string_view text = Format(format, args);
    va_end(args);
    if (font == kDefaultFontKey) return -1;
    return DrawText(x, y, text, color, font);
}

int GetDrawFormatStringWidth(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string_view text = Format(format, args);
    va_end(args);
    return TextWidth(kDefaultFontKey, text);
}

int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string_view text = Format(format, args);
    va_end(args);
    if (font == kDefaultFontKey) return -1;
    return TextWidth(font, text);
}

int clsDx() {
    TheText().debugText.clear();
    return 0;
}

int printfDx(const char* format, ...) {
    va_list args;
    va_start(args, format);
    TheText().debugText += Format(format, args);
    va_end(args);
    return 0;
}
