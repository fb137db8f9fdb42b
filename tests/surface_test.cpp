// The drawing surface: blits, clipping, shapes, text and colours.
#include <gtest/gtest.h>

#include <memory>

#include "platform/font.h"
#include "platform/surface.h"

namespace kestravo {
namespace {

constexpr int32_t kRed = RGB(255, 0, 0);
constexpr int32_t kWhite = RGB(255, 255, 255);
constexpr int32_t kStar = RGB(90, 90, 200);

int32_t At(const Surface& s, int x, int y) { return FromNative(s.Pixel(x, y)); }

int Lit(const Surface& s) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) != 0;
  return n;
}

TEST(Colours, ConvertBothWaysAndPalette) {
  EXPECT_EQ(ToNative(RGB(1, 2, 3)), 0x010203u);
  EXPECT_EQ(FromNative(0x010203u), RGB(1, 2, 3));
  EXPECT_EQ(QBColor(0), RGB(0, 0, 0));
  EXPECT_EQ(QBColor(7), RGB(192, 192, 192));
  EXPECT_EQ(QBColor(9), RGB(0, 0, 255));
  EXPECT_EQ(QBColor(12), RGB(255, 0, 0));
  EXPECT_EQ(QBColor(15), RGB(255, 255, 255));
}

// A 4 x 4 sprite: a 2 x 2 silhouette in the middle of its mask, red inside.
struct Sheet {
  Surface s{8, 4};
  Sheet() {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        s.SetPixel(x, y, inside ? ToNative(kRed) : 0x010101u);             // image
        s.SetPixel(4 + x, y, inside ? 0x010101u : 0xFEFEFEu);              // mask
      }
  }
};

TEST(BitBlt, MaskThenImageKeepsTheSeeThroughPart) {
  Sheet sheet;
  Surface dst(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) dst.SetPixel(x, y, ToNative(kStar));
  Surface::BitBlt(dst, 3, 3, 4, 4, sheet.s, 4, 0, Rop::SrcAnd);
  // Under the silhouette: black but for the lowest bit; around it: the star
  // to within the lowest bit of each channel.
  EXPECT_EQ(dst.Pixel(4, 4) & 0xFEFEFEu, 0u);
  EXPECT_EQ(dst.Pixel(3, 3) & 0xFEFEFEu, ToNative(kStar) & 0xFEFEFEu);
  Surface::BitBlt(dst, 3, 3, 4, 4, sheet.s, 0, 0, Rop::SrcPaint);
  EXPECT_EQ(dst.Pixel(4, 4) & 0xFEFEFEu, ToNative(kRed) & 0xFEFEFEu);
  EXPECT_EQ(dst.Pixel(5, 5) & 0xFEFEFEu, ToNative(kRed) & 0xFEFEFEu);
  EXPECT_EQ(dst.Pixel(3, 3) & 0xFEFEFEu, ToNative(kStar) & 0xFEFEFEu);
  EXPECT_EQ(dst.Pixel(6, 6) & 0xFEFEFEu, ToNative(kStar) & 0xFEFEFEu);
  EXPECT_EQ(dst.Pixel(2, 2), ToNative(kStar));  // outside the blit
}

TEST(BitBlt, ClipsAtEveryEdge) {
  Surface src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, 0xFFFFFFu);
  struct Case {
    int x, y;
    int lit;  // pixels of the 6 x 6 target that the copy reaches
  } cases[] = {{-2, 1, 8}, {4, 1, 8}, {1, -3, 4}, {1, 5, 4}, {-3, -3, 1}, {5, 5, 1},
               {-4, 0, 0}, {6, 0, 0}, {0, 6, 0}, {1, 1, 16}};
  for (const Case& c : cases) {
    Surface dst(6, 6);
    Surface::BitBlt(dst, c.x, c.y, 4, 4, src, 0, 0, Rop::SrcCopy);
    EXPECT_EQ(Lit(dst), c.lit) << "at (" << c.x << ", " << c.y << ")";
  }
  // A source rectangle that runs off its sheet copies only what is there.
  Surface dst(6, 6);
  Surface::BitBlt(dst, 0, 0, 6, 6, src, 2, 2, Rop::SrcPaint);
  EXPECT_EQ(Lit(dst), 4);
}

