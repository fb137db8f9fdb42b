// The boss's pictures in its three states, the shots against it, its
// explosion sparks and the boss fight's time limit.
//
// The drawing tests use a made-up PicBoss in which every pixel differs: it
// holds its own place in the sheet, so a pixel on Picture1 shows exactly
// which sheet pixel was copied there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;

// The made-up sheet's pixel at (x, y). A mask pixel (y 256 and below) holds
// the code of its image pixel with one more bit, so mask OR image is the
// mask pixel, and no pixel is black.
uint32_t Code(int x, int y) {
  return 0x800000u | (static_cast<uint32_t>(y) << 10) | static_cast<uint32_t>(x);
}

class BossDrawTest : public GameTest {
 protected:
  BossDrawTest() {
    Surface& s = game->PicBoss;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, Code(x, y));
    game->Chr.Active = kFalse;
    game->Phase = 2;
    game->StageNo = 2;
    Boss(155, 180, kTrue, 0);
    game->Boss.HP = 200;
    game->SoundOn = kTrue;
    game->WavHit2 = {1, 2, 3};
  }

  void Boss(int16_t x, int16_t y, int16_t active, int16_t warp) {
    BossRec& b = game->Boss;
    b.X = x;
    b.Y = y;
    b.W = 256;
    b.H = 256;
    b.Active = active;
    b.Warp = warp;
  }

  void Fill(uint32_t native) { game->Picture1.Box(0, 0, 479, 479, FromNative(native)); }

  uint32_t Px(int x, int y) const { return game->Picture1.Pixel(x, y); }

  // Picture1 holds, in `rows` rows of 256 pixels from (left, top), the sheet
  // from (sheetX, sheetY) where they fall on the surface, and `outside`
  // just left and right of them.
  void ExpectRows(int left, int top, int rows, int sheetX, int sheetY, uint32_t outside) {
    for (int r = 0; r < rows; ++r) {
      const int y = top + r;
      if (y < 0 || y >= 480) continue;
      for (int dx = -1; dx <= 256; ++dx) {
        const int x = left + dx;
        if (x < 0 || x >= 480) continue;
        const uint32_t want = dx < 0 || dx == 256 ? outside : Code(sheetX + dx, sheetY + r);
        ASSERT_EQ(Px(x, y), want) << "at (" << x << "," << y << ")";
      }
    }
  }

  BulletRec& PutShot(int slot, int16_t x, int16_t y) {
    BulletRec& s = game->Shot[static_cast<size_t>(slot)];
    s = BulletRec{};
    s.X = x;
    s.Y = y;
    s.Active = kTrue;
    return s;
  }

  int LiveBullets() const {
    int n = 0;
    for (const BulletRec& b : game->Bullet) n += b.Active != kFalse;
    return n;
  }
};

// The left edge of strip i of the appearance wave, as its sine gives it.
int WaveLeft(int x, int warp, int i) {
  const double shift = 2.0 * warp * std::sin((i + warp) * 3.1415 / 18);
  return x - 128 + static_cast<int>(std::nearbyint(shift));
}

