// Text output and the stage messages.
#include <array>

#include "shell/form1.h"

namespace kestravo {

namespace {

// One stage message: what it says, where, and whether its window is open in
// the current frame.
struct StageMessage {
  std::string text;
  float x, y;
  int16_t size;
  bool open;
};

// The stage messages in the order they are erased and drawn. `erasing`
// picks the erase windows, which close one frame after the draw windows of
// the stage title and the boss warning, so that the text drawn in the last
// frame of a window is removed in the next one. The stage-clear text shows
// for the whole stage-clear phase, which ends with a cleared surface.
std::array<StageMessage, 5> StageMessages(const Form1& g, bool erasing) {
  const int32_t f = g.FrameCount;
  const int32_t warn = g.WarnTime;
  const int32_t extra = erasing ? 1 : 0;
  const bool title = f < 100 + extra;
  const bool warning = warn < f && f < warn + 99 + extra;
  const bool bossLines = warning && f > warn + 40;
  // The boss names carry their own quotation marks; "is" follows the
  // closing one directly.
  const int stage = g.StageNo;
  const std::string bossName =
      stage >= 1 && stage <= static_cast<int>(g.BossName.size()) ? g.BossName[stage - 1] : "";
  return {{{"Stage" + PlainText(g.StageNo), 80, 100, 40, title},
           {"Warning!", 80, 100, 40, warning},
           {bossName + "is", 60, 160, 20, bossLines},
           {"Approaching Fast.", 60, 200, 20, bossLines},
           {"Stage Clear !", 20, 100, 40, g.Phase == 3}}};
}

}  // namespace

void Form1::PrintText(float X, const float& Y, const int16_t& Size, int32_t Color,
                      const std::string& Text) {
  Picture1.CurrentX = X;
  Picture1.CurrentY = Y;
  // Sizes scale with the screen: 1 at 96 and 120 dots per inch, 2 at 144.
  const int twips = Sys.TwipsPerPixelX();
  const int k = twips > 0 ? 20 / twips : 1;
  Picture1.FontSize = static_cast<double>(Size) * k;
  Picture1.ForeColor = Color;
  Picture1.Print(Text);
}

void Form1::PrintText(float X, const float& Y, const int16_t& Size, int32_t Color, double Number) {
  PrintText(X, Y, Size, Color, PrintForm(Number));
}

// Nothing on the play field is ever cleared during a stage, so each message
// is removed by printing it again in black, in every frame of its window.
void Form1::EraseMessage() {
  for (const StageMessage& m : StageMessages(*this, true))
    if (m.open) PrintText(m.x, m.y, m.size, QBColor(0), m.text);
}

// Each message is printed in a fresh random colour every frame, so it
// flickers through the palette.
void Form1::DrawMessage() {
  for (const StageMessage& m : StageMessages(*this, false))
    if (m.open) PrintText(m.x, m.y, m.size, RandomColor(), m.text);
}

}  // namespace kestravo
