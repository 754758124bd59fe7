// Standing portraits, 220x480, bust-up and turned to the right: ファースト,
// コマンド, the village elder, リーネ and ヴァルグ, each with a few expressions,
// and the face of each for the captions.
// The figures are drawn the way the sprites are (see portrait_figure.h); the
// faces are pixel patterns laid over them.
#include <cmath>
#include <string>

#include "pictures.h"
#include "portrait_figure.h"

namespace {

using portrait::Figure;
using portrait::kH;
using portrait::kScale;
using portrait::kW;
using portrait::Lines;

enum class Mood { Normal, Smile, Worried, Surprised, Angry, Laugh };

// Pixel patterns for the features, drawn after the shading. Each letter picks
// a colour from the palette handed in; '.' leaves the pixel.
struct Palette {
    char key;
    Rgba colour;
};
void Pattern(Canvas& c, int x, int y, const std::vector<std::string>& rows, const std::vector<Palette>& palette,
             bool mirror = false) {
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
        const int w = static_cast<int>(rows[j].size());
        for (int i = 0; i < w; ++i)
            for (const Palette& p : palette)
                if (rows[j][i] == p.key) c.Set(mirror ? x + w - 1 - i : x + i, y + j, p.colour);
    }
}

enum class EyeKind { Young, Firm, Old, Sharp };

struct Face {
    Ramp skin, hair, iris;
    EyeKind eyes;
    int nearX, farX, eyeY;  // top left of the near (left) and far eye
    int mouthX, mouthY;     // centre of the mouth
};

const Rgba kLash = Hex(0x1c1424), kWhite = Hex(0xf8f4f0), kMouth = Hex(0x6a2030), kTongue = Hex(0xd86070);

// One eye. The near eye is 8 px wide; the far one (the head is turned) is the
// near one mirrored with its two columns nearest the nose dropped.
void Eye(Canvas& c, int x, int y, bool nearEye, Mood mood, const Face& face) {
    const std::vector<Palette> pal{{'k', kLash},        {'w', kWhite},        {'d', face.iris[0]}, {'i', face.iris[1]},
                                   {'l', face.iris[2]}, {'h', Hex(0xffffff)}, {'p', Hex(0x100818)}, {'s', face.skin[1]}};
    std::vector<std::string> rows;
    if (face.eyes == EyeKind::Old) {
        if (mood == Mood::Smile)
            rows = {"........", "........", "..kkkk..", ".kk..kk.", "k......k"};
        else if (mood == Mood::Worried)
            rows = {"........", "..kkkkk.", "kkkddkkk", ".wdpddw.", "..dddd..", ".ssssss."};
        else
            rows = {"........", "........", ".kkkkkk.", "kkddpdkk", "..dddd..", ".ssssss."};
    } else if (mood == Mood::Smile && face.eyes == EyeKind::Firm) {
        rows = {"........", "........", "........", ".kkkkkk.", "kk....kk"};
    } else if (mood == Mood::Smile || (mood == Mood::Laugh && face.eyes != EyeKind::Sharp)) {
        rows = {"........", "........", "..kkkk..", ".kk..kk.", "kk....kk", "k......k"};
    } else if (face.eyes == EyeKind::Firm) {
        rows = {"........", "kkkkkkkk", ".whdddw.", ".wdppdw.", ".wiiiiw.", "..llll.."};
        if (mood == Mood::Angry) rows[0] = "kkk.....", rows[1] = ".kkkkkkk", rows[2] = ".wkkkkkk";
        if (mood == Mood::Worried) rows[0] = ".....kk.", rows[1] = "kkkkkkk.";
        if (mood == Mood::Surprised) rows[0] = ".kkkkkk.", rows[1] = "k......k";
    } else if (face.eyes == EyeKind::Sharp) {
        if (mood == Mood::Angry)
            rows = {"k.......", "kkkk....", ".kkkkkkk", ".wddpddk", ".wllpllw", "..iiii.."};
        else if (mood == Mood::Laugh)
            rows = {"........", "kk......", ".kkkkkkk", "kkkkkkkk", ".wddpddw", "..iiii.."};
        else
            rows = {"........", "kk......", ".kkkkkkk", ".wddpddk", ".wllpllw", "..iiii.."};
    } else if (mood == Mood::Surprised) {
        rows = {"..kkkkk.", ".kkkkkkk", ".wwwwwww", ".wwdddww", ".wdhpdw.", ".wdiiiw.", ".wwlllw.", "..wwww.."};
    } else if (mood == Mood::Angry) {
        rows = {"k.......", "kkkk....", ".kkkkkkk", "kwddddkk", ".whppddw", ".wippiiw", ".wiiiilw", "..llll.."};
    } else {
        rows = {"..kkkkk.", ".kkkkkkk", "kkdddddk", ".whddddw", ".whppddw", ".wippiiw", ".wiiiilw", "..llll.."};
        if (mood == Mood::Worried) rows[0] = "...kkk..", rows[1] = "kkkkkkk.";
    }
    if (!nearEye)
        for (std::string& r : rows) r = r.substr(0, r.size() - 2);
    Pattern(c, x, y, rows, pal, !nearEye);
}