TEST_F(BossDrawTest, AppearanceWaveCopiesEachTwoRowStripToItsPlace) {
  struct Pin {
    int i, shift;
  };
  const struct {
    int16_t warp;
    std::vector<Pin> pins;  // a few strips' shifts, worked out beforehand
  } cases[] = {{63, {{0, -126}, {4, -97}, {9, 0}, {14, 96}, {32, -96}}},
               {1, {{0, 0}, {1, 1}, {4, 2}, {19, -1}, {22, -2}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Warp " << c.warp);
    Boss(155, 180, kFalse, c.warp);
    for (const Pin& p : c.pins) EXPECT_EQ(WaveLeft(155, c.warp, p.i), 27 + p.shift);
    // On black the image rows show, on white the mask rows; the erase on
    // white leaves the mask rows alone.
    const struct {
      uint32_t ground;
      void (Form1::*step)();
      int sheetY;
    } passes[] = {{0, &Form1::DrawBoss, 0},
                  {kWhite, &Form1::DrawBoss, 256},
                  {kWhite, &Form1::EraseBoss, 256}};
    for (const auto& pass : passes) {
      Fill(pass.ground);
      (game.get()->*pass.step)();
      for (int i = 0; i < 128; ++i)
        ExpectRows(WaveLeft(155, c.warp, i), 52 + 2 * i, 2, 256, pass.sheetY + 2 * i, pass.ground);
      EXPECT_EQ(Px(200, 51), pass.ground);  // the row above the first strip
      EXPECT_EQ(Px(200, 308), pass.ground);  // the row below the last
    }
  }
}

TEST_F(BossDrawTest, FightSpriteIsWholeAndUncutAtThePanel) {
  game->StageNo = 4;
  Boss(300, 200, kTrue, 0);
  Fill(0);
  game->DrawBoss();
  ExpectRows(172, 72, 256, 768, 0, 0);
  EXPECT_EQ(Px(300, 71), 0u);
  EXPECT_EQ(Px(300, 328), 0u);
  EXPECT_EQ(Px(427, 200), Code(1023, 128));  // the picture's last column, on the panel
  // Its erase paints the mask over the same square.
  Fill(kWhite);
  game->EraseBoss();
  ExpectRows(172, 72, 256, 768, 256, kWhite);
}

TEST_F(BossDrawTest, FirstExplosionFrameErasesTheFightSprite) {
  // Warp 1 is the frame after the kill: the fight sprite was drawn last.
  game->StageNo = 1;
  Boss(160, 128, kTrue, 1);
  Fill(kWhite);
  game->EraseBoss();
  ExpectRows(32, 0, 256, 0, 256, kWhite);
}

TEST_F(BossDrawTest, ExplosionDiscTakesTheForeColourAndItsEraseIsBlack) {
  Boss(155, 180, kTrue, 10);
  Fill(0);
  // The last text printed sets the fore colour.
  game->PrintText(400, 400, 9, QBColor(12), "x");
  game->DrawBoss();
  const int32_t white = QBColor(15);
  EXPECT_EQ(At(155, 180), white);
  EXPECT_EQ(At(155 + 19, 180), white);
  EXPECT_EQ(At(155 + 20, 180), QBColor(12));
  EXPECT_EQ(At(155, 180 - 20), QBColor(12));
  EXPECT_EQ(At(155 + 21, 180), 0);
  game->EraseBoss();
  for (int y = 150; y <= 210; ++y)
    for (int x = 125; x <= 185; ++x) ASSERT_EQ(Px(x, y), 0u) << x << "," << y;
  // Out of the boss fight DrawBoss paints nothing.
  game->Phase = 3;
  game->DrawBoss();
  EXPECT_EQ(Px(155, 180), 0u);
}

TEST_F(BossDrawTest, SparksStopAtTheFieldsEdgeAndAreDrawnOnlyWithinBounds) {
  Boss(155, 180, kTrue, 5);
  for (SparkRec& s : game->BossSpark) s = {100, 100, 0, 0};
  // {x, y, dx, dy} before the move.
  game->BossSpark[1] = {5, 200, -7, 3};     // leaves on the left: stops at -2
  game->BossSpark[2] = {312, 300, 6, 1};    // at 318: moves on, not drawn
  game->BossSpark[3] = {200, 477, 1, 3};    // at 480: still in, drawn
  game->BossSpark[4] = {250, 478, 0, 3};    // at 481: stops
  game->BossSpark[5] = {40, 40, -3, -4};    // stays inside
  game->BossSpark[6] = {314, 150, 6, 0};    // at 320: stops
  game->BossSpark[7] = {3, 60, -3, 0};      // at 0: still in, drawn
  game->MoveBossBurst();
  const SparkRec want[] = {{100, 100, 0, 0}, {-2, 203, 0, 0}, {318, 301, 6, 1},
                           {201, 480, 1, 3}, {250, 481, 0, 0}, {37, 36, -3, -4},
                           {320, 150, 0, 0}, {0, 60, -3, 0}};
  for (int k = 0; k < 8; ++k) {
    const SparkRec& s = game->BossSpark[static_cast<size_t>(k)];
    EXPECT_EQ(s.X, want[k].X) << k;
    EXPECT_EQ(s.Y, want[k].Y) << k;
    EXPECT_EQ(s.DX, want[k].DX) << k;
    EXPECT_EQ(s.DY, want[k].DY) << k;
  }
  Fill(0);
  game->DrawBossBurst();
  const int32_t white = QBColor(15);
  EXPECT_EQ(At(37, 36), white);
  EXPECT_NE(At(37 + 4, 36), 0);  // a coloured outline
  EXPECT_NE(At(37 + 4, 36), white);
  EXPECT_EQ(At(37 + 5, 36), 0);
  EXPECT_EQ(At(201, 479), white);
  EXPECT_EQ(At(0, 60), white);
  EXPECT_EQ(At(0, 203), 0);   // the stopped spark at x -2
  EXPECT_EQ(At(318, 301), 0);
  EXPECT_EQ(At(314, 301), 0);
  EXPECT_EQ(At(250, 479), 0);
  game->EraseBossBurst();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) ASSERT_EQ(Px(x, y), 0u) << x << "," << y;
  // Sparks stand still and unseen outside the explosion.
  const struct {
    int16_t phase, active, warp;
  } idle[] = {{2, kTrue, 0}, {2, kFalse, 40}, {3, kTrue, 5}};
  for (const auto& c : idle) {
    game->Phase = c.phase;
    Boss(155, 180, c.active, c.warp);
    game->MoveBossBurst();
    game->DrawBossBurst();
    EXPECT_EQ(game->BossSpark[5].X, 37);
    EXPECT_EQ(At(37, 36), 0);
  }
}

// With the game's own sheet: after the explosion only the lowest bit of a
// colour channel may be left where the sprite stood. The boss step's part
// of the explosion is played here: Warp counts up and at 30 the stage is
// cleared.
TEST_F(BossDrawTest, AnExplosionLeavesTheFieldClean) {
  game->LoadSheets();
  game->StageNo = 1;
  Boss(160, 128, kTrue, 0);
  Fill(0);
  game->DrawBoss();
  game->Boss.HP = 1;
  PutShot(0, 160, 200);
  game->ShotsVsBoss();
  ASSERT_EQ(game->Boss.Warp, 1);
  game->Shot[0].Active = kFalse;
  int frames = 0;
  while (game->Phase == 2) {
    game->EraseBossBurst();
    game->MoveBossBurst();
    game->EraseBoss();
    BossRec& b = game->Boss;
    b.Warp = static_cast<int16_t>(b.Warp + 1);
    if (b.Warp == 30) {
      b.Active = kFalse;
      b.Warp = 0;
      game->Phase = 3;
    }
    game->DrawBoss();
    game->DrawBossBurst();
    ++frames;
    if (frames == 10) {
      EXPECT_NE(At(160, 128 + 10), 0);  // inside the disc of radius 22
    }
  }
  EXPECT_EQ(frames, 29);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) ASSERT_EQ(Px(x, y) & 0xFEFEFEu, 0u) << x << "," << y;
}

