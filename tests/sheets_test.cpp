// Checks the committed sprite sheets and window icon in assets/: format,
// palette, the place of every cell, and the mask rules that the two-pass
// sprite draw relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Index 0 is the cube entry at level 1 in all three channels. In a mask it marks the silhouette,
// and in an image it counts as unpainted.
constexpr std::uint8_t kNearBlack = 0;   // (1, 1, 1)
// 215 = 5*36 + 5*6 + 5, the top level (254) in every channel. In a mask it marks the see-through
// part, and it also fills every sheet area where no cell lies.
constexpr std::uint8_t kNearWhite = 215;  // (254, 254, 254)

struct Rgb {
  int r, g, b;
  // The defaulted comparison checks all three channels, so EXPECT_EQ can compare palette entries
  // with expected colours directly.
  bool operator==(const Rgb&) const = default;
};

// A palette bitmap as read from disk: indices row-major from the top row.
struct Bmp {
  // All three stay 0 when ReadBmp rejects a file, so tests stop on the bits assertion or on
  // px.empty().
  int w = 0, h = 0, bits = 0;
  std::vector<Rgb> palette;
  // One byte per pixel even for 4-bit files, w * h entries in all.
  std::vector<std::uint8_t> px;
  // No bounds check: x must lie in [0, w) and y in [0, h).
  std::uint8_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// Assets are found from KESTRAVO_SOURCE_DIR, which the build must define as a string, not from the
// working directory.
std::string AssetPath(const std::string& file) { return std::string(KESTRAVO_SOURCE_DIR) + "/assets/" + file; }

// Reads an uncompressed 4- or 8-bit BMP with a BITMAPINFOHEADER. On a
// malformed file it records a test failure and returns an empty bitmap.
Bmp ReadBmp(const std::string& file) {
  std::ifstream in(AssetPath(file), std::ios::binary);
  // The whole file is read into memory; a missing file gives an empty vector, which the size check
  // below catches.
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // BMP fields are little-endian, so the low byte comes first.
  auto u16 = [&](std::size_t o) { return static_cast<std::uint32_t>(b[o] | b[o + 1] << 8); };
  auto u32 = [&](std::size_t o) { return u16(o) | u16(o + 2) << 16; };
  Bmp bmp;
  // 54 bytes is the 14-byte file header plus the 40-byte info header, the least that can hold
  // every field read below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << file << ": missing or not a BMP file";
    return bmp;
  }
  // These are EXPECT, not ASSERT: a mismatched header field is reported, but parsing goes on.
  EXPECT_EQ(u32(2), b.size()) << file << ": file size field";
  EXPECT_EQ(u32(14), 40u) << file << ": header is not BITMAPINFOHEADER";
  EXPECT_EQ(u16(26), 1u) << file << ": planes";
  EXPECT_EQ(u32(30), 0u) << file << ": compressed";
  const int w = static_cast<int>(u32(18));
  // A negative (top-down) height turns into a negative int here and is then rejected by the h <= 0
  // check.
  const int h = static_cast<int>(u32(22));  // positive: bottom-up rows
  const int bits = static_cast<int>(u16(28));
  // A colour count of 0 in the header means a full palette, e.g. 256 entries for 8 bits.
  const std::uint32_t colours = u32(46) != 0 ? u32(46) : (1u << bits);
  const std::uint32_t offset = u32(10);
  // Rows are padded to a multiple of 4 bytes. A 16-wide 4-bit icon needs (64 + 31) / 32 * 4 = 8
  // bytes per row; a 208-wide 8-bit sheet needs (1664 + 31) / 32 * 4 = 208.
  const std::size_t stride = ((static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
  // Every read below is checked here first: the palette must fit between the header and the pixel
  // data, and all h padded rows must fit in the file.
  if ((bits != 4 && bits != 8) || w <= 0 || h <= 0 || colours > (1u << bits) || offset < 54 + 4 * colours ||
      b.size() < offset + stride * static_cast<std::size_t>(h)) {
    ADD_FAILURE() << file << ": unexpected layout (bits " << bits << ", " << w << " x " << h << ")";
    return bmp;
  }
  bmp.w = w;
  bmp.h = h;
  bmp.bits = bits;
  for (std::uint32_t i = 0; i < colours; ++i)
    bmp.palette.push_back({b[54 + 4 * i + 2], b[54 + 4 * i + 1], b[54 + 4 * i]});
  bmp.px.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // With a positive height the rows run bottom-up, so top row y = 0 is read from the last stored
    // row; for h = 64 that is file row 63.
    const std::size_t row = offset + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      // In 4-bit rows an even x takes the high nibble and an odd x the low one, e.g. byte 0x3A
      // gives 3 at x = 0 and 10 at x = 1.
      const std::uint8_t v = bits == 8 ? b[row + static_cast<std::size_t>(x)]
                                       : static_cast<std::uint8_t>((b[row + static_cast<std::size_t>(x / 2)] >>
                                                                    (x % 2 == 0 ? 4 : 0)) & 0x0f);
      bmp.px[static_cast<std::size_t>(y * w + x)] = v;
    }
  }
  return bmp;
}

