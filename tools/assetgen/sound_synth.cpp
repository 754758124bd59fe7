// The sound effects: each one synthesised for the moment that plays it.
// Frequent sounds (shots, hits) are short and soft-edged so that dozens per
// second stay pleasant; rare ones (deaths, bosses) are longer and heavier.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "assetgen.h"
#include "mp3_encode.h"
#include "synth.h"

using namespace synth;

namespace {

// Noise explosion: low-passed noise whose cutoff falls, over a dropping sub tone.
Buffer Explosion(uint32_t seed, double seconds, double cutoffStart, double cutoffEnd, double subStart, double subEnd,
                 double tau) {
    Buffer b = MakeBuffer(seconds);
    Noise noise(seed);
    LowPass lp1, lp2;
    Osc sub;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double cutoff = Glide(t, cutoffStart, cutoffEnd, seconds * 0.8);
        double n = lp2.Process(lp1.Process(noise.Next(), cutoff), cutoff);
        double s = sub.Sine(Glide(t, subStart, subEnd, seconds * 0.5));
        double crackle = (noise.Next() > 0.985 ? noise.Next() : 0.0) * std::exp(-t / (tau * 0.6));
        b[i] = static_cast<float>((1.6 * n + 0.7 * s * std::exp(-t / (tau * 0.7)) + 0.25 * crackle) *
                                  AttackDecay(t, 0.003, tau));
    }
    return b;
}

// Band-passed noise whose centre follows a rise and fall: the air of a blade.
Buffer Whoosh(uint32_t seed, double seconds, double low, double high, double peakAt, double q) {
    Buffer b = MakeBuffer(seconds);
    Noise noise(seed);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double shape = Bump(t, peakAt, seconds);
        double centre = low + (high - low) * shape;
        b[i] = static_cast<float>(bp.Process(noise.Next(), centre, q) * shape);
    }
    return b;
}

// Inharmonic partials with fast decays: metal struck by metal.
Buffer Clang(uint32_t seed, double seconds, double base, double tau) {
    static const double ratios[] = {1.0, 1.52, 2.31, 3.17, 4.43};
    Buffer b = MakeBuffer(seconds);
    Noise noise(seed);
    LowPass lp;
    Osc partials[5];
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double ring = 0.0;
        for (int k = 0; k < 5; ++k) ring += partials[k].Sine(base * ratios[k]) * std::exp(-t / (tau / (1 + 0.4 * k)));
        double n = noise.Next();
        double hiss = (n - lp.Process(n, 2500.0)) * std::exp(-t / 0.025);
        b[i] = static_cast<float>(0.35 * ring + 1.2 * hiss);
    }
    return b;
}

// Soft bell: sine with a quieter octave and twelfth.
Buffer Bell(double hz, double seconds, double tau) {
    Buffer b = MakeBuffer(seconds);
    Osc a, o, tw;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double v = a.Sine(hz) + 0.35 * o.Sine(hz * 2.0) * std::exp(-t / (tau * 0.5)) +
                   0.15 * tw.Sine(hz * 3.0) * std::exp(-t / (tau * 0.3));
        b[i] = static_cast<float>(v * AttackDecay(t, 0.004, tau));
    }
    return b;
}

Buffer PlayerShot() {  // a light "pew": pulse wave sliding down, with a soft click
    Buffer b = MakeBuffer(0.12);
    Osc o, s;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 1500.0, 520.0, 0.09);
        double v = lp.Process(0.6 * o.Square(f, 0.3) + 0.5 * s.Sine(f * 0.5), 4500.0);
        b[i] = static_cast<float>(v * AttackDecay(t, 0.002, 0.035));
    }
    return b;
}

Buffer Impact() {  // short thud of a shot meeting something
    Buffer b = Explosion(11, 0.2, 3500.0, 300.0, 170.0, 60.0, 0.045);
    return b;
}

Buffer Burst() { return Explosion(23, 0.55, 6000.0, 200.0, 110.0, 40.0, 0.14); }

Buffer Death() {  // heavy boom with a long rumble
    Buffer b = Explosion(37, 1.0, 5000.0, 120.0, 90.0, 30.0, 0.3);
    MixInto(b, Explosion(38, 0.5, 2500.0, 150.0, 70.0, 35.0, 0.12), 0.08, 0.6);
    return b;
}

Buffer PlayerHit() {  // crunchy knock: square drop over a noise snap
    Buffer b = MakeBuffer(0.16);
    Osc o;
    Noise noise(41);
    LowPass lp, tone;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double sq = tone.Process(o.Square(Glide(t, 420.0, 110.0, 0.1)), 2200.0);
        double n = lp.Process(noise.Next(), 5000.0) * std::exp(-t / 0.02);
        b[i] = static_cast<float>((0.8 * sq + 0.9 * n) * AttackDecay(t, 0.001, 0.05));
    }
    return b;
}

