// Game and stage flow, the score and the high-score file.
#include "shell/form1.h"

namespace kestravo {

void Form1::NewGame() {}

void Form1::NextStage() {}

void Form1::GameOver() {}

void Form1::AddScore(int32_t) {}

void Form1::UpdateHiScore() {}

void Form1::LoadHiScore() {}

}  // namespace kestravo