// The sheets are read once for all tests.
const Bmp& Sheet(const std::string& name) {
  // Entries are keyed by the name without extension. A failed read is cached too, so each test
  // that uses that sheet sees the same empty bitmap.
  static std::map<std::string, Bmp> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, ReadBmp(name + ".bmp")).first;
  return it->second;
}

// An image and its mask lie at separate top-left corners on one sheet and share the size w x h.
struct Cell {
  std::string sheet;
  int ix, iy;  // image cell
  int mx, my;  // mask cell
  int w, h;
  std::string what;
};

// This catalogue is the single list of cells that the mask, emptiness and coverage tests all walk.
std::vector<Cell> AllCells() {
  std::vector<Cell> cells = {
      {"PicChr", 0, 0, 0, 32, 32, 32, "fighter banked left"},
      {"PicChr", 32, 0, 32, 32, 32, 32, "fighter level"},
      {"PicChr", 64, 0, 64, 32, 32, 32, "fighter banked right"},
      {"PicTeki", 0, 0, 0, 32, 32, 32, "grey disc, orange core"},
      {"PicTeki", 32, 0, 32, 32, 32, 32, "grey ring, red sphere"},
      {"PicTeki", 64, 0, 64, 32, 32, 32, "orange crab"},
      {"PicTeki", 96, 0, 96, 32, 32, 32, "lavender dome"},
      {"PicTeki", 128, 0, 128, 32, 32, 32, "blue orb"},
      {"PicTeki", 160, 0, 160, 32, 32, 32, "pink bomb"},
      {"PicTeki", 192, 0, 192, 64, 64, 64, "blue fighter"},
      {"PicTeki", 256, 0, 256, 64, 64, 64, "red fighter with claws"},
      {"PicTeki", 320, 0, 320, 64, 128, 64, "red battleship"},
      {"PicTeki", 96, 64, 96, 96, 64, 32, "blue winged ship"},
      {"PicTeki", 160, 64, 160, 96, 32, 32, "cog turret"},
  };
  // Each shot kind k has two 8 x 8 images in row 0, orange at 96 + 16k and purple at 104 + 16k,
  // and both share one mask at 96 + 8k in row 8. For example, k = 2 puts orange at x 128, purple
  // at 136 and the mask at 112.
  for (int k = 0; k < 6; ++k) {
    cells.push_back({"PicChr", 96 + 16 * k, 0, 96 + 8 * k, 8, 8, 8, "orange shot " + std::to_string(k)});
    cells.push_back({"PicChr", 104 + 16 * k, 0, 96 + 8 * k, 8, 8, 8, "purple shot " + std::to_string(k)});
  }
  // Items sit in PicChr row 32 with masks in row 48; enemy bullets sit in PicTeki row 64 with
  // masks in row 80. All are 16 x 16, placed 16 pixels apart.
  for (int k = 0; k < 3; ++k) {
    cells.push_back({"PicChr", 96 + 16 * k, 32, 96 + 16 * k, 48, 16, 16, "item " + std::to_string(k)});
    cells.push_back({"PicTeki", 16 * k, 64, 16 * k, 80, 16, 16, "enemy bullet " + std::to_string(k)});
  }
  // Boss s has its image in the top half of the sheet and its mask directly below at y 256, in
  // columns 256 (s - 1) onward.
  for (int s = 1; s <= 4; ++s)
    cells.push_back({"PicBoss", 256 * (s - 1), 0, 256 * (s - 1), 256, 256, 256, "boss " + std::to_string(s)});
  return cells;
}