TEST(Shapes, DiscFillAndOutline) {
  Surface s(21, 21);
  s.FillColor = kRed;
  s.Circle(10, 10, 4, kWhite);
  EXPECT_EQ(At(s, 10, 10), kRed);
  for (auto [x, y] : {std::pair{14, 10}, {6, 10}, {10, 14}, {10, 6}}) {
    EXPECT_EQ(At(s, x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(At(s, 15, 10), 0);
  EXPECT_EQ(At(s, 13, 10), kRed);
  // The disc is symmetric and closed: every lit pixel's mirror is lit.
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) EXPECT_EQ(At(s, x, y), At(s, 20 - x, 20 - y));
  // No outline colour passed: the fore colour serves; black repaints all.
  Surface t(21, 21);
  t.ForeColor = RGB(0, 255, 0);
  t.FillColor = kRed;
  t.Circle(10, 10, 4);
  EXPECT_EQ(At(t, 14, 10), RGB(0, 255, 0));
  t.FillColor = 0;
  t.Circle(10, 10, 4, 0);
  EXPECT_EQ(Lit(t), 0);
}

TEST(Shapes, DiscLineAndBoxClipAtTheEdges) {
  Surface s(10, 10);
  s.FillColor = kWhite;
  s.Circle(0, 0, 5, kWhite);
  s.Circle(9, 9, 50, kWhite);
  s.Line(-20, 5, 30, 5, kRed);
  s.Box(-5, -5, 3, 3, kRed);
  s.Box(8, 8, 100, 100, kRed);
  EXPECT_EQ(At(s, 0, 0), kRed);
  EXPECT_EQ(At(s, 9, 9), kRed);
  EXPECT_EQ(At(s, 9, 5), kRed);
}

TEST(Shapes, BoxAndLineCorners) {
  Surface s(20, 20);
  s.Box(2, 3, 4, 2, kRed, true);  // 2..6 across, 3..5 down, both corners in
  EXPECT_EQ(At(s, 2, 3), kRed);
  EXPECT_EQ(At(s, 6, 5), kRed);
  EXPECT_EQ(At(s, 7, 5), 0);
  EXPECT_EQ(At(s, 6, 6), 0);
  s.Line(10, 10, 5, 5, kWhite, true);
  EXPECT_EQ(At(s, 10, 10), kWhite);
  EXPECT_EQ(At(s, 12, 12), kWhite);
  EXPECT_EQ(At(s, 15, 15), kWhite);
  EXPECT_EQ(At(s, 16, 16), 0);
  s.Cls();
  EXPECT_EQ(Lit(s), 0);
}

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font = Font::Load("IPAPGothic", "fonts-ipafont-gothic"); }
  static inline std::shared_ptr<Font> font;
};

TEST_F(TextTest, PrintedAgainInBlackLeavesNothing) {
  Surface s(200, 60);
  s.SetFont(font);
  for (const char* text : {"Warning!", "THE SPIDER\"is", "×2", " 1000 "}) {
    s.CurrentX = 10.5;
    s.CurrentY = 5;
    s.FontSize = 20;
    s.ForeColor = kRed;
    s.Print(text);
    EXPECT_GT(Lit(s), 20) << text;
    s.CurrentX = 10.5;
    s.CurrentY = 5;
    s.ForeColor = 0;
    s.Print(text);
    EXPECT_EQ(Lit(s), 0) << text;
  }
}

TEST_F(TextTest, PaintsOnlyGlyphsAtTheTextPosition) {
  Surface s(200, 80);
  s.SetFont(font);
  s.Box(0, 0, 199, 79, kStar);
  s.FontSize = 20;
  s.ForeColor = kWhite;
  s.CurrentX = 50;
  s.CurrentY = 20;
  s.Print("I");
  int minX = 999, minY = 999, white = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(s, x, y) == kWhite) {
        ++white;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
      }
  EXPECT_GT(white, 10);
  EXPECT_GE(minX, 50);
  EXPECT_LT(minX, 56);
  EXPECT_GE(minY, 20);
  EXPECT_LT(minY, 30);  // the text position is the top of the line
  EXPECT_EQ(At(s, 0, 0), kStar);
  // After printing, the text position moves to the left edge of the next line.
  EXPECT_EQ(s.CurrentX, 0);
  EXPECT_GT(s.CurrentY, 40);
  s.Cls();
  EXPECT_EQ(s.CurrentY, 0);
}

}  // namespace
}  // namespace kestravo
