// Standing portraits, 220x320, bust-up and turned to the right: ファースト, コマンド
// and the village elder, each with a few expressions; the body runs to the
// bottom edge.
#include <cmath>

#include "pictures.h"

namespace {

constexpr int kH = 320;  // portrait height

enum class Mood { Normal, Smile, Worried, Angry };
// リーネ and ヴァルグ are drawn on the shapes of ファースト and the elder for now.
enum class Who { First, Command, Elder, Rine, Valg };

struct Look {
    Ramp skin, hair, cloth, trim, iris;
};

// One eye; `narrow` < 1 for the far eye of the turned head.
void DrawEye(Canvas& c, double x, double y, double narrow, Mood mood, const Ramp& iris, bool old) {
    double w = 11 * narrow, h = old ? 6 : 13;
    Rgba lash = Hex(0x1c1424);
    if (mood == Mood::Smile && !old) {
        for (int i = 0; i <= 20; ++i) {
            double t = i / 20.0 * 3.14159;
            c.FillCircle(x - std::cos(t) * w, y + 2 - std::sin(t) * 7, 1.6, lash);
        }
        return;
    }
    double lid = mood == Mood::Angry ? 0.35 : 0.0;
    c.FillEllipse(x, y, w, h, Hex(0xfbf8f4));
    c.FillEllipse(x + 1.5 * narrow, y + 1, w * 0.68, h * 0.85, iris[1]);
    c.FillEllipse(x + 1.5 * narrow, y + 3, w * 0.55, h * 0.55, iris[2]);
    c.FillEllipse(x + 1.5 * narrow, y + 1.5, w * 0.3, h * 0.4, Hex(0x100818));
    c.FillEllipse(x - 2 * narrow, y - h * 0.35, 2.6 * narrow, 2.8, Hex(0xffffff));
    c.FillRect(static_cast<int>(x + 3 * narrow), static_cast<int>(y + h * 0.3), 2, 2, Hex(0xffffff));
    // Upper lid: a thick lash line, lowered when angry.
    double top = y - h * (1.0 - lid);
    c.FillRect(static_cast<int>(x - w - 1), static_cast<int>(y - h - 2), static_cast<int>(2 * w + 3), static_cast<int>(h * lid + 2), kClear);
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        double px = x - w * 1.1 + t * w * 2.3;
        double py = top + std::pow(2 * t - 1, 2) * h * 0.35 - (mood == Mood::Angry ? (1 - t) * 3 : 0);
        c.FillCircle(px, py, 1.9, lash);
    }
}

void Brow(Canvas& c, double x, double y, double narrow, Mood mood, bool nearEye, Rgba col, double thick) {
    // Inner end is the end towards the nose (to the right for the near eye).
    double tilt = mood == Mood::Worried ? -5 : (mood == Mood::Angry ? 6 : 0);
    double inner = nearEye ? 1 : -1;
    double x0 = x - 10 * narrow, x1 = x + 10 * narrow;
    double y0 = y - (inner < 0 ? tilt : 0), y1 = y - (inner > 0 ? tilt : 0);
    if (mood == Mood::Angry) y0 = y - (inner < 0 ? -tilt : 0), y1 = y - (inner > 0 ? -tilt : 0);
    c.Line(x0, y0, x1, y1, col, thick);
}

void Mouth(Canvas& c, double x, double y, Mood mood) {
    Rgba line = Hex(0x6a2a2a);
    switch (mood) {
        case Mood::Normal: c.Line(x - 6, y, x + 4, y - 1, line, 2.0); break;
        case Mood::Smile:
            c.FillPolygon({{x - 9, y - 2}, {x + 7, y - 3}, {x + 3, y + 6}, {x - 4, y + 6}}, Hex(0x8a2a30));
            c.FillEllipse(x - 1, y + 3.5, 4, 2, Hex(0xe06870));
            c.Line(x - 9, y - 2, x + 7, y - 3, line, 1.5);
            break;
        case Mood::Worried:
            c.FillEllipse(x - 1, y + 1, 4, 3, Hex(0x8a2a30));
            c.Line(x - 7, y + 2, x - 4, y, line, 1.2);
            break;
        case Mood::Angry:
            c.FillPolygon({{x - 9, y}, {x + 6, y - 2}, {x + 5, y + 5}, {x - 8, y + 5}}, Hex(0x5a1a20));
            c.FillRect(static_cast<int>(x - 8), static_cast<int>(y), 13, 2, Hex(0xffffff));
            break;
    }
}