// Brows: two pixels thick, tilted by the mood (the inner ends are towards the nose).
void Brows(Canvas& c, const Face& face, Mood mood, Rgba colour, int thick) {
    int tilt = 0, lift = 0;
    if (mood == Mood::Worried) tilt = -3;
    if (mood == Mood::Angry) tilt = 3;
    if (mood == Mood::Surprised) lift = -3;
    if (mood == Mood::Laugh && face.eyes == EyeKind::Sharp) tilt = 2;
    const double y = face.eyeY - 3 + lift;
    for (int t = 0; t < thick; ++t) {
        c.Line(face.nearX, y + t, face.nearX + 8, y + tilt + t, colour, 1.0);
        c.Line(face.farX, y - 1 + tilt + t, face.farX + 6, y - 1 + t, colour, 1.0);
    }
}

void MouthOf(Canvas& c, const Face& face, Mood mood) {
    const std::vector<Palette> pal{{'k', kMouth}, {'r', Hex(0x9a3040)}, {'t', kTongue}, {'w', kWhite}, {'s', face.skin[1]}};
    const int x = face.mouthX, y = face.mouthY;
    switch (mood) {
        case Mood::Normal: Pattern(c, x - 3, y, {"kkkkk"}, pal); break;
        case Mood::Smile: Pattern(c, x - 3, y - 1, {"k....k", ".kkkk."}, pal); break;
        case Mood::Worried: Pattern(c, x - 2, y, {".kk.", "k..k"}, pal); break;
        case Mood::Surprised: Pattern(c, x - 2, y - 1, {".kk.", "krrk", "krtk", ".kk."}, pal); break;
        case Mood::Angry: Pattern(c, x - 3, y - 1, {"kkkkkk", "kwwwwk", "kkkkkk"}, pal); break;
        case Mood::Laugh: Pattern(c, x - 5, y - 2, {"k........k", "kkkkkkkkkk", ".kwwwwwwk.", "..krrttk..", "...kkkk..."}, pal); break;
    }
}

