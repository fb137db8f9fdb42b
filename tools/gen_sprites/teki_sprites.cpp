// The enemies' sheet: eleven enemy pictures and three enemy bullets. The
// enemies come down the field, so the craft face down.
#include <array>
#include <cmath>

#include "sprites.h"

namespace spritegen {
namespace {

constexpr double kPi = 3.14159265358979;

// Colour ramps, darkest first.
const Ramp kGrey{{Cube(1, 1, 1), Cube(2, 2, 2), Cube(3, 3, 3), Cube(4, 4, 4), Cube(5, 5, 5)}};
const Ramp kCoolGrey{{Cube(1, 1, 2), Cube(2, 2, 3), Cube(3, 3, 4), Cube(4, 4, 5), Cube(5, 5, 5)}};
const Ramp kOrange{{Cube(2, 1, 0), Cube(3, 1, 0), Cube(4, 2, 0), Cube(5, 3, 0), Cube(5, 4, 1), Cube(5, 5, 4)}};
const Ramp kRed{{Cube(1, 0, 0), Cube(2, 0, 0), Cube(3, 0, 0), Cube(4, 0, 0), Cube(5, 1, 1), Cube(5, 3, 3)}};
const Ramp kYellow{{Cube(3, 2, 0), Cube(4, 3, 0), Cube(5, 4, 0), Cube(5, 5, 1), Cube(5, 5, 4)}};
const Ramp kLavender{{Cube(1, 0, 2), Cube(2, 1, 3), Cube(3, 2, 4), Cube(4, 3, 5), Cube(4, 4, 5), Cube(5, 5, 5)}};
const Ramp kBlue{{Cube(0, 0, 1), Cube(0, 0, 2), Cube(0, 1, 3), Cube(0, 2, 4), Cube(1, 3, 5), Cube(3, 4, 5), Cube(5, 5, 5)}};
const Ramp kPink{{Cube(2, 0, 1), Cube(3, 1, 2), Cube(4, 1, 3), Cube(5, 2, 4), Cube(5, 3, 4), Cube(5, 4, 5)}};
const Ramp kFlame{{Cube(4, 1, 0), Cube(5, 2, 0), Cube(5, 4, 1), Cube(5, 5, 4)}};

Shape Sym(const Shape& s) { return s | s.MirroredX(); }

// A small glowing lamp: a lit pixel block with a bright spot.
void Lamp(Sprite& s, int x, int y, int size, const Ramp& r) {
  const Shape lamp = Box(s.w(), s.h(), x, y, x + size - 1, y + size - 1);
  s.FillOutlined(lamp, r[r.size() - 3], kNearBlack);
  s.Fill(lamp - lamp.Shifted(1, 1), r[r.size() - 2]);
  s.Set(x, y, r[r.size() - 1]);
}

// Engine flames that point up, out of the back of a craft facing down.
void FlameUp(Sprite& s, double x, double y, double rx, double ry) {
  s.Fill(Ellipse(s.w(), s.h(), x, y, rx, ry), kFlame[1]);
  s.Fill(Ellipse(s.w(), s.h(), x, y + ry * 0.3, rx * 0.65, ry * 0.65), kFlame[2]);
  s.Fill(Ellipse(s.w(), s.h(), x, y + ry * 0.5, rx * 0.35, ry * 0.4), kFlame[3]);
}

// ------------------------------------------------------------ 32 x 32 enemies

// Grey disc around an orange core.
Sprite PaintDiscMine() {
  Sprite s(32, 32);
  const Shape disc = Disc(32, 32, 16, 16, 13.5);
  s.Fill(disc, kGrey[2]);
  s.Bevel(disc, kGrey, 2, kLightUpperLeft, 2);
  // A groove around the face and bolts on the rim.
  s.Fill(Disc(32, 32, 16, 16, 10.5) - Disc(32, 32, 16, 16, 9.5), kGrey[1]);
  for (int k = 0; k < 8; ++k) {
    const double a = (k * 45.0 + 22.5) * kPi / 180.0;
    const int bx = static_cast<int>(std::floor(16 + 12.0 * std::cos(a)));
    const int by = static_cast<int>(std::floor(16 + 12.0 * std::sin(a)));
    s.Set(bx, by, kGrey[4]);
    s.Set(bx + 1, by + 1, kGrey[1]);
  }
  // Vents at the four compass points.
  for (int k = 0; k < 4; ++k) {
    const double a = k * 90.0 * kPi / 180.0;
    const Pt p{16 + 11.5 * std::cos(a), 16 + 11.5 * std::sin(a)};
    const Pt q{16 + 13.0 * std::cos(a), 16 + 13.0 * std::sin(a)};
    s.Fill(Capsule(32, 32, p, q, 0.9) & disc.Shrunk(1), kGrey[0]);
  }
  // The core in its socket.
  s.Fill(Disc(32, 32, 16, 16, 7.5), kGrey[0]);
  s.Fill(Disc(32, 32, 16, 16, 6.5), kOrange[1]);
  s.Sphere(16, 16, 5.8, kOrange, kLightUpperLeft);
  s.Outline();
  return s;
}

// Grey ring, open at the bottom, around a red sphere.
Sprite PaintRingSphere() {
  Sprite s(32, 32);
  const Shape gap = Poly(32, 32, {{16, 16}, {16 - 7.5, 32}, {16 + 7.5, 32}});
  const Shape ring = Disc(32, 32, 16, 15, 14.5) - Disc(32, 32, 16, 15, 9.5) - gap;
  s.Fill(ring, kCoolGrey[2]);
  s.Torus(16, 15, 9.5, 14.5, kCoolGrey, kLightUpperLeft, &ring);
  // Grooves across the ring.
  for (int k = 0; k < 6; ++k) {
    const double a = (-150.0 + k * 36.0) * kPi / 180.0;
    const Pt p{16 + 10.0 * std::cos(a), 15 + 10.0 * std::sin(a)};
    const Pt q{16 + 14.0 * std::cos(a), 15 + 14.0 * std::sin(a)};
    s.Fill(LineShape(32, 32, p, q) & ring.Shrunk(1), kCoolGrey[1]);
  }
  const Shape ball = Disc(32, 32, 16, 16, 7.5);
  s.FillOutlined(ball, kRed[2], kNearBlack);
  s.Sphere(16, 16, 7.5, kRed, kLightUpperLeft);
  s.Outline();
  return s;
}

// Orange crab-like machine with a yellow eye.
Sprite PaintCrab() {
  Sprite s(32, 32);
  // Legs, three a side, bent back.
  Shape legs(32, 32);
  legs |= Capsule(32, 32, {10, 10}, {5, 7}, 0.9) | Capsule(32, 32, {5, 7}, {3, 3}, 0.8);
  legs |= Capsule(32, 32, {9, 14}, {4, 13}, 0.9) | Capsule(32, 32, {4, 13}, {1.5, 10}, 0.8);
  legs |= Capsule(32, 32, {9, 18}, {4, 19}, 0.9) | Capsule(32, 32, {4, 19}, {2, 16.5}, 0.8);
  legs = Sym(legs);
  s.FillOutlined(legs, kOrange[2], kNearBlack);
  s.Bevel(legs, kOrange, 2, kLightTop, 1);
  // Arms reaching forward to the pincers.
  const Shape arms = Sym(Capsule(32, 32, {11, 20}, {7.5, 24}, 1.6));
  s.FillOutlined(arms, kOrange[2], kNearBlack);
  s.Bevel(arms, kOrange, 2, kLightTop, 1);
  const Shape claw = Sym(Disc(32, 32, 7, 26.5, 4.0) - Poly(32, 32, {{7.5, 26}, {5.5, 31}, {9.5, 31}}));
  s.FillOutlined(claw, kOrange[3], kNearBlack);
  s.Bevel(claw, kOrange, 3, kLightUpperLeft, 1);
  // The shell.
  const Shape shell = Ellipse(32, 32, 16, 14.5, 9.5, 8.0);
  s.FillOutlined(shell, kOrange[2], kNearBlack);
  s.Bevel(shell, kOrange, 2, kLightTop, 2);
  s.Fill(Sym(LineShape(32, 32, {9, 11}, {12.5, 8})) & shell.Shrunk(2), kOrange[1]);
  s.Fill(Sym(LineShape(32, 32, {9, 12}, {12.5, 9})) & shell.Shrunk(2), kOrange[4]);
  // The eye, with a slit pupil.
  const Shape socket = Ellipse(32, 32, 16, 16, 5.0, 4.0);
  s.Fill(socket, kNearBlack);
  const Shape eye = socket.Shrunk(1);
  s.Sphere(16, 16, 4.2, kYellow, kLightUpperLeft, &eye);
  s.Fill(Box(32, 32, 15, 14, 16, 18) & eye, kOrange[0]);
  s.Set(13, 14, kYellow[4]);
  s.Outline();
  return s;
}

// Lavender dome with a band of yellow lights, open at the bottom.
Sprite PaintDome() {
  Sprite s(32, 32);
  const Shape bell = (Ellipse(32, 32, 16, 16, 14, 14.5) & Box(32, 32, 0, 0, 31, 16)) |
                     Poly(32, 32, {{2, 16}, {30, 16}, {31, 28}, {1, 28}});
  const Shape mouth = Ellipse(32, 32, 16, 29, 10.0, 7.0);
  const Shape body = bell - mouth;
  s.Fill(body, kLavender[3]);
  s.Bevel(body, kLavender, 3, kLightUpperLeft, 2);
  // Shading across the dome: a soft glint at the top left.
  s.Fill(Ellipse(32, 32, 11, 7, 3.0, 2.0) & body.Shrunk(2), kLavender[4]);
  s.Set(10, 6, kLavender[5]);
  s.Set(11, 6, kLavender[5]);
  // The inside seen through the opening.
  const Shape inside = mouth.Grown(1) & bell & Box(32, 32, 0, 0, 31, 27);
  s.Fill(inside - mouth, kLavender[1]);
  s.Fill(inside & mouth, kLavender[0]);
  s.Fill((inside & mouth) & Box(32, 32, 0, 23, 31, 24) & mouth.Shrunk(2), Cube(2, 0, 3));
  // The band and its lights.
  const Shape band = Box(32, 32, 0, 14, 31, 18) & body;
  s.Fill(band, kLavender[1]);
  s.Fill(band & Box(32, 32, 0, 14, 31, 14), kLavender[0]);
  for (int x = 4; x <= 26; x += 4) Lamp(s, x, 15, 2, kYellow);
  s.Outline();
  return s;
}

// Glowing blue orb.
Sprite PaintOrb() {
  Sprite s(32, 32);
  // The halo, dithered into the dark.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
      if (d > 14.5) continue;
      const double t = (14.5 - d) / 5.0 + Bayer4(x, y) - 0.5;
      s.Set(x, y, t > 0.6 ? kBlue[2] : kBlue[1]);
    }
  s.Sphere(16, 16, 10.0, Ramp{{kBlue[2], kBlue[3], kBlue[4], kBlue[5], kBlue[6]}}, kLightUpperLeft);
  // A bright rim of light on the lower right, as if lit from inside.
  s.Fill(Disc(32, 32, 16, 16, 10.0) - Disc(32, 32, 15, 15, 10.0) - Disc(32, 32, 16, 16, 9.0).Shifted(-1, -1),
         kBlue[4]);
  // Sparkles.
  for (const auto& [x, y] : std::array<std::pair<int, int>, 3>{{{4, 7}, {26, 25}, {27, 6}}}) {
    s.Set(x, y, kBlue[5]);
  }
  s.Set(11, 10, kBlue[6]);
  return s;
}

// Pink bomb, nose down, with grey tail fins.
Sprite PaintBomb() {
  Sprite s(32, 32);
  const Shape fins = Sym(Poly(32, 32, {{15, 10}, {8, 2.5}, {8, 8}, {13, 13}}));
  s.FillOutlined(fins, kGrey[3], kNearBlack);
  s.Bevel(fins, kGrey, 3, kLightTop, 1);
  const Shape keel = Box(32, 32, 15, 1, 16, 10);
  s.FillOutlined(keel, kGrey[3], kNearBlack);
  s.Fill(Box(32, 32, 15, 1, 15, 10), kGrey[4]);
  const Shape tail_ring = Ellipse(32, 32, 16, 8.5, 4.5, 1.8);
  s.FillOutlined(tail_ring, kGrey[2], kNearBlack);
  s.Fill(tail_ring & tail_ring.Shifted(0, 1), kGrey[3]);
  const Shape body = Ellipse(32, 32, 16, 18, 7.0, 9.5) | Poly(32, 32, {{11.5, 24}, {16, 30.5}, {20.5, 24}});
  s.FillOutlined(body, kPink[3], kNearBlack);
  s.RoundX(body, Ramp{{kPink[0], kPink[1], kPink[2], kPink[3], kPink[3]}}, -0.5);
  s.Fill(Box(32, 32, 12, 12, 12, 22) & body.Shrunk(1), kPink[5]);
  // A dark band and a grey nose cap.
  s.Fill(Box(32, 32, 0, 14, 31, 15) & body, kPink[1]);
  s.Fill(Box(32, 32, 0, 14, 31, 14) & body, kPink[0]);
  const Shape cap = body & Box(32, 32, 0, 26, 31, 31);
  s.Fill(cap, kGrey[3]);
  s.Fill(cap & Box(32, 32, 0, 26, 14, 31), kGrey[4]);
  s.Fill(cap & Box(32, 32, 17, 26, 31, 31), kGrey[2]);
  s.Outline();
  return s;
}

// Grey cog-shaped turret with four red lights.
Sprite PaintCog() {
  Sprite s(32, 32);
  Shape cog = Disc(32, 32, 16, 16, 11.0);
  for (int k = 0; k < 8; ++k) {
    const double a = k * 45.0 * kPi / 180.0;
    const double c = std::cos(a), d = std::sin(a);
    // A tooth: a short wide block standing out from the rim.
    const auto at = [&](double r, double t) { return Pt{16 + r * c - t * d, 16 + r * d + t * c}; };
    cog |= Poly(32, 32, {at(10.0, -2.4), at(14.8, -1.7), at(14.8, 1.7), at(10.0, 2.4)});
  }
  const Ramp steel{{kGrey[0], kGrey[1], kGrey[2], kGrey[3], kGrey[4]}};
  s.Fill(cog, kGrey[2]);
  s.Bevel(cog, steel, 2, kLightUpperLeft, 1);
  s.Fill(Disc(32, 32, 16, 16, 9.0) - Disc(32, 32, 16, 16, 8.0), kGrey[1]);
  // The groove's lower right lip catches the light.
  s.Fill((Disc(32, 32, 16, 16, 8.0) - Disc(32, 32, 16, 16, 7.0)) &
             Poly(32, 32, {{32, 0}, {32, 32}, {0, 32}}),
         kGrey[3]);
  // The four red lights, between the teeth.
  for (int k = 0; k < 4; ++k) {
    const double a = (k * 90.0 + 22.5) * kPi / 180.0;
    const double lx = 16 + 8.5 * std::cos(a), ly = 16 + 8.5 * std::sin(a);
    const Shape lamp = Disc(32, 32, lx, ly, 2.1);
    s.FillOutlined(lamp, kRed[3], kNearBlack);
    s.Sphere(lx, ly, 2.1, Ramp{{kRed[2], kRed[3], kRed[4], kRed[5]}}, kLightUpperLeft);
  }
  // The gun dome and its barrel, pointing down.
  const Shape barrel = Box(32, 32, 15, 17, 16, 24);
  s.FillOutlined(barrel, kGrey[3], kNearBlack);
  s.Fill(Box(32, 32, 15, 17, 15, 24), kGrey[4]);
  s.Fill(Box(32, 32, 15, 24, 16, 24), kGrey[1]);
  const Shape dome = Disc(32, 32, 16, 15.5, 5.0);
  s.FillOutlined(dome, kGrey[2], kNearBlack);
  s.Sphere(16, 15.5, 5.0, kGrey, kLightUpperLeft);
  s.Outline();
  return s;
}

// ------------------------------------------------------------ large enemies

// Blue fighter with a yellow canopy, 64 x 64.
Sprite PaintBlueFighter() {
  Sprite s(64, 64);
  const Ramp hull{{kBlue[1], kBlue[2], kBlue[3], kBlue[4], kBlue[5]}};
  // Exhaust out of the back (the top).
  FlameUp(s, 28.5, 5.5, 2.0, 4.0);
  FlameUp(s, 35.5, 5.5, 2.0, 4.0);
  // Tailplanes.
  const Shape tail = Sym(Poly(64, 64, {{27, 5}, {17, 2}, {16, 8}, {27, 16}}));
  s.FillOutlined(tail, kBlue[3], kNearBlack);
  s.Bevel(tail, kBlue, 3, kLightTop, 1);
  s.Fill(Sym(Box(64, 64, 18, 4, 22, 4)) & tail.Shrunk(1), kBlue[5]);
  // Wings, swept back.
  const Shape wing = Sym(Poly(64, 64, {{27, 19}, {3, 23}, {2, 32}, {27, 48}}));
  s.FillOutlined(wing, kBlue[3], kNearBlack);
  s.Bevel(wing, kBlue, 3, kLightTop, 2);
  // Panel lines, a flap seam and rivets.
  s.Fill(Sym(LineShape(64, 64, {26, 40}, {12, 31})) & wing.Shrunk(2), kBlue[2]);
  s.Fill(Sym(LineShape(64, 64, {26, 41}, {12, 32})) & wing.Shrunk(2), kBlue[4]);
  s.Fill(Sym(Box(64, 64, 12, 23, 25, 23)) & wing.Shrunk(2), kBlue[2]);
  for (int x = 14; x <= 24; x += 3) s.Fill(Sym(Box(64, 64, x, 27, x, 27)) & wing.Shrunk(2), kBlue[1]);
  // White tips with a yellow lamp.
  s.Fill(Sym(Box(64, 64, 3, 24, 5, 30)) & wing.Shrunk(1), kBlue[6]);
  s.Fill(Sym(Box(64, 64, 5, 24, 5, 30)) & wing.Shrunk(1), kBlue[5]);
  Lamp(s, 3, 31, 1, kYellow);
  Lamp(s, 60, 31, 1, kYellow);
  // Gun pods over the wings.
  const Shape pod = Sym(Capsule(64, 64, {9.5, 21}, {9.5, 37}, 2.0));
  s.FillOutlined(pod, kCoolGrey[2], kNearBlack);
  s.RoundX(pod, Ramp{{kCoolGrey[1], kCoolGrey[2], kCoolGrey[3]}}, -0.3);
  s.Fill(Sym(Box(64, 64, 9, 38, 9, 40)), kGrey[2]);
  s.Fill(Sym(Box(64, 64, 9, 40, 9, 40)), kOrange[4]);
  // Engines beside the fuselage, with intakes at their front.
  const Shape engines = Sym(Capsule(64, 64, {28.5, 9}, {28.5, 28}, 3.2));
  s.FillOutlined(engines, kBlue[2], kNearBlack);
  s.RoundX(engines, hull, -0.3);
  s.Fill(Sym(Box(64, 64, 27, 8, 29, 9)), kGrey[1]);
  s.Fill(Sym(Box(64, 64, 27, 27, 29, 29)) & engines, kBlue[0]);
  s.Fill(Sym(Box(64, 64, 27, 14, 29, 14)) & engines.Shrunk(1), kBlue[1]);
  // Fuselage, nose down.
  const Shape body = SymPoly(64, 64, {{32, 62}, {29.5, 56}, {28, 46}, {27.5, 30}, {28.5, 16}, {32, 12}}, 32);
  s.FillOutlined(body, kBlue[3], kNearBlack);
  s.RoundX(body, hull, -0.3);
  s.Fill(Box(64, 64, 31, 16, 31, 36) & body.Shrunk(2), kBlue[5]);
  s.Fill(Box(64, 64, 32, 16, 32, 36) & body.Shrunk(2), kBlue[4]);
  s.Fill(Sym(Box(64, 64, 29, 30, 29, 39)) & body.Shrunk(1), kBlue[1]);
  s.Fill(Box(64, 64, 29, 24, 34, 24) & body.Shrunk(1), kBlue[2]);
  // The nose cone.
  s.Fill(body & Box(64, 64, 0, 57, 63, 63), kCoolGrey[2]);
  s.Fill(body & Box(64, 64, 0, 57, 31, 63), kCoolGrey[3]);
  // Canopy near the nose.
  const Shape canopy = Ellipse(64, 64, 32, 47, 3.2, 6.5);
  s.FillOutlined(canopy, kYellow[2], kNearBlack);
  s.Bevel(canopy, kYellow, 2, kLightUpperLeft, 1);
  s.Fill(Box(64, 64, 29, 48, 35, 48) & canopy, kYellow[0]);
  s.Set(30, 43, kYellow[4]);
  s.Set(30, 44, kYellow[4]);
  s.Outline();
  return s;
}

// Red fighter with claws, 64 x 64.
Sprite PaintClawFighter() {
  Sprite s(64, 64);
  const Ramp steel{{kGrey[1], kGrey[2], kGrey[3], kGrey[4]}};
  FlameUp(s, 27.5, 4.5, 2.2, 4.0);
  FlameUp(s, 36.5, 4.5, 2.2, 4.0);
  // Short swept wings with dark stripes.
  const Shape wing = Sym(Poly(64, 64, {{22, 10}, {5, 4}, {3, 9}, {9, 16}, {22, 26}}));
  s.FillOutlined(wing, kRed[3], kNearBlack);
  s.Bevel(wing, kRed, 3, kLightTop, 2);
  s.Fill(Sym(LineShape(64, 64, {20, 19}, {8, 10})) & wing.Shrunk(1), kRed[2]);
  s.Fill(Sym(LineShape(64, 64, {20, 20}, {8, 11})) & wing.Shrunk(1), kRed[4]);
  s.Fill(Sym(Poly(64, 64, {{5, 4}, {9, 5.5}, {7, 11}, {3, 9}})) & wing.Shrunk(1), kGrey[3]);
  // Arms from the shoulders down to the claws, jointed at the elbow.
  const Shape upper = Sym(Capsule(64, 64, {19, 29}, {10, 36}, 2.6));
  const Shape lower = Sym(Capsule(64, 64, {10, 36}, {8.5, 46}, 2.4));
  s.FillOutlined(lower, kGrey[2], kNearBlack);
  s.RoundX(lower, steel, -0.4);
  for (int y : {40, 43}) s.Fill(Sym(Box(64, 64, 6, y, 11, y)) & lower.Shrunk(1), kGrey[1]);
  s.FillOutlined(upper, kGrey[2], kNearBlack);
  s.Bevel(upper, steel, 1, kLightUpperLeft, 1);
  const Shape elbow = Sym(Disc(64, 64, 10, 36, 3.0));
  s.FillOutlined(elbow, kGrey[2], kNearBlack);
  s.Sphere(10, 36, 3.0, kGrey, kLightUpperLeft);
  s.Sphere(54, 36, 3.0, kGrey, kLightUpperLeft);
  // The claws: two curved fingers each, closing round the cannon.
  const Shape outer = Disc(64, 64, 8.5, 52, 7.0) - Disc(64, 64, 9.5, 53, 4.2) -
                      Poly(64, 64, {{9.0, 52}, {14.5, 64}, {4.5, 64}});
  const Shape fingers = Sym(outer & Box(64, 64, 0, 45, 20, 63));
  s.FillOutlined(fingers, kRed[3], kNearBlack);
  s.Bevel(fingers, kRed, 3, kLightUpperLeft, 2);
  const Shape gun = Sym(Box(64, 64, 7, 50, 9, 57));
  s.FillOutlined(gun, kGrey[3], kNearBlack);
  s.Fill(Sym(Box(64, 64, 7, 50, 7, 57)), kGrey[4]);
  s.Fill(Sym(Box(64, 64, 7, 57, 9, 57)), kOrange[4]);
  // Body: a heavy armoured hull.
  const Shape body = SymPoly(64, 64,
                             {{32, 52}, {26, 46}, {21, 36}, {20, 22}, {23, 9}, {27, 3}, {32, 3}}, 32);
  s.FillOutlined(body, kRed[3], kNearBlack);
  s.Bevel(body, kRed, 3, kLightTop, 2);
  // Armour plates, each with a dark seam and a lit edge below it.
  for (const auto& [y0, y1] : std::array<std::pair<double, double>, 3>{{{16, 19}, {27, 31}, {37, 42}}}) {
    s.Fill(Sym(LineShape(64, 64, {21, y0}, {31, y1})) & body.Shrunk(1), kRed[1]);
    s.Fill(Sym(LineShape(64, 64, {22, y0 + 1}, {31, y1 + 1})) & body.Shrunk(1), kRed[4]);
  }
  // A spine ridge and vents.
  s.Fill(Box(64, 64, 31, 16, 31, 33) & body.Shrunk(2), kRed[4]);
  s.Fill(Box(64, 64, 32, 16, 32, 33) & body.Shrunk(2), kRed[2]);
  for (int y = 22; y <= 26; y += 2) s.Fill(Sym(Box(64, 64, 24, y, 27, y)) & body.Shrunk(2), kRed[1]);
  // The visor and the laser port.
  const Shape visor = Ellipse(64, 64, 32, 42, 3.2, 4.2);
  s.FillOutlined(visor, kLavender[1], kNearBlack);
  s.Bevel(visor, kLavender, 2, kLightUpperLeft, 1);
  s.Set(30, 40, kLavender[5]);
  const Shape port = Disc(64, 64, 32, 10, 3.4);
  s.FillOutlined(port, kGrey[1], kNearBlack);
  s.Fill(port, kGrey[1]);
  s.Sphere(32, 10, 2.6, kYellow, kLightUpperLeft);
  s.Outline();
  return s;
}

// Blue winged ship with a yellow canopy, 64 x 32.
Sprite PaintWingShip() {
  Sprite s(64, 32);
  FlameUp(s, 32, 3.5, 2.5, 3.5);
  // Broad wings reaching back, like a bat's.
  const Shape wing = Sym(Poly(64, 32, {{28, 8}, {13, 5}, {2, 2}, {2.5, 12}, {6, 17}, {12, 18}, {28, 23}}));
  s.FillOutlined(wing, kBlue[3], kNearBlack);
  s.Bevel(wing, kBlue, 3, kLightTop, 2);
  // Ribs and tip lights.
  s.Fill(Sym(LineShape(64, 32, {26, 13}, {6, 7})) & wing.Shrunk(1), kBlue[2]);
  s.Fill(Sym(LineShape(64, 32, {26, 19}, {10, 14})) & wing.Shrunk(1), kBlue[2]);
  Lamp(s, 3, 8, 2, kYellow);
  Lamp(s, 59, 8, 2, kYellow);
  // Hull.
  const Shape body = SymPoly(64, 32, {{32, 30.5}, {28.5, 25}, {27.5, 12}, {29, 5}, {32, 4}}, 32);
  s.FillOutlined(body, kBlue[3], kNearBlack);
  s.RoundX(body, Ramp{{kBlue[2], kBlue[3], kBlue[4], kBlue[5]}}, -0.3);
  s.Fill(Sym(Box(64, 32, 29, 8, 29, 13)) & body.Shrunk(1), kBlue[1]);
  // Canopy.
  const Shape canopy = Ellipse(64, 32, 32, 19.5, 2.6, 4.5);
  s.FillOutlined(canopy, kYellow[2], kNearBlack);
  s.Bevel(canopy, kYellow, 2, kLightUpperLeft, 1);
  s.Set(31, 17, kYellow[4]);
  s.Outline();
  return s;
}

// Red battleship with grey wings, 128 x 64.
Sprite PaintBattleship() {
  Sprite s(128, 64);
  // Three engines out of the stern.
  FlameUp(s, 54, 4.5, 2.5, 4.5);
  FlameUp(s, 64, 3.5, 2.5, 4.5);
  FlameUp(s, 74, 4.5, 2.5, 4.5);
  // Grey wings from the hull out to the gun pods at the tips.
  const Shape wing = Sym(Poly(128, 64, {{44, 16}, {12, 22}, {4, 26}, {4, 40}, {12, 42}, {44, 46}}));
  s.FillOutlined(wing, kGrey[2], kNearBlack);
  s.Bevel(wing, kGrey, 2, kLightTop, 2);
  for (int x : {14, 34}) {
    s.Fill(Sym(Box(128, 64, x, 20, x, 44)) & wing.Shrunk(2), kGrey[2]);
    s.Fill(Sym(Box(128, 64, x + 1, 20, x + 1, 44)) & wing.Shrunk(2), kGrey[3]);
  }
  s.Fill(Sym(Box(128, 64, 8, 38, 42, 38)) & wing.Shrunk(2), kGrey[2]);
  // Bomb bays.
  const Shape bay = Sym(Box(128, 64, 21, 28, 27, 36));
  s.FillOutlined(bay, kGrey[1], kNearBlack);
  s.Fill(Sym(Box(128, 64, 22, 29, 26, 29)), kGrey[0]);
  s.Fill(Sym(Box(128, 64, 22, 33, 26, 33)), kGrey[2]);
  // Gun pods at the wing tips.
  const Shape pod = Sym(Capsule(128, 64, {4.5, 22}, {4.5, 41}, 3.0));
  s.FillOutlined(pod, kRed[3], kNearBlack);
  s.RoundX(pod, kRed, -0.3);
  s.Fill(Sym(Box(128, 64, 3, 42, 5, 44)), kGrey[3]);
  s.Fill(Sym(Box(128, 64, 3, 42, 3, 44)), kGrey[4]);
  // The hull, bow down.
  const Shape hull = SymPoly(128, 64, {{64, 62}, {56, 56}, {48, 46}, {44, 32}, {44, 14}, {48, 6}, {56, 3}, {64, 3}},
                             64);
  s.FillOutlined(hull, kRed[3], kNearBlack);
  s.Bevel(hull, kRed, 3, kLightTop, 2);
  // Deck plates.
  const Shape deck = hull.Shrunk(4);
  s.Fill(deck.Border(), kRed[2]);
  s.Fill(Box(128, 64, 63, 8, 64, 40) & deck, kRed[4]);
  s.Fill(Sym(Box(128, 64, 50, 12, 50, 40)) & deck, kRed[1]);
  // Armour seams towards the bow and rows of vents astern.
  s.Fill(Sym(LineShape(128, 64, {51, 41}, {63, 51})) & deck, kRed[1]);
  s.Fill(Sym(LineShape(128, 64, {51, 42}, {62, 52})) & deck, kRed[4]);
  for (int y = 9; y <= 15; y += 3) s.Fill(Sym(Box(128, 64, 53, y, 56, y)) & deck, kRed[0]);
  for (int y = 33; y <= 37; y += 2) s.Fill(Sym(Box(128, 64, 53, y, 56, y)) & deck, kRed[1]);
  // The bridge.
  const Shape bridge = SymPoly(128, 64, {{64, 30}, {58, 27}, {57, 18}, {60, 14}, {64, 14}}, 64);
  s.FillOutlined(bridge, kRed[3], kNearBlack);
  s.Bevel(bridge, kRed, 3, kLightTop, 1);
  s.Fill(Box(128, 64, 59, 20, 68, 21) & bridge.Shrunk(1), kRed[1]);
  for (int x : {59, 62, 65, 68}) s.Recolor(x, 20, kYellow[3]);
  for (int x : {59, 62, 65, 68}) s.Recolor(x, 21, kYellow[1]);
  // Two turrets and the bow cannon.
  for (int side : {-1, 1}) {
    const double tx = 64 + side * 18;
    const Shape barrel = Box(128, 64, static_cast<int>(tx) - 1, 44, static_cast<int>(tx), 50);
    s.FillOutlined(barrel, kGrey[3], kNearBlack);
    const Shape turret = Disc(128, 64, tx, 43, 4.0);
    s.FillOutlined(turret, kGrey[2], kNearBlack);
    s.Sphere(tx, 43, 4.0, kGrey, kLightUpperLeft);
  }
  const Shape cannon = Box(128, 64, 63, 48, 64, 57);
  s.FillOutlined(cannon, kGrey[3], kNearBlack);
  s.Fill(Box(128, 64, 63, 48, 63, 57), kGrey[4]);
  const Shape mount = Disc(128, 64, 64, 47, 3.5);
  s.FillOutlined(mount, kGrey[2], kNearBlack);
  s.Sphere(64, 47, 3.5, kGrey, kLightUpperLeft);
  s.Outline();
  return s;
}

// ------------------------------------------------------------ bullets

Sprite PaintGlowBall(const Ramp& r) {
  Sprite s(16, 16);
  s.Glow(8, 8, 6.6, r);
  return s;
}

Sprite PaintPaleDisc() {
  Sprite s(16, 16);
  const Shape disc = Disc(16, 16, 8, 8, 5.5);
  s.Fill(disc, Cube(4, 4, 5));
  s.Fill(disc.Border(), Cube(3, 3, 5));
  s.Fill(Disc(16, 16, 7.5, 7.5, 2.5), kNearWhite);
  return s;
}

}  // namespace