TEST_F(BossDrawTest, HitsLowerHitPointsByPowerLevel) {
  const struct {
    int16_t powLv, hp, wantHp;
  } cases[] = {{0, 5, 4}, {2, 5, 4}, {3, 5, 3}};
  for (const auto& c : cases) {
    game->Chr.PowLv = c.powLv;
    game->Boss.HP = c.hp;
    const BulletRec& s = PutShot(7, 160, 150);
    game->ShotsVsBoss();
    EXPECT_EQ(game->Boss.HP, c.wantHp) << "PowLv " << c.powLv;
    EXPECT_EQ(s.Dying, 1);
  }
  EXPECT_EQ(game->Score, 0);
  EXPECT_EQ(game->Boss.Warp, 0);
}

TEST_F(BossDrawTest, KillAtPowerLevel3SetsHitPointsTo0AndScoresOnce) {
  game->Chr.PowLv = 3;
  game->Boss.HP = 1;
  PutShot(3, 155, 180);
  const BulletRec& second = PutShot(9, 150, 170);
  game->ShotsVsBoss();
  EXPECT_EQ(game->Boss.HP, 0);
  EXPECT_EQ(game->Score, 5000);
  EXPECT_EQ(game->HiScore, 5000);
  EXPECT_EQ(game->Boss.Warp, 1);
  EXPECT_EQ(game->Boss.Active, kTrue);
  ASSERT_EQ(sys.WavesPlayed.size(), 1u);
  EXPECT_EQ(sys.WavesPlayed[0], game->WavHit2);
  EXPECT_EQ(game->Shot[3].Dying, 1);
  // The second shot in the box flies on.
  EXPECT_EQ(second.Dying, 0);
  EXPECT_EQ(second.Active, kTrue);
  EXPECT_EQ(second.X, 150);
  EXPECT_EQ(second.Y, 170);
  game->ShotsVsBoss();
  EXPECT_EQ(game->Score, 5000);
  EXPECT_EQ(second.Dying, 0);
}

