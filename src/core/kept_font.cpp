// Fonts kept across frames and made again after a platform reset.
#include "core/kept_font.h"

#include "core/fatal.h"
#include "platform/platform.h"

int MakeFontOrDie(int size, bool italic) {
    // The null name and the -1 values leave face, thickness, type, character set and edge to
    // DxLib's defaults.
    const int font = CreateFontToHandle(nullptr, size, -1, -1, -1, -1, italic ? 1 : 0);
    if (font == -1) ReportFatalError(10, fatal::kFont);
    return font;
}

int KeptFont::Handle() {
    if (!Alive()) {
        handle_ = MakeFontOrDie(size_, italic_);
        // Stored with the handle, so that Alive turns false once the platform's generation moves
        // on.
        generation_ = GetHandleGeneration();
    }
    return handle_;
}

bool KeptFont::Alive() const { return handle_ != -1 && generation_ == GetHandleGeneration(); }

void KeptFont::Release() {
    if (Alive()) DeleteFontToHandle(handle_);
    handle_ = -1;
}
