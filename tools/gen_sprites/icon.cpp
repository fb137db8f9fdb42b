#include "sprites.h"
namespace spritegen {
std::vector<Rgb> IconPalette() { std::vector<Rgb> p(16, Rgb{0,0,0}); p[0] = {255,0,255}; return p; }
std::vector<std::uint8_t> PaintIcon(int size) { return std::vector<std::uint8_t>(static_cast<std::size_t>(size*size), 0); }
}
