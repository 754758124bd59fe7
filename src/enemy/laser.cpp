// The laser emitter, its beam and the segments' free list.
#include "enemy/laser.h"

#include <cmath>
#include <new>

#include "chara/image_set.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/collision.h"
#include "world/world.h"

namespace {

// Seven full beams are 350 segments; a few frames' worth of spare blocks is
// plenty, anything beyond goes back to the heap.
constexpr int kMaxFreeSegments = 1024;

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeSegments = nullptr;
int freeSegmentCount = 0;

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every segment uses the heap, so a stale
// reference to a deleted segment is still caught.
constexpr bool kPoolSegments = false;
#else
constexpr bool kPoolSegments = true;
#endif

// Emitters and segments alike: no knock-back, never removed by their hits or
// by enemy shots, stopped only by high walls.
void SetBeamFields(Tama& beam) {
    beam.radius = 20;
    beam.knockback = 0;
    beam.vanishOnHit = false;
    beam.blockedByHigh = true;
    beam.blockedByLow = false;
    beam.cancelPower = 0;
    beam.uncancellable = true;
}

}  // namespace

void* BeamSegment::operator new(std::size_t size) {
    if (kPoolSegments && size == sizeof(BeamSegment) && freeSegments) {
        FreeBlock* block = freeSegments;
        freeSegments = block->next;
        --freeSegmentCount;
        return block;
    }
    return ::operator new(size);
}

void BeamSegment::operator delete(void* block, std::size_t size) {
    if (!block) return;
    if (kPoolSegments && size == sizeof(BeamSegment) && freeSegmentCount < kMaxFreeSegments) {
        auto* free = static_cast<FreeBlock*>(block);
        free->next = freeSegments;
        freeSegments = free;
        ++freeSegmentCount;
        return;
    }
    ::operator delete(block);
}

int BeamSegmentPoolSize() { return freeSegmentCount; }

BeamSegment::BeamSegment(int startX, int startY, double beamAngle, Chara* shooter, double segmentDamage,
                         ImageSet* const* pictureSlot)
    : Tama(startX, startY, shooter), angle(beamAngle), picture_(pictureSlot) {
    SetBeamFields(*this);
    damage = segmentDamage;
    hitsCharas = true;
    droppedFarOutside = false;  // a beam stays whole; its emitter removes it
}

void BeamSegment::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), picture_ ? *picture_ : nullptr);
}

void BeamSegment::Move() { RemoveFromWorld(this); }

BeamEmitter::BeamEmitter(int startX, int startY, double beamAngle, Chara* shooter, int armDelayMs, double damageRate,
                         SoundEffectEntry* const* firingSound, ImageSet* const* pictureSlot)
    : Tama(startX, startY, shooter),
      angle(beamAngle),
      armDelay(armDelayMs),
      damageRate_(damageRate),
      firingSound_(firingSound),
      picture_(pictureSlot) {
    SetBeamFields(*this);
    damage = frameTime * damageRate;
    hitsCharas = false;  // harmless until armed
}

ThreatShape BeamEmitter::Threat() const {
    if (!IsEnemyShot(this) || !hitsCharas) return {};
    return {.kind = ThreatShape::Kind::Line,
            .x = x,
            .y = y,
            .angle = angle,
            .length = kBeamMaxSegments * kBeamStepPx + kEmitterMuzzlePx};
}

void BeamEmitter::Draw() {
    DrawSprite(0, -1, angle, 1, static_cast<int>(x), static_cast<int>(y), picture_ ? *picture_ : nullptr);
}

void BeamEmitter::LeaveWorld() {
    hook.Release();
    Tama::LeaveWorld();
}

void BeamEmitter::Move() {
    age += frameTime;
    prevX = x;
    prevY = y;
    damage = frameTime * damageRate_;
    if (age < armDelay) return;
    hitsCharas = true;
    BuildBeam(*this);
    if (firstShot) {
        if (firingSound_) PlaySoundEffectAt(x, *firingSound_);
        firstShot = false;
    }
}

int BuildBeam(BeamEmitter& emitter) {
    const double cosA = std::cos(emitter.angle), sinA = std::sin(emitter.angle);
    // Whole-pixel steps, truncated toward zero.
    const int stepX = static_cast<int>(cosA * kBeamStepPx), stepY = static_cast<int>(sinA * kBeamStepPx);
    int px = static_cast<int>(emitter.x + kEmitterMuzzlePx * cosA);
    int py = static_cast<int>(emitter.y + kEmitterMuzzlePx * sinA);
    const double segmentDamage = frameTime * emitter.damageRate_;
    int made = 0;
    while (made < kBeamMaxSegments && ShotHitsWall(px, py, 1, 0) == 0) {
        LinkTama(emitter.MakeSegment(px, py, segmentDamage));
        ++made;
        px += stepX;
        py += stepY;
    }
    return made;
}
