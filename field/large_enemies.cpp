// The behaviours of the large enemies: the blue fighter (kind 7), the red
// fighter (kind 8), the blue laser ship (kind 9) and the battleship
// (kind 11). Each runs once a frame from the enemy step for a live enemy;
// Timer is the enemy's age in frames (the battleship loops it).
#include <cmath>

#include "field/enemy_kinds.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

// A random integer 0 to n - 1.
int RandomInt(Form1& game, int n) { return static_cast<int>(IntPart(n * game.Rnd())); }

}  // namespace

// Glides in for 61 frames, stands for three bursts of four twin pairs of
// aimed bullets (speeds 12, 10, 8, 6), then climbs away from frame 110.
void MoveBlueFighter(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T > 60 && T < 110) {
    t.DX = 0;
    t.DY = 0;
    const int m = T % 20;
    if (m >= 1 && m <= 4) {
      const int16_t aim = AimFrom(game, j);
      game.NewBullet(t.X - 24, t.Y, aim, 14 - 2 * m, 0);
      game.NewBullet(t.X + 24, t.Y, aim, 14 - 2 * m, 0);
    }
  } else if (T == 110) {
    t.DY = -3;
  }
  t.Timer = S16(T + 1);
}

// Comes down for 50 frames and stops; from then on its two cannons sweep
// six frames out of every ten. It glows below its centre, fires a laser
// column from frame 90 to 97 and climbs away from frame 90.
void MoveRedFighter(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T == 50) t.DY = 0;
  const int m = T % 10;
  if (T > 50 && m >= 1 && m <= 6) {
    game.NewBullet(t.X + 24, t.Y + 24, 35 + 5 * m, 10, 0);
    game.NewBullet(t.X - 24, t.Y + 24, 125 - 5 * m, 10, 0);
  }
  if (T > 80 && T < 98) {
    if (T < 90) {
      Flash(game, t.X, t.Y + 8);
    } else {
      LaserColumn(game, t.X, t.Y - 24);
    }
  }
  if (T == 90) t.DY = -4;
  t.Timer = S16(T + 1);
}

// Homes in on the ship for 51 frames (faster across than down), stands and
// glows for 19 frames, then fires a laser column every frame; from frame 101
// it falls ever faster until it leaves at the bottom.
void MoveLaserShip(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T < 51) {
    const int16_t aim = AimFrom(game, j);
    t.DX = CInt(6 * std::cos(aim * kDegToRad));
    t.DY = CInt(4 * std::sin(aim * kDegToRad));
  } else if (T < 70) {
    Flash(game, t.X, t.Y + 16);
    t.DX = 0;
    t.DY = 0;
  } else {
    LaserColumn(game, t.X, t.Y - 16);
    if (T > 100) t.DY = S16(t.DY + 1);
  }
  t.Timer = S16(T + 1);
}

// Comes down for 20 frames and stays at that height. Then a cycle of 210
// frames (Timer 20 to 229): two bombs at 40 and two at 60, following the ship
// sideways with five fans of bullets from 80 to 160, a glow at its three
// guns, and three laser columns from 180.
void MoveBattleship(Form1& game, int16_t j) {
  TekiRec& t = game.Teki[j];
  const int T = t.Timer;
  if (T < 21) {
    t.DY = T == 20 ? 0 : 6;
  } else if (T < 80) {
    // Two bombs only while both find a free slot.
    if (T % 20 == 0 && game.TekiCount < 15) {
      for (int i = 0; i <= 1; ++i) MakeTeki(game, 6, S16(t.X - 40 + 80 * i), t.Y, 8, 0, 10);
    }
  } else if (T < 161) {
    const int16_t aim = AimFrom(game, j);
    t.DX = CInt(4 * std::cos(aim * kDegToRad));
    if (T % 20 == 0) {
      for (int n = 0; n < 16; ++n) {
        const int leftAngle = 80 + RandomInt(game, 30);
        const int leftSpeed = 10 + RandomInt(game, 10);
        game.NewBullet(t.X - 18, t.Y + 12, leftAngle, leftSpeed, 0);
        const int rightAngle = 100 - RandomInt(game, 30);
        const int rightSpeed = 10 + RandomInt(game, 10);
        game.NewBullet(t.X + 18, t.Y + 12, rightAngle, rightSpeed, 0);
      }
    }
    if (T == 160) t.DX = 0;
  } else if (T < 180) {
    Flash(game, t.X - 62, t.Y);
    Flash(game, t.X + 62, t.Y);
    Flash(game, t.X, t.Y + 20);
  } else {
    // The three laser columns, fired row by row.
    for (int k = 0; k <= 3; ++k) {
      game.NewBullet(t.X - 62, t.Y - 32 + 8 * k, 90, 32, 2);
      game.NewBullet(t.X + 62, t.Y - 32 + 8 * k, 90, 32, 2);
      game.NewBullet(t.X, t.Y - 12 + 8 * k, 90, 32, 2);
    }
  }
  t.Timer = S16(T + 1);
  if (t.Timer == 230) t.Timer = 20;
}

}  // namespace kestravo
