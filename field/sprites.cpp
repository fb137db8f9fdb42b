// Sprite drawing from the sheets: the two-pass draw, the one-pass erase and
// the cut of enemy pictures at the edge of the side panel.
#include "shell/form1.h"

namespace kestravo {

void Form1::DrawSprite(const Surface& sheet, int x, int y, int w, int h, int imageX, int imageY,
                       int maskX, int maskY) {
  // The mask blacks the silhouette and keeps the rest; the image then adds
  // the sprite's colours inside it.
  Surface::BitBlt(Picture1, x, y, w, h, sheet, maskX, maskY, Rop::SrcAnd);
  Surface::BitBlt(Picture1, x, y, w, h, sheet, imageX, imageY, Rop::SrcPaint);
}

void Form1::EraseSprite(const Surface& sheet, int x, int y, int w, int h, int maskX, int maskY) {
  Surface::BitBlt(Picture1, x, y, w, h, sheet, maskX, maskY, Rop::SrcAnd);
}

int Form1::CutWidth(int x, int w) {
  const int left = x - w / 2;
  return x + w / 2 > 320 ? 320 - left : w;
}

}  // namespace kestravo
