// The DarkDragon's attack cycle.
#include "enemy/dark_dragon.h"

#include <cmath>
#include <numbers>

#include "chara/image_set.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMouthDrop = 80;           // the mouth is this far below the centre
constexpr int kMuzzle = 53;              // px from an anchor to its emitter
constexpr int kFlameGapMs = 75;
constexpr int kRedArmingMs = 300;
constexpr int kRedSweepMs = 450;
constexpr double kRedSweepRate = 0.0017453292519943279;  // rad per ms: 45 degrees in 450 ms
constexpr int kNormalSkipMs = 1200;      // replaces the dark lasers on NORMAL above 80 % hp
constexpr double kSkipDarkAbove = 0.8;
constexpr int kRiseMs = 450;
constexpr double kRiseRate = 0.0005817764173314426;      // rad per ms, up to 15 degrees
constexpr int kSwipeMs = 150;
constexpr double kSwipeTop = 0.2617993877991492;         // 15 degrees
constexpr double kSwipeRate = 0.005235987755982983;      // rad per ms, down to -30 degrees
constexpr int kReturnMs = 750;
constexpr int kHoldUntilMs = 450;                        // the lowered pose holds 300 ms
constexpr double kReturnRate = 0.001163552834662885;     // rad per ms, back to 0
constexpr double kLowest = 0.5235987755982983;           // 30 degrees
constexpr int kBladePairs = 3;                           // per target

int RestLong(bool hard) { return hard ? 750 : 1050; }
int RestShort(bool hard) { return hard ? 0 : 450; }

bool InPlay(const Chara* chara) { return chara && !chara->DyingOrDead(); }

// The turn from straight down to the target, in (-pi, pi].
double TurnFromDown(const Chara& target, const Chara& dragon) {
    double d = std::atan2(target.y - dragon.y, target.x - dragon.x) - kPi / 2;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

}  // namespace

EnemyChara_DarkDragon::EnemyChara_DarkDragon(int startX, int startY, int startDirection, Difficulty difficulty)
    : EnemyChara(startX, startY, startDirection, difficulty) {
    hp = maxHp = 2000;
    radius = 70;
    speed = 0;
    immovable = true;
    knockbackable = false;
    contactDamage = 10;
    LoadDarkDragonAssets();
}

EnemyChara_DarkDragon::~EnemyChara_DarkDragon() { RemoveEmitters(); }

void EnemyChara_DarkDragon::LeaveWorld() {
    RemoveEmitters();
    EnemyChara::LeaveWorld();
}

void EnemyChara_DarkDragon::RemoveEmitters() {
    redEmitter.Destroy();
    for (auto& emitter : darkEmitters) emitter.Destroy();
}

void EnemyChara_DarkDragon::Draw() {
    DrawSprite(0, alpha, 0, 1, static_cast<int>(x), static_cast<int>(y), darkDragonImage);
}

void EnemyChara_DarkDragon::FanPose(int i, double tilt, double& outAngle, int& outX, int& outY) const {
    // Emitters 0-2 fan out to the right (top to bottom), 3-5 mirror them on the left.
    static constexpr double kBaseAngle[kDarkFanEmitters] = {-kPi / 6, 0, kPi / 6, 5 * kPi / 6, kPi, 7 * kPi / 6};
    static constexpr int kAnchorDx[kDarkFanEmitters] = {30, 30, 30, -30, -30, -30};
    static constexpr int kAnchorDy[kDarkFanEmitters] = {-10, 0, 10, 10, 0, -10};
    outAngle = i < 3 ? kBaseAngle[i] - tilt : kBaseAngle[i] + tilt;
    outX = static_cast<int>(x + kAnchorDx[i] + kMuzzle * std::cos(outAngle));
    outY = static_cast<int>(y + kAnchorDy[i] + kMuzzle * std::sin(outAngle));
}

void EnemyChara_DarkDragon::SetFanPose(double tilt) {
    for (int i = 0; i < kDarkFanEmitters; ++i) {
        EnemyChara_DarkDragon_LaserMotoTama* emitter = darkEmitters[i].get();
        if (!emitter) continue;
        int posX = 0, posY = 0;
        FanPose(i, tilt, emitter->angle, posX, posY);
        emitter->x = posX;
        emitter->y = posY;
    }
}

