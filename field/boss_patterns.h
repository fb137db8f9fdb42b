// The attack patterns of the four bosses, one frame each. MoveBoss runs the
// pattern of the current stage in every fight frame, before it advances
// Boss.Step and moves the boss; a pattern reads Boss.Step as it stands at the
// start of the frame and fires from the boss's place at that moment.
#pragma once

#include "shell/form1.h"

namespace kestravo {

// Stage 1, "THE SPIDER": streams, laser columns, aimed volleys and sprays.
void SpiderPattern(Form1& game);
// Stage 2, "EVIL EYE": a ring of orbs, aimed pairs, homing bullets, lasers.
void EvilEyePattern(Form1& game);
// Stage 3, "TENTACLES": sprays, the drop with its turrets, the fall-out and
// the homing V. Steers the boss through DX and DY and may send it back into
// its warp-in.
void TentaclesPattern(Form1& game);
// Stage 4, "THE DEATH": five guns, the sway, the lunge and the return.
// Steers the boss through DX and DY.
void DeathPattern(Form1& game);

}  // namespace kestravo
