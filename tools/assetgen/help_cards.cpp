// The cards that teach the controls at the start of the first mission: the
// keys on the right of the field, and what the two gauges under the HUD mean.
// Pictures are fixed, so they name the default keyboard keys; each card is
// drawn in Japanese and, under en/, in English.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures.h"

namespace {

constexpr int kTextSize = 14;
const Rgba kPanel = Hex(0x141a2c, 215);
const Rgba kRim = Hex(0x8c9cc8);
const Rgba kInk = Hex(0xffffff);

Canvas Panel(int w, int h) {
    Canvas c(w, h, kRim);
    c.FillRect(1, 1, w - 2, h - 2, kPanel);
    for (int x : {0, w - 1})
        for (int y : {0, h - 1}) c.Set(x, y, kClear);  // rounded corners
    return c;
}

// A line of a card's text. A line that would run into the panel's rim (a
// translation too long for it) stops the generator, and so the build.
int CardText(Canvas& c, const std::string& text, int x, int y, Rgba colour) {
    const int width = RenderText(text, kTextSize).W();
    if (x + width > c.W() - 4) {
        std::fprintf(stderr, "help card: \"%s\" ends at x %d, past the panel's %d\n", text.c_str(), x + width,
                     c.W() - 4);
        std::exit(1);
    }
    return c.Text(text, x, y, kTextSize, colour);
}

// A key cap with its label; returns the cap's width in px.
int KeyCap(Canvas& c, int x, int y, const std::string& label) {
    const Canvas text = RenderText(label, 12);
    const int w = std::max(18, text.W() + 8), h = 18;
    c.FillRect(x, y, w, h, Hex(0x2a2f3c));
    c.FillRect(x + 1, y + 1, w - 2, h - 3, Hex(0xe8ecf4));
    c.FillRect(x + 1, y + h - 3, w - 2, 1, Hex(0xa4acbc));  // the cap's front edge
    c.Text(label, x + (w - text.W()) / 2, y + 2, 12, Hex(0x1c2030));
    return w;
}

// The card's heading and the meaning of each row of keys, in one language.
struct KeysText {
    const char* heading;
    const char* meanings[6];
};
constexpr KeysText kKeysJapanese{"操作",
                                 {"移動", "攻撃", "必殺技（AG満タン）", "仲間の援護（SP満タン）", "仲間を呼び寄せる",
                                  "ポーズ"}};
constexpr KeysText kKeysEnglish{"Controls",
                                {"Move", "Attack", "Special (full AG)", "Support (full SP)",
                                 "Call your friend", "Pause"}};

Canvas KeysCard(const KeysText& words) {
    const std::vector<std::string> keys[] = {{"←", "↑", "↓", "→"}, {"Z"}, {"X"}, {"S"}, {"A"}, {"Esc"}};
    Canvas c = Panel(224, 160);
    CardText(c, words.heading, 8, 5, Hex(0xffe070));
    int y = 26;
    for (int row = 0; row < 6; ++row) {
        int x = 8;
        for (const std::string& key : keys[row]) x += KeyCap(c, x, y, key) + 2;
        CardText(c, words.meanings[row], std::max(x + 6, 46), y + 1, kInk);
        y += 22;
    }
    return c;
}

// Sits right under the HUD; each label starts with its gauge's name in the
// gauge's colour.
Canvas GaugesCard(const char* agMeaning, const char* spMeaning) {
    Canvas c = Panel(206, 48);
    const struct {
        const char* name;
        Rgba colour;
        const char* meaning;
    } gauges[] = {{"AG:", Hex(0x40ff40), agMeaning}, {"SP:", Hex(0xffff40), spMeaning}};
    int y = 6;
    for (const auto& g : gauges) {
        const int w = CardText(c, g.name, 8, y, g.colour);
        CardText(c, g.meaning, 8 + w + 6, y, kInk);
        y += 20;
    }
    return c;
}

}  // namespace

void AddHelpPictures(PictureList& out) {
    out.push_back({"story/help_keys.png", KeysCard(kKeysJapanese)});
    out.push_back({"story/help_gauges.png", GaugesCard("必殺技ゲージ 満タンで X", "援護ゲージ 満タンで S")});
    // The game shows these instead in English.
    out.push_back({"en/story/help_keys.png", KeysCard(kKeysEnglish)});
    out.push_back({"en/story/help_gauges.png", GaugesCard("Special: X when full", "Support: S when full")});
}
