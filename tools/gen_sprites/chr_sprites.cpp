// The player's sheet: the fighter in three banking poses, the shots in six
// directions and two colours, and the three items.
#include <array>
#include <cmath>

#include "sprites.h"

namespace spritegen {
namespace {

// Colour ramps, darkest first.
const Ramp kCrimson{{Cube(1, 0, 0), Cube(2, 0, 0), Cube(3, 0, 1), Cube(4, 0, 1), Cube(5, 1, 1), Cube(5, 2, 2)}};
const Ramp kLavender{{Cube(1, 1, 2), Cube(2, 2, 4), Cube(3, 3, 5), Cube(4, 4, 5), Cube(5, 5, 5)}};
const Ramp kSteel{{Cube(1, 1, 1), Cube(2, 2, 2), Cube(3, 3, 3), Cube(4, 4, 4), Cube(5, 5, 5)}};
const Ramp kFlame{{Cube(4, 1, 0), Cube(5, 2, 0), Cube(5, 4, 1), Cube(5, 5, 4)}};

// ------------------------------------------------------------ the fighter

// Maps the fighter's own coordinates to the sprite: u is the distance from
// the centre line (negative to the left), y runs from the nose down, z is
// the height above the wing plane. Banking rolls the craft: the wing on the
// side it banks to dips away and looks shorter, the other one rises, and
// everything above the wings leans towards the turn.
struct FighterView {
  int bank;  // -1 banked left, 0 level, 1 banked right
  double X(double u, double z) const {
    double scale = 1.0;
    if (bank != 0) scale = (u * bank > 0) ? 0.62 : 0.88;
    return 16.0 + u * scale + bank * 0.6 * z;
  }
  // A closed outline given by its left half, top to bottom; the right half
  // is the mirror image, walked back up.
  Shape Sym(const std::vector<std::array<double, 2>>& left, double z) const {
    std::vector<Pt> pts;
    for (const auto& p : left) pts.push_back({X(p[0], z), p[1]});
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({X(-(*it)[0], z), (*it)[1]});
    return Poly(32, 32, pts);
  }
};

Sprite PaintFighter(int bank) {
  Sprite s(32, 32);
  const FighterView v{bank};
  const std::uint8_t rim = kCrimson[0];
  // The dipping wing is in shade, the rising one catches the light.
  auto wing_tone = [&](int side) { return bank == 0 ? 3 : (side == bank ? 2 : 4); };
  auto floor_x = [&](double u, double z) { return static_cast<int>(std::floor(v.X(u, z))); };

  // Engine flames behind everything.
  for (int side : {-1, 1}) {
    const double fx = v.X(side * 2.5, 0.5);
    s.Fill(Ellipse(32, 32, fx, 29.8, 1.4, 2.2), kFlame[1]);
    s.Fill(Ellipse(32, 32, fx, 29.2, 0.9, 1.4), kFlame[2]);
    s.Fill(Ellipse(32, 32, fx, 28.8, 0.6, 0.8), kFlame[3]);
  }

  // Main wings.
  for (int side : {-1, 1}) {
    auto pt = [&](double u, double y) { return Pt{v.X(side * u, 0.0), y}; };
    const int tone = wing_tone(side);
    const Shape wing = Poly(32, 32, {pt(3.0, 12.5), pt(14.0, 22.0), pt(14.5, 26.0), pt(11.5, 26.0),
                                     pt(9.0, 24.5), pt(3.0, 25.5)});
    s.FillOutlined(wing, kCrimson[tone], rim);
    s.Bevel(wing, kCrimson, tone, kLightTop, 1);
    // A panel line behind the leading edge.
    s.Fill(LineShape(32, 32, pt(5.0, 17.5), pt(12.5, 24.0)) & wing.Shrunk(1), kCrimson[tone - 1]);
    // Missile rail along the tip.
    const int tip = floor_x(side * 13.5, 0.0);
    s.Fill(Box(32, 32, tip, 20, tip, 25) & wing, kSteel[bank == 0 ? 3 : (side == bank ? 2 : 4)]);
  }

  // Canards beside the cockpit.
  for (int side : {-1, 1}) {
    auto pt = [&](double u, double y) { return Pt{v.X(side * u, 1.0), y}; };
    const Shape canard = Poly(32, 32, {pt(2.5, 10.5), pt(6.5, 14.0), pt(6.5, 15.5), pt(2.5, 15.0)});
    const int tone = wing_tone(side);
    s.FillOutlined(canard, kCrimson[tone], rim);
    s.Bevel(canard, kCrimson, tone, kLightTop, 1);
  }

  // Twin engine housings along the rear of the fuselage.
  for (int side : {-1, 1}) {
    const double ex = v.X(side * 3.0, 1.0);
    const Shape housing = Capsule(32, 32, {ex, 17.5}, {ex, 26.0}, 2.0);
    s.FillOutlined(housing, kCrimson[2], rim);
    s.RoundX(housing, Ramp{{kCrimson[2], kCrimson[3], kCrimson[3], kCrimson[4]}}, 0.55 * bank - 0.3 * side);
    const Shape nozzle = Ellipse(32, 32, ex, 27.5, 1.6, 1.1);
    s.FillOutlined(nozzle, kSteel[1], kNearBlack);
    s.Fill(nozzle.Shifted(0, 1) & nozzle, kSteel[2]);
  }

  // Fuselage: a long nose widening to the wing roots.
  const Shape body = v.Sym({{0.0, 0.8}, {-1.2, 3.0}, {-2.0, 7.0}, {-2.7, 12.0}, {-2.7, 18.0},
                            {-1.8, 25.5}, {-1.2, 27.0}},
                           1.5);
  s.FillOutlined(body, kCrimson[3], rim);
  s.RoundX(body, Ramp{{kCrimson[2], kCrimson[3], kCrimson[3], kCrimson[4], kCrimson[4]}}, 0.55 * bank);
  const int spine = floor_x(0.0, 2.5);
  s.Fill(Box(32, 32, spine, 17, spine, 24) & body.Shrunk(1), kCrimson[2]);

  // Cockpit canopy.
  const Shape canopy = Ellipse(32, 32, v.X(0.0, 3.0), 10.0, 1.9, 3.6);
  s.FillOutlined(canopy, kLavender[2], kNearBlack);
  s.Bevel(canopy, kLavender, 2, kLightUpperLeft, 1);
  const int cx = floor_x(0.0, 3.0) - (bank > 0 ? 0 : 1);
  s.Recolor(cx, 8, kLavender[4]);
  s.Recolor(cx, 9, kLavender[4]);

  s.Outline();
  return s;
}

// ------------------------------------------------------------ the shots

// A capsule about 8 pixels long and 4 wide through the cell's centre, with
// a hot core; direction by kind.
Sprite PaintShot(int kind, bool purple) {
  static const std::array<Pt, 6> kDir = {{
      {1.0, 0.0},          // 0 horizontal
      {0.0, 1.0},          // 1 vertical
      {0.866, 0.5},        // 2 shallow, upper left to lower right
      {0.5, 0.866},        // 3 steep, upper left to lower right
      {0.5, -0.866},       // 4 steep, lower left to upper right
      {0.866, -0.5},       // 5 shallow, lower left to upper right
  }};
  const Ramp orange{{Cube(4, 1, 0), Cube(5, 3, 0), Cube(5, 4, 2), Cube(5, 5, 4)}};
  const Ramp violet{{Cube(2, 0, 4), Cube(4, 1, 5), Cube(5, 3, 5), Cube(5, 5, 5)}};
  const Ramp& r = purple ? violet : orange;
  const Pt d = kDir[static_cast<std::size_t>(kind)];
  const bool diagonal = d.x != 0.0 && d.y != 0.0;
  const double half = diagonal ? 2.0 : 2.2;
  const Pt a{4.0 - d.x * half, 4.0 - d.y * half}, b{4.0 + d.x * half, 4.0 + d.y * half};
  Sprite s(8, 8);
  s.Fill(Capsule(8, 8, a, b, diagonal ? 1.75 : 1.8), r[0]);
  s.Fill(Capsule(8, 8, a, b, 1.25), r[1]);
  s.Fill(Capsule(8, 8, a, b, 0.75), r[2]);
  s.Fill(Capsule(8, 8, {4.0 - d.x * (half - 1), 4.0 - d.y * (half - 1)},
                 {4.0 + d.x * (half - 1), 4.0 + d.y * (half - 1)}, 0.5),
         r[3]);
  return s;
}

// ------------------------------------------------------------ the items

Shape Pattern(int w, int h, int x0, int y0, const std::vector<const char*>& rows, char mark = '#') {
  Shape s(w, h);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (int x = 0; rows[y][x] != '\0'; ++x)
      if (rows[y][x] == mark) s.Put(x0 + x, y0 + static_cast<int>(y));
  return s;
}

// Power-up: a green ring around a magenta P on pale green.
Sprite PaintPowerUp() {
  const Ramp green{{Cube(0, 1, 0), Cube(0, 3, 0), Cube(1, 4, 1), Cube(3, 5, 2), Cube(5, 5, 4)}};
  const Ramp magenta{{Cube(2, 0, 2), Cube(3, 0, 3), Cube(5, 0, 4), Cube(5, 2, 5), Cube(5, 4, 5)}};
  Sprite s(16, 16);
  const Shape disc = Disc(16, 16, 8.0, 8.0, 7.0);
  const Shape inner = Disc(16, 16, 8.0, 8.0, 5.0);
  s.Fill(disc, green[2]);
  s.Bevel(disc - inner, green, 2, kLightUpperLeft, 1);
  s.Fill(inner.Grown(1) & disc.Shrunk(1), green[1]);
  // The pale face, a touch darker along its upper left where the ring shades it.
  s.Fill(inner, Cube(4, 5, 4));
  s.Fill(inner - inner.Shifted(1, 1), Cube(3, 5, 3));
  const Shape letter = Pattern(16, 16, 5, 4,
                               {"#####.", "##..##", "##..##", "#####.", "##....", "##....", "##...."});
  s.Fill(letter, magenta[2]);
  s.Bevel(letter, magenta, 2, kLightUpperLeft, 1);
  s.Outline();
  return s;
}

// Point item: a pink rounded square with a magenta hourglass.
Sprite PaintHourglass() {
  const Ramp pink{{Cube(3, 1, 2), Cube(4, 2, 3), Cube(5, 3, 4), Cube(5, 4, 5), Cube(5, 5, 5)}};
  Sprite s(16, 16);
  const Shape square = Box(16, 16, 1, 1, 14, 14) - Box(16, 16, 1, 1, 1, 1) - Box(16, 16, 14, 1, 14, 1) -
                       Box(16, 16, 1, 14, 1, 14) - Box(16, 16, 14, 14, 14, 14);
  s.Fill(square, pink[2]);
  s.Bevel(square, pink, 2, kLightUpperLeft, 2);
  const std::vector<const char*> glass = {
      "oooooooo",
      ".g####g.",
      ".g####g.",
      "..g##g..",
      "...gg...",
      "...gg...",
      "..g..g..",
      ".g.##.g.",
      ".g####g.",
      "oooooooo",
  };
  s.Fill(Pattern(16, 16, 4, 3, glass, 'o'), Cube(3, 0, 2));
  s.Fill(Pattern(16, 16, 4, 3, glass, 'o') & Box(16, 16, 0, 3, 15, 3), Cube(5, 1, 4));
  s.Fill(Pattern(16, 16, 4, 3, glass, 'g'), Cube(4, 0, 3));
  s.Fill(Pattern(16, 16, 4, 3, glass, '#'), Cube(5, 0, 5));
  s.Set(6, 4, Cube(5, 3, 5));
  s.Outline();
  return s;
}

// Bonus item: a red cross over four yellow triangles pointing outwards.
Sprite PaintStar() {
  const Ramp yellow{{Cube(3, 2, 0), Cube(4, 3, 0), Cube(5, 4, 0), Cube(5, 5, 2), Cube(5, 5, 5)}};
  const Ramp red{{Cube(2, 0, 0), Cube(3, 0, 0), Cube(5, 0, 0), Cube(5, 2, 1), Cube(5, 4, 3)}};
  Sprite s(16, 16);
  const std::array<std::vector<Pt>, 4> triangles = {{
      {{8.0, 0.5}, {12.5, 7.0}, {3.5, 7.0}},
      {{8.0, 15.5}, {3.5, 9.0}, {12.5, 9.0}},
      {{0.5, 8.0}, {7.0, 3.5}, {7.0, 12.5}},
      {{15.5, 8.0}, {9.0, 12.5}, {9.0, 3.5}},
  }};
  Shape star(16, 16);
  for (const auto& t : triangles) star |= Poly(16, 16, t);
  s.Fill(star, yellow[2]);
  s.Bevel(star, yellow, 2, kLightUpperLeft, 1);
  const Shape cross = Box(16, 16, 7, 4, 8, 11) | Box(16, 16, 4, 7, 11, 8);
  s.FillOutlined(cross, red[2], Cube(2, 0, 0));
  s.Bevel(cross, red, 2, kLightUpperLeft, 1);
  s.Outline();
  return s;
}

}  // namespace

std::vector<Placement> ChrSprites() {
  std::vector<Placement> out;
  for (int pose = 0; pose < 3; ++pose) out.push_back({PaintFighter(pose - 1), 32 * pose, 0, 32 * pose, 32});
  for (int k = 0; k < 6; ++k) {
    out.push_back({PaintShot(k, false), 96 + 16 * k, 0, 96 + 8 * k, 8});
    out.push_back({PaintShot(k, true), 104 + 16 * k, 0, 96 + 8 * k, 8});
  }
  out.push_back({PaintPowerUp(), 96, 32, 96, 48});
  out.push_back({PaintHourglass(), 112, 32, 112, 48});
  out.push_back({PaintStar(), 128, 32, 128, 48});
  return out;
}

}  // namespace spritegen
