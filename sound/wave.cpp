// Wave effects, read from files and played from memory.
#include "shell/form1.h"

namespace kestravo {

void Form1::LoadSounds() {}

void Form1::PlayHitSound() {}

void Form1::PlayBossDownSound() {}

void Form1::PlayMissSound() {}

void Form1::PlayBeamSound() {}

}  // namespace kestravo
