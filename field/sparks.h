// The sparks of an explosion, shared by the ship's and the boss's.
#pragma once

#include <span>

#include "shell/form1.h"

namespace kestravo {

// Moves every spark one step; a spark that has left the field stops where
// it is, and is never drawn again.
void StepSparks(std::span<SparkRec> sparks);

}  // namespace kestravo
