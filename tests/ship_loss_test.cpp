// What destroys the ship (bullets, enemy bodies, the boss's body), grazes,
// the loss of a ship, its explosion of sparks and what follows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

// The colour that a spark's core is expected to have on Picture1.
constexpr int32_t kWhite = RGB(255, 255, 255);
// Bullets, enemies and the boss are all placed at offsets from this ship position.
constexpr int16_t kShipX = 160, kShipY = 240;

class ShipLossTest : public GameTest {
 protected:
  // Each table-driven test calls Reset again for every case, because the game state carries over
  // between cases.
  ShipLossTest() { Reset(); }

  // A ship under control in the middle of the field, in a stage in progress,
  // with nothing else on it.
  void Reset() {
    game->Phase = 1;
    // Lives 3 and Tension 10 are the baseline that Lost() and Untouched() compare against.
    game->Lives = 3;
    game->BeamTimer = 0;
    game->Chr = ChrRec{};
    game->Chr.X = kShipX;
    game->Chr.Y = kShipY;
    game->Chr.PowLv = 2;
    game->Chr.Tension = 10;
    game->Chr.Active = kTrue;
    // The bullet and enemy tables are emptied, so only the pieces a test puts there can act.
    game->Bullet = {};
    game->BulletCount = 0;
    game->Teki = {};
    game->TekiCount = 0;
  }

  // Overwrites slot j and raises TekiCount by one; putting into the same slot twice counts it
  // twice.
  TekiRec& PutEnemy(int j, int x, int y, int16_t w, int16_t h) {
    TekiRec& t = game->Teki[j];
    t = TekiRec{};
    t.Kind = 29;  // standing still, as it has no step
    t.X = static_cast<int16_t>(x);
    t.Y = static_cast<int16_t>(y);
    t.W = w;
    t.H = h;
    // HP 1 lets the body-hit test see that a collision leaves the enemy unharmed.
    t.HP = 1;
    t.Active = kTrue;
    game->TekiCount = game->TekiCount + 1;
    return t;
  }

  // The boss in its fight, 256 x 256, centred at (x, y).
  void PutBoss(int x, int y) {
    // Phase 2 is the phase in which the cases below expect the boss body to hit.
    game->Phase = 2;
    game->Boss = BossRec{};
    game->Boss.X = static_cast<int16_t>(x);
    game->Boss.Y = static_cast<int16_t>(y);
    game->Boss.W = 256;
    game->Boss.H = 256;
    game->Boss.HP = 100;
    game->Boss.Active = kTrue;
  }

  // The ship was lost, once.
  bool Lost() const { return game->Chr.Timer == 1 && game->Lives == 2; }
  // Lost() above matches only a single loss from Reset's three lives. This function checks the
  // opposite: no loss, no tension gained and no graze ring started.
  bool Untouched() const {
    return game->Chr.Timer == 0 && game->Lives == 3 && game->Chr.Tension == 10 &&
           game->Chr.GrazeTimer == 0;
  }

  // The three spark steps of a frame.
  void SparkFrame() {
    // Sparks are erased at their old places before they move and are drawn at their new ones.
    game->EraseSparks();
    game->MoveSparks();
    game->DrawSparks();
  }

  // An exploding ship whose sparks are all parked outside the field, where
  // none moves or shows.
  void ExplodingWithParkedSparks() {
    // Timer 1 marks the ship as exploding. Sparks parked at (-50, -50) with no speed are never
    // drawn, so they draw no random numbers.
    game->Chr.Timer = 1;
    for (SparkRec& s : game->Spark) s = SparkRec{-50, -50, 0, 0};
  }

  // How many random numbers a call draws.
  template <typename F>
  int Draws(F f) {
    // The generator is copied before f runs, then the copy is stepped until its state matches the
    // game's. The number of steps is the number of draws, or -1 if there is no match within 1000.
    Rng probe = game->Random;
    f();
    for (int n = 0; n < 1000; ++n) {
      if (probe.State() == game->Random.State()) return n;
      probe.Next();
    }
    return -1;
  }