// Eyes, brows, nose, mouth and the marks of the mood.
void DrawFace(Canvas& c, const Face& face, Mood mood, Rgba browColour, int browThick) {
    Eye(c, face.nearX, face.eyeY, true, mood, face);
    Eye(c, face.farX, face.eyeY, false, mood, face);
    Brows(c, face, mood, browColour, browThick);
    c.Set(face.mouthX + 8, face.mouthY - 8, face.skin[1]);  // the nose: one shade, no stroke
    c.Set(face.mouthX + 8, face.mouthY - 7, face.skin[1]);
    // Under the elder's moustache only an open mouth shows.
    if (face.eyes != EyeKind::Old || mood == Mood::Worried) MouthOf(c, face, mood);
    const Rgba blush = Mix(face.skin[2], Hex(0xff7080), 0.45);
    if (mood == Mood::Smile && face.eyes == EyeKind::Young)
        for (int i = 0; i < 4; i += 2) c.Set(face.nearX + 1 + i, face.eyeY + 10, blush), c.Set(face.farX + 2 + i, face.eyeY + 10, blush);
    if (mood == Mood::Worried || mood == Mood::Surprised) {
        // A sweat drop on the far cheek, beside the eye.
        Pattern(c, face.farX + 8, face.eyeY + 1, {".b.", "bBb", "bBw", ".b."},
                {{'b', Hex(0x4a9ad8)}, {'B', Hex(0x9ad8ff)}, {'w', Hex(0xffffff)}});
    }
    if (mood == Mood::Angry) {
        // The cross-shaped vein mark of anger, above the far brow.
        Pattern(c, face.farX + 8, face.eyeY - 16, {".r.r.", "rr.rr", ".....", "rr.rr", ".r.r."}, {{'r', Hex(0xd02828)}});
    }
}

// The neck, the ear and the head turned to the right (the chin points right).
void Head(Figure& fig, const Ramp& ramp) {
    const int neck = fig.AddForm(ramp, 4, 1), ear = fig.AddForm(ramp, 2, 1), skin = fig.AddForm(ramp, 6, 2);
    fig.Poly(neck, {{49, 76}, {64, 76}, {65, 106}, {47, 106}});
    fig.Ellipse(ear, 33, 64, 4, 6);
    fig.Ellipse(skin, 56, 54, 23, 25);
    fig.Poly(skin, {{34, 58}, {36, 69}, {42, 77}, {52, 84}, {60, 87}, {67, 85}, {74, 78}, {78, 68}, {79, 58}});
}

Face YoungFace(const Ramp& skin, const Ramp& hair, const Ramp& iris) {
    return Face{skin, hair, iris, EyeKind::Young, 43, 63, 57, 64, 77};
}

// Locks of hair, each its own form so that a dark line parts them.
void Locks(Figure& fig, const Ramp& hair, int crown, const std::vector<std::vector<Point>>& locks) {
    for (const auto& lock : locks) fig.Poly(fig.AddForm(hair, 3, 1, Lines::NotAtTop, crown), lock);
}

// The shine across a crown of hair: short strokes of the light shade along an
// arc, with gaps, as the sprites' hair has.
void Shine(Figure& fig, int form, double cx, double cy, double rx, double ry) {
    for (double a = 3.6; a < 5.4; a += 0.32) fig.Mark(form, cx + rx * std::cos(a), cy + ry * std::sin(a), cx + rx * std::cos(a + 0.18), cy + ry * std::sin(a + 0.18) + 2, 3);
}

