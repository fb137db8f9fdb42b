// The sparks of an explosion, shared by the ship's and the boss's.
#include "field/sparks.h"

namespace kestravo {

void Form1::ScatterSparks(std::span<SparkRec> sparks, int16_t x, int16_t y) {
  for (SparkRec& s : sparks) {
    s.X = x;
    s.Y = y;
    // Each step is a whole number from -7 to 7, DX drawn before DY.
    s.DX = static_cast<int16_t>(IntPart(Rnd() * 15) - 7);
    s.DY = static_cast<int16_t>(IntPart(Rnd() * 15) - 7);
  }
}

void StepSparks(std::span<SparkRec> sparks) {
  for (SparkRec& s : sparks) {
    s.X = static_cast<int16_t>(s.X + s.DX);
    s.Y = static_cast<int16_t>(s.Y + s.DY);
    if (s.X < 0 || s.X > 319 || s.Y < 0 || s.Y > 480) {
      s.DX = 0;
      s.DY = 0;
    }
  }
}

}  // namespace kestravo
