// Enemy bullets and aiming.
#include "shell/form1.h"

namespace kestravo {

void Form1::NewBullet(double, double, double, double, int16_t) {}

void Form1::EraseBullets() {}

void Form1::MoveBullets() {}

void Form1::DrawBullet(int16_t) {}

void Form1::Search_R(int16_t, int16_t&) {}

void Form1::Search_DR(int16_t, int16_t&) {}

}  // namespace kestravo
