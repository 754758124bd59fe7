// The BigSlime: a large slow slime that fires a five-way spread and, each time
// its HP falls past another quarter of its maximum, releases a batch of slimes
// it built in advance. When it starts dying, every enemy on the stage starts
// dying with it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "chara/enemy_chara.h"
#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* bigSlimeImage;
extern ImageSet* bigSlimeTamaImage;
extern SoundEffectEntry* bigSlimeShotSound;
extern SoundEffectEntry* bigSlimeSplitSound;

namespace big_slime_state {
constexpr int kAim = 2010;       // wind-up of the spread
constexpr int kRecover = 2011;   // after the spread
constexpr int kSplit = 2020;     // wind-up of a release
constexpr int kSettle = 2021;    // after a release
}  // namespace big_slime_state

class EnemyChara_BigSlime : public EnemyChara {
public:
    static constexpr int kSlimePoolSize = 30;    // 5 + 10 + 15 over the three splits
    static constexpr int kRedSlimePoolSize = 6;  // 1 + 2 + 3, HARD only
    // Tries of the random spot search before a released slime is put on the
    // BigSlime's own position (a BigSlime walled in on every side).
    static constexpr int kMaxSpotTries = 100;

    EnemyChara_BigSlime(int startX, int startY, int startDirection, Difficulty difficulty);
    // Pooled slimes still held here are destroyed with it; released ones
    // belong to enemyList.
    ~EnemyChara_BigSlime() override = default;
    void Draw() override;
    void Update() override;

    // A free point within 100 px on each axis (not in any block, x and y > 0),
    // drawn at random; after kMaxSpotTries failures the BigSlime's own position.
    void FindReleaseSpot(int& px, int& py) const;

    int sinceAttack = 0;  // ms since the last spread or split began
    int splitsLeft = 3;
    // Built by the constructor and not linked; an entry is emptied when its
    // slime is released into enemyList.
    std::array<std::unique_ptr<EnemyChara>, kSlimePoolSize> slimePool;
    int nextSlime = 0;
    std::vector<std::unique_ptr<EnemyChara>> redSlimePool;  // empty on NORMAL
    int nextRedSlime = 0;

private:
    void StateNormal();
    void Release();
    // Links the next pooled enemy at a free spot; nothing when the pool is spent.
    void ReleaseFrom(std::unique_ptr<EnemyChara>* pool, int size, int& next);
};

// One shot of the spread: 0.3 px/ms along its angle until a character or a
// high wall stops it.
class EnemyChara_BigSlime_Tama : public Tama {
public:
    EnemyChara_BigSlime_Tama(EnemyChara& shooter, double flightAngle);
    void Draw() override;
    void Move() override;
    double HitAngle(double, double) override { return angle; }

    double angle = 0;
};
