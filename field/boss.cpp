// The boss's step: warp-in, fight and explosion.
#include "field/boss_patterns.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

// Where each stage's boss warps in, and the speed it leaves the warp-in with.
struct WarpPlace {
  int16_t X, Y, DX, DY;
  bool SetsDY;  // the stage-1 boss keeps whatever DY it had (0 from its start)
};
constexpr WarpPlace kWarpPlace[4] = {
    {160, 128, 2, 0, false},
    {155, 180, 0, 0, true},
    {155, 140, 0, 0, true},
    {155, 140, 0, 0, true},
};

// The stage-1 boss patrols between these x.
constexpr int kPatrolLeft = 128;
constexpr int kPatrolRight = 192;

// An explosion ends when Warp reaches this.
constexpr int kExplosionEnd = 30;

}  // namespace

void Form1::MoveBoss() {
  if (Boss.Active == kFalse && Boss.Warp > 0) {
    // Warp-in: the boss materialises in its place while its HP fill up.
    Boss.Warp = S16(Boss.Warp - 1);
    // Only a boss at the start of its cycle fills up; the stage-3 boss
    // warping back keeps the HP it had.
    if (Boss.Step == 0) Boss.HP = S16(Boss.HP + BossHPMax / 64);
    if (Boss.Warp == 0) {
      Boss.Active = kTrue;
      if (Boss.Step == 0) Boss.HP = BossHPMax;
    }
    if (StageNo >= 1 && StageNo <= 4) {
      const WarpPlace& p = kWarpPlace[StageNo - 1];
      Boss.X = p.X;
      Boss.Y = p.Y;
      Boss.DX = p.DX;
      if (p.SetsDY) Boss.DY = p.DY;
    }
    return;
  }

  if (Boss.Warp == 0) {
    // Fight: the stage's pattern, the advance of Step, the move.
    switch (StageNo) {
      case 1:
        SpiderPattern(*this);
        if (Boss.X + Boss.DX > kPatrolRight || Boss.X + Boss.DX < kPatrolLeft)
          Boss.DX = S16(-Boss.DX);
        Boss.Step = S16(Boss.Step + 1 > 800 ? 0 : Boss.Step + 1);
        break;
      case 2:
        EvilEyePattern(*this);
        Boss.Step = S16((Boss.Step + 1) % 350);
        break;
      case 3:
        TentaclesPattern(*this);
        Boss.Step = S16(Boss.Step + 1 == 500 ? 0 : Boss.Step + 1);
        break;
      case 4:
        DeathPattern(*this);
        Boss.Step = S16((Boss.Step + 1) % 241);
        // Each cycle starts at rest, wherever the return has brought it.
        if (Boss.Step == 0) {
          Boss.DX = 0;
          Boss.DY = 0;
        }
        break;
      default:
        break;
    }
    Boss.X = S16(Boss.X + Boss.DX);
    Boss.Y = S16(Boss.Y + Boss.DY);
    return;
  }

  // Explosion: counts up; the disc and sparks are drawn elsewhere.
  Boss.Warp = S16(Boss.Warp + 1);
  if (Boss.Warp >= kExplosionEnd) {
    Boss.Active = kFalse;
    Boss.Warp = 0;
    Phase = 3;
  }
}

}  // namespace kestravo
