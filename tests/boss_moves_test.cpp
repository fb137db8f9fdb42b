// The boss's states and movement: the warp-in, the stage's place and
// patrol, the advance of Step, the explosion, and the stage-3 boss's drop,
// turrets, fall-out and warp back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boss_fixture.h"

namespace kestravo::testing {
namespace {

class BossMoveTest : public BossFixture {
 protected:
  BossMoveTest() { Ship(155, 470); }

  // Runs fight frames until Step has reached `step` at the start of a frame.
  void RunTo(int16_t step) {
    for (int n = 0; game->Boss.Step != step; ++n) {
      ASSERT_LT(n, 1000) << "Step " << step << " never comes";
      Step();
    }
  }
};

TEST_F(BossMoveTest, ScriptBossEntryWarpsInOverSixtyFourFramesFillingHitPoints) {
  game->StageNo = 1;
  game->Phase = 1;
  game->Script[0] = {0, 1, 32};
  game->SpawnTeki();
  ASSERT_EQ(game->Phase, 2);
  for (int frame = 1; frame <= 63; ++frame) {
    Step();
    ASSERT_EQ(game->Boss.HP, 3 * frame) << "frame " << frame;
    ASSERT_EQ(game->Boss.Warp, 64 - frame);
    ASSERT_EQ(game->Boss.Active, kFalse);
  }
  EXPECT_EQ(game->Boss.HP, 189);
  Step();
  EXPECT_EQ(game->Boss.HP, 200);
  EXPECT_EQ(game->Boss.Warp, 0);
  EXPECT_EQ(game->Boss.Active, kTrue);
  EXPECT_EQ(game->Boss.Step, 0);
}

TEST_F(BossMoveTest, WarpInHoldsTheStagesPlaceWithoutMovingOrFiring) {
  const struct {
    int16_t stage, x, y, dx, dy;
  } cases[] = {
      // Stage 1 sets DX but leaves DY as it was.
      {1, 160, 128, 2, 9},
      {2, 155, 180, 0, 0},
      {3, 155, 140, 0, 0},
      {4, 155, 140, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
    WarpIn(c.stage);
    for (int frame = 1; frame <= 64; ++frame) {
      game->Boss.DX = 7;
      game->Boss.DY = 9;
      EXPECT_TRUE(Step().empty());
      ASSERT_EQ(game->Boss.X, c.x) << "frame " << frame;
      ASSERT_EQ(game->Boss.Y, c.y) << "frame " << frame;
      ASSERT_EQ(game->Boss.Step, 0);
    }
    EXPECT_EQ(game->Boss.Active, kTrue);
    EXPECT_EQ(game->Boss.DX, c.dx);
    EXPECT_EQ(game->Boss.DY, c.dy);
    EXPECT_EQ(game->TekiCount, 0);
  }
}

TEST_F(BossMoveTest, StageOneBossPatrolsBetween128And192AtY128) {
  WarpIn(1);
  for (int frame = 0; frame < 64; ++frame) Step();
  std::vector<int> xs;
  for (int frame = 0; frame < 900; ++frame) {
    Step();
    xs.push_back(game->Boss.X);
    ASSERT_EQ(game->Boss.Y, 128) << "fight frame " << frame;
  }
  // Right first from 160: 162 after the first frame, 192 after the 16th,
  // then back down to 128 after the 48th and up again.
  EXPECT_EQ(xs[0], 162);
  EXPECT_EQ(xs[15], 192);
  EXPECT_EQ(xs[16], 190);
  EXPECT_EQ(xs[47], 128);
  EXPECT_EQ(xs[48], 130);
  EXPECT_EQ(xs[79], 192);
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 128);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 192);
  // A cycle of 801 fight frames: Step is back at 0 after frame 801.
  EXPECT_EQ(game->Boss.Step, 900 - 801);
}

TEST_F(BossMoveTest, StageTwoBossNeverMovesAndCyclesEvery350Frames) {
  WarpIn(2);
  for (int frame = 0; frame < 64; ++frame) Step();
  for (int frame = 1; frame <= 700; ++frame) {
    Step();
    ASSERT_EQ(game->Boss.X, 155) << "fight frame " << frame;
    ASSERT_EQ(game->Boss.Y, 180) << "fight frame " << frame;
    ASSERT_EQ(game->Boss.Step, frame % 350);
    // The orbs are not moved here; make room for the next ring.
    if (frame % 350 == 11) {
      for (TekiRec& t : game->Teki) t.Active = kFalse;
      game->TekiCount = 0;
    }
  }
}

TEST_F(BossMoveTest, StageFourWrapStopsTheBossBeforeTheMove) {
  Fight(4, 240, 150, 145);
  game->Boss.DX = 3;
  game->Boss.DY = -2;
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(game->Boss.Step, 0);
  EXPECT_EQ(game->Boss.DX, 0);
  EXPECT_EQ(game->Boss.DY, 0);
  EXPECT_EQ(game->Boss.X, 150);
  EXPECT_EQ(game->Boss.Y, 145);
}

TEST_F(BossMoveTest, ExplosionLastsTwentyNineStepsThenTheStageIsClear) {
  Fight(1, 333, 150, 128);
  game->Boss.DX = 2;
  game->BossBurstInit();
  for (int call = 1; call <= 28; ++call) {
    EXPECT_TRUE(Step().empty());
    ASSERT_EQ(game->Boss.Warp, call + 1);
    ASSERT_EQ(game->Boss.Active, kTrue);
    ASSERT_EQ(game->Phase, 2);
  }
  Step();
  EXPECT_EQ(game->Boss.Active, kFalse);
  EXPECT_EQ(game->Boss.Warp, 0);
  EXPECT_EQ(game->Phase, 3);
  // Nor does it move or count on while it explodes.
  EXPECT_EQ(game->Boss.X, 150);
  EXPECT_EQ(game->Boss.Y, 128);
  EXPECT_EQ(game->Boss.Step, 333);
}

TEST_F(BossMoveTest, StageThreeDropsPlantsTurretsFallsOutAndWarpsBack) {
  WarpIn(3);
  for (int frame = 0; frame < 64; ++frame) Step();
  ASSERT_EQ(game->Boss.Step, 0);
  RunTo(122);
  Step();
  EXPECT_EQ(game->Boss.Y, 416);
  EXPECT_EQ(game->Boss.DY, 23);
  Step();  // Step 123: lands
  EXPECT_EQ(game->Boss.Y, 420);
  EXPECT_EQ(game->Boss.DY, 0);

  // Turrets at Step 150, 200, 250 and 300, 110 pixels above the boss.
  std::vector<int> turretSteps;
  while (game->Boss.Step <= 300) {
    const int16_t step = game->Boss.Step;
    const int16_t before = game->TekiCount;
    Step();
    ASSERT_EQ(game->Boss.X, 155);
    ASSERT_EQ(game->Boss.Y, 420);
    if (game->TekiCount != before) turretSteps.push_back(step);
  }
  EXPECT_EQ(turretSteps, (std::vector<int>{150, 200, 250, 300}));
  for (int slot = 0; slot < 4; ++slot) {
    const TekiRec& t = game->Teki[slot];
    EXPECT_EQ(t.Kind, 10);
    EXPECT_EQ(t.X, 155);
    EXPECT_EQ(t.Y, 310);
    EXPECT_EQ(t.DX, 0);
    EXPECT_EQ(t.DY, 0);
    EXPECT_EQ(t.W, 32);
    EXPECT_EQ(t.H, 32);
    EXPECT_EQ(t.Timer, 0);
    EXPECT_EQ(t.HP, 20);
    EXPECT_EQ(t.Active, kTrue);
  }

  // The fall: out of the field at Step 320, keeping the HP it has lost.
  game->Boss.HP = 120;
  RunTo(320);
  EXPECT_EQ(game->Boss.Y, 610);
  Step();
  EXPECT_EQ(game->Boss.Active, kFalse);
  EXPECT_EQ(game->Boss.Warp, 64);
  EXPECT_EQ(game->Boss.Step, 402);
  EXPECT_EQ(game->Boss.Y, 630);
  for (int frame = 1; frame <= 64; ++frame) {
    Step();
    ASSERT_EQ(game->Boss.X, 155);
    ASSERT_EQ(game->Boss.Y, 140);
    ASSERT_EQ(game->Boss.HP, 120);
  }
  EXPECT_EQ(game->Boss.Active, kTrue);
  EXPECT_EQ(game->Boss.Step, 402);
  EXPECT_EQ(game->Boss.DY, 0);
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(game->Boss.Step, 403);
  // Then on through 499 and round to 0.
  RunTo(499);
  Step();
  EXPECT_EQ(game->Boss.Step, 0);
  EXPECT_EQ(game->Boss.Y, 140);
}

TEST_F(BossMoveTest, StageThreeTurretNeedsFewerThanFifteenEnemiesLive) {
  const struct {
    int16_t live;
    bool made;
  } cases[] = {{13, true}, {14, true}, {15, false}, {16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.live << " enemies live");
    for (TekiRec& t : game->Teki) t = TekiRec{};
    game->TekiCount = 0;
    for (int slot = 0; slot < c.live; ++slot) Put(slot, Enemy(0, 20, 20, 0, 0));
    Fight(3, 150, 155, 420);
    Step();
    EXPECT_EQ(game->TekiCount, c.live + (c.made ? 1 : 0));
    if (c.made) {
      EXPECT_EQ(game->Teki[c.live].Kind, 10);
    }
  }
}

}  // namespace
}  // namespace kestravo::testing
