// The Sorcerer (ヴァルグ): a boss who never walks. He blinks between nine
// points of his arena (his start and eight around it) and casts from where he
// lands: a slow ring of orbs with a gap in it after raising his staff, and an
// aimed fan of bolts after showing its aim. At half hp he calls casters
// (Mages), and from then on his cycle calls more whenever fewer than his cap
// are out; his rings come in pairs, the second turned a quarter from the
// first. HARD makes every wind-up shorter, the rings denser, the shots faster
// and harder, the cap higher, and fires each fan of the second phase twice.
//
// Every attack and blink has a wind-up that shows what comes: the rune circle
// where he will appear, the light gathering in his orb, ghosts of the fan's
// middle bolt along its aim, the circles where his casters will stand.
// When he falls, his casters fall with him.
#pragma once

#include <array>
#include <memory>

#include "chara/enemy_chara.h"

namespace sorcerer_state {
constexpr int kBlinkOut = 2010;    // the circle at the new point brightens; he fades at the end
constexpr int kBlinkIn = 2011;     // he forms at the new point
constexpr int kRingCharge = 2020;  // staff raised; the ring leaves at the end
constexpr int kRingSecond = 2021;  // second phase: the second ring follows
constexpr int kFanCharge = 2030;   // the aim is shown; the fan leaves at the end
constexpr int kFanSecond = 2031;   // HARD, second phase: the fan again
constexpr int kSummon = 2040;      // circles on the casters' spots; they appear at the end
constexpr int kPhaseShift = 2050;  // at half hp, before his first summon
}  // namespace sorcerer_state

class EnemyChara_Sorcerer : public EnemyChara {
public:
    static constexpr int kBlinkPoints = 9;
    static constexpr int kArenaRadius = 200;  // px from his start to the other points
    static constexpr int kMaxCasters = 3;     // the HARD cap; NORMAL allows 2
    static constexpr int kCastersPerCall = 2;

    EnemyChara_Sorcerer(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;

    // Point 0 is his start; points 1-8 lie around it, every 45 degrees from the right.
    void BlinkPoint(int i, double& px, double& py) const;
    // A point he may blink to: one where he can stand, other than where he
    // stands, preferably with no player-side character near; -1 when no
    // point is standable.
    int ChooseBlinkPoint() const;
    // His casters still in play, and how many may be out at once.
    int CastersOut() const;
    int CasterCap() const { return Hard() ? kMaxCasters : 2; }

    // Ring slots and the missing slots of one ring.
    int RingSlots() const { return Hard() ? 24 : 18; }
    static constexpr int kRingGap = 3;

    int phase = 1;    // 2 once his hp fell to half
    int step = 0;     // the next act of his phase's cycle
    double homeX, homeY;
    double blinkToX = 0, blinkToY = 0;
    double aimAngle = 0;  // of the fan, fixed as its charge begins
    int ringGap = 0;      // the first missing slot of the last ring
    int summonSpots = 0;  // spots prepared by the summon under way
    double summonX[kCastersPerCall] = {}, summonY[kCastersPerCall] = {};
    CharaPtr<EnemyChara> casters[kMaxCasters];
    // The casters of his next call, built ahead and not linked, so that a
    // call builds nothing (a build loads sounds); one spent is built again in
    // a frame of his rest. Destroyed with him; called ones belong to enemyList.
    std::array<std::unique_ptr<EnemyChara>, kCastersPerCall> preparedCasters;
    int windUpMs = 0;  // the length of the wind-up under way, for its pictures
    int hoverMs = 0;   // drives the bob of his picture

private:
    void NextAct();
    void StartBlink();
    void StartRing();
    void StartFan();
    void StartSummon();
    void FireRing(int gap);
    void FireFan(double offset);
    void CallCasters();
    void Rest(int ms);
    void Begin(int newState, int ms);
    void DrawWindUp(int drawX, int drawY) const;
};

// The one place his casters are made, at (x, y) and of his difficulty.
EnemyChara* MakeSorcererCaster(int x, int y, Difficulty difficulty);
