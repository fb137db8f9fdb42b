// The stage script and the spawner.
#include "shell/form1.h"

namespace kestravo {

void Form1::LoadStage() {}

void Form1::SetWarnTime() {}

void Form1::SpawnTeki() {}

}  // namespace kestravo