TEST_F(BossDrawTest, HitBoxReaches111PixelsFromTheCentre) {
  const struct {
    int dx, dy;
    bool hit;
  } cases[] = {{111, 0, true},    {112, 0, false},  {-111, 0, true},    {-112, 0, false},
               {0, 111, true},    {0, 112, false},  {0, -111, true},    {0, -112, false},
               {111, 111, true},  {111, -112, false}};
  for (const auto& c : cases) {
    game->Boss.HP = 50;
    const BulletRec& s =
        PutShot(0, static_cast<int16_t>(155 + c.dx), static_cast<int16_t>(180 + c.dy));
    game->ShotsVsBoss();
    EXPECT_EQ(s.Dying != 0, c.hit) << c.dx << "," << c.dy;
    EXPECT_EQ(game->Boss.HP, c.hit ? 49 : 50) << c.dx << "," << c.dy;
  }
  // A dying shot does not hit again.
  BulletRec& dying = PutShot(0, 155, 180);
  dying.Dying = 2;
  game->ShotsVsBoss();
  EXPECT_EQ(dying.Dying, 2);
  EXPECT_EQ(game->Boss.HP, 50);
}

TEST_F(BossDrawTest, ShotsFlyThroughABossThatIsNotFighting) {
  const struct {
    int16_t phase, active, warp;
  } cases[] = {{2, kFalse, 64}, {2, kFalse, 1}, {2, kTrue, 1}, {2, kTrue, 20}, {3, kTrue, 0}};
  for (const auto& c : cases) {
    game->Phase = c.phase;
    Boss(155, 180, c.active, c.warp);
    game->Boss.HP = 1;
    const BulletRec& s = PutShot(0, 155, 180);
    game->ShotsVsBoss();
    EXPECT_EQ(s.Dying, 0) << c.phase << " " << c.active << " " << c.warp;
    EXPECT_EQ(game->Boss.HP, 1);
    EXPECT_EQ(game->Boss.Warp, c.warp);
  }
  EXPECT_EQ(game->Score, 0);
  EXPECT_TRUE(sys.WavesPlayed.empty());
}

class BossTimeUpTest : public BossDrawTest {
 protected:
  // True when the time limit acted in this call.
  bool TimeUpAt(int32_t frame) {
    game->FrameCount = frame;
    const size_t sounds = sys.WavesPlayed.size();
    game->BossTimeUp();
    return sys.WavesPlayed.size() != sounds;
  }
};

TEST_F(BossTimeUpTest, ActsOnlyAtFrame20000OfAFight) {
  game->Chr.X = 155;
  game->Chr.Y = 400;  // straight below the boss: the aim is 90
  EXPECT_FALSE(TimeUpAt(19999));
  EXPECT_FALSE(TimeUpAt(20001));
  EXPECT_EQ(game->Boss.HP, 200);
  EXPECT_EQ(LiveBullets(), 0);

  Rng expected = game->Random;
  ASSERT_TRUE(TimeUpAt(20000));
  EXPECT_EQ(game->Boss.HP, 0);
  EXPECT_EQ(game->Boss.Active, kTrue);
  EXPECT_EQ(game->Score, 0);
  ASSERT_EQ(sys.WavesPlayed.size(), 1u);
  EXPECT_EQ(sys.WavesPlayed[0], game->WavHit2);
  // 64 sparks, then per bullet the angle's random number and the speed's:
  // the bullet table holds 255 of the 256.
  EXPECT_EQ(game->BulletCount, 255);
  for (int k = 0; k < 128; ++k) expected.Next();
  for (int k = 0; k < 255; ++k) {
    const double angle = 90 - 30 + IntPart(expected.Next() * 61);
    const double speed = 10 + IntPart(expected.Next() * 20);
    const BulletRec& b = game->Bullet[static_cast<size_t>(k)];
    ASSERT_EQ(b.X, 155) << k;
    ASSERT_EQ(b.Y, 180) << k;
    ASSERT_EQ(b.DX, CInt(speed * std::cos(angle * kDegToRad))) << k;
    ASSERT_EQ(b.DY, CInt(speed * std::sin(angle * kDegToRad))) << k;
    ASSERT_EQ(b.Kind, 0) << k;
  }
  expected.Next();
  expected.Next();
  EXPECT_EQ(game->Random.State(), expected.State());
}

