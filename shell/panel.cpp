// The side panel.
#include "shell/form1.h"

namespace kestravo {

void Form1::DrawPanel() {}

void Form1::DrawPanelValues() {}

}  // namespace kestravo
