// The player shots and power levels.
#include "shell/form1.h"

namespace kestravo {

void Form1::ChrFire() {}

void Form1::MoveShots() {}

void Form1::EraseShot(int16_t) {}

void Form1::DrawShot(int16_t) {}

void Form1::ShotHitTeki(int16_t) {}

}  // namespace kestravo