// ファースト: blue bob with a cyan clip, white coat with blue trim, cyan scarf,
// the strap of her gun across the chest.
Canvas First(Mood mood) {
    Figure fig;
    const Ramp skin = MakeRamp(0xf7d3b4), hair = MakeRamp(0x3f86e8);
    const int backHair = fig.AddForm(hair, 5, 2), coat = fig.AddForm(MakeRamp(0xd8ecff), 7, 3),
              trim = fig.AddForm(MakeRamp(0x3f8cf0), 1, 1), scarf = fig.AddForm(MakeRamp(0x62e4ff), 3, 1),
              strap = fig.AddForm(MakeRamp(0x4a4058), 1, 1);
    fig.Poly(backHair, {{28, 46}, {50, 28}, {80, 40}, {86, 80}, {74, 96}, {30, 100}, {24, 76}});
    fig.Poly(coat, {{10, kH}, {14, 122}, {36, 104}, {78, 104}, {98, 120}, {102, kH}});
    fig.Stroke(trim, 58, 112, 63.3, kH, 2.5);
    fig.Mark(coat, 28, 128, 24, 152, 1);
    fig.Mark(coat, 84, 124, 90, 150, 1);
    fig.Mark(coat, 70, 132, 74, 158, 1);
    for (int k = 0; k < 3; ++k) fig.Ellipse(fig.AddForm(MakeRamp(0x62e4ff), 1, 1, Lines::None), 62.5, 122 + k * 11, 1.8, 1.8);  // buttons
    Head(fig, skin);
    fig.Stroke(strap, 16, 124, 273.8, kH, 3.5);
    fig.Poly(scarf, {{36, 98}, {76, 98}, {84, 108}, {60, 116}, {32, 110}});
    fig.Poly(scarf, {{34, 106}, {46, 110}, {42, 140}, {32, 136}});
    // Crown, then the locks: at the sides, and the bangs over the brow. Tufts
    // break the crown's outline so that it reads as hair, not a cap.
    const int crown = fig.AddForm(hair, 5, 2);
    fig.Ellipse(crown, 56, 37, 28, 17);
    fig.Poly(crown, {{31, 35}, {25, 46}, {34, 41}});
    fig.Poly(crown, {{78, 31}, {88, 41}, {80, 40}});
    Shine(fig, crown, 56, 37, 22, 12);
    Locks(fig, hair, crown,
          {{{28, 44}, {40, 42}, {38, 72}, {35, 84}, {30, 94}, {30, 82}, {25, 70}},
           {{76, 42}, {86, 50}, {87, 70}, {84, 80}, {80, 66}},
           {{30, 40}, {46, 36}, {44, 50}, {40, 58}, {35, 52}},
           {{42, 36}, {58, 36}, {57, 48}, {52, 57}, {47, 49}},
           {{54, 35}, {70, 37}, {69, 48}, {64, 56}, {59, 47}},
           {{66, 36}, {84, 44}, {83, 54}, {77, 57}, {73, 47}},
           {{40, 22}, {48, 10}, {52, 25}}});
    fig.Ellipse(fig.AddForm(MakeRamp(0x62e4ff), 1, 1), 34, 48, 3, 3);  // the hair clip
    Canvas c = fig.Shade();
    DrawFace(c, YoungFace(skin, hair, MakeRamp(0x3a8ce0)), mood, hair[0], 2);
    return c;
}

