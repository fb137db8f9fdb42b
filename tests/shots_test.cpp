// Player shots: the fire cycle and the volleys by power level, the shots'
// step, bounds and bursts, their pictures, and their hits on enemies.
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.h"

namespace kestravo::testing {
namespace {

constexpr int32_t kWhite = RGB(255, 255, 255);

// The ship under control at (160, 400), Z held.
class ShotTest : public EnemyFixture {
 protected:
  ShotTest() {
    Ship(160, 400);
    game->Chr.Active = kTrue;
    game->Chr.Timer = 0;
    game->Phase = 1;
    sys.HoldKey(kKeyZ);
  }

  // The shots made since the last call, in slot order; frees them.
  std::vector<Shot> Take() { return TakeAll(game->Shot, game->ShotCount); }

  // A live shot in slot i.
  BulletRec& PutShot(int i, int16_t x, int16_t y, int16_t dx = 0, int16_t dy = 0, int16_t kind = 1) {
    BulletRec& s = game->Shot[i];
    s = BulletRec{};
    s.Kind = kind;
    s.X = x;
    s.Y = y;
    s.DX = dx;
    s.DY = dy;
    s.Active = kTrue;
    game->ShotCount = game->ShotCount + 1;
    return s;
  }

  // The 8 x 8 picture at (x, y) equals the PicChr cell at (cx, cy).
  void ExpectCell(int x, int y, int cx, int cy) const {
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx)
        ASSERT_EQ(game->Picture1.Pixel(x + dx, y + dy), game->PicChr.Pixel(cx + dx, cy + dy))
            << dx << "," << dy;
  }
};

TEST_F(ShotTest, HeldZFiresEverySecondFrameWithSpreadAngles60_30_90_30) {
  game->Chr.PowLv = 2;
  const int x = 160, y = 400;
  const Shot inner[] = {{x - 4, y - 8, 0, -32, 1}, {x + 4, y - 8, 0, -32, 1}};
  // The outer shots of the volleys at FireHold 1, 3, 5, ..., 15.
  const Shot outer[][2] = {
      {{x - 12, y, -28, -16, 2}, {x + 12, y, 28, -16, 5}},  // 60
      {{x - 12, y, -16, -28, 3}, {x + 12, y, 16, -28, 4}},  // 30
      {{x - 12, y, -32, 0, 0}, {x + 12, y, 32, 0, 0}},      // 90
      {{x - 12, y, -16, -28, 3}, {x + 12, y, 16, -28, 4}},  // 30
  };
  for (int frame = 1; frame <= 33; ++frame) {
    SCOPED_TRACE(frame);
    game->ChrFire();
    const int hold = frame % 16;  // the 16th frame of each cycle resets it
    EXPECT_EQ(game->FireHold, hold);
    const std::vector<Shot> made = Take();
    if (hold % 2 == 0) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    const auto& o = outer[(hold / 2) % 4];
    EXPECT_EQ(made, (std::vector<Shot>{o[0], inner[0], inner[1], o[1]}));
  }
}

TEST_F(ShotTest, PowerLevels0And1FireOneAndTwoShotsStraightUp) {
  game->Chr.PowLv = 0;
  game->ChrFire();
  EXPECT_EQ(Take(), (std::vector<Shot>{{160, 384, 0, -32, 1}}));
  game->ChrFire();
  game->Chr.PowLv = 1;
  game->ChrFire();
  EXPECT_EQ(Take(), (std::vector<Shot>{{152, 384, 0, -32, 1}, {168, 384, 0, -32, 1}}));
}

TEST_F(ShotTest, ReleasingZForOneFrameMakesTheNextPressFireAtOnce) {
  for (int i = 0; i < 4; ++i) game->ChrFire();
  ASSERT_EQ(game->FireHold, 4);
  Take();
  sys.ReleaseKey(kKeyZ);
  game->ChrFire();
  EXPECT_EQ(game->FireHold, 0);
  EXPECT_TRUE(Take().empty());
  sys.HoldKey(kKeyZ);
  game->ChrFire();
  EXPECT_EQ(game->FireHold, 1);
  EXPECT_EQ(Take().size(), 1u);
  // A press seen only as "pressed since the last poll" fires too.
  sys.ReleaseKey(kKeyZ);
  game->ChrFire();
  sys.TapKey(kKeyZ);
  game->ChrFire();
  EXPECT_EQ(game->FireHold, 1);
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ShotTest, NoFireAndFireHoldKeptOutOfControlOrDuringTheBeam) {
  const struct {
    const char* name;
    int16_t active, timer, beam;
  } cases[] = {
      {"fly-in", kFalse, 1, 0},
      {"explosion", kTrue, 5, 0},
      {"beam", kTrue, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->Chr.Active = c.active;
    game->Chr.Timer = c.timer;
    game->BeamTimer = c.beam;
    game->FireHold = 6;
    sys.ReleaseKey(kKeyZ);
    sys.TapKey(kKeyZ);
    game->ChrFire();
    EXPECT_EQ(game->FireHold, 6);
    EXPECT_TRUE(Take().empty());
    // The key was not polled: its press is still there to be seen.
    int16_t pressed = kFalse;
    game->Kof(kKeyZ, pressed);
    EXPECT_EQ(pressed, kTrue);
  }
  // Back under control, the cycle goes on where it stopped.
  game->Chr.Active = kTrue;
  game->Chr.Timer = 0;
  game->BeamTimer = 0;
  sys.HoldKey(kKeyZ);
  game->ChrFire();
  EXPECT_EQ(game->FireHold, 7);
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ShotTest, TheVolleyLimitIsTestedOnceBeforeTheFirstShot) {
  const struct {
    int16_t powLv, count;
    int made;
  } cases[] = {
      {0, 31, 1}, {0, 32, 0}, {1, 509, 2}, {1, 510, 0}, {2, 505, 4}, {2, 506, 0}, {3, 505, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.powLv << ", count " << c.count);
    game->Chr.PowLv = c.powLv;
    game->FireHold = 0;
    game->ShotCount = c.count;
    game->ChrFire();
    EXPECT_EQ(game->ShotCount, c.count + c.made);
    EXPECT_EQ(static_cast<int>(Take().size()), c.made);
  }
}

TEST_F(ShotTest, AVolleyStopsAtTheFirstShotThatFindsNoFreeSlot) {
  game->Chr.PowLv = 3;
  for (int i = 0; i < 256; ++i) PutShot(i, 10, 10);
  game->Shot[200].Active = kFalse;
  game->Shot[9].Active = kFalse;
  game->ShotCount = 254;
  game->ChrFire();
  EXPECT_EQ(game->ShotCount, 256);
  // The left outer shot and the left inner one, in the lowest free slots.
  EXPECT_EQ(game->Shot[9].X, 148);
  EXPECT_EQ(game->Shot[200].X, 156);
  EXPECT_EQ(game->Shot[200].Y, 392);
}

TEST_F(ShotTest, AShotIsFreedOnceItsStepTakesItOutOfBounds) {
  const struct {
    int16_t x, y, dx, dy;
    bool stays;
  } cases[] = {
      {300, 200, 16, 0, true},  {301, 200, 16, 0, false}, {100, 448, 0, 32, true},
      {100, 449, 0, 32, false}, {32, 200, -32, 0, true},  {31, 200, -32, 0, false},
      {100, 32, 0, -32, true},  {100, 31, 0, -32, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "to " << c.x + c.dx << "," << c.y + c.dy);
    game->Picture1.Cls();
    PutShot(0, c.x, c.y, c.dx, c.dy);
    game->MoveShots();
    const BulletRec& s = game->Shot[0];
    EXPECT_EQ(s.Active, c.stays ? kTrue : kFalse);
    EXPECT_EQ(game->ShotCount, c.stays ? 1 : 0);
    EXPECT_EQ(LitAll() > 0, c.stays);  // a freed shot is not drawn
    Take();
  }
  // Fired with the ship at y 16: made at y 0, gone after its first step.
  game->Picture1.Cls();
  game->Chr.Y = 16;
  game->ChrFire();
  ASSERT_EQ(game->Shot[0].Y, 0);
  game->MoveShots();
  EXPECT_EQ(game->Shot[0].Active, kFalse);
  EXPECT_EQ(game->ShotCount, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(ShotTest, ANewShotIsErasedAtItsStartAndFirstSeenOneStepOn) {
  const uint32_t ground = ToNative(kWhite);
  game->Picture1.Box(0, 0, 319, 479, kWhite);
  game->ChrFire();
  game->MoveShots();
  EXPECT_EQ(game->Shot[0].Y, 352);
  // Where it was made, at (160, 384), its mask blacked the ground; one step
  // on, at (160, 352), it stands drawn. The kind-1 cells: mask (104, 8),
  // orange image (112, 0).
  int blacked = 0;
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const uint32_t mask = game->PicChr.Pixel(104 + dx, 8 + dy);
      const uint32_t image = game->PicChr.Pixel(112 + dx, dy);
      ASSERT_EQ(game->Picture1.Pixel(156 + dx, 380 + dy), ground & mask);
      ASSERT_EQ(game->Picture1.Pixel(156 + dx, 348 + dy), (ground & mask) | image);
      blacked += (ground & mask) != ground;
    }
  }
  EXPECT_GT(blacked, 0);
}

TEST_F(ShotTest, ShotsAreOrangeBelowLevel3AndPurpleAtIt) {
  for (int16_t kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    game->Picture1.Cls();
    PutShot(0, 100, 132, 0, -32, kind);
    game->Chr.PowLv = 2;
    game->MoveShots();
    ExpectCell(96, 96, 96 + 16 * kind, 0);
    // The level is read at every draw: the same shot turns purple.
    game->Shot[0].DY = 0;
    game->Chr.PowLv = 3;
    game->Picture1.Cls();
    game->MoveShots();
    ExpectCell(96, 96, 104 + 16 * kind, 0);
    Take();
  }
  // The two colours differ.
  int differ = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      differ += game->PicChr.Pixel(112 + x, y) != game->PicChr.Pixel(120 + x, y);
  EXPECT_GT(differ, 0);
}

TEST_F(ShotTest, AHitShotBurstsInDiscsOfRadius4And6ThenItsSlotIsFreed) {
  PutShot(0, 100, 132, 0, -32);
  game->MoveShots();
  ASSERT_GT(Lit(96, 96, 103, 103), 0);
  game->Shot[0].Dying = 1;  // hit in that frame
  for (int r : {4, 6}) {
    SCOPED_TRACE(r);
    game->MoveShots();
    EXPECT_EQ(game->Shot[0].X, 100);
    EXPECT_EQ(game->Shot[0].Y, 100);
    EXPECT_EQ(At(100 + r, 100), kWhite);
    EXPECT_EQ(At(100, 100 - r), kWhite);
    EXPECT_EQ(At(100 + r + 1, 100), 0);
    EXPECT_EQ(LitAll(), Lit(100 - r, 100 - r, 100 + r, 100 + r));
  }
  game->MoveShots();
  EXPECT_EQ(game->Shot[0].Active, kFalse);
  EXPECT_EQ(game->Shot[0].Dying, 0);
  EXPECT_EQ(game->ShotCount, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(ShotTest, HitWindowsAreHalfTheWidthAndTheWholeHeight) {
  const struct {
    int16_t w, h, dx, dy;
    bool hit;
  } cases[] = {
      {32, 32, 11, 0, true},   {32, 32, 12, 0, false},  {32, 32, -11, 0, true},
      {32, 32, -12, 0, false}, {32, 32, 0, 27, true},   {32, 32, 0, 28, false},
      {32, 32, 0, -27, true},  {32, 32, 0, -28, false}, {32, 32, 11, -27, true},
      {64, 32, 23, 27, true},  {64, 32, 24, 0, false},  {64, 64, 23, 55, true},
      {64, 64, 0, 56, false},  {128, 64, 47, -55, true}, {128, 64, -48, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.dx << "," << c.dy);
    Put(0, Enemy(0, 150, 200, 0, 0, 5, c.w, c.h));
    BulletRec& s = PutShot(0, static_cast<int16_t>(150 + c.dx), static_cast<int16_t>(200 + c.dy));
    game->ShotHitTeki(0);
    EXPECT_EQ(s.Dying, c.hit ? 1 : 0);
    EXPECT_EQ(game->Teki[0].HP, c.hit ? 4 : 5);
    Take();
  }
}

TEST_F(ShotTest, OneShotDamagesEveryEnemyInItsWindowButNoDyingOne) {
  Put(2, Enemy(0, 100, 200, 0, 0, 3));
  Put(5, Enemy(0, 105, 210, 0, 0, 3));
  Put(7, Enemy(0, 100, 200, 0, 0, 3)).Dying = 2;
  Put(9, Enemy(0, 200, 200, 0, 0, 3));
  BulletRec& s = PutShot(0, 102, 205);
  game->ShotHitTeki(0);
  EXPECT_EQ(s.Dying, 1);
  EXPECT_EQ(game->Teki[2].HP, 2);
  EXPECT_EQ(game->Teki[5].HP, 2);
  EXPECT_EQ(game->Teki[7].HP, 3);
  EXPECT_EQ(game->Teki[9].HP, 3);
  // A dying shot hits nothing.
  game->ShotHitTeki(0);
  EXPECT_EQ(game->Teki[2].HP, 2);
}

TEST_F(ShotTest, DamageIs2AtLevel3And1Below) {
  for (int16_t lv = 0; lv <= 3; ++lv) {
    SCOPED_TRACE(lv);
    game->Chr.PowLv = lv;
    Put(0, Enemy(0, 100, 200, 0, 0, 2));
    PutShot(0, 100, 200);
    game->ShotHitTeki(0);
    EXPECT_EQ(game->Teki[0].Dying, lv == 3 ? 1 : 0);
    EXPECT_EQ(game->Teki[0].HP, lv == 3 ? 0 : 1);
    Take();
  }
}

TEST_F(ShotTest, AKillPlaysTheHitSoundScores50AndTheCarrierDropsAPowerUp) {
  game->SoundOn = kTrue;
  game->LoadSounds();
  Put(3, Enemy(29, 100, 200, 0, 0, 1));  // the item carrier
  Put(4, Enemy(2, 100, 200, 0, 0, 1));
  Put(6, Enemy(29, 100, 200, 0, 0, 2));  // survives with 1 HP
  PutShot(0, 100, 200);
  game->ShotHitTeki(0);
  EXPECT_EQ(game->Teki[3].Dying, 1);
  EXPECT_EQ(game->Teki[4].Dying, 1);
  EXPECT_EQ(game->Teki[6].Dying, 0);
  EXPECT_EQ(game->Score, 100);
  ASSERT_EQ(sys.WavesPlayed.size(), 2u);
  EXPECT_EQ(sys.WavesPlayed[0], game->WavHit);
  EXPECT_EQ(sys.WavesPlayed[1], game->WavHit);
  // One item, from the carrier, of kind 0, where the carrier was.
  EXPECT_EQ(game->ItemList, "0");
  EXPECT_EQ(game->Item[0].Kind, 0);
  EXPECT_EQ(game->Item[0].X, 100);
  EXPECT_EQ(game->Item[0].Y, 200);
}

}  // namespace
}  // namespace kestravo::testing
