// The player ship: erase, steer, fly-in and draw.
#include "shell/form1.h"

namespace kestravo {

void Form1::EraseChr() {}

void Form1::MoveChr() {}

void Form1::ChrEntry() {}

void Form1::DrawChr() {}

}  // namespace kestravo