Buffer EnemyDeath() {  // squishy pop that sinks away
    Buffer b = MakeBuffer(0.32);
    Osc o, wob;
    Noise noise(53);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 700.0, 130.0, 0.25) * (1.0 + 0.08 * wob.Sine(28.0));
        double goo = o.Sine(f);
        double splat = bp.Process(noise.Next(), 1200.0, 1.5) * std::exp(-t / 0.04);
        b[i] = static_cast<float>((goo + 1.5 * splat) * AttackDecay(t, 0.002, 0.09));
    }
    return b;
}

Buffer SlimeSpit() {  // wet "pth": rising band of noise then a small plop
    Buffer b = MakeBuffer(0.2);
    Noise noise(61);
    BandPass bp;
    Osc plop;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double n = bp.Process(noise.Next(), Glide(t, 600.0, 2400.0, 0.08), 2.5) * Bump(t, 0.02, 0.11);
        double p = t > 0.05 ? plop.Sine(Glide(t - 0.05, 900.0, 300.0, 0.06)) * AttackDecay(t - 0.05, 0.003, 0.035) : 0.0;
        b[i] = static_cast<float>(1.3 * n + 0.6 * p);
    }
    return b;
}

Buffer Warp() {  // shimmering rise: a glide with a vibrating twin a fifth above
    Buffer b = MakeBuffer(0.6);
    Osc a, c, lfo;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 220.0, 1760.0, 0.5);
        double trem = 0.75 + 0.25 * lfo.Sine(18.0);
        double v = a.Sine(f) + 0.5 * c.Triangle(f * 1.5 * (1.0 + 0.004 * std::sin(2 * kPi * 7 * t)));
        b[i] = static_cast<float>(v * trem * Bump(t, 0.35, 0.6));
    }
    return b;
}

Buffer Star() {  // sparkling arpeggio C-E-G-C
    Buffer b = MakeBuffer(0.65);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int k = 0; k < 4; ++k) MixInto(b, Bell(notes[k], 0.65 - 0.06 * k, 0.16), 0.06 * k, 0.5);
    b.resize(static_cast<size_t>(0.65 * kSampleRate));
    return b;
}

Buffer Launch() {  // "don": a round thump with a breath of noise
    Buffer b = MakeBuffer(0.28);
    Osc o;
    Noise noise(71);
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double body = o.Sine(Glide(t, 260.0, 70.0, 0.12));
        double air = lp.Process(noise.Next(), 1800.0) * std::exp(-t / 0.03);
        b[i] = static_cast<float>((body + 0.8 * air) * AttackDecay(t, 0.002, 0.08));
    }
    return b;
}

Buffer Heal() {  // gentle rising arpeggio with a shimmer on top
    Buffer b = MakeBuffer(0.8);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    for (int k = 0; k < 5; ++k) MixInto(b, Bell(notes[k], 0.8 - 0.07 * k, 0.22), 0.07 * k, 0.45);
    b.resize(static_cast<size_t>(0.8 * kSampleRate));
    Noise noise(83);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        b[i] += static_cast<float>(0.25 * bp.Process(noise.Next(), 6000.0, 4.0) * Bump(t, 0.3, 0.8));
    }
    return b;
}

Buffer Slash() { return Whoosh(97, 0.18, 500.0, 3200.0, 0.06, 1.8); }

Buffer Spin() {  // two passes of the blade around the body
    Buffer b = Whoosh(101, 0.2, 400.0, 2600.0, 0.09, 1.8);
    MixInto(b, Whoosh(103, 0.22, 450.0, 3000.0, 0.1, 1.8), 0.14, 1.0);
    return b;
}

Buffer SlashHit() { return Clang(107, 0.22, 1900.0, 0.06); }

Buffer Guard() { return Clang(131, 0.14, 2700.0, 0.035); }  // a bright "tink": a shot turned away by a shield

Buffer DarkSlash() {  // heavier, lower swipe that ends on a ringing hit
    Buffer b = Whoosh(109, 0.2, 250.0, 1400.0, 0.12, 1.2);
    MixInto(b, Clang(113, 0.3, 700.0, 0.09), 0.15, 1.3);
    return b;
}

Buffer TankGun() {  // crack of a cannon over a low body
    Buffer b = Explosion(127, 0.26, 7000.0, 400.0, 150.0, 55.0, 0.06);
    Noise noise(131);
    for (size_t i = 0; i < 400; ++i) b[i] += static_cast<float>(0.8 * noise.Next() * (1.0 - i / 400.0));
    return b;
}

Buffer TankDash() {  // engine revving up with a rattling tread
    Buffer b = MakeBuffer(0.6);
    Osc o, sub, rattle;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 55.0, 140.0, 0.45);
        double engine = lp.Process(o.Saw(f) + 0.6 * sub.Square(f * 0.5), 900.0 + 1500.0 * t);
        double am = 0.6 + 0.4 * rattle.Square(22.0 + 30.0 * t);
        b[i] = static_cast<float>(engine * am * Bump(t, 0.15, 0.6));
    }
    return b;
}

Buffer SlimeSplit() {  // "byoro": a wobbling drop into two gooey halves
    Buffer b = MakeBuffer(0.5);
    Osc o, o2, wob;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double w = 1.0 + 0.12 * wob.Sine(9.0);
        double f = Glide(t, 520.0, 160.0, 0.4) * w;
        double v = o.Sine(f) + (t > 0.18 ? 0.7 * o2.Sine(f * 1.26) : 0.0);
        b[i] = static_cast<float>(v * AttackDecay(t, 0.01, 0.17));
    }
    return b;
}

