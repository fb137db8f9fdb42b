// Enemy drawing.
#include "shell/form1.h"

namespace kestravo {

void Form1::EraseTeki() {}

void Form1::DrawTeki(int16_t) {}

}  // namespace kestravo
