// Pixel-art drawing helpers for the sprite generator.
//
// Sprites are painted on a small canvas of palette indices with a "solid"
// flag per pixel. Every painted pixel is solid, so the sprite's mask (its
// silhouette) follows from what was painted, dark outlines included, and an
// image pixel can never stick out of its mask.
//
// Geometry uses continuous coordinates: pixel (x, y) covers the square
// [x, x+1) x [y, y+1) and is sampled at its centre (x + 0.5, y + 0.5). A
// 32-pixel-wide sprite is thus symmetric about x = 16.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace spritegen {

// The shared palette is a 6 x 6 x 6 colour cube; r, g and b are level
// indices 0..5 for the channel levels 1, 70, 130, 180, 220 and 254.
constexpr std::uint8_t Cube(int r, int g, int b) {
  return static_cast<std::uint8_t>(36 * r + 6 * g + b);
}
constexpr std::uint8_t kNearBlack = Cube(0, 0, 0);
constexpr std::uint8_t kNearWhite = Cube(5, 5, 5);
constexpr std::array<int, 6> kLevels = {1, 70, 130, 180, 220, 254};

struct Pt {
  double x, y;
};

// A set of pixels of a w x h canvas.
class Shape {
 public:
  Shape(int w, int h) : w_(w), h_(h), on_(static_cast<std::size_t>(w * h), 0) {}
  int w() const { return w_; }
  int h() const { return h_; }
  bool Has(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && on_[Idx(x, y)];
  }
  void Put(int x, int y, bool v = true) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) on_[Idx(x, y)] = v ? 1 : 0;
  }

  Shape& operator|=(const Shape& o);
  Shape& operator&=(const Shape& o);
  Shape& operator-=(const Shape& o);
  friend Shape operator|(Shape a, const Shape& b) { return a |= b; }
  friend Shape operator&(Shape a, const Shape& b) { return a &= b; }
  friend Shape operator-(Shape a, const Shape& b) { return a -= b; }

  Shape Grown(int n = 1, bool diagonal = false) const;  // dilation
  Shape Shrunk(int n = 1, bool diagonal = false) const;  // erosion
  Shape Shifted(int dx, int dy) const;
  Shape MirroredX() const;  // flipped left to right
  Shape Border() const;     // pixels of the shape next to a pixel outside it

 private:
  std::size_t Idx(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
  int w_, h_;
  std::vector<std::uint8_t> on_;
};

// Shape factories (continuous coordinates, pixel-centre sampling).
Shape Disc(int w, int h, double cx, double cy, double r);
Shape Ellipse(int w, int h, double cx, double cy, double rx, double ry);
Shape Poly(int w, int h, const std::vector<Pt>& pts);
// The polygon plus its mirror image about the vertical line x = axis.
Shape SymPoly(int w, int h, const std::vector<Pt>& pts, double axis);
Shape Capsule(int w, int h, Pt a, Pt b, double r);
// Pixels x0..x1, y0..y1 inclusive.
Shape Box(int w, int h, int x0, int y0, int x1, int y1);
Shape LineShape(int w, int h, Pt a, Pt b);  // a one-pixel line

// A colour ramp from darkest to lightest; indexing clamps to its ends.
struct Ramp {
  std::vector<std::uint8_t> tones;
  std::uint8_t operator[](int i) const;
  int size() const { return static_cast<int>(tones.size()); }
};

// Direction towards the light, in screen space (y down) plus height.
struct Light {
  double x, y, z;
};
constexpr Light kLightTop = {0.0, -1.0, 0.9};        // symmetric craft
constexpr Light kLightUpperLeft = {-0.6, -0.8, 1.0};  // round things

class Sprite {
 public:
  Sprite(int w, int h)
      : w_(w), h_(h), col_(static_cast<std::size_t>(w * h), kNearBlack),
        solid_(static_cast<std::size_t>(w * h), 0) {}
  int w() const { return w_; }
  int h() const { return h_; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool Solid(int x, int y) const { return In(x, y) && solid_[Idx(x, y)]; }
  std::uint8_t At(int x, int y) const { return In(x, y) ? col_[Idx(x, y)] : kNearBlack; }

  // Paints one pixel and makes it part of the silhouette.
  void Set(int x, int y, std::uint8_t c) {
    if (!In(x, y)) return;
    col_[Idx(x, y)] = c;
    solid_[Idx(x, y)] = 1;
  }
  // Repaints a pixel only where something is already painted.
  void Recolor(int x, int y, std::uint8_t c) {
    if (Solid(x, y)) col_[Idx(x, y)] = c;
  }

  void Fill(const Shape& s, std::uint8_t c);
  // Fills the shape, first laying a dark rim one pixel around it so the part
  // stands apart from whatever was painted before.
  void FillOutlined(const Shape& s, std::uint8_t c, std::uint8_t rim = kNearBlack);

  // Shades the shape as a raised plate with bevelled edges: edges facing
  // the light take lighter tones, edges facing away darker ones. `base` is
  // the ramp index of the flat top.
  void Bevel(const Shape& s, const Ramp& r, int base, Light l = kLightTop, int width = 2);
  // Shades a sphere of radius rad centred at (cx, cy), clipped to `clip`
  // when given. Tones are spread over the whole ramp; the top tone is the
  // specular spot.
  void Sphere(double cx, double cy, double rad, const Ramp& r, Light l = kLightUpperLeft,
              const Shape* clip = nullptr);
  // Shades the shape as a body that is round across x (a fuselage, a
  // cylinder standing upright): lit from `l` horizontally.
  void RoundX(const Shape& s, const Ramp& r, double lightX = -0.45);
  // Shades a ring (a torus seen from above) between radii r0 and r1 around
  // (cx, cy), clipped to `clip` when given.
  void Torus(double cx, double cy, double r0, double r1, const Ramp& r, Light l = kLightUpperLeft,
             const Shape* clip = nullptr);
  // Radial glow: tones by distance from the centre, brightest inside.
  void Glow(double cx, double cy, double rad, const Ramp& r, const Shape* clip = nullptr);

  Shape Silhouette() const;
  // Adds a near-black outline around the whole silhouette (4-neighbours).
  void Outline(bool diagonal = false);

 private:
  std::size_t Idx(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
  int w_, h_;
  std::vector<std::uint8_t> col_;
  std::vector<std::uint8_t> solid_;
};

// A 4 x 4 ordered-dither threshold in [0, 1).
double Bayer4(int x, int y);

}  // namespace spritegen