void EnemyChara_DarkDragon::Update() {
    using namespace dark_dragon_state;
    attackTime -= frameTime;
    prevX = x;
    prevY = y;
    if (state == chara_state::kKnockedBack) {
        if (EnemyKnockbackStep(false)) walkTime = 0;
        return;
    }
    if (state == chara_state::kDying) {
        // Its lasers die with it rather than firing on unowned.
        RemoveEmitters();
        Dying();  // may remove the dragon
        return;
    }
    if (state == chara_state::kNormal && attackTime <= 0) StartAttack();

    // A state entered above is handled in the same call when it comes later here.
    if (state == kBreath && attackTime <= 0) Breath();
    if (state == kRedStart && attackTime <= 0) {
        auto* emitter = new EnemyChara_DarkDragon_RedLaserMotoTama(static_cast<int>(x),
                                                                   static_cast<int>(y) + kMouthDrop + kMuzzle,
                                                                   kPi / 2, *this);
        LinkTama(emitter);
        redEmitter.Destroy();
        redEmitter.Set(emitter);
        redAngle = kPi / 2;
        attackTime = kRedArmingMs;
        state = kRedChoose;
    }
    if (state == kRedChoose && attackTime <= 0) ChooseSweep();
    if (state == kRedSweep) RedSweep();
    if (state == kFansRise) {
        if (attackTime > 0) {
            SetFanPose((kRiseMs - attackTime) * kRiseRate);
        } else {
            state = kSwipe;
            attackTime += kSwipeMs;
        }
    }
    if (state == kSwipe) {
        if (attackTime > 0) {
            SetFanPose(kSwipeTop - (kSwipeMs - attackTime) * kSwipeRate);
        } else {
            if (Hard() && HpRatio() <= 0.5) ReleaseWindBlades();
            state = kFansReturn;
            PlaySoundEffectAt(x, darkDragonSlashSound);
            attackTime += kReturnMs;
        }
    }
    if (state == kFansReturn) {
        if (attackTime > 0) {
            if (attackTime <= kHoldUntilMs) SetFanPose((kHoldUntilMs - attackTime) * kReturnRate - kLowest);
        } else {
            if (Hard() && HpRatio() <= 0.5) {
                SetFanPose(0);  // they stay on until the next dark attack
            } else {
                for (auto& emitter : darkEmitters) emitter.Destroy();
            }
            Rest(2, 1);
        }
    }
}

void EnemyChara_DarkDragon::StartAttack() {
    using namespace dark_dragon_state;
    if (phase == 1) {
        state = kBreath;
        PlaySoundEffectAt(x, darkDragonBreathSound);
    } else if (phase == 2) {
        state = kRedStart;
    } else if (phase == 3) {
        if (!Hard() && HpRatio() > kSkipDarkAbove) {
            attackTime = kNormalSkipMs;
            phase = 2;
            return;
        }
        state = kFansRise;
        // Kept fans are raised again; a missing one (a wall took it) is replaced.
        for (int i = 0; i < kDarkFanEmitters; ++i) {
            if (!darkEmitters[i].Empty()) continue;
            double angle = 0;
            int posX = 0, posY = 0;
            FanPose(i, 0, angle, posX, posY);
            auto* emitter = new EnemyChara_DarkDragon_LaserMotoTama(posX, posY, angle, *this);
            LinkTama(emitter);
            darkEmitters[i].Set(emitter);
        }
        attackTime += kRiseMs;
    }
}

void EnemyChara_DarkDragon::Breath() {
    LinkTama(new EnemyChara_DarkDragon_FireTama(x, y + kMouthDrop, *this));
    ++fireCount;
    if (fireCount < kBreathFlames) {
        attackTime += kFlameGapMs;
        return;
    }
    fireCount = 0;
    Rest(3, 2);
}

void EnemyChara_DarkDragon::ChooseSweep() {
    double best = 0;
    if (Stage().playerChara) {
        const double d = TurnFromDown(*Stage().playerChara, *this);
        sweepDir = d < 0 ? 6 : 4;
        best = std::fabs(d);
    }
    if (InPlay(Stage().friendChara)) {
        const double d = TurnFromDown(*Stage().friendChara, *this);
        // Only a strictly closer friend turns the beam: on a tie the player decides.
        if (d < 0 && -d < best) sweepDir = 6;
        if (d >= 0 && d < best) sweepDir = 4;
    }
    attackTime += kRedSweepMs;
    state = dark_dragon_state::kRedSweep;
}

void EnemyChara_DarkDragon::RedSweep() {
    redAngle += (sweepDir == 4 ? 1 : -1) * frameTime * kRedSweepRate;
    if (EnemyChara_DarkDragon_RedLaserMotoTama* emitter = redEmitter.get()) {
        emitter->x = static_cast<int>(x + kMuzzle * std::cos(redAngle));
        emitter->y = static_cast<int>(y + kMouthDrop + kMuzzle * std::sin(redAngle));
        emitter->angle = redAngle;
    }
    if (attackTime > 0) return;
    redEmitter.Destroy();
    Rest(1, 3);
}

void EnemyChara_DarkDragon::ReleaseWindBlades() {
    for (int round = 0; round < 2; ++round) {
        const Chara* target = Stage().playerChara;
        if (round == 1 && InPlay(Stage().friendChara)) target = Stage().friendChara;
        if (!target) target = this;  // never in a stage: there is always a user character
        for (int pair = 0; pair < kBladePairs; ++pair) {
            // The y offset is drawn before the x offset.
            int dy = GetRand(100);
            int bladeX = static_cast<int>(x) + 100 + GetRand(150);
            LinkTama(new EnemyChara_DarkDragon_WindTama(bladeX, static_cast<int>(y) - 30 + dy, *target, *this));
            dy = GetRand(100);
            bladeX = static_cast<int>(x) - 100 - GetRand(150);
            LinkTama(new EnemyChara_DarkDragon_WindTama(bladeX, static_cast<int>(y) - 30 + dy, *target, *this));
        }
    }
}

void EnemyChara_DarkDragon::Rest(int phaseAboveHalf, int phaseAtOrBelowHalf) {
    const double r = HpRatio();
    state = chara_state::kNormal;
    attackTime += r <= 0.1 ? RestShort(Hard()) : RestLong(Hard());
    phase = r > 0.5 ? phaseAboveHalf : phaseAtOrBelowHalf;
}
