// A boss on the headless game: set in its warp-in or its fight, stepped with
// MoveBoss alone, and the bullets it fires read back in firing order.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.h"

namespace kestravo::testing {

// The bullet that NewBullet makes for these arguments.
inline Shot Fired(int x, int y, double angle, double speed, int kind) {
  int16_t dx = 0;
  int16_t dy = 0;
  StepTowards(speed, angle, dx, dy);
  return {x, y, dx, dy, kind};
}
inline Shot FlashAt(int x, int y, int kind = 0) { return {x, y, 0, 0, kind}; }

// Laser columns fired together, row by row: the k-th bullet of every column
// before the (k + 1)-th.
inline std::vector<Shot> Lasers(std::vector<std::pair<int, int>> tops) {
  std::vector<Shot> shots;
  for (int k = 0; k <= 3; ++k)
    for (const auto& [x, y] : tops) shots.push_back({x, y + 8 * k, 0, 32, 2});
  return shots;
}

inline std::vector<Shot> Join(std::vector<std::vector<Shot>> parts) {
  std::vector<Shot> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class BossFixture : public EnemyFixture {
 protected:
  // A boss about to warp in, as the script's boss entry leaves it.
  void WarpIn(int16_t stage) {
    game->StageNo = stage;
    game->Phase = 2;
    game->BossHPMax = 200;
    game->Boss = BossRec{155, 70, 0, 0, 256, 256, 0, 64, 0, kFalse};
  }

  // A boss in the fight at (x, y) with this Step, at rest.
  void Fight(int16_t stage, int16_t step, int16_t x, int16_t y) {
    game->StageNo = stage;
    game->Phase = 2;
    game->BossHPMax = 200;
    game->Boss = BossRec{x, y, 0, 0, 256, 256, step, 0, 200, kTrue};
  }

  // One boss step; the bullets it fired, in order, taken off the field.
  std::vector<Shot> Step() {
    game->MoveBoss();
    return TakeBullets();
  }
};

}  // namespace kestravo::testing
