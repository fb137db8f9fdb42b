// The star field: birth, fall, renewal, shades, and sprites over stars.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

class StarsTest : public GameTest {
 protected:
  // Every slot holds a star far above the field, where it draws nothing.
  void Park() {
    for (auto& s : game->Star) s = StarRec{160, -50, 3, 1, kTrue};
  }

  static int Next(Rng& r, int n) { return static_cast<int>(std::floor(r.Next() * n)); }
  // The shade a star takes from the next random number.
  static int32_t Shade(Rng& r) {
    const int c = Next(r, 100);
    return RGB(c + 50, c + 50, c + 150);
  }
  // The star NewStar makes from the next four random numbers.
  static StarRec Born(Rng& r) {
    StarRec s;
    s.X = static_cast<int16_t>(5 + Next(r, 310));
    s.Y = static_cast<int16_t>(-Next(r, 100));
    s.DY = static_cast<int16_t>(3 + Next(r, 6));
    s.R = static_cast<int16_t>(1 + Next(r, 1));
    s.Active = kTrue;
    return s;
  }
  static void ExpectStar(const StarRec& a, const StarRec& b) {
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.DY, b.DY);
    EXPECT_EQ(a.R, b.R);
    EXPECT_EQ(a.Active, b.Active);
  }
  // The 3 x 3 pixels of a star of radius 1 all in `color`.
  void ExpectDisc(int x, int y, int32_t color) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (y + dy >= 0 && y + dy < 480) {
          EXPECT_EQ(At(x + dx, y + dy), color) << x << "," << y;
        }
  }
};

TEST_F(StarsTest, NewStarDrawsFourRandomNumbersInOrder) {
  for (uint32_t state = 0; state < 0x1000000; state += 0x9E3) {
    game->Random.SetState(state);
    Rng r = game->Random;
    game->NewStar(7);
    ExpectStar(game->Star[7], Born(r));
    EXPECT_EQ(game->Random.State(), r.State());  // the radius's number too
    const StarRec& s = game->Star[7];
    ASSERT_TRUE(s.X >= 5 && s.X <= 314 && s.Y >= -99 && s.Y <= 0 && s.DY >= 3 && s.DY <= 8 &&
                s.R == 1);
  }
}

TEST_F(StarsTest, AStarPastTheBottomIsFreedUndrawnAndRenewedInTheNextFrame) {
  const struct {
    int16_t y, dy;
    bool freed;
  } cases[] = {{478, 3, true}, {473, 8, true}, {474, 6, false}, {477, 3, false}};
  for (const auto& c : cases) {
    game->Picture1.Cls();
    Park();
    game->Star[5] = StarRec{100, c.y, c.dy, 1, kTrue};
    game->DrawStar(5);  // as the frame before left it
    Rng r = game->Random;
    game->MoveStars();
    for (int k = 0; k < 5; ++k) r.Next();  // slots 0 to 4 take their shades first
    EXPECT_EQ(game->Star[5].Y, c.y + c.dy);
    EXPECT_EQ(At(100, c.y - 1), 0);  // erased at its old place
    if (!c.freed) {
      // Drawn at 480, partly below the surface.
      EXPECT_EQ(game->Star[5].Active, kTrue);
      ExpectDisc(100, 480, Shade(r));
      continue;
    }
    EXPECT_EQ(game->Star[5].Active, kFalse);
    for (int y = 470; y < 480; ++y)
      for (int x = 95; x <= 105; ++x) ASSERT_EQ(At(x, y), 0) << c.y;
    // The next frame renews the slot: slots 0 to 4 take their shades, then
    // the new star takes four numbers and its shade, then the others theirs.
    r = game->Random;
    game->MoveStars();
    for (int k = 0; k < 5; ++k) r.Next();
    ExpectStar(game->Star[5], Born(r));
    for (int k = 0; k < 1 + 26; ++k) r.Next();
    EXPECT_EQ(game->Random.State(), r.State());
  }
}

