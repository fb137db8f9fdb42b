// The player ship: erase, steer, fly-in and draw.
#include <cmath>

#include "shell/form1.h"

namespace kestravo {

namespace {

// The column of the ship's picture in PicChr: banked left, level, banked right.
int ShipCellX(int16_t dx) { return 32 + 32 * ((dx > 0) - (dx < 0)); }

// The graze ring's twelve spokes, from radius 16 to 40; the ring turns as
// the graze timer counts down.
template <typename ColorOf>
void Spokes(Form1& f, ColorOf colorOf) {
  const double x = f.Chr.X, y = f.Chr.Y;
  for (int i = 0; i <= 11; ++i) {
    const double a = (15 * i + f.Chr.GrazeTimer) * 3.1415 / 90;
    f.Picture1.Line(x + 16 * std::cos(a), y + 16 * std::sin(a), 24 * std::cos(a),
                    24 * std::sin(a), colorOf(), true);
  }
}

}  // namespace

void Form1::EraseChr() {
  // Nothing was drawn in the frames that left the fly-in's timer even, and
  // an exploding ship was erased once, at the first frame of its explosion.
  if (Chr.Active == kFalse && Chr.Timer % 2 == 0) return;
  if (Chr.Active != kFalse && Chr.Timer > 1) return;
  if (Chr.GrazeTimer > 0) {
    Picture1.FillColor = 0;
    Picture1.Circle(Chr.X, Chr.Y, 16, 0);
    Spokes(*this, [] { return 0; });
  }
  EraseSprite(PicChr, Chr.X - 16, Chr.Y - 16, 32, 32, ShipCellX(Chr.DX), 32);
}

void Form1::MoveChr() {
  if (Chr.Active == kFalse && Chr.Timer > 20) return;  // still rising in
  if (Chr.GrazeTimer > 0) Chr.GrazeTimer = Chr.GrazeTimer - 1;
  if (Phase == 3) {
    // Stage clear: the ship flies off the top, out of the player's hands.
    Chr.Y = Chr.Y - 8;
    if (Chr.Y < -16) NextStage();
    return;
  }
  if (Chr.Active != kFalse && Chr.Timer > 0) return;  // exploding
  int16_t left = 0, right = 0, up = 0, down = 0;
  Kof(kKeyLeft, left);
  Kof(kKeyRight, right);
  Kof(kKeyUp, up);
  Kof(kKeyDown, down);
  // Each pressed key counts 1; opposite keys cancel.
  Chr.DX = static_cast<int16_t>(8 * ((right != 0) - (left != 0)));
  Chr.DY = static_cast<int16_t>(8 * ((down != 0) - (up != 0)));
  if (Chr.X + Chr.DX < 16) {
    Chr.X = 16;
  } else if (Chr.X + Chr.DX > 304) {
    Chr.X = 304;
  } else {
    Chr.X = static_cast<int16_t>(Chr.X + Chr.DX);
  }
  if (Chr.Y + Chr.DY < 16) {
    Chr.Y = 16;
  } else if (Chr.Y + Chr.DY > 464) {
    Chr.Y = 464;
  } else {
    Chr.Y = static_cast<int16_t>(Chr.Y + Chr.DY);
  }
}

void Form1::ChrEntry() {
  if (Chr.Timer > 0 && Chr.Active == kFalse) {
    Chr.Timer = Chr.Timer - 1;
    if (Chr.Timer > 20) Chr.Y = Chr.Y - 2;
    if (Chr.Timer == 0) Chr.Active = kTrue;
  }
}

void Form1::ShipBelowField() {
  Chr.X = 224;
  Chr.Y = 480;
  Chr.DX = 0;
  Chr.DY = 0;
  Chr.Timer = 60;
  Chr.Active = kFalse;
}

void Form1::DrawChr() {
  // Blinking while it flies in; not drawn while it explodes.
  if (Chr.Active == kFalse && Chr.Timer % 2 == 0) return;
  if (Chr.Active != kFalse && Chr.Timer > 0) return;
  if (Chr.GrazeTimer > 0) {
    Picture1.FillColor = QBColor(15);
    Picture1.Circle(Chr.X, Chr.Y, 16, QBColor(15));
    Spokes(*this, [this] { return RandomColor(); });
  }
  const int cell = ShipCellX(Chr.DX);
  DrawSprite(PicChr, Chr.X - 16, Chr.Y - 16, 32, 32, cell, 0, cell, 32);
}

}  // namespace kestravo
