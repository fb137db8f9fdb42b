// Pieces shared by the enemy step (field/enemies.cpp) and the behaviours of
// the large enemies (field/large_enemies.cpp).
#pragma once

#include <cmath>
#include <cstdint>

#include "shell/form1.h"

namespace kestravo {

// The angle in whole degrees from the centre of enemy slot j to the ship.
inline int16_t AimFrom(Form1& game, int16_t j) {
  int16_t angle = 0;
  game.Search_R(j, angle);
  return angle;
}

// Sets the enemy's step to `gain` pixels a frame towards `angle` degrees,
// each axis rounded to whole pixels.
inline void HeadFor(TekiRec& t, double gain, double angle) {
  StepTowards(gain, angle, t.DX, t.DY);
}

// A one-frame warning glow at (x, y): a bullet that does not move.
inline void Flash(Form1& game, double x, double y) { game.NewBullet(x, y, 0, 0, 0); }

// A laser column: four pale bullets straight down at 32 pixels a frame,
// 8 pixels apart, the first at (x, y).
inline void LaserColumn(Form1& game, double x, double y) {
  for (int k = 0; k <= 3; ++k) game.NewBullet(x, y + 8 * k, 90, 32, 2);
}

// Makes a 32 x 32 enemy in the first free slot, standing or falling by
// `dy`, and counts it: the battleship's bombs, the stage-2 boss's orbs and
// the stage-3 boss's turrets. The callers test TekiCount first, so a slot is
// free.
inline void MakeTeki(Form1& game, int16_t kind, int16_t x, int16_t y, int16_t dy, int16_t timer,
                     int16_t hp) {
  for (TekiRec& t : game.Teki) {
    if (t.Active != kFalse) continue;
    t.Kind = kind;
    t.X = x;
    t.Y = y;
    t.DX = 0;
    t.DY = dy;
    t.W = 32;
    t.H = 32;
    t.Dying = 0;
    t.Timer = timer;
    t.HP = hp;
    t.Active = kTrue;
    game.TekiCount = static_cast<int16_t>(game.TekiCount + 1);
    return;
  }
}

// The behaviours of the large enemies, one frame each, for the live enemy
// in slot j: kind 7 the blue fighter, kind 8 the red fighter, kind 9 the
// blue laser ship, kind 11 the battleship.
void MoveBlueFighter(Form1& game, int16_t j);
void MoveRedFighter(Form1& game, int16_t j);
void MoveLaserShip(Form1& game, int16_t j);
void MoveBattleship(Form1& game, int16_t j);

}  // namespace kestravo
