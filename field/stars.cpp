// The star field.
#include "shell/form1.h"

namespace kestravo {

void Form1::MoveStars() {}

void Form1::NewStar(int16_t) {}

void Form1::EraseStar(int16_t) {}

void Form1::DrawStar(int16_t) {}

}  // namespace kestravo
