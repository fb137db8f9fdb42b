// The enemy step: movement gated by Timer, removal at the edges and after
// the explosion, and the paths and fire of the small enemies, the orb, the
// bomb, the turret and the item carrier.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <vector>

#include "enemy_fixture.h"

namespace kestravo::testing {
namespace {

// A kind with no behaviour, to watch the step alone.
constexpr int16_t kInert = 20;

// Every test starts with the ship at (160, 470), near the bottom of the field; tests whose outcome
// depends on the ship's place call Ship again.
class EnemyTest : public EnemyFixture {
 protected:
  EnemyTest() { Ship(160, 470); }
};

// ---------------------------------------------------------------------------
// The step itself.

TEST_F(EnemyTest, RemovedOnlyWhenItLeavesTheFieldMovingOutwards) {
  // Each case gives the start place, the step, the Timer, whether the enemy is freed after one
  // MoveTeki, and where it stands then. For example, (301, 100) stepping right by 4 ends at 305,
  // past the last column 304, so it is freed; (334, 100) stepping left ends at 330, still outside
  // but heading in, so it stays.
  const struct {
    int16_t x, y, dx, dy, timer;
    bool removed;
    int16_t endX, endY;
  } cases[] = {
      {301, 100, 4, 0, 1, true, 305, 100},    // past 304 moving right
      {300, 100, 4, 0, 1, false, 304, 100},   // 304 is still inside
      {334, 100, -4, 0, 1, false, 330, 100},  // beside the field, moving in
      {310, 100, -4, 0, 1, false, 306, 100},
      {3, 100, -4, 0, 1, true, -1, 100},
      {4, 100, -4, 0, 1, false, 0, 100},
      {-50, 100, 4, 0, 1, false, -46, 100},
      {100, 3, 0, -4, 1, true, 100, -1},
      {100, 4, 0, -4, 1, false, 100, 0},
      {100, 477, 0, 4, 1, true, 100, 481},
      {100, 476, 0, 4, 1, false, 100, 480},
      {100, -50, 0, 4, 1, false, 100, -46},
      // Timer 0: no move; the bounds are tested on the place all the same.
      {100, 100, 4, 4, 0, false, 100, 100},
      {310, 100, 4, 0, 0, true, 310, 100},
  };
  // Every case reuses slot 3, and the slot and TekiCount are cleared at the end so the next case
  // starts with no live enemies.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from (" << c.x << "," << c.y << ") step (" << c.dx
                                      << "," << c.dy << ") Timer " << c.timer);
    // The inert kind runs no behaviour, so only the step and the bounds test act on it.
    TekiRec t = Enemy(kInert, c.x, c.y, c.dx, c.dy);
    t.Timer = c.timer;
    Put(3, t);
    game->MoveTeki();
    const TekiRec& e = game->Teki[3];
    EXPECT_EQ(e.X, c.endX);
    EXPECT_EQ(e.Y, c.endY);
    EXPECT_EQ(e.Active, c.removed ? kFalse : kTrue);
    EXPECT_EQ(game->TekiCount, c.removed ? 0 : 1);
    game->Teki[3].Active = kFalse;
    game->TekiCount = 0;
  }
}

// Dying goes up by one per call without any movement: six calls take it from 1 to 7, and the
// seventh reaches 8 and frees the slot. Timer staying at 5 shows that the behaviour is skipped
// while exploding.
TEST_F(EnemyTest, AnExplodingEnemyStandsStillAndIsFreedWhenDyingReaches8) {
  // Shot down after its last step: Dying 1, still moving.
  TekiRec t = Enemy(0, 100, 100, 3, 6);
  t.Timer = 5;
  t.Dying = 1;
  Put(2, t);
  for (int frame = 1; frame <= 6; ++frame) {
    game->MoveTeki();
    const TekiRec& e = game->Teki[2];
    ASSERT_EQ(e.Active, kTrue) << "frame " << frame;
    EXPECT_EQ(e.Dying, frame + 1);
    EXPECT_EQ(e.X, 100);
    EXPECT_EQ(e.Y, 100);
    EXPECT_EQ(e.Timer, 5);  // no behaviour: no timer, no fire
  }
  EXPECT_TRUE(TakeBullets().empty());
  game->MoveTeki();
  EXPECT_EQ(game->Teki[2].Active, kFalse);
  EXPECT_EQ(game->Teki[2].Dying, 0);
  EXPECT_EQ(game->TekiCount, 0);
}

