// Items.
#include "shell/form1.h"

namespace kestravo {

void Form1::DropItem(int16_t, int16_t) {}

void Form1::EraseItems() {}

void Form1::PickItems() {}

void Form1::MoveItems() {}

void Form1::DrawItems() {}

}  // namespace kestravo
