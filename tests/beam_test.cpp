// The tension gauge and the beam: starting and ending, the drain of the
// gauge, the beam's shapes, its reach over bullets, enemies and the boss,
// the combo text and its bonus.
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.h"

namespace kestravo::testing {
namespace {

constexpr int32_t kWhite = RGB(255, 255, 255);

// The ship under control at (160, 300) with a full gauge, sounds on.
class BeamTest : public EnemyFixture {
 protected:
  BeamTest() {
    game->SoundOn = kTrue;
    game->LoadSounds();
    game->Phase = 1;
    game->StageNo = 1;
    Ship(160, 300);
    game->Chr.Active = kTrue;
    game->Chr.Timer = 0;
    game->Chr.Tension = 20;
  }

  // The beam's steps and the ship's moves of one frame, in the frame loop's
  // order, ending with the sample of the beam key.
  void Frame() {
    game->EraseCombo();
    game->EraseBeam();
    game->TensionUpdate();
    game->MoveChr();
    if (game->LoopExit != 0) return;
    game->ChrEntry();
    game->DrawBeam();
    game->BeamVsTeki();
    game->BeamVsBullets();
    game->BeamVsBoss();
    game->DrawCombo();
    game->Kof(kKeyX, game->BeamKey);
  }

  // X held since the end of the previous frame.
  void HoldX() {
    sys.HoldKey(kKeyX);
    game->Kof(kKeyX, game->BeamKey);
  }

