// Enemy drawing: the cell of each kind, the cut at the side panel, the
// explosion discs, and the erase that repeats the last draw in black.
//
// The tests draw from a made-up PicTeki in which every pixel of every enemy
// cell is different (cell, column and row are coded in its colour), so a
// picture on Picture1 shows exactly which cell, and which part of it, was
// copied where.
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

struct Cell {
  int imageX, imageY, maskX, maskY, w, h;
};

// The enemy cells of PicTeki.
const Cell kCells[] = {
    {0, 0, 0, 32, 32, 32},      {32, 0, 32, 32, 32, 32},    {64, 0, 64, 32, 32, 32},
    {96, 0, 96, 32, 32, 32},    {128, 0, 128, 32, 32, 32},  {160, 0, 160, 32, 32, 32},
    {192, 0, 192, 64, 64, 64},  {256, 0, 256, 64, 64, 64},  {320, 0, 320, 64, 128, 64},
    {96, 64, 96, 96, 64, 32},   {160, 64, 160, 96, 32, 32},
};

constexpr uint32_t kWhite = 0xFFFFFFu;
const int32_t kDiscWhite = QBColor(15);

class EnemyDrawTest : public GameTest {
 protected:
  EnemyDrawTest() {
    // White (see-through) wherever no cell lies. An image pixel holds the
    // cell number, column and row; its mask pixel the same with bit 0x40 set
    // in the cell number, so mask AND white OR image gives the mask pixel.
    Surface& s = game->PicTeki;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, kWhite);
    uint32_t id = 1;
    for (const Cell& c : kCells) {
      for (int dy = 0; dy < c.h; ++dy)
        for (int dx = 0; dx < c.w; ++dx) {
          const uint32_t code = (static_cast<uint32_t>(dy) << 8) | static_cast<uint32_t>(dx);
          s.SetPixel(c.imageX + dx, c.imageY + dy, (id << 16) | code);
          s.SetPixel(c.maskX + dx, c.maskY + dy, ((id | 0x40u) << 16) | code);
        }
      ++id;
    }
    game->Chr.Active = kFalse;
  }

  void Fill(uint32_t native) {
    game->Picture1.Box(0, 0, 479, 479, FromNative(native));
  }

  TekiRec& Put(int slot, int16_t kind, int16_t x, int16_t y, int16_t w, int16_t h) {
    TekiRec& t = game->Teki[slot];
    t = TekiRec{};
    t.Kind = kind;
    t.X = x;
    t.Y = y;
    t.W = w;
    t.H = h;
    t.HP = 2;
    t.Active = kTrue;
    game->TekiCount = game->TekiCount + 1;
    return t;
  }

  // Picture1 holds, in the rectangle of `width` x h at (left, top), the
  // part of the sheet at (sheetX, sheetY) where it falls on the surface, and
  // `outside` in the columns just left and right of it and the rows just
  // above and below.
  void ExpectPicture(int left, int top, int width, int h, int sheetX, int sheetY,
                     uint32_t outside) {
    const Surface& p = game->Picture1;
    auto expectAt = [&](int x, int y, uint32_t want) {
      if (x < 0 || y < 0 || x >= 480 || y >= 480) return;
      ASSERT_EQ(p.Pixel(x, y), want) << "at (" << x << "," << y << ")";
    };
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < width; ++dx)
        expectAt(left + dx, top + dy, game->PicTeki.Pixel(sheetX + dx, sheetY + dy));
    for (int dy = -1; dy <= h; ++dy) {
      expectAt(left - 1, top + dy, outside);
      expectAt(left + width, top + dy, outside);
    }
    for (int dx = 0; dx < width; ++dx) {
      expectAt(left + dx, top - 1, outside);
      expectAt(left + dx, top + h, outside);
    }
  }

  bool Unchanged(uint32_t native) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x)
        if (game->Picture1.Pixel(x, y) != native) return false;
    return true;
  }
};

