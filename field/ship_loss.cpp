// What destroys the ship, and its explosion.
#include "shell/form1.h"

namespace kestravo {

void Form1::BulletHitChr(int16_t) {}

void Form1::TekiBodyHit(int16_t) {}

void Form1::BossBodyHit() {}

void Form1::ChrMiss() {}

void Form1::EraseSparks() {}

void Form1::MoveSparks() {}

void Form1::DrawSparks() {}

}  // namespace kestravo
