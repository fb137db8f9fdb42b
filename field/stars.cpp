// The star field: 32 small stars that fall behind the play field at their
// own speeds and twinkle in pale blue shades.
#include "shell/form1.h"

namespace kestravo {

// The first step of every frame, so that everything drawn later covers the
// stars. A star that has fallen past the bottom frees its slot and is not
// drawn; the next frame renews the slot in place.
void Form1::MoveStars() {
  for (int16_t i = 0; i < 32; ++i) {
    StarRec& s = Star[i];
    if (s.Active != kFalse) {
      EraseStar(i);
      s.Y = static_cast<int16_t>(s.Y + s.DY);
    } else {
      NewStar(i);  // a new star stays where it is born for its first frame
    }
    if (s.Y > 480) {
      s.Active = kFalse;
    } else {
      DrawStar(i);
    }
  }
}

// A new star somewhere above the top of the field. The radius takes a random
// number of its own, although it always comes out as 1.
void Form1::NewStar(int16_t i) {
  StarRec& s = Star[i];
  const double rx = Rnd();
  s.X = static_cast<int16_t>(5 + IntPart(rx * 310));
  const double ry = Rnd();
  s.Y = static_cast<int16_t>(-IntPart(ry * 100));
  const double rdy = Rnd();
  s.DY = static_cast<int16_t>(3 + IntPart(rdy * 6));
  const double rr = Rnd();
  s.R = static_cast<int16_t>(1 + IntPart(rr * 1));
  s.Active = kTrue;
}

void Form1::EraseStar(int16_t i) {
  const StarRec& s = Star[i];
  Picture1.FillColor = 0;
  Picture1.Circle(s.X, s.Y, s.R, 0);
}

// Every frame each star takes a new shade, from RGB(50, 50, 150) to
// RGB(149, 149, 249), which makes it twinkle.
void Form1::DrawStar(int16_t i) {
  const StarRec& s = Star[i];
  const int c = static_cast<int>(IntPart(Rnd() * 100));
  const int32_t shade = RGB(c + 50, c + 50, c + 150);
  Picture1.FillColor = shade;
  Picture1.Circle(s.X, s.Y, s.R, shade);
}

}  // namespace kestravo
