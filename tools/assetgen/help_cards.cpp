// The cards that teach the controls at the start of the first mission: the
// keys on the right of the field, and what the two gauges under the HUD mean.
// Pictures are fixed, so they name the default keyboard keys.
#include <algorithm>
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

Canvas KeysCard() {
    struct Row {
        std::vector<std::string> keys;
        std::string meaning;
    };
    const Row rows[] = {
        {{"←", "↑", "↓", "→"}, "移動"},
        {{"Z"}, "攻撃"},
        {{"X"}, "必殺技（AG満タン）"},
        {{"S"}, "仲間の援護（SP満タン）"},
        {{"A"}, "仲間を呼び寄せる"},
        {{"Esc"}, "ポーズ"},
    };
    Canvas c = Panel(224, 160);
    c.Text("操作", 8, 5, kTextSize, Hex(0xffe070));
    int y = 26;
    for (const Row& row : rows) {
        int x = 8;
        for (const std::string& key : row.keys) x += KeyCap(c, x, y, key) + 2;
        c.Text(row.meaning, std::max(x + 6, 46), y + 1, kTextSize, kInk);
        y += 22;
    }
    return c;
}

// Sits right under the HUD; each label starts with its gauge's name in the
// gauge's colour.
Canvas GaugesCard() {
    Canvas c = Panel(206, 48);
    const struct {
        const char* name;
        Rgba colour;
        const char* meaning;
    } gauges[] = {{"AG:", Hex(0x40ff40), "必殺技ゲージ 満タンで X"}, {"SP:", Hex(0xffff40), "援護ゲージ 満タンで S"}};
    int y = 6;
    for (const auto& g : gauges) {
        const int w = c.Text(g.name, 8, y, kTextSize, g.colour);
        c.Text(g.meaning, 8 + w + 6, y, kTextSize, kInk);
        y += 20;
    }
    return c;
}

}  // namespace

void AddHelpPictures(PictureList& out) {
    out.push_back({"story/help_keys.png", KeysCard()});
    out.push_back({"story/help_gauges.png", GaugesCard()});
}
