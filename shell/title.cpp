// The title screen.
#include "shell/form1.h"

namespace kestravo {

// A plain stand-in until the real title screen: a black surface on which
// Space starts a game and Escape ends the program.
void Form1::TitleScreen() {
  Picture1.Cls();
  WaitSetting = 0;
  KeyHist[9] = 0;
  uint32_t StepStart = Sys.GetTickCount();
  for (;;) {
    Sys.DoEvents();
    KeyHist[9] = 0;
    // Wait a little over 20 ms, yielding to window events meanwhile.
    for (;;) {
      const uint32_t now = Sys.GetTickCount();
      Sys.DoEvents();
      if (static_cast<uint32_t>(now - StepStart) > 20u) {
        StepStart = now;
        break;
      }
      Sys.SleepTick();
    }
    if (KeyHist[9] == kKeyEscape) GameQuit();
    if (KeyHist[9] == kKeySpace) break;
  }
  Picture1.Cls();
}

}  // namespace kestravo
