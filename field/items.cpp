// Items: placed where an item carrier is destroyed, falling down the field,
// collected by the ship. ItemList holds the slots in use, in the order the
// items were placed, one digit each.
#include <cstdlib>

#include "shell/form1.h"

namespace kestravo {

namespace {

// At most this many items are on the field at once: one slot each.
constexpr size_t kMaxItems = 8;
// Items are 16 x 16: image cells at (96 + 16 x kind, 32) of PicChr, their
// masks 16 pixels below.
constexpr int kItemSize = 16;
constexpr int kImageY = 32;
constexpr int kMaskY = 48;
// The ship collects an item whose centre is this close on both axes.
constexpr int kPickReach = 16;
// An item that passes these bounds leaves the field.
constexpr int kRightBound = 310;
constexpr int kBottomBound = 480;

int CellX(int16_t kind) { return 96 + kItemSize * kind; }

// A slot's digit in ItemList, and back.
char DigitOf(size_t s) { return static_cast<char>('0' + s); }
int SlotOf(char digit) { return digit - '0'; }

// Takes slot s out of the list, the others keeping their order, and frees it.
void Remove(Form1& game, int s) {
  const size_t at = game.ItemList.find(DigitOf(static_cast<size_t>(s)));
  if (at != std::string::npos) game.ItemList.erase(at, 1);
  game.Item[static_cast<size_t>(s)].Active = kFalse;
}

}  // namespace

void Form1::DropItem(int16_t TekiNo, int16_t ItemKind) {
  if (ItemList.size() >= kMaxItems) return;
  for (size_t s = 0; s < kMaxItems; ++s) {
    ItemRec& it = Item[s];
    if (it.Active != kFalse) continue;
    const TekiRec& t = Teki[static_cast<size_t>(TekiNo)];
    it.Kind = ItemKind;
    it.X = t.X;
    it.Y = t.Y;
    it.DX = 0;
    it.DY = 2;
    it.Active = kTrue;
    // The list holds the slots in the order the items were placed.
    ItemList += DigitOf(s);
    return;
  }
}

void Form1::EraseItems() {
  for (const char digit : ItemList) {
    const ItemRec& it = Item[static_cast<size_t>(SlotOf(digit))];
    EraseSprite(PicChr, it.X - 8, it.Y - 8, kItemSize, kItemSize, CellX(it.Kind), kMaskY);
  }
}

void Form1::PickItems() {
  // Only a ship under control collects: not while it flies in or explodes.
  if (!UnderControl(Chr)) return;
  // Collected items leave the list, so the walk goes over a copy of it.
  const std::string listed = ItemList;
  for (const char digit : listed) {
    const int s = SlotOf(digit);
    const ItemRec& it = Item[static_cast<size_t>(s)];
    if (it.Active == kFalse) continue;
    if (std::abs(Chr.X - it.X) >= kPickReach || std::abs(Chr.Y - it.Y) >= kPickReach) continue;
    switch (it.Kind) {
      case 0:
        if (Chr.PowLv < 3) Chr.PowLv = Chr.PowLv + 1;
        break;
      case 1:
        AddScore(100);
        break;
      case 2:
        AddScore(1000);
        break;
      default:
        break;
    }
    Remove(*this, s);
  }
}

void Form1::MoveItems() {
  const std::string listed = ItemList;
  for (const char digit : listed) {
    const int s = SlotOf(digit);
    ItemRec& it = Item[static_cast<size_t>(s)];
    if (it.Active == kFalse) continue;
    const int x = it.X + it.DX;
    const int y = it.Y + it.DY;
    it.X = static_cast<int16_t>(x);
    it.Y = static_cast<int16_t>(y);
    if (x < 0 || x > kRightBound || y < 0 || y > kBottomBound) Remove(*this, s);
  }
}

void Form1::DrawItems() {
  // In the order of placement: a later item covers an earlier one.
  for (const char digit : ItemList) {
    const ItemRec& it = Item[static_cast<size_t>(SlotOf(digit))];
    const int cell = CellX(it.Kind);
    DrawSprite(PicChr, it.X - 8, it.Y - 8, kItemSize, kItemSize, cell, kImageY, cell, kMaskY);
  }
}

}  // namespace kestravo
