// The title screen: a short intro in which the letters of the title fly in
// and spread out, then the menu with GAME START and the speed setting WAIT.
#include <string>

#include "shell/form1.h"

namespace kestravo {

namespace {

const std::string kTitleText = "KESTRAVO";
constexpr float kTitleY = 40;
constexpr int16_t kTitleSize = 60;
constexpr float kMenuX = 100;
constexpr float kStartY = 300;
constexpr float kWaitY = 350;
constexpr int16_t kMenuSize = 30;

// The last step of the intro; the step after it is the blank one.
constexpr int16_t kIntroEnd = 99;
constexpr int16_t kBlankStep = 100;
constexpr int16_t kMenuStep = 101;

// A step lasts more than this many milliseconds of the tick count.
constexpr uint32_t kStepMs = 20;

// The speed line, e.g. "WAIT  30" for setting 3.
std::string WaitLine(int16_t setting) { return "WAIT " + SignedText(setting * 10); }

// The colour of a menu line: while it is selected, a palette colour from 15
// down to 1, new at every step; otherwise bright white. A random number is
// drawn for every line, selected or not.
int32_t MenuLineColor(Form1& g, bool selected) {
  const double r = g.Rnd();
  const int s = selected ? -1 : 0;
  return QBColor(15 + s * static_cast<int>(IntPart(r * 15)));
}

// One step of the intro on a cleared surface: up to step 50 the first letter
// flies in from beyond the right edge to x 80; then all eight letters spread
// out from x 40 until they stand almost 40 pixels apart. Their x is a real
// number and stays one.
void DrawIntro(Form1& g, int16_t step) {
  g.Picture1.Cls();
  if (step <= 50) {
    const int32_t color = g.RandomColor();
    g.PrintText(static_cast<float>(480 - 8 * step), kTitleY, kTitleSize, color,
                kTitleText.substr(0, 1));
    return;
  }
  for (int j = 1; j <= 8; ++j) {
    const int spread = 40 * (j - 1) * (step - 50);
    const double x = 40 + spread / 50.0;
    const int32_t color = g.RandomColor();
    g.PrintText(static_cast<float>(x), kTitleY, kTitleSize, color,
                kTitleText.substr(static_cast<size_t>(j - 1), 1));
  }
}

// The menu, drawn over whatever the previous step left.
void DrawMenu(Form1& g, int16_t menuLine) {
  g.PrintText(40, kTitleY, kTitleSize, RGB(255, 0, 0), kTitleText);
  g.PrintText(150, 150, 20, RGB(255, 255, 255), "Ver 0.90");
  const int32_t startColor = MenuLineColor(g, menuLine == 0);
  g.PrintText(kMenuX, kStartY, kMenuSize, startColor, "GAME START");
  const int32_t waitColor = MenuLineColor(g, menuLine == 1);
  g.PrintText(kMenuX, kWaitY, kMenuSize, waitColor, WaitLine(g.WaitSetting));
}

// Waits until the tick count is more than kStepMs past `stepStart`, yielding
// to window events after every reading, and returns the count that ended the
// wait. It sleeps instead of reading the count again and again, and sleeps
// only while the count has not moved since the reading, so it ends at the
// same tick as a loop that never stops reading would.
uint32_t WaitStep(Platform& sys, uint32_t stepStart) {
  for (;;) {
    const uint32_t now = sys.GetTickCount();
    sys.DoEvents();
    if (static_cast<uint32_t>(now - stepStart) > kStepMs) return now;
    if (sys.GetTickCount() == now) sys.SleepTick();
  }
}

}  // namespace

// Returns when the player starts a game; Escape ends the program. The keys
// come from the newest entry of the key history, which the key-down handler
// fills during the yields. Key-down events reach that handler at every yield
// on every platform, in play too, so there is no key preview to switch on
// here and off again at the end; only this screen reads the history, and it
// empties the newest entry before it reads it.
void Form1::TitleScreen() {
  Picture1.Cls();
  int16_t MenuLine = 0;
  int16_t IntroStep = 0;
  WaitSetting = 0;
  KeyHist[9] = 0;
  uint32_t StepStart = Sys.GetTickCount();

  while (KeyHist[9] != kKeySpace || IntroStep < kMenuStep) {
    Sys.DoEvents();
    if (IntroStep <= kIntroEnd) {
      DrawIntro(*this, IntroStep);
    } else {
      DrawMenu(*this, MenuLine);
    }
    // The first menu step shows nothing: its menu is wiped at once.
    if (IntroStep == kBlankStep) Picture1.Cls();
    if (IntroStep < kMenuStep) IntroStep = static_cast<int16_t>(IntroStep + 1);
    // A key that came in the yield above is not acted on.
    KeyHist[9] = 0;
    StepStart = WaitStep(Sys, StepStart);

    // Only the newest key of the wait counts.
    const int32_t k = KeyHist[9];
    if (k == kKeyUp) MenuLine = 0;
    if (k == kKeyDown) MenuLine = 1;
    if (k == kKeyEscape) GameQuit();
    // The WAIT line goes every step and comes back with the next menu.
    PrintText(kMenuX, kWaitY, kMenuSize, QBColor(0), WaitLine(WaitSetting));
    if (k == kKeyLeft && MenuLine == 1) {
      WaitSetting = static_cast<int16_t>(WaitSetting - 1);
      if (WaitSetting < 0) WaitSetting = 9;
    }
    if (k == kKeyRight && MenuLine == 1) {
      WaitSetting = static_cast<int16_t>(WaitSetting + 1);
      if (WaitSetting > 9) WaitSetting = 0;
    }
    // Space cuts the intro short; in the blank step or the menu it starts
    // the game, whichever line is selected.
    if (k == kKeySpace && IntroStep < kMenuStep) IntroStep = kBlankStep;
  }
  Picture1.Cls();
}

}  // namespace kestravo
