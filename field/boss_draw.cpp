// The boss's drawing, its hits, its explosion and the boss fight's time limit.
#include "shell/form1.h"

namespace kestravo {

void Form1::EraseBossBurst() {}

void Form1::MoveBossBurst() {}

void Form1::EraseBoss() {}

void Form1::DrawBoss() {}

void Form1::DrawBossBurst() {}

void Form1::ShotsVsBoss() {}

void Form1::BossTimeUp() {}

void Form1::BossBurstInit() {
  // The explosion starts; the boss stays active until it ends.
  Boss.Warp = 1;
  for (SparkRec& s : BossSpark) {
    s.X = Boss.X;
    s.Y = Boss.Y;
    // Each step is a whole number from -7 to 7, DX drawn before DY.
    s.DX = static_cast<int16_t>(IntPart(Rnd() * 15) - 7);
    s.DY = static_cast<int16_t>(IntPart(Rnd() * 15) - 7);
  }
}

}  // namespace kestravo