// ---------------------------------------------------------------------------
// Paths of the script-made small enemies, frame by frame. T is the enemy's
// age: its first frame is T 0.

std::map<int, int> Each(int from, int to, int n) {
  // Maps every age from `from` to `to`, inclusive, to the same shot count n.
  std::map<int, int> m;
  for (int t = from; t <= to; ++t) m[t] = n;
  return m;
}

using EnemyPathTest = EnemyTest;

TEST_F(EnemyPathTest, SmallEnemiesFollowTheirPaths) {
  // The descriptions count frames from 1 while the maps use T from 0, so "frames 16 to 20" is T 15
  // to 19, one bullet each.
  std::map<int, int> kind1Fire = Each(15, 19, 1);
  // Worked example for kind 0: it is at y -40 at T 0 and sinks 6 a frame. At T 86 it is at -40 +
  // 86 * 6 = 476, inside the field. At T 87 it is at 482, past 480 and moving down, so that is its
  // last frame.
  const PathCase cases[] = {
      {"kind 0 sinks 6 a frame and fires at T 0 and every 50 frames",
       Enemy(0, 40, -46, 0, 8), 40, 470, {{0, 1}, {50, 1}}, 87,
       {{0, 40, -40}, {86, 40, 476}, {87, 40, 482}},
       {{0, {{40, -46, 0, 8, 0}}}}},
      {"kind 1 made with DY 18 fires in frames 16 to 20 and leaves in frame 35",
       Enemy(1, 0, -10, 4, 18), 60, 470, kind1Fire, 34,
       {{17, 72, 143}, {33, 136, 7}, {34, 140, -10}},
       {{15, {{60, 140, 0, 10, 0}}}}},
      {"kind 2 crosses, spreads in frames 40 and 80, leaves at x 306 in frame 87",
       Enemy(2, -42, 20, 4, 2), 114, 470, {{39, 5}, {79, 5}}, 86,
       {{18, 34, 58}, {38, 114, 78}, {58, 194, 78}, {78, 274, 58}, {86, 306, 42}},
       {{39, {{114, 78, 4, 7, 0}, {114, 78, 2, 8, 0}, {114, 78, 0, 8, 0},
              {114, 78, -2, 8, 0}, {114, 78, -4, 7, 0}}}}},
      {"kind 3 shows once at (164, -13), fires once and is gone at (168, -20)",
       Enemy(3, 160, -20, 4, 7, 12), 164, 470, {{1, 1}}, 1,
       {{0, 164, -13}, {1, 168, -20}},
       {{1, {{164, -13, 0, 8, 0}}}}},
      {"kind 4 turns at y 122, moves to 130, then leaves a homing bullet and dashes",
       Enemy(4, 48, -46, 0, 8, 4), 248, 330, {{22, 1}}, 54,
       {{20, 48, 122}, {21, 48, 130}, {22, 56, 138}, {53, 304, 386}, {54, 312, 394}},
       {{22, {{48, 130, 6, 0, 1}}}}},
      {"the item carrier falls straight and never fires",
       Enemy(29, 155, -10, 0, 8), 155, 300, {}, 61, {{0, 155, -2}, {61, 155, 486}}, {}},
  };
  // BulletCount is zeroed between cases so each one starts with no live bullets counted.
  for (const PathCase& c : cases) {
    Follow(c);
    game->BulletCount = 0;
  }
}

