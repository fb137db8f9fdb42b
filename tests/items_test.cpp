// Items: placing them in order and within the limit, their fall, their
// collection by the ship and their pictures.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

constexpr int16_t kShipX = 160, kShipY = 240;

class ItemTest : public GameTest {
 protected:
  // A ship under control, far from where the items fall unless a test
  // moves it.
  ItemTest() {
    game->Phase = 1;
    game->Chr = ChrRec{};
    game->Chr.X = kShipX;
    game->Chr.Y = kShipY;
    game->Chr.Active = kTrue;
  }

  // An item of `kind` dropped by an enemy destroyed at (x, y).
  void Drop(int x, int y, int16_t kind = 0) {
    game->Teki[6].X = static_cast<int16_t>(x);
    game->Teki[6].Y = static_cast<int16_t>(y);
    game->DropItem(6, kind);
  }

  // The four item steps of a frame.
  void Frame() {
    game->EraseItems();
    game->PickItems();
    game->MoveItems();
    game->DrawItems();
  }

  // Drops an item below the bottom edge in slot s's place, so that the next
  // move takes it away: the slot is removed as the move removes it.
  void RemoveByFall(int s) {
    game->Item[s].Y = 479;
    game->MoveItems();
  }

  // The native pixels of a 16 x 16 cell of PicChr and of Picture1.
  uint32_t Sheet(int x, int y) const { return game->PicChr.Pixel(x, y); }
  uint32_t Field(int x, int y) const { return game->Picture1.Pixel(x, y); }
};

TEST_F(ItemTest, AnItemTakesTheEnemysPlaceAndFalls2PixelsAFrame) {
  Drop(100, 50, 2);
  const ItemRec& it = game->Item[0];
  EXPECT_EQ(it.Kind, 2);
  EXPECT_EQ(it.X, 100);
  EXPECT_EQ(it.Y, 50);
  EXPECT_EQ(it.DX, 0);
  EXPECT_EQ(it.DY, 2);
  EXPECT_EQ(it.Active, kTrue);
  EXPECT_EQ(game->ItemList, "0");
  for (int frame = 1; frame <= 3; ++frame) Frame();
  EXPECT_EQ(it.X, 100);
  EXPECT_EQ(it.Y, 56);
}

TEST_F(ItemTest, EightItemsFitAndANinthIsRefusedUntilOneIsGone) {
  for (int i = 0; i < 8; ++i) Drop(20 + 30 * i, 100);
  EXPECT_EQ(game->ItemList, "01234567");
  const auto before = game->Item;
  Drop(300, 300);
  EXPECT_EQ(game->ItemList, "01234567");
  for (int s = 0; s < 8; ++s) EXPECT_EQ(game->Item[s].X, before[s].X);
  RemoveByFall(5);
  EXPECT_EQ(game->ItemList, "0123467");
  EXPECT_EQ(game->Item[5].Active, kFalse);
  Drop(300, 300);
  EXPECT_EQ(game->ItemList, "01234675");
  EXPECT_EQ(game->Item[5].X, 300);
  EXPECT_EQ(game->Item[5].Active, kTrue);
}

TEST_F(ItemTest, ARemovedSlotLeavesTheOrderAndIsTakenAgainAtTheEnd) {
  for (int i = 0; i < 4; ++i) Drop(20 + 30 * i, 100);
  RemoveByFall(1);
  RemoveByFall(2);
  Drop(200, 60);
  Drop(230, 60);
  ASSERT_EQ(game->ItemList, "0312");
  RemoveByFall(3);
  EXPECT_EQ(game->ItemList, "012");
  Drop(260, 70);
  EXPECT_EQ(game->ItemList, "0123");
  EXPECT_EQ(game->Item[3].X, 260);
  EXPECT_EQ(game->Item[3].Y, 70);
}

TEST_F(ItemTest, AnItemLeavesOnceItsMovePassesTheFieldsBounds) {
  const struct {
    int x, y;
    bool kept;
  } cases[] = {
      {100, -2, true},  {100, -3, false}, {100, 478, true}, {100, 480, false},
      {0, 100, true},   {-1, 100, false}, {310, 100, true}, {311, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "placed at " << c.x << ", " << c.y);
    game->Picture1.Cls();
    Drop(c.x, c.y);
    Frame();
    EXPECT_EQ(game->ItemList, c.kept ? "0" : "");
    EXPECT_EQ(game->Item[0].Active, c.kept ? kTrue : kFalse);
    EXPECT_EQ(game->Item[0].Y, c.y + 2);
    // What was removed is not drawn: the field stays black around it.
    const int px = c.x < 0 ? 0 : c.x, py = c.y + 2 > 479 ? 479 : c.y + 2 < 0 ? 0 : c.y + 2;
    int lit = 0;
    for (int y = py - 7; y <= py + 7; ++y)
      for (int x = px - 7; x <= px + 7; ++x)
        if (x >= 0 && y >= 0 && x < 480 && y < 480) lit += Field(x, y) != 0;
    EXPECT_EQ(lit > 0, c.kept);
    if (c.kept) RemoveByFall(0);
  }
}

TEST_F(ItemTest, TheShipCollectsWithin15PixelsOnBothAxes) {
  const struct {
    int dx, dy;
    bool picked;
  } cases[] = {
      {15, 15, true},  {-15, -15, true}, {0, 0, true},     {16, 0, false},
      {0, 16, false},  {-16, -15, false}, {15, -16, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "off " << c.dx << ", " << c.dy);
    game->Score = 0;
    Drop(kShipX + c.dx, kShipY + c.dy, 1);
    game->PickItems();
    EXPECT_EQ(game->Score, c.picked ? 100 : 0);
    EXPECT_EQ(game->ItemList, c.picked ? "" : "0");
    EXPECT_EQ(game->Item[0].Active, c.picked ? kFalse : kTrue);
    if (!c.picked) RemoveByFall(0);
  }
}

