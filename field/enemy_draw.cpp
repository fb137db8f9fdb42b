// Enemy drawing: the picture from PicTeki, cut to end at the last column of
// the play field, and the white disc of an exploding enemy.
#include "shell/form1.h"

namespace kestravo {
namespace {

// Where an enemy's picture lies in PicTeki.
struct TekiCells {
  int imageX, imageY, maskX, maskY;
};

// The cells of the enemy's kind; false for a kind that has no picture.
// The small kinds sit side by side in the top row, W wide, with their masks
// H below; kind 4 borrows the picture of kind 0 and the item carrier that
// of kind 1.
bool CellsOf(const TekiRec& t, TekiCells& c) {
  switch (t.Kind) {
    case 0: case 1: case 2: case 3: case 4: case 29:
      c = {t.W * (t.Kind % 4), 0, t.W * (t.Kind % 4), t.H};
      return true;
    case 5:
      c = {4 * t.W, 0, 4 * t.W, t.H};
      return true;
    case 6:
      c = {5 * t.W, 0, 5 * t.W, t.H};
      return true;
    case 7:
      c = {192, 0, 192, t.H};
      return true;
    case 8:
      c = {256, 0, 256, t.H};
      return true;
    case 9:
      c = {96, 64, 96, 96};
      return true;
    case 10:
      c = {160, 64, 160, 96};
      return true;
    case 11:
      c = {320, 0, 320, 64};
      return true;
    default:
      return false;
  }
}

// The radius of the explosion disc: it grows with Dying and with the size.
int BurstRadius(const TekiRec& t) { return t.Dying * 2 * (t.W / 32); }

}  // namespace

void Form1::EraseTeki() {
  for (int16_t j = 0; j <= 15; ++j) {
    const TekiRec& t = Teki[j];
    if (t.Active == kFalse) continue;
    // Dying 1 was set after the last draw, which showed the picture.
    if (t.Dying >= 2) {
      Picture1.FillColor = QBColor(0);
      Picture1.Circle(t.X, t.Y, BurstRadius(t), QBColor(0));
      continue;
    }
    if (t.X >= 320) continue;
    TekiCells c;
    if (!CellsOf(t, c)) continue;
    EraseSprite(PicTeki, t.X - t.W / 2, t.Y - t.H / 2, CutWidth(t.X, t.W), t.H, c.maskX, c.maskY);
  }
}

void Form1::DrawTeki(int16_t j) {
  const TekiRec& t = Teki[j];
  if (t.Dying > 0) {
    // The explosion is not cut at the side panel.
    Picture1.FillColor = QBColor(15);
    Picture1.Circle(t.X, t.Y, BurstRadius(t), QBColor(15));
    return;
  }
  if (t.X > 319) return;
  TekiCells c;
  if (!CellsOf(t, c)) return;
  DrawSprite(PicTeki, t.X - t.W / 2, t.Y - t.H / 2, CutWidth(t.X, t.W), t.H, c.imageX, c.imageY,
             c.maskX, c.maskY);
}

}  // namespace kestravo