// リーネ: auburn hair with a braid over the shoulder, round glasses, the green
// robe of a scholar with a gold trim, the strap of her satchel.
Canvas Rine(Mood mood) {
    Figure fig;
    const Ramp skin = MakeRamp(0xf4d4b4), hair = MakeRamp(0xa0542c);
    const int backHair = fig.AddForm(hair, 5, 2), robe = fig.AddForm(MakeRamp(0x3f7a4c), 7, 3),
              trim = fig.AddForm(MakeRamp(0xd8b060), 1, 1), inner = fig.AddForm(MakeRamp(0x3f7a4c), 3, 1),
              collar = fig.AddForm(MakeRamp(0xece0c4), 2, 1), strap = fig.AddForm(MakeRamp(0x7a5030), 1, 1);
    fig.Poly(backHair, {{30, 44}, {52, 28}, {80, 40}, {82, 66}, {70, 80}, {34, 80}});
    fig.Poly(robe, {{10, kH}, {14, 122}, {36, 104}, {78, 104}, {98, 120}, {102, kH}});
    fig.Poly(trim, {{44, 104}, {70, 104}, {60, kH}, {54, kH}});
    fig.Poly(inner, {{47, 104}, {67, 104}, {58, 150}, {56, 150}});
    fig.Mark(robe, 26, 128, 22, 154, 1);
    fig.Mark(robe, 82, 126, 88, 152, 1);
    Head(fig, skin);
    fig.Poly(collar, {{42, 98}, {72, 98}, {66, 110}, {57, 106}, {48, 110}});
    fig.Stroke(strap, 88, 112, -88, kH, 4.0);
    // Hair combed back from a parting, one long lock swept across the brow,
    // then the braid: beads of hair from behind the ear down over the chest,
    // tied with a gold ribbon.
    const int crown = fig.AddForm(hair, 5, 2);
    fig.Ellipse(crown, 56, 35, 26, 13);
    fig.Mark(crown, 44, 23, 38, 36, 1);  // the parting
    Shine(fig, crown, 58, 35, 20, 10);
    Locks(fig, hair, crown,
          {{{29, 44}, {38, 38}, {37, 70}, {31, 76}},
           {{40, 26}, {45, 24}, {41, 38}, {35, 50}, {33, 42}},
           {{44, 24}, {58, 27}, {74, 36}, {83, 46}, {86, 62}, {79, 55}, {70, 50}, {60, 45}, {50, 38}}});
    for (int k = 0; k < 6; ++k) fig.Ellipse(fig.AddForm(hair, 2, 1), 30 + k * 1.5, 80 + k * 8.5, 5.5 - k * 0.3, 5.5);
    const int tie = fig.AddForm(MakeRamp(0xd8b060), 1, 1);
    fig.Ellipse(tie, 38.5, 130, 3.5, 2.5);
    fig.Poly(fig.AddForm(hair, 1, 1), {{36, 132}, {42, 132}, {44, 141}, {34, 141}});
    Canvas c = fig.Shade();
    const Face f = YoungFace(skin, hair, MakeRamp(0x5a8a3a));
    DrawFace(c, f, mood, hair[0], 2);
    // Round glasses: thin dark rims joined over the nose, a glint on the near lens.
    const Rgba rim = Hex(0x3a2a28);
    c.EllipseRing(f.nearX + 4, f.eyeY + 4.5, 6.0, 6.0, 1.0, rim);
    c.EllipseRing(f.farX + 3, f.eyeY + 4.5, 4.5, 6.0, 1.0, rim);
    c.Line(f.nearX + 10, f.eyeY + 3, f.farX - 1, f.eyeY + 3, rim, 1.0);
    c.Line(f.nearX - 2, f.eyeY + 3, 36, f.eyeY + 2, rim, 1.0);
    c.Set(f.nearX + 1, f.eyeY + 7, Hex(0xffffff));
    c.Set(f.nearX + 2, f.eyeY + 8, Hex(0xffffff));
    return c;
}