TEST_F(StarsTest, ANewStarIsDrawnWhereItIsBornAndFallsFromTheNextFrame) {
  // A start of the random numbers that gives slot 0 a star born at y 0.
  uint32_t state = 0;
  for (;; ++state) {
    Rng r;
    r.SetState(state);
    if (Born(r).Y == 0) break;
  }
  Park();
  game->Star[0].Active = kFalse;
  game->Random.SetState(state);
  Rng r = game->Random;
  const StarRec born = Born(r);
  game->MoveStars();
  ExpectStar(game->Star[0], born);
  ExpectDisc(born.X, 0, Shade(r));
  r = game->Random;
  game->MoveStars();
  EXPECT_EQ(game->Star[0].Y, born.DY);
  EXPECT_EQ(At(born.X, 0), 0);
  ExpectDisc(born.X, born.DY, Shade(r));
}

TEST_F(StarsTest, EveryStarIsErasedMovedAndRedrawnInANewShadeEachFrame) {
  for (int16_t i = 0; i < 32; ++i)
    game->Star[i] = StarRec{static_cast<int16_t>(5 + 9 * i), static_cast<int16_t>(100 + i),
                            static_cast<int16_t>(3 + i % 6), 1, kTrue};
  for (int frame = 0; frame < 3; ++frame) {
    Rng r = game->Random;
    game->MoveStars();
    for (const StarRec& s : game->Star) {
      ExpectDisc(s.X, s.Y, Shade(r));
      EXPECT_EQ(At(s.X, s.Y - s.DY - 1), 0);
    }
    EXPECT_EQ(game->Random.State(), r.State());
  }
  // The stars fall straight down.
  for (int16_t i = 0; i < 32; ++i) {
    EXPECT_EQ(game->Star[i].X, 5 + 9 * i);
    EXPECT_EQ(game->Star[i].Y, 100 + i + 3 * (3 + i % 6));
  }
}

TEST_F(StarsTest, ASpriteCoversAStarAndItsEraseBlacksOutTheStarUnderItsSilhouette) {
  // The level ship: image at (32, 0) of PicChr, mask at (32, 32). The sheets
  // keep the lowest bit of each channel for themselves: the mask is near
  // black inside the silhouette and near white around it, so only the upper
  // seven bits of a channel are compared.
  constexpr uint32_t kInside = 0x010101u, kAround = 0xFEFEFEu, kSeen = 0xFEFEFEu;
  const Surface& sheet = game->PicChr;
  // The top-left corner of a 3 x 3 block of the mask all in `value`.
  const auto block = [&](uint32_t value) {
    for (int y = 1; y < 31; ++y)
      for (int x = 1; x < 31; ++x) {
        bool all = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            all = all && sheet.Pixel(32 + x + dx, 32 + y + dy) == value;
        if (all) return std::pair{x, y};
      }
    return std::pair{-1, -1};
  };
  const auto [inX, inY] = block(kInside);
  const auto [outX, outY] = block(kAround);
  ASSERT_GE(inX, 0);
  ASSERT_GE(outX, 0);
  const auto field = [](int v) { return static_cast<int16_t>(100 + v); };
  game->Star[0] = StarRec{field(inX), field(inY), 3, 1, kTrue};
  game->Star[1] = StarRec{field(outX), field(outY), 3, 1, kTrue};
  game->DrawStar(0);
  game->DrawStar(1);
  const uint32_t under = game->Picture1.Pixel(100 + inX, 100 + inY);
  const uint32_t beside = game->Picture1.Pixel(100 + outX, 100 + outY);
  ASSERT_NE(under & kSeen, 0u);
  ASSERT_NE(beside & kSeen, 0u);
  const auto seen = [&](int x, int y) { return game->Picture1.Pixel(100 + x, 100 + y) & kSeen; };

  game->DrawSprite(sheet, 100, 100, 32, 32, 32, 0, 32, 32);
  EXPECT_EQ(seen(inX, inY), sheet.Pixel(32 + inX, inY) & kSeen);
  EXPECT_EQ(seen(outX, outY), beside & kSeen);
  game->EraseSprite(sheet, 100, 100, 32, 32, 32, 32);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      EXPECT_EQ(seen(inX + dx, inY + dy), 0u);
      EXPECT_EQ(seen(outX + dx, outY + dy), beside & kSeen);
    }
}

}  // namespace
}  // namespace kestravo::testing
