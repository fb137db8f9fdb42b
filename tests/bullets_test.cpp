// Enemy bullets: firing, capacity, bounds, flashes, bursts, homing, their
// pictures, and the aim from an enemy, a bullet or the boss to the ship.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

constexpr int32_t kWhite = RGB(255, 255, 255);

// The ship stays in its fly-in (Chr.Active false) throughout, so that the
// ship's hit test leaves every bullet alone.
class BulletTest : public GameTest {
 protected:
  // One frame of the bullets' two steps.
  void Frame() {
    game->EraseBullets();
    game->MoveBullets();
  }

  // A white disc of radius r centred at (x, y) as the surface shows it:
  // white at r from the centre, not at r + 1.
  void ExpectDisc(int x, int y, int r) const {
    EXPECT_EQ(At(x, y), kWhite);
    EXPECT_EQ(At(x + r, y), kWhite);
    EXPECT_EQ(At(x, y - r), kWhite);
    EXPECT_EQ(At(x + r + 1, y), 0);
    EXPECT_EQ(At(x, y - r - 1), 0);
  }
};

TEST_F(BulletTest, NewBulletRoundsPositionAndStepOnceHalvesToEven) {
  const struct {
    double x, y, angle, speed;
    int16_t kind;
    int16_t X, Y, DX, DY, Dying;
  } cases[] = {
      {10.5, 11.5, 30, 8, 0, 10, 12, 7, 4, 0},  // (6.93, 4.00) per frame
      {100, 100, 45, 8, 2, 100, 100, 6, 6, 0},
      {100, 100, 90, 32, 2, 100, 100, 0, 32, 0},  // a laser bullet
      {100, 100, 180, 4, 0, 100, 100, -4, 0, 0},
      {100, 100, 270, 4, 0, 100, 100, 0, -4, 0},
      {50, 50, 0, 2.5, 0, 50, 50, 2, 0, 0},
      {50, 50, 0, 3.5, 0, 50, 50, 4, 0, 0},
      {-0.5, 479.5, 0, 1, 0, 0, 480, 1, 0, 0},
      {200, 210, 123, 0, 1, 200, 210, 0, 0, 6},  // a flash, of any kind
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << ", speed " << c.speed);
    game->Bullet = {};
    game->BulletCount = 0;
    game->Bullet[0].Age = 9;  // left from an earlier bullet
    game->NewBullet(c.x, c.y, c.angle, c.speed, c.kind);
    const BulletRec& b = game->Bullet[0];
    EXPECT_EQ(b.Kind, c.kind);
    EXPECT_EQ(b.X, c.X);
    EXPECT_EQ(b.Y, c.Y);
    EXPECT_EQ(b.DX, c.DX);
    EXPECT_EQ(b.DY, c.DY);
    EXPECT_EQ(b.Age, 0);
    EXPECT_EQ(b.Dying, c.Dying);
    EXPECT_EQ(b.Active, kTrue);
    EXPECT_EQ(game->BulletCount, 1);
  }
}

TEST_F(BulletTest, AtMost255LiveAndTheLowestFreeSlotIsTaken) {
  for (auto& b : game->Bullet) b.Active = kTrue;
  game->Bullet[7].Active = kFalse;
  game->Bullet[255].Active = kFalse;
  game->BulletCount = 254;
  game->NewBullet(30, 40, 0, 8, 0);
  EXPECT_EQ(game->Bullet[7].Active, kTrue);
  EXPECT_EQ(game->Bullet[7].X, 30);
  EXPECT_EQ(game->BulletCount, 255);
  game->NewBullet(60, 70, 0, 8, 0);
  EXPECT_EQ(game->Bullet[255].Active, kFalse);
  EXPECT_EQ(game->BulletCount, 255);
}