// ---------------------------------------------------------------------------
// Kind 5, the orb.

TEST_F(EnemyTest, AnOrbLapsIn80FramesThen79AndFiresAtTimer1And61) {
  // Timer stays within 1 to 79, so after the first lap of 80 frames each lap takes 79. It fires at
  // Timer 1 and 61, which gives alternating gaps of 60 and 19 frames: 0, 60, 79, 139, 158 and so
  // on. Frame 79 is both the return to the start and a shot.
  Put(0, Enemy(5, 300, 240, 0, 0, 200));  // on a ring of radius 140 around (160, 240)
  std::vector<int> fireFrames;
  for (int frame = 0; frame < 240; ++frame) {
    game->MoveTeki();
    const TekiRec& e = game->Teki[0];
    ASSERT_EQ(e.Dying, 0) << frame;
    ASSERT_GE(e.Timer, 1) << frame;
    ASSERT_LE(e.Timer, 79) << frame;
    const auto fired = TakeBullets();
    if (!fired.empty()) {
      EXPECT_EQ(fired.size(), 1u);
      fireFrames.push_back(frame);
    }
    if (frame == 79) {
      // The first lap brings it back to where it started.
      EXPECT_EQ(e.X, 300);
      EXPECT_EQ(e.Y, 240);
    }
  }
  EXPECT_EQ(fireFrames, (std::vector<int>{0, 60, 79, 139, 158, 218, 237}));
}

// Made with 99 in place of 200, it moves (-8, +8) each frame with Timer held at 80 and never
// fires. After 25 frames it is at x 192 - 8 * 24 = 0, y 400.
TEST_F(EnemyTest, ADamagedOrbFliesStraightWithoutFiringAndBurstsAtTheEdge) {
  TekiRec t = Enemy(5, 200, 200, 0, 0, 99);
  t.Timer = 10;  // heading down and left
  Put(0, t);
  Ship(160, 470);
  for (int frame = 0; frame < 25; ++frame) {
    game->MoveTeki();
    const TekiRec& e = game->Teki[0];
    EXPECT_EQ(e.X, 192 - 8 * frame);
    EXPECT_EQ(e.Y, 208 + 8 * frame);
    EXPECT_EQ(e.Timer, 80);
    ASSERT_TRUE(TakeBullets().empty()) << frame;
  }
  // At x 0 its next step would leave the field: it bursts where it stands.
  game->MoveTeki();
  const TekiRec& e = game->Teki[0];
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Y, 400);
  EXPECT_EQ(e.Dying, 2);
  const auto burst = TakeBullets();
  ASSERT_EQ(burst.size(), 8u);
  // The ship at (160, 470) lies about 24 degrees from (0, 400). Any direction within 60 degrees of
  // that has a non-negative cosine, hence dx >= 0. The speed bounds leave slack for each component
  // being rounded to whole pixels.
  for (const Shot& s : burst) {
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 400);
    EXPECT_EQ(s.kind, 0);
    // Within 60 degrees of the aim (24 degrees), at 2 to 8 pixels a frame.
    EXPECT_GE(s.dx, 0) << s;
    EXPECT_LE(std::hypot(s.dx, s.dy), 8.8) << s;
    EXPECT_GE(std::hypot(s.dx, s.dy), 1.4) << s;
  }
}

