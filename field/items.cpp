// Items.
#include "shell/form1.h"

namespace kestravo {

namespace {

// At most this many items are on the field at once: one slot each.
constexpr size_t kMaxItems = 8;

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
    ItemList += static_cast<char>('0' + s);
    return;
  }
}

void Form1::EraseItems() {}

void Form1::PickItems() {}

void Form1::MoveItems() {}

void Form1::DrawItems() {}

}  // namespace kestravo