std::vector<Placement> TekiSprites() {
  std::vector<Placement> out;
  const std::array<Sprite, 6> top = {PaintDiscMine(), PaintRingSphere(), PaintCrab(),
                                     PaintDome(),     PaintOrb(),        PaintBomb()};
  for (int c = 0; c < 6; ++c) out.push_back({top[static_cast<std::size_t>(c)], 32 * c, 0, 32 * c, 32});
  out.push_back({PaintBlueFighter(), 192, 0, 192, 64});
  out.push_back({PaintClawFighter(), 256, 0, 256, 64});
  out.push_back({PaintBattleship(), 320, 0, 320, 64});
  const Ramp orange_glow{{Cube(2, 0, 0), Cube(4, 1, 0), Cube(5, 3, 0), Cube(5, 4, 2), Cube(5, 5, 4)}};
  const Ramp blue_glow{{Cube(0, 0, 2), Cube(0, 1, 4), Cube(1, 3, 5), Cube(3, 4, 5), Cube(5, 5, 5)}};
  out.push_back({PaintGlowBall(orange_glow), 0, 64, 0, 80});
  out.push_back({PaintGlowBall(blue_glow), 16, 64, 16, 80});
  out.push_back({PaintPaleDisc(), 32, 64, 32, 80});
  out.push_back({PaintWingShip(), 96, 64, 96, 96});
  out.push_back({PaintCog(), 160, 64, 160, 96});
  return out;
}

}  // namespace spritegen
