// Enemy bullets and aiming: firing, the per-frame step with its erase and
// draw passes, and the angle from an enemy, the boss or a bullet to the ship.
#include <algorithm>
#include <cmath>

#include "shell/form1.h"

namespace kestravo {

namespace {

// At most this many bullets fly at once, so the table's last slot stays free.
constexpr int kMaxBullets = 255;
// A homing bullet turns towards the ship every 10 steps while younger than
// this, always at this speed.
constexpr int kHomingAges = 60;
constexpr double kHomingSpeed = 6;
// A burst ends, and its slot is freed, when Dying reaches this.
constexpr int kBurstEnd = 8;
// A flash (a bullet of speed 0) is born this far into its burst, so that it
// shows one large disc for one frame.
constexpr int kFlashStart = 6;
// A live bullet's centre must stay within these bounds; the right bound keeps
// its 16 x 16 picture off the side panel.
constexpr int kRightBound = 310;
constexpr int kBottomBound = 480;

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The angle in whole degrees from (x, y) to the ship's centre, -90 to 270:
// right of the origin from -90 to 90, left of it from 90 to 270, and 90 when
// the ship stands on the origin itself.
int16_t AngleToShip(const Form1& game, int x, int y) {
  const int dx = game.Chr.X - x;
  const int dy = game.Chr.Y - y;
  if (dx == 0) return dy < 0 ? 270 : 90;
  const double g = Round(std::atan(static_cast<double>(dy) / dx) * 180 / 3.14159);
  return static_cast<int16_t>(dx < 0 ? g + 180 : g);
}

}  // namespace

void Form1::NewBullet(double X, double Y, double Angle, double Speed, int16_t Kind) {
  if (BulletCount >= kMaxBullets) return;
  auto free = std::find_if(Bullet.begin(), Bullet.end(),
                           [](const BulletRec& b) { return b.Active == kFalse; });
  if (free == Bullet.end()) return;  // only if the count were out of step
  BulletRec& b = *free;
  b.Kind = Kind;
  b.X = CInt(X);
  b.Y = CInt(Y);
  // The step is rounded once, here, so directions come out quantised.
  StepTowards(Speed, Angle, b.DX, b.DY);
  b.Age = 0;
  b.Dying = Speed == 0 ? kFlashStart : 0;
  b.Active = kTrue;
  BulletCount = BulletCount + 1;
}

void Form1::EraseBullets() {
  for (const BulletRec& b : Bullet) {
    // A bullet fired since the last step has not been drawn yet.
    if (b.Active == kFalse || b.Age <= 0) continue;
    if (b.Dying > 0) {
      Picture1.FillColor = QBColor(0);
      Picture1.Circle(b.X, b.Y, b.Dying + 8, QBColor(0));
    } else {
      EraseSprite(PicTeki, b.X - 8, b.Y - 8, 16, 16, 16 * b.Kind, 80);
    }
  }
}

void Form1::MoveBullets() {
  for (int k = 0; k < static_cast<int>(Bullet.size()); ++k) {
    BulletRec& b = Bullet[k];
    if (b.Active == kFalse) continue;
    if (b.Kind == 1 && b.Age < kHomingAges && b.Age % 10 == 0) {
      // A homing bullet turns towards the ship, before its first move too.
      int16_t a = 0;
      Search_DR(static_cast<int16_t>(k), a);
      StepTowards(kHomingSpeed, a, b.DX, b.DY);
    }
    // Age only tells a young bullet from an old one, so it may stop growing.
    if (b.Age < 32767) b.Age = b.Age + 1;
    if (b.Dying > 0) {
      b.DX = 0;
      b.DY = 0;
      b.Dying = b.Dying + 1;
    }
    const int x = b.X + b.DX;
    const int y = b.Y + b.DY;
    b.X = Clamp16(x);
    b.Y = Clamp16(y);
    if (x < 0 || x > kRightBound || y < 0 || y > kBottomBound || b.Dying >= kBurstEnd) {
      b.Active = kFalse;
      b.Dying = 0;
      BulletCount = BulletCount - 1;
      continue;
    }
    DrawBullet(static_cast<int16_t>(k));
    BulletHitChr(static_cast<int16_t>(k));
  }
}

void Form1::DrawBullet(int16_t k) {
  const BulletRec& b = Bullet[static_cast<size_t>(k)];
  if (b.Dying > 0) {
    const int32_t white = QBColor(15);
    Picture1.FillColor = white;
    Picture1.Circle(b.X, b.Y, b.Dying + 8, white);
  } else {
    DrawSprite(PicTeki, b.X - 8, b.Y - 8, 16, 16, 16 * b.Kind, 64, 16 * b.Kind, 80);
  }
}

void Form1::Search_R(int16_t k, int16_t& Angle) {
  if (k == 16) {
    Angle = AngleToShip(*this, Boss.X, Boss.Y);
  } else if (k >= 0 && k < static_cast<int>(Teki.size())) {
    Angle = AngleToShip(*this, Teki[k].X, Teki[k].Y);
  }
}

void Form1::Search_DR(int16_t k, int16_t& Angle) {
  if (k >= 0 && k < static_cast<int>(Bullet.size()))
    Angle = AngleToShip(*this, Bullet[k].X, Bullet[k].Y);
}

}  // namespace kestravo