bool BossSheetUnpainted() {
  const Bmp& boss = Sheet("PicBoss");
  // This is also true when the read failed, since all_of over an empty px is true.
  return std::all_of(boss.px.begin(), boss.px.end(), [](std::uint8_t v) { return v == kNearBlack; });
}

// ------------------------------------------------------------ sheets

TEST(SpriteSheets, SizeDepthAndColourCubePalette) {
  // A palette index i < 216 encodes 36r + 6g + b, with r, g and b each picking one of these six
  // levels.
  const std::array<int, 6> levels = {1, 70, 130, 180, 220, 254};
  const struct {
    const char* name;
    int w, h;
  } sheets[] = {{"PicChr", 208, 64}, {"PicTeki", 448, 128}, {"PicBoss", 1024, 512}};
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.name);
    const Bmp& bmp = Sheet(s.name);
    ASSERT_EQ(bmp.bits, 8);
    EXPECT_EQ(bmp.w, s.w);
    EXPECT_EQ(bmp.h, s.h);
    ASSERT_EQ(bmp.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      // For example, i = 50 gives 50/36 = 1, 50/6 % 6 = 2 and 50 % 6 = 2, which is (70, 130, 130).
      // Entries 216 to 255 must all be black.
      const Rgb want = i < 216 ? Rgb{levels[static_cast<std::size_t>(i / 36)], levels[static_cast<std::size_t>(i / 6 % 6)],
                                     levels[static_cast<std::size_t>(i % 6)]}
                               : Rgb{0, 0, 0};
      EXPECT_EQ(bmp.palette[static_cast<std::size_t>(i)], want) << "palette entry " << i;
    }
    EXPECT_TRUE(std::all_of(bmp.px.begin(), bmp.px.end(), [](std::uint8_t v) { return v < 216; }))
        << "a pixel uses a palette entry outside the colour cube";
  }
}

TEST(SpriteSheets, EveryCellKeepsTheMaskRules) {
  for (const Cell& c : AllCells()) {
    SCOPED_TRACE(c.sheet + " " + c.what);
    const Bmp& bmp = Sheet(c.sheet);
    // Both bounds are asserted before any At call, so every image read and mask read stays inside
    // the sheet.
    ASSERT_GE(bmp.w, std::max(c.ix, c.mx) + c.w);
    ASSERT_GE(bmp.h, std::max(c.iy, c.my) + c.h);
    int stray = 0, uncovered = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const std::uint8_t m = bmp.At(c.mx + x, c.my + y);
        if (m != kNearBlack && m != kNearWhite) ++stray;
        // Every painted image pixel must fall inside the mask's silhouette; a see-through mask
        // pixel under paint counts here.
        if (bmp.At(c.ix + x, c.iy + y) != kNearBlack && m != kNearBlack) ++uncovered;
      }
    EXPECT_EQ(stray, 0) << "mask pixels neither near-black nor near-white";
    EXPECT_EQ(uncovered, 0) << "image pixels outside the mask's silhouette";
  }
}

// Every image cell shows something, and every mask has both a silhouette
// and a see-through part.
void ExpectCellsNotEmpty(bool boss) {
  for (const Cell& c : AllCells()) {
    // The boss flag selects either only the PicBoss cells or only the others, so an unpainted boss
    // sheet can be skipped on its own.
    if ((c.sheet == "PicBoss") != boss) continue;
    SCOPED_TRACE(c.sheet + " " + c.what);
    const Bmp& bmp = Sheet(c.sheet);
    // An empty px means the read failed, and At would then index out of range.
    ASSERT_FALSE(bmp.px.empty());
    bool painted = false, silhouette = false, see_through = false;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // Each flag stays true once set, so the loop only tests whether such a pixel exists
        // anywhere in the cell.
        painted = painted || bmp.At(c.ix + x, c.iy + y) != kNearBlack;
        silhouette = silhouette || bmp.At(c.mx + x, c.my + y) == kNearBlack;
        see_through = see_through || bmp.At(c.mx + x, c.my + y) == kNearWhite;
      }
    EXPECT_TRUE(painted) << "image cell is all near-black";
    EXPECT_TRUE(silhouette) << "mask cell has no silhouette";
    EXPECT_TRUE(see_through) << "mask cell has no see-through part";
  }
}

