// The tension gauge and the beam.
#include "shell/form1.h"

namespace kestravo {

void Form1::EraseCombo() {}

void Form1::EraseBeam() {}

void Form1::TensionUpdate() {}

void Form1::DrawBeam() {}

void Form1::BeamVsTeki() {}

void Form1::BeamVsBullets() {}

void Form1::BeamVsBoss() {}

void Form1::DrawCombo() {}

}  // namespace kestravo
