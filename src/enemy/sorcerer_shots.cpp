// The Sorcerer's orbs and bolts, and the loading of his pictures and sounds.
#include "enemy/sorcerer_shots.h"

#include "chara/enemy_chara.h"
#include "chara/image_set.h"
#include "chara/sound_effects.h"
#include "platform/platform.h"

// Holds the pictures and sounds the Sorcerer shares with his shots, and builds those shots. The
// common shot class takes its start from the shooter and keeps the angle and speed its flight
// uses; the orb and the bolt only supply numbers, chosen once by the shooter's difficulty as the
// shot is made. LoadSorcererAssets has to fill the picture slots before a shot is drawn.
ImageSet* sorcererImage = nullptr;
ImageSet* sorcererCircleImage = nullptr;
ImageSet* sorcererChargeImage = nullptr;
ImageSet* sorcererOrbImage = nullptr;
ImageSet* sorcererBoltImage = nullptr;
SoundEffectEntry* sorcererBlinkSound = nullptr;
SoundEffectEntry* sorcererRingSound = nullptr;
SoundEffectEntry* sorcererFanSound = nullptr;
SoundEffectEntry* sorcererSummonSound = nullptr;

void LoadSorcererAssets() {
    LoadImageOnce(&sorcererImage, "data\\sorcerer.png", 3, 3, 1, 96, 96);
    LoadImageOnce(&sorcererCircleImage, "data\\sorcerer_circle.png", 3, 3, 1, 96, 96);
    LoadImageOnce(&sorcererChargeImage, "data\\sorcerer_charge.png", 3, 3, 1, 48, 48);
    LoadImageOnce(&sorcererOrbImage, "data\\sorcerer_orb.png", 1, 1, 1, 24, 24);
    LoadImageOnce(&sorcererBoltImage, "data\\sorcerer_bolt.png", 1, 1, 1, 32, 16);
    RegisterSoundEffect(&sorcererBlinkSound, "data\\warp02.wav", 100);
    RegisterSoundEffect(&sorcererRingSound, "data\\shoot13.wav", 60);
    RegisterSoundEffect(&sorcererFanSound, "data\\sha00.wav", 100);
    RegisterSoundEffect(&sorcererSummonSound, "data\\power14.wav", 100);
}

EnemyChara_Sorcerer_Tama::EnemyChara_Sorcerer_Tama(EnemyChara& shooter, double flightAngle, double speed,
                                                   double shotDamage, int shotRadius, ImageSet* const* pictureSlot,
                                                   bool turned)
    : Tama(static_cast<int>(shooter.x), static_cast<int>(shooter.y), &shooter),
      angle(flightAngle),
      shotSpeed(speed),
      picture_(pictureSlot),
      turned_(turned) {
    // Otherwise a projectile's defaults: knock-back 4, gone on a hit, stopped by high walls.
    damage = shotDamage;
    radius = shotRadius;
}

void EnemyChara_Sorcerer_Tama::Draw() {
    // The picture is read through its slot at each draw, not kept from construction. An unturned
    // shot is drawn at angle 0 whichever way it flies.
    DrawSprite(0, -1, turned_ ? angle : 0, 1, static_cast<int>(x), static_cast<int>(y), *picture_);
}

// An orb needs about 1540 ms on NORMAL (200 / 0.13) and 1180 ms on HARD to cross the 200 px of his
// arena's radius.
EnemyChara_Sorcerer_OrbTama::EnemyChara_Sorcerer_OrbTama(EnemyChara& shooter, double flightAngle)
    : EnemyChara_Sorcerer_Tama(shooter, flightAngle, shooter.Hard() ? 0.17 : 0.13, shooter.Hard() ? 12 : 8, 9,
                               &sorcererOrbImage, false) {}

// The same 200 px take a bolt about 670 ms on NORMAL and 530 ms on HARD.
EnemyChara_Sorcerer_BoltTama::EnemyChara_Sorcerer_BoltTama(EnemyChara& shooter, double flightAngle)
    : EnemyChara_Sorcerer_Tama(shooter, flightAngle, shooter.Hard() ? 0.38 : 0.3, shooter.Hard() ? 14 : 10, 7,
                               &sorcererBoltImage, true) {}
