// The side panel: x 320 to 479 beside the play field, repainted whole in
// every frame after the play-field steps, so it also covers whatever they
// drew across its edge.
#include "shell/form1.h"

namespace kestravo {

namespace {

constexpr int32_t kLabelColor = 255;        // pure red
constexpr int32_t kValueColor = 16777215;  // white
constexpr int16_t kPanelTextSize = 20;

// Where a number printed at size 20 starts so that its digits end at about
// the same column whatever their count (14 pixels a character).
float RightAligned(double value) {
  const int length = static_cast<int>(SignedText(value).size());
  return static_cast<float>(360 + 14 * (6 - length));
}

}  // namespace

void Form1::DrawPanel() {
  PanelColor = RGB(100, 100, 250);
  Picture1.Box(320, 0, 480, 480, PanelColor);
  PrintText(325, 10, kPanelTextSize, kLabelColor, "<HISCORE>");
  PrintText(340, 80, kPanelTextSize, kLabelColor, "<SCORE>");
  // The life icon: the level ship of the sprite sheet.
  DrawSprite(PicChr, 340, 160, 32, 32, 32, 0, 32, 32);
  PrintText(335, 220, kPanelTextSize, kLabelColor, "<POW.LV>");
  PrintText(330, 280, kPanelTextSize, kLabelColor, "<TENSION>");
  PrintText(340, 340, kPanelTextSize, kLabelColor, "<BOSS>");
  PrintText(340, 400, kPanelTextSize, kLabelColor, "<STAGE>");
}

void Form1::DrawPanelValues() {
  const double hiScore = HiScore;
  PrintText(RightAligned(hiScore), 40, kPanelTextSize, kValueColor, hiScore);
  const double score = static_cast<double>(Score);
  PrintText(RightAligned(score), 122, kPanelTextSize, kValueColor, score);

  // Ships in reserve: the one in play is not counted, and the last ship's
  // explosion (Lives 0, or below after a loss carried into a new stage)
  // shows 0 rather than a negative count.
  const int reserve = Lives < 1 ? 0 : Lives - 1;
  PrintText(380, 162, kPanelTextSize, kValueColor, "\xC3\x97" + SignedText(reserve));

  // One box per power level reached, redder to the right.
  for (int i = 0; i <= Chr.PowLv; ++i)
    Picture1.Box(330 + 30 * i, 250, 30, 20, RGB(150 + 30 * i, 50, 50), true);

  if (Chr.Tension > 0) {
    // Both numbers are drawn whenever the bar shows; only a full gauge uses
    // them, and shimmers in a new green and blue every frame.
    const double r1 = Rnd();
    const double r2 = Rnd();
    int g = 50, b = 50;
    if (Chr.Tension == kTensionFull) {
      g = 50 + static_cast<int>(IntPart(r1 * 200));
      b = 50 + static_cast<int>(IntPart(r2 * 20));
    }
    Picture1.Box(330, 310, 6 * Chr.Tension, 25, RGB(50 + 10 * Chr.Tension, g, b), true);
  }
  PrintText(350, 310, kPanelTextSize, kValueColor,
            PlainText(IntPart(Chr.Tension / 20.0 * 100)) + "%");

  // The boss bar shrinks and darkens with the boss's hit points. A boss
  // always has its full hit points set before it has any, so a zero maximum
  // only means there is no boss to show.
  if (Boss.HP > 0 && BossHPMax > 0) {
    const double width = Boss.HP * (120.0 / BossHPMax);
    const int blue = 50 + static_cast<int>(Round(Boss.HP * (200.0 / BossHPMax)));
    Picture1.Box(330, 370, width, 20, RGB(50, 50, blue), true);
  }

  PrintText(370, 430, kPanelTextSize, kValueColor, static_cast<double>(StageNo));
}

}  // namespace kestravo