TEST_F(EnemyDrawTest, EachKindIsDrawnAndErasedWithItsCells) {
  const struct {
    int16_t kind;
    int cell;  // index into kCells
  } cases[] = {{0, 0}, {4, 0}, {1, 1}, {29, 1}, {2, 2},  {3, 3},  {5, 4},
               {6, 5}, {7, 6}, {8, 7}, {11, 8}, {9, 9}, {10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    const Cell& cell = kCells[c.cell];
    const TekiRec& t = Put(5, c.kind, 160, 200, static_cast<int16_t>(cell.w),
                           static_cast<int16_t>(cell.h));
    const int left = 160 - cell.w / 2, top = 200 - cell.h / 2;
    // On white the mask pass shows through; on black only the image.
    Fill(kWhite);
    game->DrawTeki(5);
    ExpectPicture(left, top, cell.w, cell.h, cell.maskX, cell.maskY, kWhite);
    Fill(0);
    game->DrawTeki(5);
    ExpectPicture(left, top, cell.w, cell.h, cell.imageX, cell.imageY, 0);
    Fill(kWhite);
    game->EraseTeki();
    ExpectPicture(left, top, cell.w, cell.h, cell.maskX, cell.maskY, kWhite);
    ASSERT_EQ(t.Active, kTrue);
  }
}

TEST_F(EnemyDrawTest, AKindWithoutCellsIsNeitherDrawnNorErased) {
  Put(0, 12, 160, 200, 32, 32);
  Fill(kWhite);
  game->DrawTeki(0);
  game->EraseTeki();
  EXPECT_TRUE(Unchanged(kWhite));
}

TEST_F(EnemyDrawTest, PicturesAreCutToEndAtColumn319AndClippedAtTheOtherEdges) {
  const struct {
    int16_t kind, w, h, x, y;
    int left, width;  // width 0: nothing drawn or erased
  } cases[] = {
      {11, 128, 64, 290, 200, 226, 94}, {11, 128, 64, 319, 200, 255, 65},
      {11, 128, 64, 320, 200, 0, 0},    {0, 32, 32, 310, 200, 294, 26},
      {0, 32, 32, 319, 200, 303, 17},   {0, 32, 32, 320, 200, 0, 0},
      {0, 32, 32, 330, 200, 0, 0},      {0, 32, 32, 5, 5, -11, 32},
      {8, 64, 64, 40, 470, 8, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at (" << c.x << "," << c.y << ")");
    const Cell& cell = kCells[c.kind == 11 ? 8 : c.kind == 8 ? 7 : 0];
    Put(0, c.kind, c.x, c.y, c.w, c.h);
    Fill(0);
    game->DrawTeki(0);
    if (c.width == 0) {
      EXPECT_TRUE(Unchanged(0));
    } else {
      ExpectPicture(c.left, c.y - c.h / 2, c.width, c.h, cell.imageX, cell.imageY, 0);
    }
    Fill(kWhite);
    game->EraseTeki();
    if (c.width == 0) {
      EXPECT_TRUE(Unchanged(kWhite));
    } else {
      ExpectPicture(c.left, c.y - c.h / 2, c.width, c.h, cell.maskX, cell.maskY, kWhite);
    }
  }
}

TEST_F(EnemyDrawTest, ExplosionDiscsGrowWithDyingAndSizeAndAreErasedInBlack) {
  const struct {
    int16_t kind, w, h, x, dying;
    int radius;
  } cases[] = {
      {0, 32, 32, 160, 2, 4},    {0, 32, 32, 160, 7, 14},  {7, 64, 64, 160, 2, 8},
      {9, 64, 32, 160, 7, 28},   {11, 128, 64, 160, 2, 16}, {11, 128, 64, 160, 7, 56},
      // Beside the field, and not cut at column 320.
      {0, 32, 32, 330, 7, 14},   {11, 128, 64, 300, 7, 56},
  };
  const int y = 240;
  const uint32_t white = ToNative(kDiscWhite);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "W " << c.w << " Dying " << c.dying << " at x " << c.x);
    TekiRec& t = Put(0, c.kind, c.x, y, c.w, c.h);
    t.Dying = c.dying;
    const int r = c.radius;
    Fill(0);
    game->DrawTeki(0);
    const Surface& p = game->Picture1;
    // The disc reaches r pixels from the centre along each axis, no further.
    const struct {
      int x, y;
      uint32_t want;
    } probes[] = {{c.x, y, white},         {c.x - r, y, white},   {c.x + r, y, white},
                  {c.x, y - r, white},     {c.x, y + r, white},   {c.x - r - 1, y, 0u},
                  {c.x + r + 1, y, 0u},    {c.x, y - r - 1, 0u},  {c.x, y + r + 1, 0u}};
    for (const auto& q : probes) {
      if (q.x >= 480) continue;
      EXPECT_EQ(p.Pixel(q.x, q.y), q.want) << "(" << q.x << "," << q.y << ")";
    }
    game->EraseTeki();
    EXPECT_TRUE(Unchanged(0));
  }
}