// The upper half of an ellipse from left to right, closed by the points given
// (right to left): a helmet or a hood.
std::vector<Point> Dome(double cx, double cy, double rx, double ry, const std::vector<Point>& closing) {
    std::vector<Point> pts;
    for (int k = 0; k <= 16; ++k) {
        const double a = M_PI * (1.0 + k / 16.0);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    pts.insert(pts.end(), closing.begin(), closing.end());
    return pts;
}

// コマンド: the orange helmet of his sprite with the silver visor raised and
// the red crest, orange plate over grey mail, a dark red cape, the hilt of his
// sword over the shoulder.
Canvas Command(Mood mood) {
    Figure fig;
    const Ramp skin = MakeRamp(0xf0c8a0), hair = MakeRamp(0x6a3a20), orange = MakeRamp(0xf28a22);
    const int cape = fig.AddForm(MakeRamp(0x9a2a28), 4, 2), mail = fig.AddForm(MakeRamp(0x5a5f70), 3, 1),
              plate = fig.AddForm(orange, 6, 3), pauldron = fig.AddForm(orange, 5, 2), rim = fig.AddForm(MakeRamp(0xb0501a), 1, 1),
              grip = fig.AddForm(MakeRamp(0x6a3a20), 1, 1), guard = fig.AddForm(MakeRamp(0xd8b040), 1, 1),
              helmet = fig.AddForm(orange, 6, 3), visor = fig.AddForm(MakeRamp(0xc8d0dc), 2, 1),
              crest = fig.AddForm(MakeRamp(0xc03a30), 3, 1), locks = fig.AddForm(hair, 2, 1);
    fig.Poly(cape, {{4, kH}, {10, 112}, {30, 100}, {86, 100}, {104, 112}, {108, kH}});
    fig.Stroke(grip, 96, 60, 92, 100, 3.5);
    fig.Poly(guard, {{86, 96}, {102, 92}, {103, 96}, {87, 100}});
    fig.Poly(mail, {{40, 96}, {74, 96}, {78, 112}, {36, 112}});
    fig.Poly(plate, {{20, kH}, {24, 118}, {40, 106}, {74, 106}, {90, 118}, {94, kH}});
    fig.Poly(rim, {{34, 118}, {80, 118}, {80, 121}, {34, 121}});
    fig.Poly(rim, {{56, 121}, {59, 121}, {59, kH}, {56, kH}});
    fig.Ellipse(guard, 66, 136, 4, 4);
    fig.Ellipse(pauldron, 22, 116, 18, 13);
    fig.Ellipse(pauldron, 92, 116, 15, 11);
    fig.Mark(pauldron, 8, 120, 36, 121, 1);
    fig.Mark(pauldron, 80, 119, 104, 119, 1);
    Head(fig, skin);
    fig.Poly(locks, {{36, 50}, {50, 46}, {44, 60}});
    fig.Poly(locks, {{70, 48}, {80, 52}, {80, 60}});
    // Helmet dome with cheek guards, the raised visor across the brow.
    fig.Poly(helmet, Dome(56, 50, 29, 32, {{85, 60}, {80, 56}, {34, 52}, {35, 78}, {26, 78}, {26, 50}}));
    fig.Poly(visor, {{27, 40}, {84, 36}, {86, 46}, {28, 50}});
    fig.Poly(crest, {{36, 24}, {48, 12}, {62, 6}, {76, 12}, {60, 14}, {48, 26}});
    Canvas c = fig.Shade();
    c.Line(32, 45, 80, 42, Figure::LineColour(MakeRamp(0xc8d0dc)), 1.0);  // the visor's slit
    DrawFace(c, Face{skin, hair, MakeRamp(0x8a5a30), EyeKind::Firm, 43, 63, 58, 64, 78}, mood, hair[0], 3);
    for (int x : {31, 45, 60, 75}) c.Set(x, 44 - (x - 31) / 16, Hex(0xf8f8ff));  // rivets on the visor
    return c;
}

// The elder: bald crown, white tufts at the sides, a moustache over a long
// beard, a brown robe with a green shawl and his staff with a green stone.
Canvas Elder(Mood mood) {
    Figure fig;
    const Ramp skin = MakeRamp(0xe8c4a4), hair = MakeRamp(0xe8e4dc);
    const int staff = fig.AddForm(MakeRamp(0x8a6038), 1, 1), orb = fig.AddForm(MakeRamp(0x58c8a0), 3, 2),
              robe = fig.AddForm(MakeRamp(0x7a5a3a), 7, 3), shawl = fig.AddForm(MakeRamp(0x4a7a48), 4, 2);
    fig.Stroke(staff, 99.4, kH, 101, 30, 4.0);
    fig.Ellipse(orb, 101, 26, 5, 5);
    fig.Poly(robe, {{8, kH}, {14, 124}, {36, 106}, {78, 106}, {96, 122}, {98, kH}});
    fig.Poly(shawl, {{14, 126}, {38, 104}, {76, 104}, {96, 124}, {84, 136}, {26, 136}});
    fig.Mark(robe, 30, 140, 26, 158, 1);
    fig.Mark(robe, 80, 140, 84, 158, 1);
    Head(fig, skin);
    const int tufts = fig.AddForm(hair, 2, 1);
    fig.Poly(tufts, {{36, 44}, {30, 47}, {26, 55}, {29, 61}, {25, 68}, {29, 74}, {27, 81}, {34, 82}, {38, 74}, {39, 52}});
    fig.Poly(tufts, {{78, 45}, {83, 49}, {85, 57}, {82, 62}, {79, 56}});
    fig.Mark(tufts, 31, 58, 35, 68, 1);
    const int beard = fig.AddForm(hair, 6, 2);
    fig.Poly(beard, {{37, 72}, {46, 82}, {58, 88}, {70, 86}, {78, 72}, {80, 90}, {74, 110}, {64, 128}, {57, 131}, {50, 118}, {41, 96}});
    for (int k = 0; k < 4; ++k) fig.Mark(beard, 48 + k * 7, 92 + k, 52 + k * 5, 112 + k * 4, 1);
    const int moustache = fig.AddForm(hair, 2, 1);
    fig.Poly(moustache, {{62, 76}, {50, 80}, {42, 90}, {48, 89}, {58, 84}, {64, 82}});
    fig.Poly(moustache, {{62, 76}, {72, 74}, {80, 80}, {78, 84}, {70, 82}, {64, 82}});
    fig.Ellipse(fig.AddForm(skin, 2, 1), 98, 112, 6, 5);  // the hand on the staff
    Canvas c = fig.Shade();
    // Forehead lines and bushy brows.
    for (int k = 0; k < 2; ++k) c.Line(46, 38 + k * 4, 66, 37 + k * 4, skin[1], 1.0);
    DrawFace(c, Face{skin, hair, MakeRamp(0x5a4a3a), EyeKind::Old, 43, 63, 57, 63, 86}, mood, hair[1], 3);
    return c;
}

// ヴァルグ: silver hair under a black hood with a violet lining, pale skin,
// red eyes, a black and violet robe and a staff with a violet orb.
Canvas Valg(Mood mood) {
    Figure fig;
    const Ramp skin = MakeRamp(0xdcc8c4), hair = MakeRamp(0xb8c2dc), black = MakeRamp(0x3a3048), violet = MakeRamp(0x7a3ab0);
    const int hoodBack = fig.AddForm(black, 6, 2), staff = fig.AddForm(MakeRamp(0x4a3a48), 1, 1),
              orb = fig.AddForm(MakeRamp(0xb070f0), 3, 2), robe = fig.AddForm(black, 7, 3), lining = fig.AddForm(violet, 3, 1),
              clasp = fig.AddForm(MakeRamp(0xd8b040), 1, 1), backHair = fig.AddForm(hair, 4, 1),
              front = fig.AddForm(hair, 4, 2), hood = fig.AddForm(black, 5, 2), hoodRim = fig.AddForm(violet, 2, 1);
    fig.Poly(hoodBack, {{18, 110}, {22, 40}, {44, 18}, {76, 18}, {92, 42}, {94, 100}});
    fig.Stroke(staff, 101.3, kH, 98, 40, 4.0);
    fig.Ellipse(orb, 98, 32, 7, 7);
    fig.Poly(robe, {{6, kH}, {12, 118}, {34, 100}, {80, 100}, {98, 116}, {104, kH}});
    fig.Poly(lining, {{44, 100}, {70, 100}, {62, kH}, {52, kH}});
    fig.Poly(robe, {{49, 104}, {65, 104}, {58, kH}, {56, kH}});
    fig.Poly(backHair, {{30, 50}, {80, 50}, {82, 104}, {70, 112}, {36, 112}, {28, 100}});
    Head(fig, skin);
    fig.Ellipse(clasp, 57, 108, 4, 4);
    fig.Poly(front, {{32, 40}, {80, 36}, {82, 60}, {72, 48}, {64, 58}, {56, 46}, {46, 60}, {40, 50}, {34, 70}});
    fig.Poly(front, {{30, 48}, {38, 48}, {36, 96}, {30, 104}});
    // The hood over the crown, open towards the face.
    fig.Poly(hood, Dome(57, 50, 32, 36, {{86, 60}, {80, 40}, {56, 30}, {34, 38}, {28, 62}, {25, 62}}));
    fig.Poly(hoodRim, {{28, 62}, {34, 38}, {56, 30}, {80, 40}, {86, 60}, {82, 60}, {77, 42}, {56, 33}, {36, 41}, {31, 62}});
    Canvas c = fig.Shade();
    // The orb's glint and a faint halo of its violet light.
    c.Set(96, 29, Hex(0xffffff));
    c.Set(97, 29, Hex(0xf0d8ff));
    for (int y = 20; y < 46; ++y)
        for (int x = 86; x < kW; ++x) {
            const double d = std::hypot(x + 0.5 - 98, y + 0.5 - 32);
            if (!c.Get(x, y).a && d < 11 && Bayer(x, y) < (11 - d) / 5) c.Set(x, y, Hex(0xa060f0, 140));
        }
    DrawFace(c, Face{skin, hair, MakeRamp(0xd02030), EyeKind::Sharp, 43, 63, 58, 64, 77}, mood, hair[0], 1);
    // Shadow under the hood's brim across the brow.
    for (int x = 40; x < 78; ++x)
        if (c.Get(x, 51).a && (x + 51) % 2 == 0) c.Set(x, 51, skin[1]);
    return c;
}

Canvas Scaled(const Canvas& small) {
    Canvas out(kW * kScale, kH * kScale);
    out.BlitScaled(small, 0, 0, kScale);
    return out;
}

// The face of a portrait for the captions over the stage: the head cut out of
// the logical picture (half the portrait's size), on a dark backdrop in a
// light frame, so that it reads over any ground.
constexpr int kFaceX = 27, kFaceY = 33, kFaceSize = 58;

Canvas Face(const Canvas& small) {
    Canvas out(kFaceSize, kFaceSize, Hex(0x283040));
    out.VerticalGradient(1, kFaceSize - 1, Hex(0x3a4660), Hex(0x1c2230), 4);
    out.Blit(small.Crop(kFaceX, kFaceY, kFaceSize - 2, kFaceSize - 2), 1, 1);
    const Rgba frame = Hex(0xe8dcc0), shade = Hex(0x8a7a60);
    out.FillRect(0, 0, kFaceSize, 1, frame);
    out.FillRect(0, 0, 1, kFaceSize, frame);
    out.FillRect(0, kFaceSize - 1, kFaceSize, 1, shade);
    out.FillRect(kFaceSize - 1, 0, 1, kFaceSize, shade);
    return out;
}

}  // namespace