// Five frames at (3, -2) take it from (150, 200) to (165, 190), directly above the ship at x 165,
// so the dash at Timer 90 is straight down at 12.
TEST_F(EnemyTest, AnOrbOrderedToDashWaitsWithItsVelocityThenDashesAtTheShip) {
  TekiRec t = Enemy(5, 150, 200, 3, -2, 200);
  t.Timer = 85;
  Put(0, t);
  Ship(165, 470);
  for (int frame = 0; frame < 5; ++frame) game->MoveTeki();
  EXPECT_EQ(game->Teki[0].X, 165);
  EXPECT_EQ(game->Teki[0].Y, 190);
  game->MoveTeki();  // Timer 90: the dash, straight down at the ship
  EXPECT_EQ(game->Teki[0].DX, 0);
  EXPECT_EQ(game->Teki[0].DY, 12);
  EXPECT_EQ(game->Teki[0].Y, 202);
  // frames counts every MoveTeki call. From y 202, 23 more steps reach 202 + 12 * 23 = 478. The
  // next step would give 490, outside the field, so it bursts at 478 on call 30.
  int frames = 6;
  while (game->Teki[0].Dying == 0 && frames < 100) {
    game->MoveTeki();
    ++frames;
  }
  EXPECT_EQ(TakeBullets().size(), 8u);  // the burst alone: no fire on the way
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(game->Teki[0].X, 165);
  EXPECT_EQ(game->Teki[0].Y, 478);
}

// ---------------------------------------------------------------------------
// Kind 6, the bomb.