Buffer CoreVolley() {  // bright energy shot with a short ring
    Buffer b = MakeBuffer(0.22);
    Osc o, ring;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 2200.0, 330.0, 0.1);
        double v = lp.Process(o.Square(f, 0.25), 6000.0) + 0.4 * ring.Sine(1320.0) * std::exp(-t / 0.06);
        b[i] = static_cast<float>(v * AttackDecay(t, 0.001, 0.06));
    }
    return b;
}

Buffer Laser() {  // charging buzz that locks into a steady beam
    Buffer b = MakeBuffer(0.85);
    Osc a, c, vib;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = Glide(t, 180.0, 720.0, 0.3) * (1.0 + 0.01 * vib.Sine(30.0));
        double v = lp.Process(a.Saw(f) + 0.6 * c.Saw(f * 1.005), 1200.0 + 3000.0 * std::fmin(t / 0.3, 1.0));
        double env = t < 0.3 ? t / 0.3 : 1.0 - (t - 0.3) / 0.55;  // fades right out
        b[i] = static_cast<float>(v * env);
    }
    return b;
}

Buffer Fire(uint32_t seed, double seconds) {  // roar: layered low-passed noise with crackles
    Buffer b = MakeBuffer(seconds);
    Noise noise(seed);
    LowPass lp1, lp2, lfoNoise;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double flutter = 0.7 + 0.6 * lfoNoise.Process(noise.Next(), 12.0) * 8.0;
        double roar = lp2.Process(lp1.Process(noise.Next(), 1400.0), 1400.0);
        double crackle = noise.Next() > 0.993 ? noise.Next() : 0.0;
        b[i] = static_cast<float>((2.2 * roar * flutter + 0.5 * crackle) * Bump(t, 0.08, seconds));
    }
    return b;
}

Buffer Decide() {  // two bright notes going up
    Buffer b = MakeBuffer(0.16);
    Osc a, c;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        double f = t < 0.05 ? 988.0 : 1480.0;
        double v = 0.6 * a.Square(f, 0.25) + 0.5 * c.Sine(f * 2.0);
        b[i] = static_cast<float>(v * AttackDecay(t < 0.05 ? t : t - 0.05, 0.002, t < 0.05 ? 0.05 : 0.04));
    }
    return b;
}

Buffer Cancel() {  // soft "puu" sinking down
    Buffer b = MakeBuffer(0.2);
    Osc a;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        b[i] = static_cast<float>(a.Triangle(Glide(t, 620.0, 280.0, 0.16)) * AttackDecay(t, 0.004, 0.07));
    }
    return b;
}

struct SoundRecipe {
    const char* file;  // under the output folder
    std::function<Buffer()> make;
    double drive = 1.0;
};

}  // namespace

bool GenerateSounds(const GenPaths& paths) {
    namespace fs = std::filesystem;
    const SoundRecipe recipes[] = {
        {"arrow00.wav", PlayerShot},
        {"tm2_bom001.wav", Impact, 3.0},
        {"bom17_a.wav", Burst, 3.0},
        {"tm2_bom003.wav", Death, 3.0},
        {"hit_p00_b.wav", PlayerHit},
        {"hit81.wav", EnemyDeath, 2.0},
        {"sha00.wav", SlimeSpit},
        {"warp02.wav", Warp},
        {"open60.wav", Star},
        {"don00.wav", Launch},
        {"power14.wav", Heal},
        {"tm2_swing002.wav", Slash},
        {"tm2_swing006.wav", Spin},
        {"tm2_slash001.wav", SlashHit, 3.0},
        {"tm2_slash003.wav", DarkSlash, 3.0},
        {"gun03.wav", TankGun, 3.0},
        {"tm2_mecha002_dashed.wav", TankDash},
        {"byoro01_b.wav", SlimeSplit},
        {"shoot13.wav", CoreVolley},
        {"tm2_laser000.wav", Laser},
        {"fire00.wav", [] { return Fire(139, 0.7); }, 2.0},
        {"guard00.wav", Guard, 3.0},
        {"title/shoot24.wav", Decide},
        {"title/puu77_a.wav", Cancel},
    };
    fs::create_directories(fs::path(paths.out) / "title");
    for (const SoundRecipe& recipe : recipes) {
        Buffer b = recipe.make();
        Finish(b, 0.002, 0.010, recipe.drive);
        if (!WriteWav16((fs::path(paths.out) / recipe.file).string(), b)) return false;
    }
    // The dragon's breath is the one MP3: synthesised, then encoded by lame.
    Buffer breath = Fire(149, 1.3);
    Finish(breath, 0.002, 0.05, 2.0);
    const std::string wav = (fs::path(paths.out) / "fire02.tmp.wav").string();
    if (!WriteWav16(wav, breath)) return false;
    bool ok = EncodeMp3(wav, (fs::path(paths.out) / "fire02.mp3").string());
    fs::remove(wav);
    return ok;
}
