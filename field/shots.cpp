// The player shots and power levels: firing by power level, the shots' step
// with its erase and draw, and the hits on enemies.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "shell/form1.h"

namespace kestravo {

namespace {

// Every shot flies this many pixels a frame.
constexpr int16_t kShotSpeed = 32;
// A volley is held back while this many shots fly: one shot at power level
// 0; at the higher levels the limits lie above the table, so the free slots
// are what bounds the shots.
constexpr int kLimitLv0 = 32;
constexpr int kLimitLv1 = 510;
constexpr int kLimitLv2 = 506;
// A live shot's centre must stay within these bounds; the right bound keeps
// its 8 x 8 picture off the side panel.
constexpr int kRightBound = 316;
constexpr int kBottomBound = 480;
// A burst ends, and its slot is freed, when Dying reaches this.
constexpr int kBurstEnd = 4;

// Shot pictures by direction of flight.
enum : int16_t { kSideways = 0, kStraightUp = 1 };

// The fan of the outer shots at power levels 2 and 3: the angle from
// straight up and the pictures of the left and right shot.
struct Spread {
  int angle;
  int16_t leftKind, rightKind;
};

// The spread of the volley fired at an odd FireHold; it cycles 60, 30, 90,
// 30 over the volleys of one hold cycle.
Spread SpreadFor(int fireHold) {
  if (fireHold % 8 == 1) return {60, 2, 5};
  if (fireHold % 4 == 3) return {30, 3, 4};
  return {90, kSideways, kSideways};
}

// One shot of a volley: its picture, start place and step.
struct NewShot {
  int16_t kind;
  int x, y;
  int16_t dx, dy;
};

// A shot straight up.
NewShot UpShot(int x, int y) { return {kStraightUp, x, y, 0, -kShotSpeed}; }

// A shot fanning out at `angle` degrees from straight up, to the left
// (side -1) or to the right (side 1), its step rounded per axis.
NewShot FanShot(int16_t kind, int x, int y, int angle, int side) {
  NewShot s{kind, x, y, 0, 0};
  StepTowards(kShotSpeed, 270 + side * angle, s.dx, s.dy);
  return s;
}

// The volley of power level `powLv` from a ship at (x, y), in the order the
// shots are made; `count` says how many of the four places are used.
std::array<NewShot, 4> Volley(int powLv, int fireHold, int x, int y, int& count) {
  if (powLv == 0) {
    count = 1;
    return {UpShot(x, y - 16)};
  }
  if (powLv == 1) {
    count = 2;
    return {UpShot(x - 8, y - 16), UpShot(x + 8, y - 16)};
  }
  count = 4;
  const Spread s = SpreadFor(fireHold);
  return {FanShot(s.leftKind, x - 12, y, s.angle, -1), UpShot(x - 4, y - 8),
          UpShot(x + 4, y - 8), FanShot(s.rightKind, x + 12, y, s.angle, 1)};
}

// Makes one shot in the first free slot; false when every slot is taken.
bool MakeShot(Form1& game, const NewShot& n) {
  auto free = std::find_if(game.Shot.begin(), game.Shot.end(),
                           [](const BulletRec& s) { return s.Active == kFalse; });
  if (free == game.Shot.end()) return false;
  BulletRec& s = *free;
  s.Kind = n.kind;
  s.X = static_cast<int16_t>(n.x);
  s.Y = static_cast<int16_t>(n.y);
  s.DX = n.dx;
  s.DY = n.dy;
  s.Age = 0;
  s.Dying = 0;
  s.Active = kTrue;
  game.ShotCount = game.ShotCount + 1;
  return true;
}

// A shot's mask cell: the two colours of one direction share it.
int MaskX(const BulletRec& s) { return 96 + 8 * s.Kind; }

// The disc of a bursting shot, growing by 2 pixels a frame.
void BurstDisc(Surface& p, const BulletRec& s, int32_t color) {
  p.FillColor = color;
  p.Circle(s.X, s.Y, 2 * s.Dying, color);
}

}  // namespace

void Form1::ChrFire() {
  // Only a ship under control fires, and not while the beam runs.
  if (!UnderControl(Chr) || BeamTimer > 0) return;
  int16_t pressed = kFalse;
  Kof(kKeyZ, pressed);
  if (pressed == kFalse) {
    FireHold = 0;
    return;
  }
  FireHold = FireHold + 1;
  if (FireHold > 15) {
    FireHold = 0;
    return;
  }
  if (FireHold % 2 == 0) return;

  // A volley every second frame, if the count of flying shots allows it;
  // each shot takes the first free slot, and once none is left the rest of
  // the volley is not made.
  const int limit = Chr.PowLv == 0 ? kLimitLv0 : Chr.PowLv == 1 ? kLimitLv1 : kLimitLv2;
  if (ShotCount >= limit) return;
  int count = 0;
  const std::array<NewShot, 4> volley = Volley(Chr.PowLv, FireHold, Chr.X, Chr.Y, count);
  for (int k = 0; k < count; ++k)
    if (!MakeShot(*this, volley[k])) break;
}

void Form1::MoveShots() {
  for (int16_t i = 0; i <= 255; ++i) {
    BulletRec& s = Shot[i];
    if (s.Active == kFalse) continue;
    // A shot made this frame is erased at its start place too, though it
    // was never drawn there.
    EraseShot(i);
    if (s.Dying > 0) {
      s.DX = 0;
      s.DY = 0;
      s.Dying = s.Dying + 1;
    }
    s.X = static_cast<int16_t>(s.X + s.DX);
    s.Y = static_cast<int16_t>(s.Y + s.DY);
    if (s.X < 0 || s.X > kRightBound || s.Y < 0 || s.Y > kBottomBound || s.Dying == kBurstEnd) {
      s.Active = kFalse;
      s.Dying = 0;
      ShotCount = ShotCount - 1;
      continue;
    }
    DrawShot(i);
    ShotHitTeki(i);
  }
}

void Form1::EraseShot(int16_t i) {
  const BulletRec& s = Shot[static_cast<size_t>(i)];
  if (s.Dying > 0) {
    BurstDisc(Picture1, s, QBColor(0));
  } else {
    EraseSprite(PicChr, s.X - 4, s.Y - 4, 8, 8, MaskX(s), 8);
  }
}

void Form1::DrawShot(int16_t i) {
  const BulletRec& s = Shot[static_cast<size_t>(i)];
  if (s.Dying > 0) {
    BurstDisc(Picture1, s, QBColor(15));
  } else {
    // Orange shots, purple at the top power level; the level is read at
    // every draw, so flying shots change colour with it.
    const int imageX = (Chr.PowLv == 3 ? 104 : 96) + 16 * s.Kind;
    DrawSprite(PicChr, s.X - 4, s.Y - 4, 8, 8, imageX, 0, MaskX(s), 8);
  }
}

void Form1::ShotHitTeki(int16_t i) {
  BulletRec& s = Shot[static_cast<size_t>(i)];
  if (s.Dying > 0) return;
  // One shot hits every live enemy whose window it lies in: half the
  // enemy's width across, its whole height up and down, narrowed by 4 pixels
  // for every 32.
  for (int16_t j = 0; j <= 15; ++j) {
    TekiRec& t = Teki[j];
    if (t.Active == kFalse || t.Dying != 0) continue;
    if (std::abs(s.X - t.X) >= t.W / 2 - 4 * (t.W / 32)) continue;
    if (std::abs(s.Y - t.Y) >= t.H - 4 * (t.H / 32)) continue;
    s.Dying = 1;
    t.HP = static_cast<int16_t>(t.HP - (Chr.PowLv == 3 ? 2 : 1));
    if (t.HP < 1) {
      PlayHitSound();
      t.Dying = 1;
      AddScore(50);
      // The item carrier leaves its power-up.
      if (t.Kind > 28) DropItem(j, static_cast<int16_t>(t.Kind - 29));
    }
  }
}

}  // namespace kestravo
