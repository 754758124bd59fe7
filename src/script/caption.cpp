// Captions: one line spoken over the running stage, with the speaker's name
// and face, that never stops play (Caption).
#include "core/fatal.h"
#include "core/frame.h"
#include "core/kept_font.h"
#include "platform/platform.h"
#include "script/meirei.h"
#include "script/story.h"

namespace {

// The box across the bottom of the screen, above the frame rate and the play
// time; the face at its left, the name over the line beside it.
constexpr int kBoxLeft = 40, kBoxTop = 390, kBoxRight = 600, kBoxBottom = 454;
constexpr int kFaceX = 44, kFaceY = 393;
constexpr int kTextX = 112, kNameY = 392, kLineY = 418;

KeptFont nameFont(16);
KeptFont lineFont(18);

// Not destroyed at exit: its face picture belongs to the platform, which may
// be gone by then. ClearCaption frees it.
Caption* current = nullptr;

}  // namespace

void ShowCaption(Caption caption) {
    ClearCaption();
    if (caption.remainingTime > 0) current = new Caption(std::move(caption));
}

const Caption* CurrentCaption() { return current; }

void ClearCaption() {
    delete current;
    current = nullptr;
}

void DrawCaption() {
    if (!current) return;
    SetBlendOrDie(kBlendAlpha, 150);
    DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, GetColor(0, 0, 0), 1);
    SetBlendOrDie(kBlendAlpha, 255);
    if (current->face) DrawGraph(kFaceX, kFaceY, current->face->handle, 1);
    DrawEdgedText(kTextX, kNameY, current->name, nameFont.Handle(), GetColor(255, 224, 150));
    DrawFormatStringToHandle(kTextX, kLineY, GetColor(255, 255, 255), lineFont.Handle(), "%s", current->text.c_str());
}

void AgeCaption() {
    if (!current) return;
    current->remainingTime -= frameTime;
    if (current->remainingTime <= 0) ClearCaption();
}

Meirei_Caption::Meirei_Caption(std::string name, const std::string& face, int time, std::string text)
    : name(std::move(name)), time(time), text(std::move(text)),
      face(std::make_shared<OverlayImage>(LoadScriptPicture(face, true))) {}

Meirei_Caption::~Meirei_Caption() = default;

// Skipping the story skips the lines spoken in play too: they are story. The
// command is still read and its face loaded, so a wrong one is found either way.
void Meirei_Caption::Execute(ScriptContext&) {
    if (currentSyori->StorySkip() != 0) return;
    ShowCaption({name, text, face, time});
}
