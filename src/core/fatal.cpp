// The blue error screen that ends the game on every detected failure.
#include "core/fatal.h"

#include <cstdio>

#include "core/language.h"
#include "platform/platform.h"

void ReportFatalError(int number, const char* message, const char* detail) {
    message = message ? Tr(message) : "";
    // Standard error first, so that logs keep the error even if the screen cannot be shown.
    std::fprintf(stderr, "ErrorNo.%d: %s", number, message);
    if (detail) std::fprintf(stderr, "%s\n", detail);
    std::fflush(stderr);

    clsDx();
    printfDx("ErrorNo.%d: ", number);
    printfDx("%s", message);
    if (detail) printfDx("%s\n", detail);
    printfDx("%s", Tr("何かキーを押してください。"));
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
    ScreenFlip();
    WaitKey();
    DxLib_End();
    EndProcess(number);
}

void SetBlendOrDie(int mode, int param) {
    if (SetDrawBlendMode(mode, param) != 0) ReportFatalError(6, fatal::kBlend);
}
