// Enemies on the headless game: placing them, collecting what they fire,
// and following one along a path frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {

// What a fired bullet starts with.
struct Shot {
  int x, y, dx, dy, kind;
  bool operator==(const Shot&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Shot& s) {
    return os << "(" << s.x << "," << s.y << " step " << s.dx << "," << s.dy << " kind " << s.kind
              << ")";
  }
};

// What stands in a table of shots or bullets, in slot order; the table is
// emptied.
inline std::vector<Shot> TakeAll(std::array<BulletRec, 256>& table, int16_t& count) {
  std::vector<Shot> taken;
  for (BulletRec& b : table) {
    if (b.Active == kFalse) continue;
    taken.push_back({b.X, b.Y, b.DX, b.DY, b.Kind});
    b.Active = kFalse;
  }
  count = 0;
  return taken;
}

// An enemy as the spawner makes it: Timer 0, not dying.
inline TekiRec Enemy(int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t hp = 2,
                     int16_t w = 32, int16_t h = 32) {
  TekiRec t;
  t.Kind = kind;
  t.X = x;
  t.Y = y;
  t.DX = dx;
  t.DY = dy;
  t.W = w;
  t.H = h;
  t.HP = hp;
  return t;
}

// The place of an enemy after the step of age T.
struct Stop {
  int t;
  int16_t x, y;
};

// One enemy's path: T is its age, its first frame is T 0.
struct PathCase {
  const char* name;
  TekiRec start;
  int16_t shipX, shipY;
  std::map<int, int> fires;  // T -> bullets fired in that frame
  int removedAt;             // the T whose step frees the slot
  std::vector<Stop> stops;   // the place after the step of T
  std::map<int, std::vector<Shot>> volleys;  // exact bullets of some frames
};

class EnemyFixture : public GameTest {
 protected:
  // The ship is out of the body test, so only aiming reads it.
  EnemyFixture() { game->Chr.Active = kFalse; }

  void Ship(int16_t x, int16_t y) {
    game->Chr.X = x;
    game->Chr.Y = y;
  }

  TekiRec& Put(int slot, TekiRec t) {
    t.Active = kTrue;
    game->Teki[slot] = t;
    game->TekiCount = game->TekiCount + 1;
    return game->Teki[slot];
  }

  // The bullets fired since the last call, in firing order; frees them.
  std::vector<Shot> TakeBullets() { return TakeAll(game->Bullet, game->BulletCount); }

  // Steps the enemy of `c` in slot 0 until its slot is freed, checking its
  // fire, places and removal frame.
  void Follow(const PathCase& c) {
    SCOPED_TRACE(c.name);
    Ship(c.shipX, c.shipY);
    Put(0, c.start);
    std::map<int, int> fires;
    std::map<int, std::vector<Shot>> volleys;
    for (int t = 0; t <= c.removedAt; ++t) {
      game->MoveTeki();
      const auto fired = TakeBullets();
      if (!fired.empty()) fires[t] = static_cast<int>(fired.size());
      if (c.volleys.count(t)) volleys[t] = fired;
      const TekiRec& e = game->Teki[0];
      for (const Stop& s : c.stops) {
        if (s.t != t) continue;
        EXPECT_EQ(e.X, s.x) << "T " << t;
        EXPECT_EQ(e.Y, s.y) << "T " << t;
      }
      ASSERT_EQ(e.Active, t < c.removedAt ? kTrue : kFalse) << "T " << t;
    }
    EXPECT_EQ(game->TekiCount, 0);
    EXPECT_EQ(fires, c.fires);
    EXPECT_EQ(volleys, c.volleys);
  }
};

}  // namespace kestravo::testing
