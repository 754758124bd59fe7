// The bosses' laser: an emitter that, once armed, rebuilds its beam every
// frame out of segments that live for one frame. Each segment is made by its
// emitter during the projectile pass, so it is pushed at the head of tamaList,
// skipped by that pass, takes part in the frame's collision pass and drawing,
// and removes itself in the next frame's projectile pass.
//
// Up to seven beams of up to 50 segments are rebuilt every frame, so the
// segments come from a free list of their own instead of the general heap.
#pragma once

#include <cstddef>

#include "chara/tama.h"
#include "enemy/tama_slot.h"

struct ImageSet;
struct SoundEffectEntry;

constexpr int kBeamMaxSegments = 50;
constexpr int kBeamStepPx = 20;      // distance between segments, truncated per axis
constexpr int kEmitterMuzzlePx = 53; // from the emitter's centre to the beam's start

// One piece of a beam: damages every character of the other side it touches
// (no knock-back) in the one frame it exists.
class BeamSegment : public Tama {
public:
    void Draw() override;
    // The segment removes itself.
    void Move() override;
    void OnHit() override { hitsCharas = false; }
    double HitAngle(double, double) override { return 0; }
    // The emitter answers for its whole beam.
    ThreatShape Threat() const override { return {}; }

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    double angle;

protected:
    // damage is the whole damage of its frame (the beam's rate x frameTime).
    BeamSegment(int startX, int startY, double beamAngle, Chara* shooter, double segmentDamage,
                ImageSet* const* pictureSlot);

private:
    ImageSet* const* picture_;
};

// The emitter: harmless for armDelay ms after its creation, then it damages
// what it touches and fires its beam every frame. Its owner moves it by
// setting x, y and angle.
class BeamEmitter : public Tama {
public:
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override { return 0; }
    void LeaveWorld() override;
    // Once armed, the line from the emitter's centre along its angle as far
    // as a beam of every segment reaches.
    ThreatShape Threat() const override;

    double angle;
    int age = 0;       // ms since creation
    int armDelay;      // ms
    bool firstShot = true;  // until the first armed frame has played the sound
    TamaHook hook;     // empties the owner's slot when the emitter leaves the world

protected:
    // damageRate is per ms; firingSound is the global slot of the sound of the
    // first armed frame (may be null: no sound).
    BeamEmitter(int startX, int startY, double beamAngle, Chara* shooter, int armDelayMs, double damageRate,
                SoundEffectEntry* const* firingSound, ImageSet* const* pictureSlot);
    virtual BeamSegment* MakeSegment(int px, int py, double segmentDamage) = 0;

private:
    friend int BuildBeam(BeamEmitter& emitter);
    double damageRate_;
    SoundEffectEntry* const* firingSound_;
    ImageSet* const* picture_;
};

// Builds the emitter's beam for this frame from the muzzle along its angle,
// stopping before the first high block or the map's top or left edge and
// after 50 segments; returns the number of segments made.
int BuildBeam(BeamEmitter& emitter);

// Free segment blocks kept for reuse (at most a fixed number); for tests.
int BeamSegmentPoolSize();
