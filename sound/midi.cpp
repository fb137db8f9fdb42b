// MIDI music through media command strings.
#include "shell/form1.h"

namespace kestravo {

void Form1::MidiCommand(std::string) {}

void Form1::StartBGM() {}

}  // namespace kestravo
