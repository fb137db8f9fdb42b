// The large enemies: the two fighters and the laser ship along their paths,
// and the battleship with its bombs and its endless cycle.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "enemy_fixture.h"

namespace kestravo::testing {
namespace {

TekiRec Battleship(int16_t x) { return Enemy(11, x, -80, 0, 4, 100, 128, 64); }

class LargeEnemyTest : public EnemyFixture {
 protected:
  // The bombs on the field; takes them off it.
  std::vector<TekiRec> TakeBombs() {
    std::vector<TekiRec> bombs;
    for (TekiRec& t : game->Teki) {
      if (t.Active == kFalse || t.Kind != 6) continue;
      bombs.push_back(t);
      t.Active = kFalse;
      game->TekiCount = game->TekiCount - 1;
    }
    return bombs;
  }
};

// ---------------------------------------------------------------------------
// Fighters and the laser ship, frame by frame. T is the enemy's age.

void Add(std::map<int, int>& m, int from, int to, int n) {
  for (int t = from; t <= to; ++t) m[t] += n;
}

TEST_F(LargeEnemyTest, FightersAndTheLaserShipFollowTheirPaths) {
  // Blue fighter: three bursts of four twin pairs.
  std::map<int, int> blue;
  for (int burst : {61, 81, 101}) Add(blue, burst, burst + 3, 2);
  // Red fighter: cannon pairs six frames in ten from T 51, a glow from 81 to
  // 89, a laser column from 90 to 97.
  std::map<int, int> red;
  for (int t = 51; t <= 120; ++t)
    if (t % 10 >= 1 && t % 10 <= 6) red[t] += 2;
  Add(red, 81, 89, 1);
  Add(red, 90, 97, 4);
  // Laser ship: a glow from T 51 to 69, then a laser column every frame.
  std::map<int, int> laser;
  Add(laser, 51, 69, 1);
  Add(laser, 70, 127, 4);

  const PathCase cases[] = {
      {"kind 7 from the left stands at (143, 71) and leaves at T 133",
       Enemy(7, -40, 10, 3, 1, 40, 64, 64), 143, 470, blue, 133,
       {{60, 143, 71}, {109, 143, 71}, {110, 143, 68}, {133, 143, -1}},
       {{61, {{119, 71, 0, 12, 0}, {167, 71, 0, 12, 0}}},
        {104, {{119, 71, 0, 6, 0}, {167, 71, 0, 6, 0}}}}},
      {"kind 7 from the right stands at (177, 71)",
       Enemy(7, 360, 10, -3, 1, 40, 64, 64), 177, 470, blue, 133,
       {{60, 177, 71}, {133, 177, -1}},
       {{62, {{153, 71, 0, 10, 0}, {201, 71, 0, 10, 0}}}}},
      {"kind 8 stands at (100, 120), fires from T 51 and leaves at T 120",
       Enemy(8, 100, -80, 0, 4, 30, 64, 64), 160, 470, red, 120,
       {{49, 100, 120}, {89, 100, 120}, {90, 100, 116}, {120, 100, -4}},
       {{51, {{124, 144, 8, 6, 0}, {76, 144, -5, 9, 0}}},
        {81, {{124, 144, 8, 6, 0}, {76, 144, -5, 9, 0}, {100, 128, 0, 0, 0}}},
        {90, {{100, 96, 0, 32, 2}, {100, 104, 0, 32, 2}, {100, 112, 0, 32, 2},
              {100, 120, 0, 32, 2}}}}},
      {"kind 9 homes in, glows from T 51, lasers from T 70, falls from T 101",
       Enemy(9, 160, -80, 0, 0, 15, 64, 32), 160, 470, laser, 127,
       {{50, 160, 124}, {100, 160, 124}, {101, 160, 125}, {102, 160, 127}, {103, 160, 130}},
       {{51, {{160, 140, 0, 0, 0}}},
        {70, {{160, 108, 0, 32, 2}, {160, 116, 0, 32, 2}, {160, 124, 0, 32, 2},
              {160, 132, 0, 32, 2}}}}},
  };
  for (const PathCase& c : cases) Follow(c);
}

TEST_F(LargeEnemyTest, TheLaserShipHomesInFasterAcrossThanDown) {
  Ship(300, 200);  // straight to the right of it at first
  Put(0, Enemy(9, 100, 200, 0, 0, 15, 64, 32));
  game->MoveTeki();
  EXPECT_EQ(game->Teki[0].DX, 6);
  EXPECT_EQ(game->Teki[0].DY, 0);
  Ship(106, 400);  // straight below
  game->MoveTeki();
  EXPECT_EQ(game->Teki[0].DX, 0);
  EXPECT_EQ(game->Teki[0].DY, 4);
}

// ---------------------------------------------------------------------------
// Kind 11, the battleship.

TEST_F(LargeEnemyTest, TheBattleshipStandsAt40AndDropsBombsBesideItAtT40And60) {
  Ship(80, 470);
  Put(3, Battleship(80));
  for (int t = 0; t <= 39; ++t) game->MoveTeki();
  EXPECT_EQ(game->Teki[3].X, 80);
  EXPECT_EQ(game->Teki[3].Y, 40);

  game->MoveTeki();  // T 40: two bombs in the free slots 0 and 1, below the ship's slot
  ASSERT_EQ(game->TekiCount, 3);
  for (int i = 0; i <= 1; ++i) {
    SCOPED_TRACE(i);
    const TekiRec& b = game->Teki[i];
    EXPECT_EQ(b.Active, kTrue);
    EXPECT_EQ(b.Kind, 6);
    EXPECT_EQ(b.X, 40 + 80 * i);
    EXPECT_EQ(b.Y, 40);  // not stepped yet: its slot was passed
    EXPECT_EQ(b.DX, 0);
    EXPECT_EQ(b.DY, 8);
    EXPECT_EQ(b.W, 32);
    EXPECT_EQ(b.H, 32);
    EXPECT_EQ(b.HP, 10);
    EXPECT_EQ(b.Timer, 0);
    EXPECT_EQ(b.Dying, 0);
  }
  for (int t = 41; t <= 60; ++t) game->MoveTeki();
  // T 60: the next two take slots 2 and 4; the one after the ship's slot
  // takes its first step in the same frame.
  ASSERT_EQ(game->TekiCount, 5);
  EXPECT_EQ(game->Teki[2].Kind, 6);
  EXPECT_EQ(game->Teki[2].X, 40);
  EXPECT_EQ(game->Teki[2].Y, 40);
  EXPECT_EQ(game->Teki[2].Timer, 0);
  EXPECT_EQ(game->Teki[4].Kind, 6);
  EXPECT_EQ(game->Teki[4].X, 120);
  EXPECT_EQ(game->Teki[4].Y, 48);
  EXPECT_EQ(game->Teki[4].Timer, 1);
  EXPECT_EQ(game->Teki[3].Y, 40);
}

TEST_F(LargeEnemyTest, TheBattleshipDropsBombsOnlyWhileFewerThan15EnemiesAreOnTheField) {
  const struct {
    int enemies;  // the battleship included
    int bombs;
  } cases[] = {{14, 2}, {15, 0}, {16, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.enemies << " enemies");
    for (TekiRec& t : game->Teki) t.Active = kFalse;
    game->TekiCount = 0;
    TekiRec ship = Battleship(80);
    ship.Y = 40;
    ship.DY = 0;
    ship.Timer = 40;
    Put(0, ship);
    // Parked enemies that neither act nor move.
    for (int s = 1; s < c.enemies; ++s) Put(s, Enemy(20, 200, 200, 0, 0, 2, 32, 32));
    game->MoveTeki();
    EXPECT_EQ(static_cast<int>(TakeBombs().size()), c.bombs);
    EXPECT_EQ(game->TekiCount, c.enemies);
  }
}

TEST_F(LargeEnemyTest, TheBattleshipRepeatsA210FrameCycle) {
  Ship(200, 470);
  Put(0, Battleship(80));
  // What the battleship fires and drops at each Timer value of its cycle.
  auto firedAt = [](int T) {
    if (T == 80 || T == 100 || T == 120 || T == 140 || T == 160) return 32;  // fans
    if (T >= 161 && T <= 179) return 3;                                        // glows
    if (T >= 180 && T <= 229) return 12;                                       // lasers
    return 0;
  };
  int16_t x80 = 0;
  for (int frame = 0; frame < 20 + 2 * 210; ++frame) {
    const int T = frame < 20 ? frame : 20 + (frame - 20) % 210;
    SCOPED_TRACE(::testing::Message() << "frame " << frame << ", T " << T);
    // The second cycle follows the ship the other way.
    if (frame == 20 + 210) Ship(0, 470);
    const int16_t x = game->Teki[0].X;
    game->MoveTeki();
    const TekiRec& e = game->Teki[0];
    const auto fired = TakeBullets();
    ASSERT_EQ(static_cast<int>(fired.size()), firedAt(T));
    ASSERT_EQ(static_cast<int>(TakeBombs().size()), (T == 40 || T == 60) ? 2 : 0);
    ASSERT_EQ(e.Active, kTrue);
    ASSERT_EQ(e.Timer, T == 229 ? 20 : T + 1);
    if (T >= 20) {
      ASSERT_EQ(e.Y, 40);
    }
    // It follows the ship sideways from T 80 to 159 and stands otherwise.
    if (T == 80) x80 = x;
    if (T < 80 || T >= 160) {
      ASSERT_EQ(e.X, x);
    }
    if (T == 159) {
      if (frame < 230) {
        EXPECT_GT(e.X, x80);
      } else {
        EXPECT_LT(e.X, x80);
      }
    }

    if (T == 80) {
      for (size_t k = 0; k < fired.size(); ++k) {
        // Left and right guns in turn, both aiming down at 10 to 19 pixels a frame.
        EXPECT_EQ(fired[k].x, x + (k % 2 == 0 ? -18 : 18));
        EXPECT_EQ(fired[k].y, 52);
        EXPECT_EQ(fired[k].kind, 0);
        EXPECT_GE(fired[k].dy, 9);
        EXPECT_LE(fired[k].dy, 19);
      }
    }
    if (T == 161) {
      const std::vector<Shot> glows{
          {e.X - 62, 40, 0, 0, 0}, {e.X + 62, 40, 0, 0, 0}, {e.X, 60, 0, 0, 0}};
      EXPECT_EQ(fired, glows);
    }
    if (T == 180) {
      std::vector<Shot> lasers;
      for (int k = 0; k <= 3; ++k) {
        lasers.push_back({e.X - 62, 8 + 8 * k, 0, 32, 2});
        lasers.push_back({e.X + 62, 8 + 8 * k, 0, 32, 2});
        lasers.push_back({e.X, 28 + 8 * k, 0, 32, 2});
      }
      EXPECT_EQ(fired, lasers);
    }
  }
}

}  // namespace
}  // namespace kestravo::testing