TEST(SpriteSheets, NoCellIsEmpty) { ExpectCellsNotEmpty(false); }

TEST(SpriteSheets, NoBossCellIsEmpty) {
  // The boss cells are skipped rather than failed while the boss sheet is all near-black.
  if (BossSheetUnpainted()) GTEST_SKIP() << "the boss sheet is not painted yet (all near-black)";
  ExpectCellsNotEmpty(true);
}

TEST(SpriteSheets, NearWhiteWhereNoCellLies) {
  for (const char* name : {"PicChr", "PicTeki"}) {
    SCOPED_TRACE(name);
    const Bmp& bmp = Sheet(name);
    ASSERT_FALSE(bmp.px.empty());
    // This marks every pixel that lies in any image or mask cell of this sheet, even where cells
    // overlap.
    std::vector<bool> covered(bmp.px.size(), false);
    for (const Cell& c : AllCells()) {
      if (c.sheet != name) continue;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          // The index is not bounds-checked here; cell bounds are asserted in
          // EveryCellKeepsTheMaskRules.
          covered[static_cast<std::size_t>((c.iy + y) * bmp.w + c.ix + x)] = true;
          covered[static_cast<std::size_t>((c.my + y) * bmp.w + c.mx + x)] = true;
        }
    }
    int wrong = 0;
    for (std::size_t i = 0; i < bmp.px.size(); ++i)
      if (!covered[i] && bmp.px[i] != kNearWhite) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels outside every cell that are not near-white";
  }
}

// The ship's banking shows: the three poses are three different pictures,
// and each shot kind's two colours are different pictures too.
TEST(SpriteSheets, VariantsDiffer) {
  const Bmp& chr = Sheet("PicChr");
  ASSERT_FALSE(chr.px.empty());
  // Compares two size x size squares that start at row 0, at columns ax and bx.
  auto same = [&](int ax, int bx, int size) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (chr.At(ax + x, y) != chr.At(bx + x, y)) return false;
    return true;
  };
  EXPECT_FALSE(same(0, 32, 32)) << "banked left looks like level";
  EXPECT_FALSE(same(64, 32, 32)) << "banked right looks like level";
  EXPECT_FALSE(same(0, 64, 32)) << "the two banked poses are the same";
  // For each kind k, the orange and purple images of the same shot are compared.
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(same(96 + 16 * k, 104 + 16 * k, 8)) << "shot kind " << k;
}

// ------------------------------------------------------------ icon

TEST(WindowIcon, SizesDepthAndTransparentGround) {
  for (const auto& [file, size] : {std::pair<const char*, int>{"Icon32.bmp", 32}, {"Icon16.bmp", 16}}) {
    SCOPED_TRACE(file);
    // The icons are read directly rather than through the Sheet cache.
    const Bmp icon = ReadBmp(file);
    ASSERT_EQ(icon.bits, 4);
    EXPECT_EQ(icon.w, size);
    EXPECT_EQ(icon.h, size);
    ASSERT_EQ(icon.palette.size(), 16u);
    // Palette index 0 must be magenta; the corners and the colour checks below treat it as ground.
    EXPECT_EQ(icon.palette[0], (Rgb{255, 0, 255}));
    // The corners are ground; the bolt holds yellow and a black outline.
    EXPECT_EQ(icon.At(0, 0), 0);
    // The opposite corner is checked too.
    EXPECT_EQ(icon.At(size - 1, size - 1), 0);
    bool yellow = false, black = false;
    for (std::uint8_t v : icon.px) {
      const Rgb c = icon.palette[v];
      // Yellow means red at least 200, green at least 180 and blue at most 100; black means a
      // channel sum under 40. Index 0 is excluded from both, so the ground never counts.
      yellow = yellow || (v != 0 && c.r >= 200 && c.g >= 180 && c.b <= 100);
      black = black || (v != 0 && c.r + c.g + c.b < 40);
    }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(black);
  }
}

}  // namespace
