// The two heroes: ファースト (light blue shooter, 32 px cells) and コマンド (orange
// armoured swordsman, 44 px cells), walking in eight facings, and his attack
// poses; and リーネ, the scholar they escort (32 px cells), as her portrait
// shows her: auburn braid, round glasses, a green robe with a gold trim and
// the strap of her satchel.
#include <cmath>

#include "pictures.h"

namespace {

struct HeroLook {
    double scale;  // design units are pixels of a 32 px cell
    Ramp skin, hair, coat, trim, legs, boots, metal, accent;
    bool armoured;
};

// Draws in design units around the cell centre.
class Figure {
public:
    Figure(Canvas& c, double scale) : c_(c), s_(scale), cx_(c.W() / 2.0), cy_(c.H() / 2.0) {}
    double X(double u) const { return cx_ + u * s_; }
    double Y(double v) const { return cy_ + v * s_; }
    void Ell(double u, double v, double ru, double rv, const Ramp& r, double lift = 0) {
        c_.ShadedEllipse(X(u), Y(v), ru * s_, rv * s_, r, lift);
    }
    void Flat(double u, double v, double ru, double rv, Rgba col) { c_.FillEllipse(X(u), Y(v), ru * s_, rv * s_, col); }
    void Poly(std::vector<Point> pts, const Ramp& r, double lift = 0) {
        for (Point& p : pts) p = {X(p.x), Y(p.y)};
        c_.ShadedPolygon(pts, r, lift);
    }
    void Seg(double u0, double v0, double u1, double v1, Rgba col, double thick) {
        c_.Line(X(u0), Y(v0), X(u1), Y(v1), col, thick * s_);
    }
    void Dot(double u, double v, Rgba col, int w = 1, int h = 1) {
        int size = std::max(1, static_cast<int>(std::lround(s_)));
        c_.FillRect(static_cast<int>(std::floor(X(u))), static_cast<int>(std::floor(Y(v))), w * size, h * size, col);
    }
    double S() const { return s_; }

private:
    Canvas& c_;
    double s_, cx_, cy_;
};

// Step phase of the walking frames: frame 1 stands, 0 and 2 put opposite feet forward.
double StepPhase(int frame) { return frame == 0 ? -1.0 : (frame == 2 ? 1.0 : 0.0); }

void DrawWeapon(Figure& f, const HeroLook& look, double hu, double hv, double du, double dv, bool attack) {
    double len = std::hypot(du, dv);
    du /= len, dv /= len;
    if (look.armoured) {
        double blade = attack ? 10.5 : 7.0;
        double bu = attack ? du : du * 0.7, bv = attack ? dv : dv * 0.7 + 0.55;
        double bl = std::hypot(bu, bv);
        bu /= bl, bv /= bl;
        f.Seg(hu - bv * 1.6, hv + bu * 1.6, hu + bv * 1.6, hv - bu * 1.6, look.accent[1], 1.0);  // guard
        f.Seg(hu + bu * 0.8, hv + bv * 0.8, hu + bu * blade, hv + bv * blade, look.metal[1], 1.8);
        f.Seg(hu + bu * 0.8, hv + bv * 0.8, hu + bu * (blade - 0.6), hv + bv * (blade - 0.6), look.metal[3], 0.7);
    } else {
        // A slim light-rifle held forward.
        f.Seg(hu - du * 1.0, hv - dv * 1.0, hu + du * 5.5, hv + dv * 5.5, look.metal[0], 2.2);
        f.Seg(hu, hv, hu + du * 5.0, hv + dv * 5.0, look.trim[2], 0.9);
        f.Flat(hu + du * 6.0, hv + dv * 6.0, 1.0, 1.0, look.accent[3]);
    }
}

void DrawHead(Figure& f, const HeroLook& look, double hu, double hv, int fx, int fy) {
    bool back = fy < 0, side = fy == 0;
    if (look.armoured) {
        // Helmet with a crest; the visor slit shows which way he looks.
        f.Ell(hu, hv, 6.6, 6.2, look.coat);
        if (!back) f.Ell(hu + fx * 2.0, hv + 1.6, side ? 3.6 : 5.2, 3.8, look.metal, 0.1);
        f.Seg(hu - fx * 0.5, hv - 6.6, hu - fx * 4.5, hv - 2.0 - fy * 2.0, look.accent[2], 2.0);
        f.Seg(hu - fx * 0.5, hv - 6.8, hu - fx * 4.0, hv - 2.6 - fy * 2.0, look.accent[3], 0.7);
        if (!back) {
            double vu = hu + fx * 2.4, vv = hv + 1.0;
            if (side) {
                f.Seg(vu, vv, vu + fx * 3.6, vv, Hex(0x1a1420), 1.2);
                f.Dot(vu + fx * 3.0, vv - 0.5, look.accent[3]);
            } else {
                f.Seg(vu - 3.8, vv, vu + 3.8, vv, Hex(0x1a1420), 1.3);
                f.Seg(vu, vv, vu, vv + 3.6, Hex(0x1a1420), 1.0);
                f.Dot(vu - 2.4, vv - 0.4, look.accent[3]);
                f.Dot(vu + 1.6, vv - 0.4, look.accent[3]);
            }
        }
        return;
    }
    f.Ell(hu, hv, 6.6, 6.0, look.skin, 0.35);
    if (back) {
        f.Ell(hu - fx * 0.3, hv - 0.4, 6.9, 6.4, look.hair);
        f.Poly({{hu - 4, hv + 4}, {hu + 4, hv + 4}, {hu, hv + 7.5}}, look.hair);
        return;
    }
    // Hair cap, shifted back in the side views, with bangs over the forehead.
    double capU = hu - fx * (side ? 1.6 : 0.8);
    f.Ell(capU, hv - 3.0, 7.0, 4.0, look.hair);
    if (side) {
        f.Ell(hu - fx * 3.4, hv + 0.2, 3.6, 5.0, look.hair);
    } else {
        f.Ell(hu - 6.0, hv + 0.5, 1.3, 2.8, look.hair);
        f.Ell(hu + 6.0, hv + 0.5, 1.3, 2.8, look.hair);
    }
    for (int i = -1; i <= 1; ++i) {
        double bu = hu + fx * 1.5 + i * 2.6;
        f.Poly({{bu - 1.8, hv - 2.4}, {bu + 1.8, hv - 2.4}, {bu + 0.4 * fx, hv - 0.8}}, look.hair, 0.1);
    }
    Rgba eye = Hex(0x18203a), iris = look.trim[2];
    if (side) {
        f.Dot(hu + fx * 3.4 - 0.5, hv + 1.2, eye, 1, 2);
        f.Dot(hu + fx * 3.4 - 0.5, hv + 2.2, iris);
    } else {
        double shift = fx * 1.4;
        double gap = fx == 0 ? 2.6 : 2.1;
        f.Dot(hu + shift - gap - 0.5, hv + 1.2, eye, 1, 2);
        f.Dot(hu + shift + gap - 0.5, hv + 1.2, eye, 1, 2);
        f.Dot(hu + shift - gap - 0.5, hv + 2.2, iris);
        f.Dot(hu + shift + gap - 0.5, hv + 2.2, iris);
        f.Dot(hu + shift - 0.5, hv + 4.4, Scale(look.skin[0], 1.1));  // mouth
    }
}

Canvas DrawHero(const HeroLook& look, int cell, const Facing& d, int frame, bool attack) {
    Canvas c(cell, cell);
    Figure f(c, look.scale);
    const int fx = d.fx, fy = d.fy;
    const double p = attack ? 0.0 : StepPhase(frame);
    const bool side = fy == 0, back = fy < 0;
    const double lean = attack ? 1.6 : 0.0;
    const double bu = fx * lean, bv = fy * lean * 0.6;  // body offset towards the blow
    const double bob = (frame == 1 || attack) ? 0.0 : -0.5;

    // Legs: spread across the body, one forward and one back while stepping.
    double spread = side ? 0.9 : (fx == 0 ? 2.5 : 1.8);
    double su = fx * 2.0 * p, sv = (fx == 0 ? 1.3 : 0.8) * p * (fy == 0 ? 0 : 1);
    if (attack) su = fx * 1.6, sv = fy * 0.8;
    struct Leg {
        double u, v;
    } legA{-spread + su, 9.0 + sv}, legB{spread - su, 9.0 - sv};
    if (side) legA.u = bu - su * 0.9, legB.u = bu + su * 0.9;
    for (const Leg& l : {legA, legB}) {
        f.Ell(l.u, l.v - 1.5 + bob * 0.5, 1.9, 2.4, look.legs);
        f.Ell(l.u + fx * 0.4, l.v + 0.8, 2.1, 1.5, look.boots);
    }

    // Cape or scarf tail behind the body.
    double tu = -fx * 5.5 + (fx == 0 ? 3.5 : 0), tv = -fy * 3.0 + 2.0 + p * 0.8;
    if (look.armoured) {
        f.Poly({{bu - 5.0, bv - 1.5 + bob}, {bu + 5.0, bv - 1.5 + bob}, {bu + 5.8 + tu * 0.4, bv + 8.5},
                {bu - 5.8 + tu * 0.4, bv + 8.5}},
               look.accent, back ? 0.15 : -0.2);
    } else if (fx != 0) {
        f.Seg(bu - fx * 1.0, bv - 3.5 + bob, bu + tu, bv + tv - 1.0, look.accent[2], 1.8);
        f.Seg(bu - fx * 1.0, bv - 3.5 + bob, bu + tu, bv + tv - 1.5, look.accent[3], 0.6);
    }

    // Arms swing against the legs; the far arm is drawn behind the body.
    double armX = side ? 1.2 : (fx == 0 ? 5.6 : 4.6);
    double au = -fx * 1.8 * p, av = -(fx == 0 ? 1.2 : 0.7) * p * (fy == 0 ? 0 : 1);
    Leg armA{bu - armX - au, bv + 0.5 - av + bob}, armB{bu + armX + au, bv + 0.5 + av + bob};
    if (side) armA = {bu - fx * 0.4 + au * 1.2, bv + 0.8 + bob}, armB = {bu + fx * 0.4 - au * 1.2, bv + 0.3 + bob};
    // The weapon hand: the right hand for the viewer (or the forward one from the side).
    Leg hand = fx < 0 ? armA : armB;
    if (side) hand = armB;
    if (attack) hand = {bu + fx * 5.5, bv + fy * 4.0 + 1.0};
    const Ramp& sleeve = look.armoured ? look.legs : look.coat;
    auto drawArm = [&](const Leg& a) {
        f.Ell(a.u, a.v, 1.8, 2.8, sleeve, -0.05);
        f.Ell(a.u, a.v + 2.4, 1.3, 1.2, look.armoured ? look.trim : look.skin);
    };
    bool weaponBehind = back && !attack;
    if (weaponBehind) DrawWeapon(f, look, hand.u, hand.v + 2.0, fx, fy, attack);
    if (side) drawArm(armA);

    // Torso.
    if (look.armoured) {
        f.Poly({{bu - 5.2, bv - 3.5 + bob}, {bu + 5.2, bv - 3.5 + bob}, {bu + 4.6, bv + 6.5}, {bu - 4.6, bv + 6.5}},
               look.coat);
        f.Seg(bu - 4.6, bv + 4.2, bu + 4.6, bv + 4.2, look.trim[1], 1.4);  // belt
        if (!back) f.Ell(bu + fx * 1.5, bv + 0.2 + bob, 2.4, 2.0, look.trim, 0.1);  // chest emblem
    } else {
        f.Poly({{bu - 4.2, bv - 3.5 + bob}, {bu + 4.2, bv - 3.5 + bob}, {bu + 5.6, bv + 6.8}, {bu - 5.6, bv + 6.8}},
               look.coat, 0.05);
        f.Seg(bu - 4.8, bv + 3.2, bu + 4.8, bv + 3.2, look.trim[1], 1.2);  // belt
        if (!back) f.Seg(bu + fx * 1.2, bv - 3.0 + bob, bu + fx * 1.2, bv + 6.0, look.trim[2], 0.8);
    }
    if (!side) {
        drawArm(armA);
        drawArm(armB);
    } else {
        drawArm(armB);
    }
    if (look.armoured) {
        // Pauldrons.
        double pu = side ? 0.6 : (fx == 0 ? 5.2 : 4.4);
        f.Ell(bu - pu, bv - 2.5 + bob, 3.0, 2.4, look.coat, 0.1);
        f.Ell(bu + pu, bv - 2.5 + bob, 3.0, 2.4, look.coat, 0.1);
    } else if (!back) {
        f.Ell(bu, bv - 3.8 + bob, 3.8, 1.5, look.accent);  // scarf
    } else {
        f.Ell(bu, bv - 3.6 + bob, 3.8, 1.6, look.accent);
        f.Seg(bu + 1.5, bv - 3.0, bu + 3.5 + p * 0.6, bv + 4.5, look.accent[2], 1.6);
    }

    DrawHead(f, look, bu + fx * 0.6, bv - 8.5 + bob, fx, fy);
    if (!weaponBehind) DrawWeapon(f, look, hand.u, hand.v + 2.0, fx, fy, attack);
    return c;
}

HeroLook FirstLook() {
    return HeroLook{1.0,
                    MakeRamp(0xf7d3b4),
                    MakeRamp(0x3f86e8),
                    MakeRamp(0xd8ecff),
                    MakeRamp(0x3f8cf0),
                    MakeRamp(0x3b5bb0),
                    MakeRamp(0x284078),
                    MakeRamp(0x8a9ab8),
                    MakeRamp(0x62e4ff),
                    false};
}

HeroLook CommandLook() {
    return HeroLook{1.3,
                    MakeRamp(0xf0c8a0),
                    MakeRamp(0x6a3a20),
                    MakeRamp(0xf28a22),
                    MakeRamp(0xb0501a),
                    MakeRamp(0x5a5f70),
                    MakeRamp(0x3a3440),
                    MakeRamp(0xc8d0dc),
                    MakeRamp(0x9a2a28),
                    true};
}

struct ScholarLook {
    Ramp skin, hair, robe, trim, collar, strap, boots, iris;
};

ScholarLook RineLook() {
    return ScholarLook{MakeRamp(0xf4d4b4), MakeRamp(0xa0542c), MakeRamp(0x3f7a4c), MakeRamp(0xd8b060),
                       MakeRamp(0xece0c4), MakeRamp(0x7a5030), MakeRamp(0x5a3a28), MakeRamp(0x5a8a3a)};
}

// Her head: hair combed back from the brow with one lock swept across it, the
// braid over her right shoulder (the viewer's left from the front), round
// glasses over the eyes.
void DrawScholarHead(Figure& f, const ScholarLook& look, double hu, double hv, int fx, int fy, double p) {
    const bool back = fy < 0, side = fy == 0;
    // The braid lies behind the head seen from the front, over the back seen from behind.
    const double braidU = back ? hu + 2.5 : hu - (side ? fx * 2.5 : 4.8 - fx * 1.2);
    auto braid = [&] {
        for (int k = 0; k < 4; ++k)
            f.Ell(braidU + (back ? 0.3 : -0.3) * k + p * 0.3 * k / 3, hv + 5.0 + k * 2.2, 1.5 - k * 0.12, 1.3, look.hair,
                  0.05);
        f.Dot(braidU + p * 0.3 - 0.5, hv + 12.2, look.trim[3]);  // the gold ribbon
    };
    if (!back) braid();
    f.Ell(hu, hv, 6.4, 6.0, look.skin, 0.35);
    if (back) {
        f.Ell(hu - fx * 0.3, hv - 0.4, 6.8, 6.3, look.hair);
        braid();
        return;
    }
    // Combed back: the cap sits high, leaving the brow bare.
    const double capU = hu - fx * (side ? 1.8 : 0.6);
    f.Ell(capU, hv - 3.6, 6.9, 3.6, look.hair);
    if (side)
        f.Ell(hu - fx * 3.6, hv - 0.4, 3.4, 4.6, look.hair);
    else
        f.Ell(hu + 5.8, hv - 0.2, 1.2, 2.6, look.hair);
    // The lock swept across the brow, from the parting to the far temple.
    f.Poly({{hu - 3.5, hv - 4.6}, {hu + 5.6 + fx, hv - 2.2}, {hu + 4.8 + fx, hv - 0.8}, {hu - 0.8, hv - 3.0}}, look.hair,
           0.1);
    // Eyes behind thin round rims: the rim over each eye and at its outer
    // side, a bridge between them, a glint on the near lens.
    const Rgba eye = Hex(0x18203a), rim = Hex(0x3a2a28), glint = Hex(0xffffff);
    if (side) {
        const double u = hu + fx * 3.4;
        f.Dot(u - 0.5, hv + 1.2, eye, 1, 2);
        f.Dot(u - 0.5, hv + 2.2, look.iris[2]);
        f.Dot(u - 0.5 + fx, hv + 0.2, rim);
        f.Dot(u - 0.5 + fx, hv + 1.2, glint);
        f.Dot(u - 0.5 + fx, hv + 2.2, rim);
        f.Dot(u - 0.5, hv + 0.2, rim);
        return;
    }
    const double shift = fx * 1.4, gap = fx == 0 ? 2.6 : 2.1;
    for (int sideOf : {-1, 1}) {
        const double u = hu + shift + sideOf * gap;
        f.Dot(u - 0.5, hv + 1.2, eye, 1, 2);
        f.Dot(u - 0.5, hv + 2.2, look.iris[2]);
        f.Dot(u - 1.5, hv + 0.2, rim, 3, 1);
        f.Dot(u - 0.5 + sideOf, hv + 1.2, rim);
    }
    f.Dot(hu + shift - 0.5, hv + 1.2, rim);  // the bridge
    f.Dot(hu + shift - gap + 0.5, hv + 1.2, glint);
    f.Dot(hu + shift - 0.5, hv + 4.5, Scale(look.skin[0], 1.1));  // mouth
}

Canvas DrawScholar(const ScholarLook& look, const Facing& d, int frame) {
    Canvas c(32, 32);
    Figure f(c, 1.0);
    const int fx = d.fx, fy = d.fy;
    const double p = StepPhase(frame);
    const bool side = fy == 0, back = fy < 0;
    const double bob = frame == 1 ? 0.0 : -0.5;

    // Boots under the hem, one forward and one back while stepping.
    const double spread = side ? 0.8 : (fx == 0 ? 2.2 : 1.6);
    const double su = fx * 1.8 * p, sv = (fx == 0 ? 1.1 : 0.7) * p * (fy == 0 ? 0 : 1);
    double footA = -spread + su, footB = spread - su;
    if (side) footA = -su * 0.9, footB = su * 0.9;
    f.Ell(footA + fx * 0.4, 10.4 + sv, 1.9, 1.4, look.boots);
    f.Ell(footB + fx * 0.4, 10.4 - sv, 1.9, 1.4, look.boots);

    // The satchel at her left hip, behind her when she walks away.
    const double bagU = side ? -fx * 3.0 : (back ? -4.8 : 4.8);
    auto satchel = [&] {
        f.Poly({{bagU - 2.2, 2.2 + bob}, {bagU + 2.2, 2.2 + bob}, {bagU + 2.4, 6.0}, {bagU - 2.4, 6.0}}, look.strap, 0.05);
        f.Seg(bagU - 2.0, 3.2 + bob, bagU + 2.0, 3.2 + bob, look.strap[0], 0.6);  // the flap
    };
    if (side) satchel();

    // The far arm behind the robe seen from the side.
    const double armX = side ? 1.0 : (fx == 0 ? 5.4 : 4.4);
    const double au = -fx * 1.4 * p, av = -(fx == 0 ? 1.0 : 0.6) * p * (fy == 0 ? 0 : 1);
    struct Spot {
        double u, v;
    } armA{-armX - au, 0.6 - av + bob}, armB{armX + au, 0.6 + av + bob};
    if (side) armA = {-fx * 0.4 + au * 1.2, 0.9 + bob}, armB = {fx * 0.4 - au * 1.2, 0.4 + bob};
    auto drawArm = [&](const Spot& a) {
        f.Ell(a.u, a.v, 1.8, 2.9, look.robe, -0.05);
        f.Ell(a.u, a.v + 2.6, 1.2, 1.1, look.skin);
    };
    if (side) drawArm(armA);

    // The robe: narrow at the shoulders, wide at the hem, swaying with the step.
    const double sway = p * 0.5 * (side ? fx : 1);
    f.Poly({{-4.0, -3.6 + bob}, {4.0, -3.6 + bob}, {6.0 + sway, 9.6}, {-6.0 + sway, 9.6}}, look.robe, 0.05);
    f.Seg(-5.8 + sway, 9.2, 5.8 + sway, 9.2, look.trim[2], 0.9);  // the gold hem
    if (!back && !side) {
        f.Poly({{-1.2 + fx, -3.2 + bob}, {1.2 + fx, -3.2 + bob}, {0.9 + fx + sway, 9.0}, {-0.9 + fx + sway, 9.0}},
               look.trim, 0.1);  // the gold band down the front
        f.Seg(fx * 0.2, -2.6 + bob, fx * 0.3 + sway * 0.5, 4.0, look.robe[1], 0.7);
    }
    // The satchel's strap across the chest, from her right shoulder.
    if (!side) f.Seg(back ? 3.6 : -3.6, -3.2 + bob, bagU, 2.6 + bob, look.strap[1], 0.9);
    if (!side) satchel();
    if (!side) {
        drawArm(armA);
        drawArm(armB);
    } else {
        drawArm(armB);
    }
    f.Ell(0, -3.7 + bob, 3.6, 1.5, look.collar);  // the cream collar

    DrawScholarHead(f, look, fx * 0.6, -8.5 + bob, fx, fy, p);
    return c;
}

}  // namespace

void AddHeroPictures(PictureList& out) {
    HeroLook first = FirstLook(), command = CommandLook();
    out.push_back({"newFirst.png", WalkSheet(32, [&](const Facing& d, int frame) {
                       return WithShadow(DrawHero(first, 32, d, frame, false), 16, 27.5, 6.5, 2.2);
                   })});
    out.push_back({"newSwordMan.png", WalkSheet(44, [&](const Facing& d, int frame) {
                       return WithShadow(DrawHero(command, 44, d, frame, false), 22, 35.0, 8.5, 2.8);
                   })});
    Canvas attack(88, 176);
    for (int row = 0; row < 8; ++row)
        attack.Blit(WithShadow(DrawHero(command, 44, kFacings[row], 1, true), 22, 35.0, 8.5, 2.8), (row % 2) * 44,
                    (row / 2) * 44);
    out.push_back({"swordMan_atk.png", attack});
    const ScholarLook rine = RineLook();
    out.push_back({"scholar.png", WalkSheet(32, [&](const Facing& d, int frame) {
                       return WithShadow(DrawScholar(rine, d, frame), 16, 27.5, 6.5, 2.2);
                   })});
}
