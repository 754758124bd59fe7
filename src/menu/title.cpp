// The title screen: Start, Record, Option and Exit over the title picture,
// with the title music.
#include "core/frame.h"
#include "menu/menu_base.h"
#include "menu/screens.h"

namespace {

Title* theTitle = nullptr;

constexpr int kItems = 4;
constexpr int kQuit = -1;  // X: the program ends once the cancel sound had time to play
// After X the title stays this long (ms) so that the cancel sound is heard.
constexpr int kQuitDelayMs = 500;

}  // namespace

Title::Title() : Menu(true) {
    PlayMusic("data\\title\\yu_theme7.mid", kPlayLoop);
    titleImage = LoadGraph("data\\title\\title.png");
    // The title over the background, blended once: each frame then copies one
    // picture instead of blending a whole screen of title.
    titleLayer = ComposeGraph(titleBackImage, titleImage);
}

Title::~Title() {
    if (titleLayer != -1) DeleteGraph(titleLayer);
    if (titleImage != -1) DeleteGraph(titleImage);
    if (theTitle == this) theTitle = nullptr;
}

Menu* GetTitle() {
    if (!theTitle) theTitle = new Title();
    return theTitle;
}

Menu* Title::Run() {
    SetMenuBlendMode();
    int waited = 0;  // ms
    bool chosen = false;
    int choice = 0;
    while (!chosen || waited <= kQuitDelayMs) {
        BeginMenuFrame();
        if (!chosen) {
            switch (ReadMenuKey()) {
                case MenuKey::Decide:
                    chosen = true;
                    choice = cursor;
                    waited = kQuitDelayMs + 1;
                    break;
                case MenuKey::Cancel:
                    chosen = true;
                    choice = kQuit;
                    waited = 0;
                    break;
                case MenuKey::Up:
                    cursor = (cursor + kItems - 1) % kItems;
                    break;
                case MenuKey::Down:
                    cursor = (cursor + 1) % kItems;
                    break;
                case MenuKey::None:
                    break;
            }
        }
        EndMenuFrame([&] {
            if (titleLayer != -1) {
                ClearDrawScreen();
                DrawGraph(0, 0, titleLayer, 0);
            } else {
                DrawMenuBackground();
                DrawGraph(0, 0, titleImage, 1);
            }
            DrawBox(255, 240, 385, 340, menu_color::Black(), 1);
            const char* items[kItems] = {"Start", "Record", "Option", "Exit"};
            for (int i = 0; i < kItems; ++i)
                DrawFormatStringToHandle(295, 250 + 20 * i, menu_color::Green(), menuFont, "%s", items[i]);
            if (!chosen) DrawFormatStringToHandle(265, 250 + 20 * cursor, menu_color::Green(), menuFont, ">>");
        });
        waited += frameTime;
    }
    switch (choice) {
        case 0:
            return GetLevelSelect();
        case 1:
            return GetRanking();
        case 2:
            return GetOption();
        default:
            return nullptr;
    }
}