  std::string RecordFile() const {
    // The file is read in binary, so the record's "\r\n" ending is compared as it is.
    std::ifstream in(dir.Path() / "Record.dat", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// A bullet hits when both offsets are at most 5, and grazes when both are within 15 but it misses.
// So (5, 6) grazes because dy is 6, and (-16, 5) does neither.
TEST_F(ShipLossTest, BulletHitsWithin5PixelsAndGrazesWithin15) {
  const struct {
    int dx, dy;
    bool hit, graze;
  } cases[] = {
      {5, 5, true, false},     {-5, -5, true, false},   {0, 0, true, false},
      {6, 0, false, true},     {0, -6, false, true},    {5, 6, false, true},
      {15, 15, false, true},   {-15, -15, false, true}, {16, 0, false, false},
      {0, -16, false, false},  {16, 16, false, false},  {-16, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "off " << c.dx << ", " << c.dy);
    Reset();
    BulletRec& b = PutBullet(3, kShipX + c.dx, kShipY + c.dy);
    game->BulletHitChr(3);
    EXPECT_EQ(Lost(), c.hit);
    EXPECT_EQ(b.Dying, c.hit ? 1 : 0);
    // A graze adds 2 to Tension and starts the ring timer at 8.
    EXPECT_EQ(game->Chr.Tension, c.graze ? 12 : 10);
    EXPECT_EQ(game->Chr.GrazeTimer, c.graze ? 8 : 0);
  }
}

TEST_F(ShipLossTest, OneGrazeAFrameAndEightFramesApart) {
  // Two bullets parked in graze range: the first grazes, the second finds the
  // ring already showing.
  PutBullet(0, kShipX + 10, kShipY);
  PutBullet(1, kShipX - 10, kShipY + 10);
  std::vector<int> grazedIn;
  // The graze timer counts down in MoveChr, so grazes land in frames 1, 9 and 17. Three grazes
  // take Tension from 10 to 16.
  for (int frame = 1; frame <= 17; ++frame) {
    const int16_t before = game->Chr.Tension;
    game->MoveChr();
    game->MoveBullets();
    // Even with two bullets in range, the gauge gains at most one graze (+2) per frame.
    ASSERT_LE(game->Chr.Tension - before, 2) << "frame " << frame;
    if (game->Chr.Tension != before) grazedIn.push_back(frame);
  }
  EXPECT_EQ(grazedIn, (std::vector<int>{1, 9, 17}));
  EXPECT_EQ(game->Chr.Tension, 16);
  EXPECT_EQ(game->Lives, 3);
}

TEST_F(ShipLossTest, GrazeFillsTheGaugeTo20AndStillShowsTheRingWhenFull) {
  // From 19, Tension is capped at 20; at 20 it stays 20, but the ring timer is still set.
  for (const int16_t tension : {19, 20}) {
    SCOPED_TRACE(tension);
    Reset();
    game->Chr.Tension = tension;
    PutBullet(0, kShipX, kShipY - 12);
    game->BulletHitChr(0);
    EXPECT_EQ(game->Chr.Tension, 20);
    EXPECT_EQ(game->Chr.GrazeTimer, 8);
  }
}

TEST_F(ShipLossTest, DyingBulletsAndFlashesNeitherHitNorGraze) {
  for (const int off : {0, 10}) {
    SCOPED_TRACE(off);
    Reset();
    // At offset 0 the bullet would hit and at offset 10 it would graze, but it is dying.
    PutBullet(0, kShipX + off, kShipY).Dying = 1;
    game->NewBullet(kShipX + off, kShipY, 0, 0, 0);  // a flash, in slot 1
    // Asserts that the new bullet really is a dying flash before relying on it.
    ASSERT_GT(game->Bullet[1].Dying, 0);
    PutBullet(2, kShipX + off, kShipY).Active = kFalse;
    // None of the three slots may hit or graze.
    for (int16_t k = 0; k <= 2; ++k) game->BulletHitChr(k);
    EXPECT_TRUE(Untouched());
  }
}

// A timer with an inactive ship means the ship is entering; a timer with an active ship means it
// is exploding.
TEST_F(ShipLossTest, BulletsDoNothingOnceClearedWhileBeamingEnteringOrExploding) {
  const struct {
    const char* name;
    int16_t phase, beam, active, timer;
  } cases[] = {
      {"stage clear", 3, 0, kTrue, 0},
      {"beam", 1, 1, kTrue, 0},
      {"entering", 1, 0, kFalse, 10},
      {"entering, last frame", 1, 0, kFalse, 1},
      {"exploding", 1, 0, kTrue, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    game->Phase = c.phase;
    game->BeamTimer = c.beam;
    game->Chr.Active = c.active;
    game->Chr.Timer = c.timer;
    BulletRec& hit = PutBullet(0, kShipX, kShipY);
    PutBullet(1, kShipX + 10, kShipY);
    game->BulletHitChr(0);
    game->BulletHitChr(1);
    EXPECT_EQ(hit.Dying, 0);
    EXPECT_EQ(game->Chr.Timer, c.timer);
    EXPECT_EQ(game->Lives, 3);
    EXPECT_EQ(game->Chr.Tension, 10);
    EXPECT_EQ(game->Chr.GrazeTimer, 0);
  }
}

// MoveBullets walks the slots in order. Slot 0 hits and sets the timer, so slot 1, only 1 pixel
// off, finds the ship exploding and stays alive. Slot 2 does not graze either.
TEST_F(ShipLossTest, AfterAHitTheFrameIsOtherBulletsFindTheShipExploding) {
  PutBullet(0, kShipX, kShipY);
  PutBullet(1, kShipX + 1, kShipY);
  PutBullet(2, kShipX + 10, kShipY);
  game->MoveBullets();
  EXPECT_TRUE(Lost());
  EXPECT_EQ(game->Bullet[0].Dying, 1);
  EXPECT_EQ(game->Bullet[1].Dying, 0);
  EXPECT_EQ(game->Chr.GrazeTimer, 0);
}

// The body box is w/2 x h/2 centred on the enemy, so a hit needs |dx| < w/4 and |dy| < h/4. For
// 128 x 64, dx 31 hits, but dx 32 and dy 16 miss.
TEST_F(ShipLossTest, EnemyBodyBoxIsHalfItsPicture) {
  const struct {
    int16_t w, h;
    int dx, dy;
    bool hit;
  } cases[] = {
      {32, 32, 7, -7, true},   {32, 32, 8, 0, false},    {32, 32, 0, -8, false},
      {64, 64, 15, 15, true},  {64, 64, -15, -15, true}, {64, 64, 16, 0, false},
      {64, 64, 0, 16, false},  {128, 64, 31, 15, true},  {128, 64, 32, 0, false},
      {128, 64, 0, 16, false}, {64, 32, 15, 7, true},    {64, 32, 0, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " off " << c.dx << ", " << c.dy);
    Reset();
    TekiRec& t = PutEnemy(4, kShipX + c.dx, kShipY + c.dy, c.w, c.h);
    game->TekiBodyHit(4);
    EXPECT_EQ(Lost(), c.hit);
    EXPECT_EQ(t.Dying, 0);  // the enemy is not harmed
    EXPECT_EQ(t.HP, 1);
  }
}

TEST_F(ShipLossTest, DyingOrFreedEnemiesDoNotHit) {
  // A dying enemy and an inactive one both sit right on the ship.
  PutEnemy(0, kShipX, kShipY, 64, 64).Dying = 1;
  PutEnemy(1, kShipX, kShipY, 64, 64).Active = kFalse;
  game->TekiBodyHit(0);
  game->TekiBodyHit(1);
  EXPECT_TRUE(Untouched());
}

// MoveTeki runs the body check; a beam or a stage clear keeps it from hitting.
TEST_F(ShipLossTest, EnemyBodiesHitInTheEnemyStepExceptWhileBeamingOrCleared) {
  const struct {
    const char* name;
    int16_t phase, beam;
    bool hit;
  } cases[] = {
      {"stage", 1, 0, true},
      {"beam", 1, 30, false},
      {"stage clear", 3, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    game->Phase = c.phase;
    game->BeamTimer = c.beam;
    PutEnemy(2, kShipX + 3, kShipY - 3, 32, 32);
    game->MoveTeki();
    EXPECT_EQ(Lost(), c.hit);
  }
}

// The boss hits when both offsets are at most 63. A nonzero Warp is treated here both as the
// warp-in (10, inactive) and as the explosion (1, active).
TEST_F(ShipLossTest, BossBodyHitsWithin63PixelsOnlyInTheFight) {
  const struct {
    const char* name;
    int16_t phase, warp, active, beam;
    int dx, dy;
    bool hit;
  } cases[] = {
      {"fight, 63 off", 2, 0, kTrue, 0, 63, -63, true},
      {"fight, 64 off in x", 2, 0, kTrue, 0, 64, 0, false},
      {"fight, 64 off in y", 2, 0, kTrue, 0, 0, -64, false},
      {"fight, inactive", 2, 0, kFalse, 0, 0, 0, true},  // Active is not read
      {"warp-in", 2, 10, kFalse, 0, 0, 0, false},
      {"explosion", 2, 1, kTrue, 0, 0, 0, false},
      {"stage clear", 3, 0, kTrue, 0, 0, 0, false},
      {"stage", 1, 0, kTrue, 0, 0, 0, false},
      {"beam", 2, 0, kTrue, 1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    PutBoss(kShipX + c.dx, kShipY + c.dy);
    game->Phase = c.phase;
    game->Boss.Warp = c.warp;
    game->Boss.Active = c.active;
    game->BeamTimer = c.beam;
    game->BossBodyHit();
    EXPECT_EQ(Lost(), c.hit);
  }
}

TEST_F(ShipLossTest, BossBodyLeavesAShipEnteringOrExploding) {
  // With Timer 3, an inactive ship is entering and an active one is exploding; in neither case
  // does the boss take a ship.
  for (const int16_t active : {kFalse, kTrue}) {
    Reset();
    PutBoss(kShipX, kShipY);
    game->Chr.Active = active;
    game->Chr.Timer = 3;
    game->BossBodyHit();
    EXPECT_EQ(game->Lives, 3);
    EXPECT_EQ(game->Chr.Timer, 3);
  }
}

TEST_F(ShipLossTest, ALossSoundsBurstsIntoSparksAndTakesAShipAndThePower) {
  game->SoundOn = kTrue;
  // Sounds are loaded so that the last played wave can be checked.
  game->LoadSounds();
  game->Score = 700;
  // A copy of the generator predicts the 64 draws, DX then DY for each of the 32 sparks.
  Rng expected = game->Random;
  game->ChrMiss();
  ASSERT_FALSE(sys.WavesPlayed.empty());
  EXPECT_EQ(sys.WavesPlayed.back(), game->WavHit3);
  EXPECT_TRUE(Lost());
  EXPECT_EQ(game->Chr.PowLv, 0);
  EXPECT_EQ(game->Chr.Tension, 10);
  EXPECT_EQ(game->Score, 700);
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    // DX then DY of each spark in turn.
    const int dx = static_cast<int>(IntPart(expected.Next() * 15)) - 7;
    const int dy = static_cast<int>(IntPart(expected.Next() * 15)) - 7;
    const SparkRec& s = game->Spark[i];
    EXPECT_EQ(s.X, kShipX);
    EXPECT_EQ(s.Y, kShipY);
    EXPECT_EQ(s.DX, dx);
    EXPECT_EQ(s.DY, dy);
  }
  // The loss must draw exactly the 64 numbers and no more.
  EXPECT_EQ(game->Random.State(), expected.State());
}

TEST_F(ShipLossTest, TheNextShipEntersWithTheLostOnesTension) {
  // PowLv, the speeds and the graze timer are set so the respawn can be seen resetting them, while
  // Tension should carry over.
  game->Chr.Tension = 14;
  game->Chr.PowLv = 3;
  game->Chr.DX = 8;
  game->Chr.DY = -8;
  game->ChrMiss();
  game->Chr.GrazeTimer = 5;
  // Each of the first 28 spark frames raises Timer by one, from 2 to 29, with the ship still
  // Active. The 29th frame respawns it.
  for (int move = 1; move <= 28; ++move) {
    SparkFrame();
    ASSERT_EQ(game->Chr.Timer, move + 1);
    ASSERT_EQ(game->Chr.Active, kTrue);
  }
  SparkFrame();
  const ChrRec& c = game->Chr;
  // The respawn uses the same waiting place and timer that NewShip in ship_test.cpp sets up.
  EXPECT_EQ(c.X, 224);
  EXPECT_EQ(c.Y, 480);
  EXPECT_EQ(c.DX, 0);
  EXPECT_EQ(c.DY, 0);
  EXPECT_EQ(c.PowLv, 0);
  EXPECT_EQ(c.GrazeTimer, 0);
  EXPECT_EQ(c.Timer, 60);
  EXPECT_EQ(c.Active, kFalse);
  EXPECT_EQ(c.Tension, 14);
  EXPECT_EQ(game->Lives, 2);
  // With lives left, the frame loop is not told to end.
  EXPECT_EQ(game->LoopExit, 0);
  // The explosion is over: the sparks stay where they are.
  const auto sparks = game->Spark;
  // Once the explosion is over, spark frames neither move the sparks nor raise Timer.
  SparkFrame();
  EXPECT_EQ(game->Chr.Timer, 60);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(game->Spark[i].X, sparks[i].X);
}

// A loss in a real frame, after the spark steps (as by a bullet): the frame
// loop ends with the 29th frame that follows, at the end of the explosion.
TEST_F(ShipLossTest, TheLastShipsExplosionEndsTheGameAfter29Frames) {
  // With 1 life the loss leaves 0; with 0 it leaves -1. Either way the game ends.
  for (const int16_t lives : {1, 0}) {  // 0: a ship carried over with none left
    SCOPED_TRACE(lives);
    game->NewGame();
    game->LoopExit = 0;
    game->Lives = lives;
    // The high score differs per case, so the record file shows which pass wrote it.
    game->HiScore = 4321 + lives;
    game->Chr.Active = kTrue;
    game->Chr.Timer = 0;
    game->Chr.X = kShipX;
    game->Chr.Y = kShipY;
    game->ChrMiss();
    EXPECT_EQ(game->Lives, lives - 1);
    // The loss starts Timer at 1, so 28 frames that keep the loop going bring it to 29.
    for (int frame = 1; frame <= 28; ++frame) ASSERT_TRUE(game->RunFrameSteps()) << frame;
    EXPECT_EQ(game->Chr.Timer, 29);
    // The 29th frame ends the loop with LoopExit 2 and saves the high score as decimal text ending
    // in CRLF.
    EXPECT_FALSE(game->RunFrameSteps());
    EXPECT_EQ(game->LoopExit, 2);
    EXPECT_EQ(RecordFile(), std::to_string(4321 + lives) + "\r\n");
  }
}

TEST_F(ShipLossTest, SparksAreDrawnWhiteWithARandomRimAndErasedNextFrame) {
  ExplodingWithParkedSparks();
  // Spark 7 starts at (100, 200) with speed (3, -1), so after its move it sits at (103, 199).
  game->Spark[7] = SparkRec{100, 200, 3, -1};
  Rng probe = game->Random;
  SparkFrame();
  // The copy predicts the single draw for the rim colour, one of QBColor 1 to 15.
  const int32_t rim = QBColor(1 + static_cast<int>(IntPart(probe.Next() * 15)));
  EXPECT_EQ(At(103, 199), kWhite);
  // The rim pixel two to the right of the core takes the random colour; the pixel at 106 stays
  // unpainted.
  EXPECT_EQ(At(105, 199), rim);
  EXPECT_EQ(At(106, 199), 0);
  EXPECT_EQ(At(100, 200), 0);  // nothing was drawn where the ship burst
  // The second frame erases the core and rim at (103, 199) and draws the spark at (106, 198). Two
  // frames raise Timer from 1 to 3.
  SparkFrame();
  EXPECT_EQ(At(103, 199), 0);
  EXPECT_EQ(At(101, 199), 0);
  EXPECT_EQ(At(106, 198), kWhite);
  EXPECT_EQ(game->Chr.Timer, 3);
}

TEST_F(ShipLossTest, SparksArePaintedWithinXBelow318AndYUpTo480) {
  const struct {
    int16_t x, y;
    bool painted;
  } cases[] = {
      {0, 0, true},    {317, 240, true},  {318, 240, false}, {319, 240, false},
      {-1, 240, false}, {100, 480, true}, {100, 481, false}, {100, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    // The field is filled white, so an erase shows up as black.
    game->Picture1.Box(0, 0, 479, 479, kWhite);
    ExplodingWithParkedSparks();
    game->Spark[0] = SparkRec{c.x, c.y, 0, 0};
    // A painted spark draws one number, for its rim colour; an unpainted one draws none.
    EXPECT_EQ(Draws([&] { game->DrawSparks(); }), c.painted ? 1 : 0);
    game->Picture1.Box(0, 0, 479, 479, kWhite);
    game->EraseSparks();
    // The probe point is clamped into the field. For an unpainted spark the erase must leave that
    // point white; for example, x = 318 checks (317, 240).
    const int px = c.x < 0 ? 0 : c.x > 317 ? 317 : c.x;
    const int py = c.y < 0 ? 0 : c.y > 479 ? 479 : c.y;
    EXPECT_EQ(At(px, py) == 0, c.painted);
  }
}

TEST_F(ShipLossTest, ASparkThatLeavesTheFieldStopsAndIsNotDrawnAgain) {
  ExplodingWithParkedSparks();
  // Moving by -7 takes the spark from x 10 to 3, then to -4, outside the field, where its speed
  // drops to 0 after that last move. Meanwhile y goes 100, 102, 104.
  game->Spark[0] = SparkRec{10, 100, -7, 2};
  SparkFrame();
  EXPECT_EQ(game->Spark[0].X, 3);
  EXPECT_EQ(At(3, 102), kWhite);
  SparkFrame();  // erased at 3, moved to -4, where it stops
  EXPECT_EQ(game->Spark[0].X, -4);
  EXPECT_EQ(game->Spark[0].Y, 104);
  EXPECT_EQ(game->Spark[0].DX, 0);
  EXPECT_EQ(game->Spark[0].DY, 0);
  EXPECT_EQ(At(3, 102), 0);
  EXPECT_EQ(At(1, 102), 0);
  // Once a spark has stopped outside, later frames neither draw it nor draw numbers for it.
  for (int frame = 3; frame <= 10; ++frame) {
    EXPECT_EQ(Draws([&] { SparkFrame(); }), 0);
    EXPECT_EQ(game->Spark[0].X, -4);
  }
}

TEST_F(ShipLossTest, SparkStepsWaitForAnExplosion) {
  game->Spark[0] = SparkRec{100, 100, 5, 5};
  // An active ship with Timer 0 is under control, and an inactive one with Timer 30 is entering.
  // With no explosion, the spark steps do nothing.
  for (const int16_t active : {kTrue, kFalse}) {
    game->Chr.Active = active;
    game->Chr.Timer = active == kTrue ? 0 : 30;
    EXPECT_EQ(Draws([&] { SparkFrame(); }), 0);
    EXPECT_EQ(game->Spark[0].X, 100);
    EXPECT_EQ(At(100, 100), 0);
  }
}

}  // namespace
}  // namespace kestravo::testing
