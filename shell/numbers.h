// Number helpers shared by the whole game: rounding, the integer part, the
// three ways a number becomes text, and the game's own random generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace kestravo {

// To the nearest integer, halves to the even neighbour.
inline double Round(double v) { return std::nearbyint(v); }
// Rounded and stored in a signed 16-bit field (values the game produces stay
// within range; anything outside is clamped rather than left undefined).
int16_t CInt(double v);
int32_t CLng(double v);
// The integer part: rounds down.
inline double IntPart(double v) { return std::floor(v); }

// Degrees to radians, by the game's own factor.
constexpr double kDegToRad = 3.1415 / 180;
// The step of `gain` pixels a frame towards `angle` degrees (0 right, 90
// down), each axis rounded to whole pixels.
inline void StepTowards(double gain, double angle, int16_t& dx, int16_t& dy) {
  dx = CInt(gain * std::cos(angle * kDegToRad));
  dy = CInt(gain * std::sin(angle * kDegToRad));
}

// The print form: a blank before a number that is not negative (a minus sign
// otherwise) and a blank after it.
std::string PrintForm(double v);
// The plain conversion: the digits, a minus sign first when negative.
std::string PlainText(double v);
// The signed-number text: a blank or a minus sign, then the digits.
std::string SignedText(double v);

// The game's random numbers: uniform in [0, 1), with a fixed start, so every
// run draws the same sequence on every machine. A 24-bit linear
// congruential generator.
class Rng {
 public:
  double Next() {
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<double>(state_) / 16777216.0;
  }
  uint32_t State() const { return state_; }
  void SetState(uint32_t s) { state_ = s & 0xFFFFFFu; }

 private:
  uint32_t state_ = 0x50000u;
};

}  // namespace kestravo
