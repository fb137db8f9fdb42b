// The enemy step and the behaviours of the small enemies, the orb, the bomb,
// the turret and the item carrier. The large enemies' behaviours live in
// field/large_enemies.cpp.
#include <cmath>
#include <cstdlib>

#include "field/enemy_kinds.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

// A random integer 0 to n - 1.
int RandomInt(Form1& game, int n) { return static_cast<int>(IntPart(n * game.Rnd())); }

// Kind 0: sinks 6 pixels a frame, one aimed bullet every 50 frames.
void MoveSinker(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  t.DX = 0;
  t.DY = 6;
  if (T % 50 == 0) game.NewBullet(t.X, t.Y, AimFrom(game, j), 8, 0);
  t.Timer = S16(T + 1);
}

// Kind 1: swoops down, brakes by 1 a frame, fires while it turns round
// (its vertical speed between -2 and 2) and climbs away.
void MoveSwooper(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  t.DY = S16(t.DY - 1);
  t.Timer = S16(t.Timer + 1);
  if (t.DY >= -2 && t.DY <= 2) game.NewBullet(t.X, t.Y, AimFrom(game, j), 10, 0);
}

// Kind 2: crosses the field while its sinking turns into rising, with a
// five-way spread every 40 frames.
void MoveCrosser(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  t.Timer = S16(t.Timer + 1);
  if (t.Timer % 20 == 0) t.DY = S16(t.DY - 1);
  if (t.Timer % 40 == 0) {
    const int16_t aim = AimFrom(game, j);
    for (int k = 0; k <= 4; ++k) game.NewBullet(t.X, t.Y, aim - 30 + 15 * k, 8, 0);
  }
}

// Kind 3: turns back at the edges of the field with an aimed bullet at each
// turn; Timer counts the turns, and after ten it flies straight on. While it
// starts above the field its first frame skips the edge test.
void MoveBouncer(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if ((T != 0 || t.Y + t.DY >= 0) && T < 10) {
    if (t.Y + t.DY > 480 || t.Y + t.DY < 0) {
      t.DY = S16(-t.DY);
      t.Timer = S16(t.Timer + 1);
      game.NewBullet(t.X, t.Y, AimFrom(game, j), 8, 0);
    }
    if (t.X + t.DX > 304 || t.X + t.DX < 0) {
      t.DX = S16(-t.DX);
      t.Timer = S16(t.Timer + 1);
      game.NewBullet(t.X, t.Y, AimFrom(game, j), 8, 0);
    }
  }
  if (t.Timer == 0) t.Timer = 1;
}

// Kind 4: sinks until it is below y 120, then dashes at the ship and leaves
// a homing bullet behind. Timer is its state, 0 to 3.
void MoveDasher(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  switch (t.Timer) {
    case 0:
      t.Timer = 1;
      break;
    case 1:
      if (t.Y > 120) t.Timer = 2;
      break;
    case 2:
      HeadFor(t, 12, AimFrom(game, j));
      game.NewBullet(t.X, t.Y, 0, 6, 1);
      t.Timer = 3;
      break;
    default:
      break;
  }
}

// Kind 5, the orb: circles while its Timer runs through the 80 phases of a
// lap (79 after the first), firing twice a lap; from Timer 80 it waits and at
// 90 dashes at the ship. Damaged below 100 HP it holds Timer at 80 and flies
// straight on. It bursts into eight bullets where its next move would take
// it out of the field.
void MoveOrb(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T < 80) {
    const double phase = T * 3.1415 / 40;
    t.DX = CInt(-10.99525 * std::sin(phase));
    t.DY = CInt(10.99525 * std::cos(phase));
    t.Timer = S16(T + 1);
    if (t.Timer > 79) t.Timer = 1;
    if (t.Timer % 60 == 1) game.NewBullet(t.X, t.Y, AimFrom(game, j), 8, 0);
  } else {
    if (T == 90) HeadFor(t, 12, AimFrom(game, j));
    t.Timer = S16(T + 1);
  }
  if (t.HP < 100) t.Timer = 80;
  if (t.Y + t.DY > 480 || t.Y + t.DY < 0 || t.X + t.DX > 304 || t.X + t.DX < 0) {
    const int16_t aim = AimFrom(game, j);
    for (int k = 0; k <= 7; ++k) {
      const int angle = aim - 60 + RandomInt(game, 121);
      const int speed = 2 + RandomInt(game, 7);
      game.NewBullet(t.X, t.Y, angle, speed, 0);
    }
    t.Dying = 1;
  }
}

