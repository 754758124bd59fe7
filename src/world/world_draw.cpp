// Drawing the world objects and decorations in their layers, and the HUD.
#include <cstdio>

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/item.h"
#include "chara/player_chara.h"
#include "chara/tama.h"
#include "core/fatal.h"
#include "core/kept_font.h"
#include "platform/platform.h"
#include "platform/text_prepare.h"
#include "world/draw.h"
#include "world/map.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace {

KeptFont hudFont(12);

// Decorations are drawn in list order, so a later one covers an earlier one where they overlap.
void DrawDecorationList(const MapDecoration* list) {
    for (const MapDecoration* decoration = list; decoration; decoration = decoration->next)
        DrawSprite(0, -1, 0, 1, decoration->x, decoration->y, decoration->image);
}

// Every HUD text is drawn in black as a shadow, then in white 1 px left and 2 px up.
void DrawShadowedText(int x, int y, const char* text) {
    const int font = hudFont.Handle();
    DrawFormatStringToHandle(x, y, GetColor(0, 0, 0), font, "%s", text);
    DrawFormatStringToHandle(x - 1, y - 2, GetColor(255, 255, 255), font, "%s", text);
}

void DrawPercentLabel(int shadowX, int shadowY, double percent) {
    char label[16];
    FormatHudPercent(percent, label, sizeof label);
    DrawShadowedText(shadowX, shadowY, label);
}

// The bar is fixed at its right edge, x = 625, and grows to the left by 2 px per percent: 50% runs
// from 525 to 625. The black box goes first and stays visible as the empty part.
void DrawTargetBar(const Chara& target) {
    const double percent = HudPercent(target.hp, target.maxHp);
    DrawBox(430, 15, 630, 30, GetColor(0, 0, 0), 1);
    DrawBox(625 - static_cast<int>(2 * percent), 10, 625, 25, GetColor(255, 0, 0), 1);
    DrawPercentLabel(595, 20, percent);
}

// Counted enemies come before counted allies: an ally's HP is shown only once remainingTargets is
// down to 0.
const Chara* HudTarget() {
    if (Stage().remainingTargets > 0) {
        for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy())
            if (enemy->counted) return enemy;
        // The count may be above 0 while no counted enemy is in the list; then no bar is drawn,
        // rather than an ally's.
        return nullptr;
    }
    if (Stage().targetAllies > 0) return FindCountedChara();
    return nullptr;
}

}  // namespace

double HudPercent(double hp, double maxHp) {
    // Avoids dividing by zero for a character without a maximum. Below 0 the result is held at 0,
    // but it is not capped above: 150 of 100 HP gives 150.
    if (maxHp <= 0) return 0;
    const double percent = hp * 100 / maxHp;
    return percent < 0 ? 0 : percent;
}

void FormatHudPercent(double percent, char* out, int size) {
    int value = static_cast<int>(percent);
    // The cast cuts off the fraction, so 1 HP of 300 (0.33%) would read 0%. Showing 1% keeps 0%
    // for a character with no HP left.
    if (percent > 0 && value == 0) value = 1;
    const auto length = static_cast<std::size_t>(size);
    // Leading spaces pad the shorter numbers to the four characters of "100%": 57 becomes a space
    // and "57%", 5 two spaces and "5%".
    if (value == 100)
        std::snprintf(out, length, "100%%");
    else if (value >= 10)
        std::snprintf(out, length, " %d%%", value);
    else
        std::snprintf(out, length, "  %d%%", value);
}

// The first match wins: charaList from its newest member, then the friend slots, then the user's
// character.
Chara* FindCountedChara() {
    for (Chara* chara = Stage().charaList; chara; chara = chara->next)
        if (chara->counted) return chara;
    for (PlayerChara* friendOne : Stage().friendSlots)
        if (friendOne && friendOne->counted) return friendOne;
    if (Stage().playerChara && Stage().playerChara->counted) return Stage().playerChara;
    return nullptr;
}

// What is drawn later covers what came before: the user's character lies over enemies and escorts
// but under projectiles, while the friend lies over projectiles. Members of charaList that are no
// escorts are not drawn.
void DrawWorldObjects() {
    DrawDecorationList(backDecorations);
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) enemy->Draw();
    for (Chara* escort = FirstEscort(); escort; escort = NextEscort(escort)) escort->Draw();
    if (Stage().playerChara) Stage().playerChara->Draw();
    for (Tama* tama = Stage().tamaList; tama; tama = tama->next) tama->Draw();
    if (Stage().friendChara) Stage().friendChara->Draw();
    for (Item* item = Stage().itemList; item; item = item->next) item->Draw();
    DrawDecorationList(frontDecorations);
}

void DrawDecorations() {
    DrawDecorationList(backDecorations);
    DrawDecorationList(frontDecorations);
}

// Uses the same hudFont as DrawShadowedText, so the texts are prepared in the font the HUD draws
// them with.
void PrepareHud() {
    const int font = hudFont.Handle();
    for (const char* text : {"AG:", "SP:", "100%"}) PrepareStringToHandle(text, font);
}

void DrawHud() {
    // Sets full opacity first, so that a blend mode left by earlier drawing does not carry over to
    // the HUD.
    SetBlendOrDie(kBlendAlpha, 255);
    const unsigned black = GetColor(0, 0, 0);

    if (Stage().playerChara) {
        const double percent = HudPercent(Stage().playerChara->hp, Stage().playerChara->maxHp);
        DrawBox(15, 15, 215, 30, black, 1);
        // This bar grows to the right from x = 10 at 2 px per percent: 75% ends at 160. The black
        // box, drawn first and 5 px lower and to the right, shows as its shadow and empty part.
        DrawBox(10, 10, 10 + static_cast<int>(2 * percent), 25, GetColor(0, 0, 255), 1);
        DrawPercentLabel(180, 20, percent);
        DrawBox(34, 33, 134, 43, black, 1);
        // The gauge is used directly as a width, 1 px per unit: 40 ends at x = 71. The black box
        // behind it is 100 px wide.
        DrawBox(31, 30, 31 + static_cast<int>(Stage().playerChara->specialGauge), 40, GetColor(0, 255, 0), 1);
        DrawShadowedText(11, 32, "AG:");
    }
    if (Stage().friendChara) {
        const double percent = HudPercent(Stage().friendChara->hp, Stage().friendChara->maxHp);
        DrawBox(13, 48, 213, 58, black, 1);
        DrawBox(10, 45, 10 + static_cast<int>(2 * percent), 55, GetColor(0, 255, 255), 1);
        DrawPercentLabel(180, 49, percent);
        DrawBox(34, 61, 134, 71, black, 1);
        DrawBox(31, 58, 31 + static_cast<int>(Stage().friendChara->supportGauge), 68, GetColor(255, 255, 0), 1);
        DrawShadowedText(11, 60, "SP:");
    }
    if (Stage().targetHpDraw)
        if (const Chara* target = HudTarget()) DrawTargetBar(*target);
}
