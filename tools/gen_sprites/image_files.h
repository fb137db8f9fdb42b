// Writers for the generator's output files: palette BMPs and RGB PNGs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

struct Rgb {
  std::uint8_t r, g, b;
};

// An uncompressed palette bitmap (BITMAPINFOHEADER, bottom-up rows padded to
// 4 bytes). `px` holds w * h palette indices row-major from the top row;
// bits is 8 or 4, and the palette has 256 or 16 entries to match.
// Returns false when the file cannot be written.
bool WriteBmp(const std::string& path, int w, int h, int bits, const std::vector<std::uint8_t>& px,
              const std::vector<Rgb>& palette);

// An 8-bit RGB PNG; `rgb` holds w * h colours row-major from the top row.
bool WritePng(const std::string& path, int w, int h, const std::vector<Rgb>& rgb);

}  // namespace spritegen