  // The boss in its fight at (x, y).
  void Boss(int x, int y, int16_t hp) {
    game->Phase = 2;
    game->Boss.X = static_cast<int16_t>(x);
    game->Boss.Y = static_cast<int16_t>(y);
    game->Boss.W = 256;
    game->Boss.H = 256;
    game->Boss.HP = hp;
    game->Boss.Warp = 0;
    game->Boss.Active = kTrue;
  }

};

TEST_F(BeamTest, OnlyAFullGaugeWithTheKeyStartsTheBeam) {
  game->BeamKey = kTrue;
  game->Chr.Tension = 18;
  game->TensionUpdate();
  EXPECT_EQ(game->BeamTimer, 0);
  game->Chr.Tension = 20;
  game->BeamKey = kFalse;
  game->TensionUpdate();
  EXPECT_EQ(game->BeamTimer, 0);
  EXPECT_TRUE(sys.WavesPlayed.empty());
  game->BeamKey = kTrue;
  game->ComboCount = 7;
  game->ComboTimer = 12;
  game->TensionUpdate();
  EXPECT_EQ(game->BeamTimer, 1);
  EXPECT_EQ(game->ComboCount, 0);
  EXPECT_EQ(game->ComboTimer, 0);
  EXPECT_EQ(game->Chr.Tension, 20);
  ASSERT_EQ(sys.WavesPlayed.size(), 1u);
  EXPECT_EQ(sys.WavesPlayed[0], game->WavBeam);
}

TEST_F(BeamTest, XHeldThroughABeamDrainsTheGaugeAndStartsNoSecond) {
  HoldX();
  int tension = 20;
  for (int frame = 1; frame <= 70; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    // One off the gauge at each even BeamTimer from 22 to 60.
    if (frame >= 22 && frame <= 60 && frame % 2 == 0) --tension;
    EXPECT_EQ(game->BeamTimer, frame < 60 ? frame : 0);
    EXPECT_EQ(game->Chr.Tension, tension);
  }
  EXPECT_EQ(game->Chr.Tension, 0);
  EXPECT_EQ(sys.WavesPlayed.size(), 1u);
  // No bullet swallowed: a bonus of 0 and no combo text.
  EXPECT_EQ(game->Score, 0);
  EXPECT_EQ(game->ComboCount, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(BeamTest, TheBeamWaitsForTheShipToComeUnderControl) {
  // Flying in, three frames from control, with X held.
  game->Chr.Active = kFalse;
  game->Chr.Timer = 3;
  HoldX();
  for (int frame = 1; frame <= 3; ++frame) {
    Frame();
    EXPECT_EQ(game->BeamTimer, 0) << frame;
  }
  Frame();
  EXPECT_EQ(game->BeamTimer, 1);

  // X tapped once during the fly-in is gone by then.
  game->BeamTimer = 0;
  sys.ReleaseKey(kKeyX);
  game->Chr.Active = kFalse;
  game->Chr.Timer = 3;
  sys.TapKey(kKeyX);
  game->Kof(kKeyX, game->BeamKey);
  for (int frame = 1; frame <= 5; ++frame) Frame();
  EXPECT_EQ(game->BeamTimer, 0);

  // A running beam and the gauge stand still while the ship is out of hand.
  game->Chr.Active = kTrue;
  game->Chr.Timer = 5;
  game->BeamTimer = 31;
  game->Chr.Tension = 15;
  game->TensionUpdate();
  EXPECT_EQ(game->BeamTimer, 31);
  EXPECT_EQ(game->Chr.Tension, 15);
}

TEST_F(BeamTest, TheBonusDoublesForEveryHundredAndPrintsAsANumber) {
  const struct {
    int16_t n;
    int bonus;
  } cases[] = {{1, 10},     {25, 250},    {99, 990},    {100, 2000},
               {150, 3000}, {199, 3980},  {200, 8000},  {250, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    game->Score = 0;
    game->Picture1.Cls();
    game->ComboCount = c.n;
    game->ComboTimer = 0;
    game->BeamTimer = 59;
    game->Chr.Tension = 1;
    game->TensionUpdate();
    EXPECT_EQ(game->BeamTimer, 0);
    EXPECT_EQ(game->Chr.Tension, 0);
    EXPECT_EQ(game->Score, c.bonus);
    // The next frame shows the bonus under the combo line; one random
    // colour is drawn for the combo line.
    game->EraseCombo();
    ASSERT_EQ(game->ComboTimer, 1);
    Rng once = game->Random;
    once.Next();
    game->DrawCombo();
    EXPECT_EQ(game->Random.State(), once.State());
    ASSERT_GT(LitAll(), 0);
    // Printing the expected texts in black leaves nothing.
    game->PrintText(100, 96, 40, 0, std::to_string(c.n) + " EH !");
    game->PrintText(100, 146, 30, 0, " " + std::to_string(c.bonus) + " ");
    EXPECT_EQ(LitAll(), 0);
  }
}

TEST_F(BeamTest, FromBeamTimer21ItSwallowsBulletsAndAFiveHPEnemyDiesAt25) {
  const int x = 160, y = 300;
  game->BeamTimer = 19;
  PutBullet(0, x, y - 20);
  PutBullet(1, x + 10, y - 30);
  TekiRec& carrier = Put(3, Enemy(29, x, y - 20, 0, 0, 5));
  Frame();
  ASSERT_EQ(game->BeamTimer, 20);
  // Drawn in full, but harmless.
  EXPECT_EQ(At(x, 0), kWhite);
  EXPECT_EQ(At(x, y), kWhite);
  EXPECT_EQ(game->Bullet[0].Dying, 0);
  EXPECT_EQ(carrier.HP, 5);
  for (int t = 21; t <= 25; ++t) {
    SCOPED_TRACE(t);
    Frame();
    ASSERT_EQ(game->BeamTimer, t);
    EXPECT_EQ(carrier.HP, 25 - t);
    EXPECT_EQ(carrier.Dying, t == 25 ? 1 : 0);
  }
  EXPECT_EQ(game->Bullet[0].Dying, 1);
  EXPECT_EQ(game->Bullet[1].Dying, 1);
  EXPECT_EQ(game->ComboCount, 2);
  EXPECT_EQ(game->Score, 2 * 10 + 50);
  EXPECT_TRUE(sys.WavesPlayed.empty());  // the beam kills silently
  EXPECT_EQ(game->ItemList, "0");
  EXPECT_EQ(game->Item[0].Kind, 0);
  // A dying enemy and swallowed bullets are left alone.
  Frame();
  EXPECT_EQ(carrier.HP, 0);
  EXPECT_EQ(game->ComboCount, 2);
  EXPECT_EQ(game->Score, 70);
}

TEST_F(BeamTest, BulletsAndEnemiesInTheBoxOrTheEndlessColumnAreReached) {
  const struct {
    int dx, dy;
    bool in;
  } cases[] = {
      {35, -50, true},    {35, -70, false},   {39, -59, true},   {39, -60, false},
      {40, -20, false},   {-39, 19, true},    {0, 20, false},    {-40, -20, false},
      {29, -61, true},    {30, -61, false},   {-29, -61, true},  {29, -340, true},
      {-29, -1300, true}, {30, -1300, false},
  };
  game->BeamTimer = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    BulletRec& b = PutBullet(0, 160 + c.dx, 300 + c.dy);
    TekiRec& t = Put(0, Enemy(0, 160 + c.dx, 300 + c.dy, 0, 0, 5));
    game->BeamVsTeki();
    game->BeamVsBullets();
    EXPECT_EQ(b.Dying, c.in ? 1 : 0);
    EXPECT_EQ(t.HP, c.in ? 4 : 5);
  }
}

TEST_F(BeamTest, TheBossLosesOneHPAFrameWithinItsReach) {
  const struct {
    int dx, dy;
    bool in;
  } cases[] = {
      {50, -200, true}, {65, -200, false}, {-59, -300, true}, {60, -300, false},
      {69, 49, true},   {69, 50, false},   {-70, -20, false},
  };
  game->BeamTimer = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    Boss(160 + c.dx, 300 + c.dy, 100);
    game->BeamVsBoss();
    EXPECT_EQ(game->Boss.HP, c.in ? 99 : 100);
  }
  // Over a whole beam: 39 frames of one hit point.
  Boss(210, 100, 100);
  game->BeamTimer = 19;
  for (int i = 0; i < 45; ++i) Frame();
  EXPECT_EQ(game->Boss.HP, 61);
  EXPECT_EQ(game->Score, 0);
}

TEST_F(BeamTest, OutsideTheFightTheBossIsNeverTouched) {
  game->BeamTimer = 30;
  const struct {
    int16_t phase, active, warp;
  } cases[] = {{1, kTrue, 0}, {3, kTrue, 0}, {2, kFalse, 40}, {2, kTrue, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", warp " << c.warp);
    Boss(160, 200, 1);
    game->Phase = c.phase;
    game->Boss.Active = c.active;
    game->Boss.Warp = c.warp;
    game->BeamVsBoss();
    EXPECT_EQ(game->Boss.HP, 1);
    EXPECT_EQ(game->Boss.Warp, c.warp);
  }
  EXPECT_EQ(game->Score, 0);
  EXPECT_TRUE(sys.WavesPlayed.empty());
}

TEST_F(BeamTest, TheBeamDestroysTheBossWithItsSoundAnd5000) {
  Boss(160, 200, 1);
  game->BeamTimer = 21;
  game->BeamVsBoss();
  EXPECT_EQ(game->Boss.HP, 0);
  EXPECT_EQ(game->Boss.Warp, 1);  // its explosion has begun
  EXPECT_EQ(game->Score, 5000);
  ASSERT_EQ(sys.WavesPlayed.size(), 1u);
  EXPECT_EQ(sys.WavesPlayed[0], game->WavHit2);
  // Exploding, it is hit no more.
  game->BeamVsBoss();
  EXPECT_EQ(game->Boss.HP, 0);
  EXPECT_EQ(game->Score, 5000);
}

TEST_F(BeamTest, TheShapesOfEachBeamTimerAreDrawnAndErasedExactly) {
  const int x = 160, y = 300;
  const struct {
    int t, wx, wy, bx, by;  // a white point and a black point
  } points[] = {
      {1, x + 38, y, x + 39, y},           {1, x, y - 42, x, y - 80},
      {10, x + 20, y, x + 21, y},          {10, x, y - 60, x, y - 61},
      {10, x, y - 21, x, 100},             {19, x + 2, y, x + 3, y},
      {19, x, y - 78, x, y - 79},          {20, x, y, x, y + 1},
      {20, x - 30, 0, x - 31, 0},          {20, x + 30, 0, x + 31, 0},
      {55, x + 30, y - 41, x + 31, 10},    {56, x - 23, 0, x - 24, 0},
      {56, x, y - 10, x, y - 9},           {57, x + 16, 0, x + 17, 0},
      {57, x, y - 20, x, y - 19},          {58, x - 9, 5, x - 10, 5},
      {58, x, y - 30, x, y - 29},          {59, x - 2, 0, x - 3, 0},
      {59, x + 2, y - 40, x, y - 39},
  };
  HoldX();
  for (int frame = 1; frame <= 60; ++frame) {
    Frame();
    for (const auto& p : points) {
      if (p.t != frame) continue;
      SCOPED_TRACE(::testing::Message() << "BeamTimer " << p.t);
      EXPECT_EQ(At(p.wx, p.wy), kWhite);
      EXPECT_EQ(At(p.bx, p.by), 0);
    }
    if (frame == 20) {
      EXPECT_EQ(LitAll(), Lit(x - 40, 0, x + 40, y));
    }
  }
  EXPECT_EQ(game->BeamTimer, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(BeamTest, TheComboTextRises4PixelsAFrameAndIsGoneAfter30) {
  Ship(290, 300);  // the beam stays clear of the text
  game->BeamTimer = 50;
  for (int k = 0; k < 3; ++k) PutBullet(k, 290, 280 - 10 * k);
  // Each frame, printing the expected lines in black must leave nothing of
  // the text: they stand exactly there.
  auto expectText = [&](int comboTimer, bool bonus) {
    SCOPED_TRACE(::testing::Message() << "ComboTimer " << comboTimer);
    ASSERT_GT(Lit(0, 0, 245, 479), 0);
    const Surface shown = game->Picture1;
    const float comboY = static_cast<float>(100 - 4 * comboTimer);
    game->PrintText(100, comboY, 40, 0, std::string("3 EH !"));
    if (bonus) {
      const float bonusY = static_cast<float>(150 - 4 * comboTimer);
      game->PrintText(100, bonusY, 30, 0, std::string(" 30 "));
    }
    EXPECT_EQ(Lit(0, 0, 245, 479), 0);
    game->Picture1 = shown;
  };
  for (int t = 51; t <= 59; ++t) {
    Frame();
    ASSERT_EQ(game->BeamTimer, t);
    EXPECT_EQ(game->ComboCount, 3);
    expectText(0, false);
  }
  Frame();  // the beam ends: still at y 100, without the bonus line
  ASSERT_EQ(game->BeamTimer, 0);
  EXPECT_EQ(game->Score, 3 * 10 + 30);
  expectText(0, false);
  for (int c = 1; c <= 29; ++c) {
    Frame();
    ASSERT_EQ(game->ComboTimer, c);
    expectText(c, true);
  }
  Frame();
  EXPECT_EQ(game->ComboCount, 0);
  EXPECT_EQ(game->ComboTimer, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(BeamTest, ABeamRunsOnInTheStageClearFlightAndEndsWithoutBonusAtTheNextStage) {
  Ship(160, 8);
  game->Phase = 3;
  game->BeamTimer = 30;
  game->ComboCount = 25;
  game->Chr.Tension = 15;
  for (int frame = 1; frame <= 3; ++frame) {
    Frame();
    EXPECT_EQ(game->BeamTimer, 30 + frame);
  }
  EXPECT_EQ(game->Chr.Tension, 14);
  Frame();  // the ship passes y -16: the next stage begins
  ASSERT_EQ(game->LoopExit, 1);
  EXPECT_EQ(game->StageNo, 2);
  EXPECT_EQ(game->BeamTimer, 0);
  EXPECT_EQ(game->Chr.Tension, 13);
  EXPECT_EQ(game->Score, 0);
}

}  // namespace
}  // namespace kestravo::testing