TEST_F(ItemTest, EachKindHasItsEffectAndIsRemoved) {
  const struct {
    int16_t kind, powLv;
    int16_t powAfter;
    int64_t points;
  } cases[] = {
      {0, 0, 1, 0}, {0, 2, 3, 0}, {0, 3, 3, 0}, {1, 1, 1, 100}, {2, 1, 1, 1000}, {3, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at level " << c.powLv);
    game->Score = 0;
    game->HiScore = 50;
    game->Chr.PowLv = c.powLv;
    Drop(kShipX, kShipY, c.kind);
    game->PickItems();
    EXPECT_EQ(game->Chr.PowLv, c.powAfter);
    EXPECT_EQ(game->Score, c.points);
    EXPECT_EQ(game->HiScore, c.points > 50 ? c.points : 50);
    EXPECT_EQ(game->ItemList, "");
    EXPECT_EQ(game->Item[0].Active, kFalse);
  }
}

TEST_F(ItemTest, EveryItemInReachIsCollectedInTheSameFrame) {
  for (int i = 0; i < 4; ++i) Drop(20 + 30 * i, 100);
  RemoveByFall(0);
  RemoveByFall(1);
  Drop(kShipX + 4, kShipY, 2);   // slot 0
  Drop(kShipX, kShipY - 10, 1);  // slot 1
  ASSERT_EQ(game->ItemList, "2301");
  game->Item[2] = ItemRec{0, kShipX - 12, kShipY + 12, 0, 2, kTrue};
  game->Chr.PowLv = 1;
  Frame();
  EXPECT_EQ(game->ItemList, "3");
  EXPECT_EQ(game->Score, 1100);
  EXPECT_EQ(game->Chr.PowLv, 2);
  EXPECT_EQ(game->Item[3].Y, 106);  // the one out of reach moved on with every move
}

TEST_F(ItemTest, NothingIsCollectedWhileTheShipFliesInOrExplodesAndItemsFallOn) {
  for (const int16_t active : {kFalse, kTrue}) {
    SCOPED_TRACE(active);
    game->Chr.Active = active;
    game->Chr.Timer = 5;
    game->Chr.Y = 470;
    game->Chr.PowLv = 0;
    Drop(kShipX, 470);
    for (int frame = 1; frame <= 5; ++frame) Frame();
    EXPECT_EQ(game->ItemList, "0");
    EXPECT_EQ(game->Item[0].Y, 480);
    Frame();  // past the bottom: lost
    EXPECT_EQ(game->ItemList, "");
    EXPECT_EQ(game->Chr.PowLv, 0);
  }
}

TEST_F(ItemTest, DrawnAsMaskThenImageAndErasedByTheMaskAlone) {
  constexpr uint32_t kGround = 0x406080;  // a coloured field under the item
  Drop(100, 198, 1);
  Frame();  // falls to 200: its top-left corner is at (92, 192)
  game->Picture1.Box(0, 0, 479, 479, FromNative(kGround));
  game->DrawItems();
  int solid = 0;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 16; ++dx) {
      const uint32_t mask = Sheet(112 + dx, 48 + dy), image = Sheet(112 + dx, 32 + dy);
      ASSERT_EQ(Field(92 + dx, 192 + dy), (kGround & mask) | image) << dx << ", " << dy;
      solid += (mask & 0xF0F0F0u) == 0;
    }
  }
  EXPECT_GT(solid, 50);  // the cell is a real silhouette, not all see-through
  EXPECT_LT(solid, 256);
  game->Picture1.Box(0, 0, 479, 479, FromNative(kGround));
  game->EraseItems();
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx)
      ASSERT_EQ(Field(92 + dx, 192 + dy), kGround & Sheet(112 + dx, 48 + dy)) << dx << ", " << dy;
}

TEST_F(ItemTest, ACollectedItemIsErasedAndNotDrawnAgain) {
  Drop(kShipX, kShipY - 20);
  Frame();  // drawn at Y 222
  game->Chr.Y = kShipY - 10;
  Frame();
  EXPECT_EQ(game->ItemList, "");
  // Black, to within the lowest bit of each channel that the mask keeps.
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx)
      ASSERT_EQ(Field(kShipX - 8 + dx, 214 + dy) & 0xFEFEFEu, 0u) << dx << ", " << dy;
}

TEST_F(ItemTest, LaterItemsCoverEarlierOnes) {
  Drop(100, 100, 2);
  game->DrawItems();
  std::array<uint32_t, 256> under{};
  for (int i = 0; i < 256; ++i) under[i] = Field(96 + i % 16, 92 + i / 16);
  // The power-up, listed second, is drawn over the first item.
  Drop(104, 100, 0);
  game->Picture1.Cls();
  game->DrawItems();
  for (int i = 0; i < 256; ++i) {
    const int dx = i % 16, dy = i / 16;
    ASSERT_EQ(Field(96 + dx, 92 + dy), (under[i] & Sheet(96 + dx, 48 + dy)) | Sheet(96 + dx, 32 + dy))
        << dx << ", " << dy;
  }
}

}  // namespace
}  // namespace kestravo::testing
