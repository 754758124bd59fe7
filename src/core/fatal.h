// Every failure the game detects ends it through here: the blue error screen
// with the message and detail, a key, and the error number as exit status.
#pragma once

#include "core/language.h"

[[noreturn]] void ReportFatalError(int number, const char* message, const char* detail = nullptr);

// The messages of the fatal errors, by number; ReportFatalError translates them.
namespace fatal {
constexpr const char* kImage = TrNoop("画像の読み込みに失敗しました。\n");              // 3
constexpr const char* kText = TrNoop("テキストデータの読み込みに失敗しました。\n");      // 4
constexpr const char* kInit = TrNoop("初期化に失敗しました。\n");                        // 5
constexpr const char* kBlend = TrNoop("SetDrawBlendMode()のエラーです。\n");            // 6
constexpr const char* kCommand = TrNoop("命令データに間違いがあります。\n");            // 7
constexpr const char* kNoPlayer = TrNoop("プレイヤーキャラが設置されていません。\n");  // 8
constexpr const char* kFont = TrNoop("フォントデータの作成に失敗しました。\n");          // 10
constexpr const char* kRanking = TrNoop("ランキングデータの読み込みに失敗しました。\n");  // 11
}  // namespace fatal

// SetDrawBlendMode that ends the game with fatal error 6 when it is refused.
void SetBlendOrDie(int mode, int param);