TEST_F(EnemyDrawTest, AnEnemyShotDownAfterItsDrawIsErasedAsAPictureThenShowsGrowingDiscs) {
  TekiRec& t = Put(0, 0, 100, 100, 32, 32);
  t.Timer = 5;
  t.Dying = 1;  // a shot hit it after its last draw
  Fill(kWhite);
  const uint32_t white = ToNative(kDiscWhite);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    game->EraseTeki();
    if (frame == 0) {
      // The picture's mask, not a disc: its corner is blacked by the mask.
      EXPECT_EQ(game->Picture1.Pixel(84, 84), game->PicTeki.Pixel(0, 32));
    } else {
      EXPECT_EQ(game->Picture1.Pixel(100, 100), 0u);  // last frame's disc erased
    }
    game->MoveTeki();
    const int r = 2 * (frame + 2);
    EXPECT_EQ(game->Picture1.Pixel(100 + r, 100), white);
    EXPECT_NE(game->Picture1.Pixel(100 + r + 1, 100), white);
  }
  // The disc of Dying 7 is erased in the frame that frees the slot.
  game->EraseTeki();
  game->MoveTeki();
  EXPECT_EQ(game->Teki[0].Active, kFalse);
  for (int x = 86; x <= 114; ++x) ASSERT_NE(game->Picture1.Pixel(x, 100), white) << x;
}

TEST_F(EnemyDrawTest, TheStepDrawsAnEnemyAfterItsMoveAndNotOnceItIsRemoved) {
  // Made above the field, the bouncer shows its bottom three rows at
  // (164, -13) for one frame and is gone in the next.
  TekiRec& t = Put(0, 3, 160, -20, 32, 32);
  t.DX = 4;
  t.DY = 7;
  t.HP = 12;
  game->Chr.X = 160;
  game->Chr.Y = 470;
  Fill(0);
  game->MoveTeki();
  const Cell& cell = kCells[3];
  ExpectPicture(148, -29, 32, 32, cell.imageX, cell.imageY, 0);
  const Surface shown = game->Picture1;
  game->MoveTeki();
  EXPECT_EQ(game->Teki[0].Active, kFalse);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) ASSERT_EQ(game->Picture1.Pixel(x, y), shown.Pixel(x, y));
}

TEST_F(EnemyDrawTest, OverlappingEnemiesAreDrawnInSlotOrder) {
  Put(2, 0, 100, 100, 32, 32).Timer = 1;
  Put(7, 2, 110, 100, 32, 32).Timer = 1;
  game->Teki[2].DY = 0;
  game->Teki[7].DY = 0;
  Fill(0);
  game->Chr.X = 300;  // neither kind acts on the ship's place here
  game->Chr.Y = 470;
  game->MoveTeki();
  // Kind 0 sinks 6 a frame; kind 2 stays. The higher slot lies on top.
  const Cell& top = kCells[2];
  EXPECT_EQ(game->Picture1.Pixel(100, 100), game->PicTeki.Pixel(top.imageX + 6, top.imageY + 16));
}

}  // namespace
}  // namespace kestravo::testing