// Gives the smooth drawing the sprites' look: every 2x2 block becomes one
// chunky pixel (its top-left sample), a dark outline runs round the figure,
// and the result is scaled back to full size.
Canvas PixelArt(const Canvas& smooth) {
    Canvas coarse(smooth.W() / 2, smooth.H() / 2);
    for (int y = 0; y < coarse.H(); ++y)
        for (int x = 0; x < coarse.W(); ++x) coarse.Set(x, y, smooth.Get(2 * x, 2 * y));
    coarse.Outline(0.3);
    Canvas out(smooth.W(), smooth.H());
    out.BlitScaled(coarse, 0, 0, 2);
    return out;
}

Canvas Portrait(Who person, Mood mood) {
    Canvas c(220, kH);
    Look look;
    const Who who = person == Who::Rine ? Who::First : (person == Who::Valg ? Who::Elder : person);
    if (person == Who::Rine)
        look = {MakeRamp(0xf4d4b4), MakeRamp(0xa0542c), MakeRamp(0x4a8a5a), MakeRamp(0xd8b060), MakeRamp(0x4a8a3a)};
    else if (person == Who::Valg)
        look = {MakeRamp(0xd8ccd0), MakeRamp(0xc0c4d0), MakeRamp(0x3a2a4a), MakeRamp(0x7a3aa0), MakeRamp(0xc02030)};
    else if (who == Who::First)
        look = {MakeRamp(0xf8d8bc), MakeRamp(0x3f86e8), MakeRamp(0xdcecff), MakeRamp(0x3f8cf0), MakeRamp(0x3a9cf0)};
    else if (who == Who::Command)
        look = {MakeRamp(0xf0c8a0), MakeRamp(0xf28a22), MakeRamp(0xf28a22), MakeRamp(0xb0501a), MakeRamp(0x8a5a30)};
    else
        look = {MakeRamp(0xe8c4a4), MakeRamp(0xe8e4dc), MakeRamp(0x7a5a3a), MakeRamp(0x4a7a48), MakeRamp(0x5a4a3a)};

    // Back hair behind the head and shoulders.
    if (who == Who::First) c.ShadedPolygon({{52, 90}, {100, 60}, {128, 120}, {110, 200}, {60, 196}, {46, 150}}, look.hair);
    if (who == Who::Elder) c.ShadedPolygon({{58, 100}, {96, 90}, {100, 210}, {64, 226}, {50, 170}}, look.hair);

    // Shoulders and clothes.
    c.ShadedPolygon({{96, 160}, {134, 160}, {138, 206}, {92, 206}}, look.skin, -0.1);  // neck
    if (who == Who::Command) {
        c.ShadedPolygon({{20, kH}, {26, 236}, {70, 200}, {160, 200}, {200, 232}, {206, kH}}, look.trim);
        c.ShadedPolygon({{56, kH}, {62, 232}, {112, 214}, {170, 230}, {176, kH}}, look.cloth, 0.05);
        c.ShadedEllipse(44, 226, 38, 28, look.cloth, 0.1);    // pauldrons
        c.ShadedEllipse(186, 228, 32, 24, look.cloth, -0.05);
        c.Line(20, 236, 70, 214, look.cloth[3], 2.0);
        c.ShadedPolygon({{84, 196}, {146, 196}, {152, 216}, {80, 216}}, look.trim, 0.1);  // gorget
        c.ShadedEllipse(116, 262, 14, 14, MakeRamp(0xd8b040), 0.1);
        c.ShadedPolygon({{196, kH}, {200, 130}, {208, 120}, {214, 130}, {212, kH}}, MakeRamp(0xc8d0dc));  // sword over the shoulder
        c.ShadedPolygon({{190, 140}, {218, 140}, {218, 148}, {190, 148}}, MakeRamp(0xb07818));
    } else if (who == Who::First) {
        c.ShadedPolygon({{28, kH}, {34, 236}, {76, 206}, {156, 206}, {196, 236}, {200, kH}}, look.cloth);
        c.Line(110, 210, 110, kH, look.trim[2], 4.0);
        c.Line(40, 250, 180, kH, Hex(0x3a3040), 7.0);  // rifle strap
        c.ShadedPolygon({{74, 190}, {156, 190}, {166, 218}, {120, 230}, {66, 214}}, MakeRamp(0x62e4ff));  // scarf
        c.ShadedPolygon({{70, 212}, {92, 220}, {84, 276}, {64, 268}}, MakeRamp(0x62e4ff), -0.1);
    } else {
        c.ShadedPolygon({{22, kH}, {30, 240}, {74, 206}, {156, 206}, {196, 240}, {204, kH}}, look.cloth);
        c.ShadedPolygon({{30, 250}, {80, 208}, {150, 208}, {196, 250}, {170, 270}, {60, 270}}, look.trim, 0.05);  // shawl
        c.ShadedPolygon({{196, kH}, {198, 60}, {208, 56}, {210, kH}}, MakeRamp(0x8a6038));  // staff
        c.ShadedEllipse(203, 56, 9, 9, MakeRamp(0x58c8a0), 0.2);
    }

    // Head: cranium and a jaw turned to the right.
    c.ShadedEllipse(112, 112, 50, 55, look.skin, 0.2);
    c.ShadedPolygon({{64, 118}, {74, 156}, {104, 182}, {132, 184}, {156, 160}, {162, 118}}, look.skin, 0.25);
    c.ShadedEllipse(68, 132, 8, 12, look.skin, 0.1);  // ear
    c.FillRect(153, 148, 3, 2, look.skin[1]);  // the nose: a small shade, no stroke

    // Face.
    bool old = who == Who::Elder;
    DrawEye(c, 104, 132, 1.0, mood, look.iris, old);
    DrawEye(c, 142, 130, 0.7, mood, look.iris, old);
    Rgba browCol = who == Who::Elder ? look.hair[1] : look.hair[0];
    double browThick = who == Who::Elder ? 5.0 : (who == Who::Command ? 4.0 : 3.0);
    Brow(c, 104, 110, 1.0, mood, true, browCol, browThick);
    Brow(c, 143, 109, 0.7, mood, false, browCol, browThick);
    if (mood == Mood::Smile) {
        c.FillEllipse(94, 152, 8, 3, WithAlpha(Hex(0xff8090), 120));
        c.FillEllipse(146, 150, 5, 3, WithAlpha(Hex(0xff8090), 120));
    }
    if (mood == Mood::Worried) c.ShadedEllipse(74, 104, 4, 7, MakeRamp(0x9ad8ff), 0.3);
    if (mood == Mood::Angry) {
        c.Line(164, 78, 174, 72, Hex(0xd02020), 2.0);
        c.Line(168, 86, 178, 84, Hex(0xd02020), 2.0);
    }

    // Hair, beard.
    if (who == Who::First) {
        c.ShadedEllipse(112, 84, 58, 40, look.hair);
        std::vector<std::vector<Point>> bangs{{{80, 80}, {104, 70}, {96, 116}},
                                              {{98, 74}, {124, 70}, {118, 112}},
                                              {{118, 72}, {150, 74}, {140, 108}},
                                              {{140, 74}, {166, 84}, {162, 110}},
                                              {{56, 90}, {84, 80}, {62, 150}}};
        for (auto& b : bangs) c.ShadedPolygon(b, look.hair, 0.1);
        c.ShadedPolygon({{80, 44}, {98, 22}, {100, 50}}, look.hair, 0.15);
        c.ShadedEllipse(70, 96, 6, 6, MakeRamp(0x62e4ff), 0.2);  // hair clip
        Mouth(c, 134, 164, mood);
    } else if (who == Who::Command) {
        // The helmet of his sprite (hair ramp = its orange) with the visor
        // raised over the brow and the red crest.
        std::vector<Point> dome;
        for (int k = 0; k <= 16; ++k) {
            const double a = 3.14159 * (1.0 + k / 16.0);
            dome.push_back({110 + 58 * std::cos(a), 104 + 64 * std::sin(a)});
        }
        dome.push_back({52, 150});
        dome.push_back({66, 150});
        dome.push_back({74, 104});
        c.ShadedPolygon(dome, look.hair, 0.1);
        c.ShadedPolygon({{54, 92}, {166, 86}, {170, 104}, {56, 110}}, MakeRamp(0xc8d0dc), 0.1);  // raised visor
        c.Line(70, 100, 160, 96, Hex(0x1a1420), 2.0);                                             // its slit
        c.ShadedPolygon({{72, 56}, {96, 30}, {150, 36}, {118, 50}}, MakeRamp(0x9a2a28), 0.1);     // crest
        Mouth(c, 136, 166, mood);
    } else {
        c.ShadedEllipse(104, 72, 40, 22, look.skin, 0.3);  // bald crown
        c.ShadedPolygon({{58, 84}, {72, 70}, {80, 120}, {64, 150}}, look.hair);
        c.ShadedPolygon({{76, 150}, {100, 168}, {140, 166}, {160, 150}, {150, 210}, {120, 250}, {104, 232}, {82, 200}}, look.hair, 0.1);
        c.ShadedPolygon({{104, 160}, {150, 150}, {160, 160}, {132, 166}}, look.hair, 0.2);  // moustache
        for (int k = 0; k < 5; ++k) c.Line(94 + k * 10, 180 + k * 2, 100 + k * 9, 220 + k * 4, look.hair[1], 1.0);
        c.Line(84, 98, 120, 96, look.skin[0], 1.2);
        c.Line(90, 90, 124, 88, look.skin[0], 1.2);
        if (mood == Mood::Worried) c.FillEllipse(138, 172, 4, 3, Hex(0x5a2a2a));
    }
    return PixelArt(c);
}

}  // namespace

