// The sprites of the small sheets and the window icon, painted in code.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_files.h"

namespace spritegen {

// One sprite and where its image and mask cells go in a sheet.
struct Placement {
  Sprite sprite;
  int ix, iy;  // image cell, top-left
  int mx, my;  // mask cell, top-left
};

// PicChr: the fighter in three banking poses, the shots, the items.
std::vector<Placement> ChrSprites();
// PicTeki: the enemies and the enemy bullets.
std::vector<Placement> TekiSprites();

// The window icon: size x size indices into IconPalette(), row-major from
// the top row; index 0 is the transparent ground.
std::vector<std::uint8_t> PaintIcon(int size);
std::vector<Rgb> IconPalette();

}  // namespace spritegen

// Paints the four bosses into the 1024 x 512 boss sheet: `px` holds palette
// indices, row-major from the top row, pre-filled with near-black (0); image
// cells lie at rows 0-255 and mask cells at rows 256-511.
void PaintBossSheet(std::vector<std::uint8_t>& px);