// Kind 6, the bomb: falls ever faster and bursts into eight homing bullets
// once the ship is within 80 pixels. The start points spread around the bomb
// by the plain numbers 40k and k + 40 taken as radians.
void MoveBomb(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  t.DY = S16(t.DY + T / 20);
  const double dx = t.X - game.Chr.X;
  const double dy = t.Y - game.Chr.Y;
  if (std::sqrt(dx * dx + dy * dy) < 80) {
    for (int k = 0; k <= 7; ++k) {
      game.NewBullet(t.X + 16 * std::cos(40.0 * k), t.Y + 16 * std::sin(k + 40.0), 40 * k, 8, 1);
    }
    t.Dying = 1;
  }
  t.Timer = S16(T + 1);
}

// Kind 10, the turret: chases the ship and fires every fifth frame while the
// ship is within 80 pixels on both axes; at 90 frames it shakes down and up
// for ten frames and then bursts into a ring of twelve bullets.
void MoveTurret(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T < 90) {
    if (std::abs(t.X - game.Chr.X) < 80 && std::abs(t.Y - game.Chr.Y) < 80) {
      t.DX = 0;
      t.DY = 0;
      if (T % 5 == 0) game.NewBullet(t.X, t.Y, AimFrom(game, j), 8, 0);
    } else {
      HeadFor(t, 4, AimFrom(game, j));
    }
  } else if (T == 90) {
    t.DX = 0;
    t.DY = 8;
  } else if (T <= 99) {
    t.DY = S16(-t.DY);
  } else if (T == 100) {
    for (int k = 0; k <= 11; ++k) game.NewBullet(t.X, t.Y, 30 * k, 10, 0);
    t.Dying = 1;
  }
  t.Timer = S16(t.Timer + 1);
}

}  // namespace

void Form1::MoveTeki() {
  for (int16_t j = 0; j <= 15; ++j) {
    TekiRec& t = Teki[j];
    if (t.Active == kFalse) continue;

    if (t.Dying == 0) {
      switch (t.Kind) {
        case 0: MoveSinker(*this, j); break;
        case 1: MoveSwooper(*this, j); break;
        case 2: MoveCrosser(*this, j); break;
        case 3: MoveBouncer(*this, j); break;
        case 4: MoveDasher(*this, j); break;
        case 5: MoveOrb(*this, j); break;
        case 6: MoveBomb(*this, j); break;
        case 7: MoveBlueFighter(*this, j); break;
        case 8: MoveRedFighter(*this, j); break;
        case 9: MoveLaserShip(*this, j); break;
        case 10: MoveTurret(*this, j); break;
        case 11: MoveBattleship(*this, j); break;
        case 29: t.Timer = S16(t.Timer + 1); break;  // the item carrier falls straight
        default: break;
      }
    }

    // An exploding enemy stands still while its explosion counts up.
    if (t.Dying > 0) {
      t.Dying = S16(t.Dying + 1);
      t.DX = 0;
      t.DY = 0;
    }

    if (t.Timer > 0) {
      t.X = S16(t.X + t.DX);
      t.Y = S16(t.Y + t.DY);
    }

    // Gone once it leaves the field moving outwards, or when its explosion
    // is over. Outside and moving in (formations start there) it stays.
    if ((t.X < 0 && t.DX < 0) || (t.X > 304 && t.DX > 0) || (t.Y > 480 && t.DY > 0) ||
        (t.Y < 0 && t.DY < 0) || t.Dying == 8) {
      t.Active = kFalse;
      t.Dying = 0;
      TekiCount = S16(TekiCount - 1);
      continue;
    }

    DrawTeki(j);
    if (Phase != 3 && UnderControl(Chr) && BeamTimer == 0) TekiBodyHit(j);
  }
}

}  // namespace kestravo