void AddPortraitPictures(PictureList& out) {
    out.push_back({"story/first_normal.png", Portrait(Who::First, Mood::Normal)});
    out.push_back({"story/first_smile.png", Portrait(Who::First, Mood::Smile)});
    out.push_back({"story/first_worried.png", Portrait(Who::First, Mood::Worried)});
    out.push_back({"story/command_normal.png", Portrait(Who::Command, Mood::Normal)});
    out.push_back({"story/command_smile.png", Portrait(Who::Command, Mood::Smile)});
    out.push_back({"story/command_angry.png", Portrait(Who::Command, Mood::Angry)});
    out.push_back({"story/elder_normal.png", Portrait(Who::Elder, Mood::Normal)});
    out.push_back({"story/elder_worried.png", Portrait(Who::Elder, Mood::Worried)});
    out.push_back({"story/first_surprised.png", Portrait(Who::First, Mood::Worried)});
    out.push_back({"story/command_worried.png", Portrait(Who::Command, Mood::Worried)});
    out.push_back({"story/elder_smile.png", Portrait(Who::Elder, Mood::Smile)});
    out.push_back({"story/rine_normal.png", Portrait(Who::Rine, Mood::Normal)});
    out.push_back({"story/rine_smile.png", Portrait(Who::Rine, Mood::Smile)});
    out.push_back({"story/rine_worried.png", Portrait(Who::Rine, Mood::Worried)});
    out.push_back({"story/rine_surprised.png", Portrait(Who::Rine, Mood::Worried)});
    out.push_back({"story/valg_normal.png", Portrait(Who::Valg, Mood::Normal)});
    out.push_back({"story/valg_angry.png", Portrait(Who::Valg, Mood::Angry)});
    out.push_back({"story/valg_laugh.png", Portrait(Who::Valg, Mood::Smile)});
}
