// The boss's step: warp-in, fight and explosion.
#include "shell/form1.h"

namespace kestravo {

void Form1::MoveBoss() {}

}  // namespace kestravo