void AddPortraitPictures(PictureList& out) {
    struct Entry {
        const char* name;
        Canvas (*draw)(Mood);
        Mood mood;
    };
    const Entry entries[] = {
        {"first_normal", First, Mood::Normal},        {"first_smile", First, Mood::Smile},
        {"first_worried", First, Mood::Worried},      {"first_surprised", First, Mood::Surprised},
        {"command_normal", Command, Mood::Normal},    {"command_smile", Command, Mood::Smile},
        {"command_angry", Command, Mood::Angry},      {"command_worried", Command, Mood::Worried},
        {"elder_normal", Elder, Mood::Normal},        {"elder_worried", Elder, Mood::Worried},
        {"elder_smile", Elder, Mood::Smile},          {"rine_normal", Rine, Mood::Normal},
        {"rine_smile", Rine, Mood::Smile},            {"rine_worried", Rine, Mood::Worried},
        {"rine_surprised", Rine, Mood::Surprised},    {"valg_normal", Valg, Mood::Normal},
        {"valg_angry", Valg, Mood::Angry},            {"valg_laugh", Valg, Mood::Laugh},
    };
    for (const Entry& e : entries) {
        const Canvas small = e.draw(e.mood);
        out.push_back({std::string("story/") + e.name + ".png", Scaled(small)});
        out.push_back({std::string("story/faces/") + e.name + ".png", Face(small)});
    }
}