TEST_F(BossTimeUpTest, With200BulletsLiveOnly55AreFired) {
  for (int k = 0; k < 200; ++k) {
    game->Bullet[static_cast<size_t>(k)].Active = kTrue;
    game->Bullet[static_cast<size_t>(k)].X = 1;
  }
  game->BulletCount = 200;
  ASSERT_TRUE(TimeUpAt(20000));
  EXPECT_EQ(game->BulletCount, 255);
  EXPECT_EQ(LiveBullets(), 255);
  int fromBoss = 0;
  for (const BulletRec& b : game->Bullet) fromBoss += b.Active != kFalse && b.X == 155;
  EXPECT_EQ(fromBoss, 55);
}

TEST_F(BossTimeUpTest, DoesNothingDuringAnExplosion) {
  const struct {
    int16_t warp;
  } cases[] = {{1}, {15}};
  for (const auto& c : cases) {
    Boss(155, 180, kTrue, c.warp);
    game->Boss.HP = 0;
    EXPECT_FALSE(TimeUpAt(20000));
    EXPECT_EQ(game->Boss.Warp, c.warp);
    EXPECT_EQ(LiveBullets(), 0);
    // Nor later in it.
    EXPECT_FALSE(TimeUpAt(20001));
  }
  EXPECT_TRUE(sys.WavesPlayed.empty());
}

TEST_F(BossTimeUpTest, DueDuringAWarpInActsAtTheFirstFightFrame) {
  // A boss still warping in at frame 20000 (on arrival, or in the stage-3
  // warp back with the hit points it kept).
  const int16_t hps[] = {93, 7};
  for (const int16_t hp : hps) {
    SCOPED_TRACE(::testing::Message() << "HP " << hp);
    sys.WavesPlayed.clear();
    Boss(155, 140, kFalse, 10);
    game->Boss.HP = hp;
    EXPECT_FALSE(TimeUpAt(20000));
    EXPECT_EQ(game->Boss.HP, hp);
    EXPECT_EQ(game->Boss.Warp, 10);
    game->Boss.Warp = 1;
    EXPECT_FALSE(TimeUpAt(20009));
    EXPECT_TRUE(sys.WavesPlayed.empty());
    // The warp-in ends: the limit acts in the first frame of the fight.
    game->Boss.Warp = 0;
    game->Boss.Active = kTrue;
    ASSERT_TRUE(TimeUpAt(20010));
    EXPECT_EQ(game->Boss.HP, 0);
    EXPECT_EQ(game->BulletCount, 255);
    EXPECT_EQ(sys.WavesPlayed.size(), 1u);
    // Once only.
    game->Boss.Warp = 0;
    EXPECT_FALSE(TimeUpAt(20011));
    for (BulletRec& b : game->Bullet) b.Active = kFalse;
    game->BulletCount = 0;
  }
}

TEST_F(BossTimeUpTest, AFightThatBeginsAfterFrame20000HasNoLimit) {
  game->Phase = 1;
  EXPECT_FALSE(TimeUpAt(20000));
  game->Phase = 2;
  Boss(155, 140, kFalse, 64);
  EXPECT_FALSE(TimeUpAt(20001));
  Boss(155, 140, kTrue, 0);
  for (int32_t frame = 20065; frame < 20400; ++frame) ASSERT_FALSE(TimeUpAt(frame)) << frame;
  EXPECT_EQ(game->Boss.HP, 200);
}

TEST_F(BossTimeUpTest, ALimitDueInAWarpInEndsWithItsStage) {
  const struct {
    const char* name;
    void (Form1::*begin)();
  } cases[] = {{"next stage", &Form1::NextStage}, {"new game", &Form1::NewGame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->StageNo = 1;
    game->Phase = 2;
    Boss(155, 140, kFalse, 30);
    ASSERT_FALSE(TimeUpAt(20000));
    (game.get()->*c.begin)();
    game->Phase = 2;
    Boss(155, 140, kTrue, 0);
    game->Boss.HP = 200;
    EXPECT_FALSE(TimeUpAt(500));
    EXPECT_EQ(game->Boss.HP, 200);
  }
}

}  // namespace
}  // namespace kestravo::testing
