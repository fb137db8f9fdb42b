// The enemy step and the behaviours of the enemy kinds.
#include "shell/form1.h"

namespace kestravo {

void Form1::MoveTeki() {}

}  // namespace kestravo