TEST_F(BulletTest, ABulletSteppingOutOfTheFieldIsFreedWithoutBeingDrawn) {
  const struct {
    double x, y, angle, speed;
    bool stays;
    int16_t X, Y;
  } cases[] = {
      {306, 240, 0, 4, true, 310, 240},  {307, 240, 0, 4, false, 0, 0},
      {100, 476, 90, 4, true, 100, 480}, {100, 477, 90, 4, false, 0, 0},
      {4, 100, 180, 4, true, 0, 100},    {3, 100, 180, 4, false, 0, 0},
      {100, 4, 270, 4, true, 100, 0},    {100, 3, 270, 4, false, 0, 0},
      {100, -10, 90, 8, false, 0, 0},  // at y -2 after its first step
      {100, -10, 90, 16, true, 100, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from (" << c.x << ", " << c.y << ") at " << c.angle);
    game->Bullet = {};
    game->BulletCount = 0;
    game->Picture1.Cls();
    game->NewBullet(c.x, c.y, c.angle, c.speed, 0);
    game->MoveBullets();
    const BulletRec& b = game->Bullet[0];
    if (c.stays) {
      EXPECT_EQ(b.Active, kTrue);
      EXPECT_EQ(b.X, c.X);
      EXPECT_EQ(b.Y, c.Y);
      EXPECT_EQ(game->BulletCount, 1);
      EXPECT_GT(Lit(c.X - 8, c.Y - 8, c.X + 7, c.Y + 7), 0);
      EXPECT_EQ(LitAll(), Lit(c.X - 8, c.Y - 8, c.X + 7, c.Y + 7));
    } else {
      EXPECT_EQ(b.Active, kFalse);
      EXPECT_EQ(b.Dying, 0);
      EXPECT_EQ(game->BulletCount, 0);
      EXPECT_EQ(LitAll(), 0);
    }
  }
}

TEST_F(BulletTest, AFlashGlowsInTheFrameItIsFiredAndIsGoneInTheNext) {
  // Something already on the field where the flash appears: a flash that has
  // not had its step yet is not erased.
  game->Picture1.Box(199, 199, 201, 201, RGB(255, 0, 0));
  game->NewBullet(200, 200, 45, 0, 1);
  game->EraseBullets();
  EXPECT_EQ(At(200, 200), RGB(255, 0, 0));
  game->MoveBullets();
  EXPECT_EQ(game->Bullet[0].X, 200);
  EXPECT_EQ(game->Bullet[0].Y, 200);
  ExpectDisc(200, 200, 15);
  EXPECT_EQ(game->BulletCount, 1);
  Frame();
  EXPECT_EQ(game->Bullet[0].Active, kFalse);
  EXPECT_EQ(game->BulletCount, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(BulletTest, ABurstStandsStillGrowingFromRadius10To15AndFreesItsSlot) {
  game->NewBullet(100, 100, 90, 4, 0);
  game->MoveBullets();
  ASSERT_GT(Lit(92, 96, 107, 111), 0);  // the ball at (100, 104)
  game->Bullet[0].Dying = 1;            // hit in that frame
  for (int r = 10; r <= 15; ++r) {
    SCOPED_TRACE(r);
    Frame();
    EXPECT_EQ(game->Bullet[0].X, 100);
    EXPECT_EQ(game->Bullet[0].Y, 104);
    ExpectDisc(100, 104, r);
    EXPECT_EQ(LitAll(), Lit(100 - r, 104 - r, 100 + r, 104 + r));
  }
  Frame();
  EXPECT_EQ(game->Bullet[0].Active, kFalse);
  EXPECT_EQ(game->Bullet[0].Dying, 0);
  EXPECT_EQ(game->BulletCount, 0);
  EXPECT_EQ(LitAll(), 0);
}

TEST_F(BulletTest, AHomingBulletTurnsToTheShipEveryTenStepsUntilAge50) {
  // Straight above the ship: whatever it was fired with, it heads down at 6.
  game->Chr.X = 20;
  game->Chr.Y = 300;
  game->NewBullet(20, 20, 0, 4, 1);
  BulletRec& b = game->Bullet[0];
  // Before every step the ship moves to the side of the bullet that the
  // bullet is not heading for, so that every re-aim shows.
  for (int age = 0; age < 70; ++age) {
    SCOPED_TRACE(age);
    const bool headingRight = b.DX > 0;
    game->Chr.X = static_cast<int16_t>(b.X + (headingRight ? 0 : 50));
    game->Chr.Y = static_cast<int16_t>(b.Y + (headingRight ? 50 : 0));
    const int16_t dx = b.DX, dy = b.DY;
    game->MoveBullets();
    ASSERT_EQ(b.Active, kTrue);
    EXPECT_EQ(b.Age, age + 1);
    if (age % 10 == 0 && age <= 50) {
      EXPECT_EQ(b.DX, headingRight ? 0 : 6);
      EXPECT_EQ(b.DY, headingRight ? 6 : 0);
    } else {
      EXPECT_EQ(b.DX, dx);
      EXPECT_EQ(b.DY, dy);
    }
    if (age == 0) {
      EXPECT_EQ(b.Y, 26);
    }
  }
}

TEST_F(BulletTest, BulletsAreDrawnAndErasedWithTheCellsOfTheirKind) {
  const uint32_t ground = ToNative(RGB(90, 160, 220));
  for (int16_t kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE(kind);
    // The cell must have both a see-through part and a silhouette, or the
    // comparison below would not tell cells apart.
    int seeThrough = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        seeThrough += (game->PicTeki.Pixel(16 * kind + x, 80 + y) & 0x80) != 0;
    ASSERT_GT(seeThrough, 0);
    ASSERT_LT(seeThrough, 256);

    game->Picture1.Cls();
    game->Picture1.Box(50, 50, 150, 150, FromNative(ground));
    game->Bullet = {};
    game->Bullet[3] = {kind, 100, 90, 0, 0, 0, 0, kTrue};
    game->BulletCount = 1;
    game->DrawBullet(3);
    for (int y = 70; y < 110; ++y)
      for (int x = 80; x < 120; ++x) {
        const int cx = x - 92, cy = y - 82;
        uint32_t want = ground;
        if (cx >= 0 && cx < 16 && cy >= 0 && cy < 16)
          want = (ground & game->PicTeki.Pixel(16 * kind + cx, 80 + cy)) |
                 game->PicTeki.Pixel(16 * kind + cx, 64 + cy);
        ASSERT_EQ(game->Picture1.Pixel(x, y), want) << x << "," << y;
      }
    const Surface drawn = game->Picture1;
    game->EraseBullets();  // not stepped yet: left alone
    for (int y = 82; y < 98; ++y)
      for (int x = 92; x < 108; ++x) ASSERT_EQ(game->Picture1.Pixel(x, y), drawn.Pixel(x, y));
    game->Bullet[3].Age = 1;
    game->EraseBullets();  // the mask alone
    for (int y = 82; y < 98; ++y)
      for (int x = 92; x < 108; ++x)
        ASSERT_EQ(game->Picture1.Pixel(x, y),
                  drawn.Pixel(x, y) & game->PicTeki.Pixel(16 * kind + x - 92, 80 + y - 82));
  }
}

TEST_F(BulletTest, AimsFromAnEnemyABulletOrTheBossToTheShip) {
  const struct {
    int dx, dy;
    int16_t angle;
  } cases[] = {{5, 0, 0},       {-5, 0, 180},    {0, 7, 90},      {0, -7, 270},
               {0, 0, 90},      {3, 4, 53},      {-3, 4, 127},    {10, 10, 45},
               {-10, -10, 225}, {1, 114, 89},    {1, 115, 90},    {1, -115, -90},
               {-1, -115, 270}, {100, -1, -1}};
  constexpr int16_t ox = 150, oy = 200;
  // Enemy slots and the boss stand elsewhere, so a wrong origin shows.
  for (auto& t : game->Teki) t = {0, 10, 10, 0, 0, 32, 32, 0, 0, 2, kTrue};
  game->Teki[5].X = ox;
  game->Teki[5].Y = oy;
  game->Boss.X = 10;
  game->Boss.Y = 10;
  game->Bullet[9].X = ox;
  game->Bullet[9].Y = oy;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dx " << c.dx << ", dy " << c.dy);
    game->Chr.X = static_cast<int16_t>(ox + c.dx);
    game->Chr.Y = static_cast<int16_t>(oy + c.dy);
    int16_t angle = 999;
    game->Search_R(5, angle);
    EXPECT_EQ(angle, c.angle);
    angle = 999;
    game->Search_DR(9, angle);
    EXPECT_EQ(angle, c.angle);
  }
  // Index 16 aims from the boss, whatever the enemy slots hold.
  game->Boss.X = 155;
  game->Boss.Y = 70;
  game->Chr.X = 152;
  game->Chr.Y = 74;
  int16_t angle = 999;
  game->Search_R(16, angle);
  EXPECT_EQ(angle, 127);
}

}  // namespace
}  // namespace kestravo::testing
