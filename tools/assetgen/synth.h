// Small building blocks for the synthesised sound effects: a seeded noise
// source, oscillators, filters, envelopes and the finishing pass that makes
// every sound start and end at zero with no DC and a common peak level.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "wav_writer.h"

namespace synth {

using Buffer = std::vector<float>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSampleRate;  // seconds per sample

inline Buffer MakeBuffer(double seconds) { return Buffer(static_cast<size_t>(seconds * kSampleRate), 0.0f); }
inline double TimeOf(size_t i) { return static_cast<double>(i) * kDt; }

// xorshift32: the same seed gives the same noise on every run and machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Phase accumulator; call one of the shapes once per sample with the frequency in Hz.
class Osc {
public:
    double Sine(double hz) { return std::sin(2 * kPi * Advance(hz)); }
    double Square(double hz, double duty = 0.5) { return Advance(hz) < duty ? 1.0 : -1.0; }
    double Saw(double hz) { return 2.0 * Advance(hz) - 1.0; }
    double Triangle(double hz) {
        double p = Advance(hz);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }

private:
    double Advance(double hz) {
        double p = phase_;
        phase_ += hz * kDt;
        phase_ -= std::floor(phase_);
        return p;
    }
    double phase_ = 0.0;
};

// One-pole low-pass with a cutoff in Hz that may change every sample.
class LowPass {
public:
    double Process(double x, double cutoffHz) {
        double a = 1.0 - std::exp(-2 * kPi * cutoffHz * kDt);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0.0;
};

// State-variable filter (band-pass output); q from about 0.5 (wide) to 10 (ringing).
class BandPass {
public:
    double Process(double x, double centreHz, double q) {
        double f = 2.0 * std::sin(kPi * std::fmin(centreHz, kSampleRate / 6.0) * kDt);
        low_ += f * band_;
        double high = x - low_ - band_ / q;
        band_ += f * high;
        return band_;
    }

private:
    double low_ = 0.0, band_ = 0.0;
};

// Attack (linear, s) then exponential decay with time constant tau (s).
inline double AttackDecay(double t, double attack, double tau) {
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// Exponential glide from f0 to f1 over seconds, then holding f1.
inline double Glide(double t, double f0, double f1, double seconds) {
    return f0 * std::pow(f1 / f0, std::fmin(t / seconds, 1.0));
}

// Raised-sine bump: 0 at 0 and at length, 1 at peak (0 < peak < length).
inline double Bump(double t, double peak, double length) {
    if (t <= 0 || t >= length) return 0.0;
    double u = t < peak ? t / peak * 0.5 : 0.5 + (t - peak) / (length - peak) * 0.5;
    double s = std::sin(kPi * u);
    return s * s;
}

// Peak of every effect, -16.5 dBFS. The mix has no limiter and plays effects
// at full volume by default: four effects starting in the same frame must stay
// under 0.6 of full scale, leaving the rest to the music.
constexpr double kEffectPeak = 0.15;

// Fades in over fadeIn s and out over the last fadeOut s, soft-clips with
// tanh when drive > 1 (louder body for noisy, spiky sounds), removes the mean
// without moving the end points, and scales the peak to peakLevel.
void Finish(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.010, double drive = 1.0, double peakLevel = kEffectPeak);

// Adds src into dst starting at offset seconds, scaled by gain.
void MixInto(Buffer& dst, const Buffer& src, double offset, double gain);

}  // namespace synth