TEST_F(EnemyTest, ABombBurstsIntoEightHomingBulletsWithinADistanceOf80) {
  // The test is a true distance, strictly under 80. (0, 79) and (56, 56), about 79.2 away, burst.
  // (0, 80) and (57, 57), about 80.6 away, do not. A bursting bomb does not step, so Y stays 100,
  // while one that does not burst falls 8.
  const struct {
    int16_t dx, dy;
    bool bursts;
  } cases[] = {{0, 79, true}, {0, 80, false}, {-79, 0, true}, {56, 56, true}, {57, 57, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ship at offset (" << c.dx << "," << c.dy << ")");
    Put(1, Enemy(6, 100, 100, 0, 8, 10));
    Ship(100 + c.dx, 100 + c.dy);
    game->MoveTeki();
    const TekiRec& e = game->Teki[1];
    const auto fired = TakeBullets();
    if (!c.bursts) {
      EXPECT_TRUE(fired.empty());
      EXPECT_EQ(e.Dying, 0);
      EXPECT_EQ(e.Y, 108);
    } else {
      EXPECT_EQ(e.Dying, 2);
      EXPECT_EQ(e.Y, 100);
      // Start offsets around the bomb, directions 0, 40, ..., 280 at speed 8.
      const std::vector<Shot> expected{
          {116, 112, 8, 0, 1},  {89, 97, 6, 5, 1},    {98, 85, 1, 8, 1},  {113, 87, -4, 7, 1},
          {84, 100, -8, 3, 1},  {108, 114, -8, -3, 1}, {105, 114, -4, -7, 1}, {85, 102, 1, -8, 1}};
      EXPECT_EQ(fired, expected);
    }
    // Clearing the slot and the count keeps one case from leaking into the next.
    game->Teki[1].Active = kFalse;
    game->TekiCount = 0;
  }
}

// Starting at y -400 keeps it falling inside or above the field for all 46 frames. Above the field
// it is moving inwards, so it is not removed. The fall per frame is 8 for T 0 to 19, then grows by
// 1 each frame to T 39, then by 2.
TEST_F(EnemyTest, ABombFalls8AFrameFor20FramesThenEverFaster) {
  Put(0, Enemy(6, 40, -400, 0, 8, 10));
  Ship(300, 470);  // never near
  std::vector<int> fall;
  int16_t y = -400;
  for (int frame = 0; frame < 46; ++frame) {
    game->MoveTeki();
    fall.push_back(game->Teki[0].Y - y);
    y = game->Teki[0].Y;
  }
  for (int t = 0; t < 20; ++t) EXPECT_EQ(fall[t], 8) << t;
  for (int t = 20; t < 40; ++t) EXPECT_EQ(fall[t] - fall[t - 1], 1) << t;
  for (int t = 40; t < 46; ++t) EXPECT_EQ(fall[t] - fall[t - 1], 2) << t;
  EXPECT_TRUE(TakeBullets().empty());
}

// ---------------------------------------------------------------------------
// Kind 10, the turret.

TEST_F(EnemyTest, ATurretStopsAndFiresWithinASquareOf80ElseChasesTheShip) {
  // The check is a square, not a circle: at offset (79, 79), about 112 away, the turret stops and
  // fires, unlike the bomb. Outside the square it chases at 4 along the axis toward the ship, or
  // (3, 3) on a diagonal as at (79, 80).
  const struct {
    int16_t dx, dy;
    int16_t stepX, stepY;
    std::vector<Shot> fired;
  } cases[] = {
      {79, 79, 0, 0, {{150, 200, 6, 6, 0}}},
      {-79, -79, 0, 0, {{150, 200, -6, -6, 0}}},
      {80, 0, 4, 0, {}},
      {0, 80, 0, 4, {}},
      {79, 80, 3, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ship at offset (" << c.dx << "," << c.dy << ")");
    Put(0, Enemy(10, 150, 200, 0, 0, 10));
    Ship(150 + c.dx, 200 + c.dy);
    game->MoveTeki();
    EXPECT_EQ(game->Teki[0].DX, c.stepX);
    EXPECT_EQ(game->Teki[0].DY, c.stepY);
    EXPECT_EQ(TakeBullets(), c.fired);
    game->Teki[0].Active = kFalse;
    game->TekiCount = 0;
  }
}

// With the ship 50 to the right, the turret stays inside the square and fires at frames 0, 5 and
// 10.
TEST_F(EnemyTest, ATurretNearTheShipFiresEveryFifthFrame) {
  Put(0, Enemy(10, 150, 200, 0, 0, 10));
  Ship(200, 200);
  std::vector<int> fireFrames;
  for (int frame = 0; frame < 12; ++frame) {
    game->MoveTeki();
    if (!TakeBullets().empty()) fireFrames.push_back(frame);
  }
  EXPECT_EQ(fireFrames, (std::vector<int>{0, 5, 10}));
}

// From T 90 to 99 the turret ignores its velocity (2, 1): X stays 150 and Y alternates 208 and
// 200. At T 100 it fires a ring of 12 shots, 30 degrees apart at speed 10, and starts exploding at
// Dying 2. Five more calls take Dying to 7 with the slot still live, and the sixth reaches 8 and
// frees it.
TEST_F(EnemyTest, ATurretShakesFromT90AndBurstsIntoARingAtT100WhereItStood) {
  TekiRec t = Enemy(10, 150, 200, 2, 1, 10);
  t.Timer = 90;
  Put(0, t);
  Ship(10, 470);
  for (int frame = 0; frame < 10; ++frame) {
    game->MoveTeki();
    EXPECT_EQ(game->Teki[0].X, 150);
    EXPECT_EQ(game->Teki[0].Y, frame % 2 == 0 ? 208 : 200) << "T " << 90 + frame;
  }
  EXPECT_TRUE(TakeBullets().empty());
  game->MoveTeki();  // T 100
  const std::vector<Shot> ring{
      {150, 200, 10, 0, 0},  {150, 200, 9, 5, 0},    {150, 200, 5, 9, 0},   {150, 200, 0, 10, 0},
      {150, 200, -5, 9, 0},  {150, 200, -9, 5, 0},   {150, 200, -10, 0, 0}, {150, 200, -9, -5, 0},
      {150, 200, -5, -9, 0}, {150, 200, 0, -10, 0},  {150, 200, 5, -9, 0},  {150, 200, 9, -5, 0}};
  EXPECT_EQ(TakeBullets(), ring);
  EXPECT_EQ(game->Teki[0].Dying, 2);
  EXPECT_EQ(game->Teki[0].Y, 200);
  for (int frame = 0; frame < 5; ++frame) game->MoveTeki();
  EXPECT_EQ(game->Teki[0].Active, kTrue);
  game->MoveTeki();
  EXPECT_EQ(game->Teki[0].Active, kFalse);
  EXPECT_TRUE(TakeBullets().empty());
}

}  // namespace
}  // namespace kestravo::testing
