// The window icon: a yellow lightning bolt with a black outline on a
// transparent ground, in 16 colours.
#include "sprites.h"

namespace spritegen {
namespace {

// Icon palette indices.
constexpr std::uint8_t kClear = 0;  // the transparent ground, colour-keyed by the game
constexpr std::uint8_t kInk = 1;
constexpr std::uint8_t kAmber = 2;
constexpr std::uint8_t kGold = 3;
constexpr std::uint8_t kYellow = 4;
constexpr std::uint8_t kPale = 5;
constexpr std::uint8_t kWhite = 6;

}  // namespace

std::vector<Rgb> IconPalette() {
  std::vector<Rgb> pal = {
      {255, 0, 255},    // transparent ground
      {0, 0, 0},        // outline
      {176, 96, 0},     // shadowed side
      {232, 168, 0},    // gold
      {255, 224, 32},   // yellow
      {255, 248, 160},  // pale yellow
      {255, 255, 255},  // glint
  };
  // The rest are unused; fill them with greys so every entry is defined.
  while (pal.size() < 16) {
    const auto v = static_cast<std::uint8_t>(17 * pal.size());
    pal.push_back({v, v, v});
  }
  return pal;
}

std::vector<std::uint8_t> PaintIcon(int size) {
  // The bolt on a 32-unit grid, scaled to the icon's size.
  const double k = size / 32.0;
  const std::vector<Pt> bolt32 = {{17.5, 1.5}, {26.5, 1.5}, {20.5, 11.5}, {27.0, 11.5},
                                  {8.5, 30.5}, {13.5, 17.5}, {6.5, 17.5}};
  std::vector<Pt> bolt;
  for (const Pt& p : bolt32) bolt.push_back({p.x * k, p.y * k});
  Sprite s(size, size);
  const Shape shape = Poly(size, size, bolt);
  s.Fill(shape, kYellow);
  const Ramp ramp{{kAmber, kGold, kYellow, kPale, kWhite}};
  s.Bevel(shape, ramp, 2, kLightUpperLeft, size >= 32 ? 2 : 1);
  s.Outline(true);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size), kClear);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (s.Solid(x, y)) {
        const std::uint8_t v = s.At(x, y);
        px[static_cast<std::size_t>(y * size + x)] = v == kNearBlack ? kInk : v;
      }
  return px;
}

}  // namespace spritegen
