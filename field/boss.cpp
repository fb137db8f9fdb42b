// The boss: its states, patterns, drawing, hits and explosion.
#include "shell/form1.h"

namespace kestravo {

void Form1::EraseBossBurst() {}

void Form1::MoveBossBurst() {}

void Form1::EraseBoss() {}

void Form1::MoveBoss() {}

void Form1::DrawBoss() {}

void Form1::DrawBossBurst() {}

void Form1::ShotsVsBoss() {}

void Form1::BossTimeUp() {}

void Form1::BossBurstInit() {}

}  // namespace kestravo
