// Loading the sprite sheets, and drawing and erasing sprites with them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "game_fixture.h"
#include "platform/bmp_loader.h"

namespace kestravo::testing {
namespace {

using SpritesTest = GameTest;

TEST_F(SpritesTest, SheetsFillTheirSurfacesAndPicChrHasBlackColumnsBeyondIt) {
  EXPECT_EQ(game->PicChr.Width(), 224);
  EXPECT_EQ(game->PicTeki.Width(), 448);
  EXPECT_EQ(game->PicBoss.Width(), 1024);
  // Near-white wherever no cell lies: the top-right corner of PicChr's bitmap.
  EXPECT_EQ(game->PicChr.Pixel(207, 0), 0xFEFEFEu);
  for (int y = 0; y < 64; ++y)
    for (int x = 208; x < 224; ++x) ASSERT_EQ(game->PicChr.Pixel(x, y), 0u);
  // The icon is looked up in the assets folder beside the program.
  EXPECT_EQ(sys.IconPath, (dir.Path() / "assets" / "Icon32.bmp").string());
}

TEST_F(SpritesTest, ASpriteOverAStarKeepsTheStarInItsSeeThroughPart) {
  // A level ship over a field of "stars"; its corner pixels are see-through.
  const int32_t star = RGB(120, 120, 220);
  game->Picture1.Box(0, 0, 479, 479, star);
  // As the checks below read them, the image cell is at (32, 0) of PicChr and its mask is at (32,
  // 32).
  game->DrawSprite(game->PicChr, 100, 100, 32, 32, 32, 0, 32, 32);
  int kept = 0, coloured = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint32_t mask = game->PicChr.Pixel(32 + x, 32 + y);
      const uint32_t image = game->PicChr.Pixel(32 + x, y);
      const uint32_t p = game->Picture1.Pixel(100 + x, 100 + y);
      if (mask == 0xFEFEFEu) {
        // Each comparison masks with 0xFEFEFE, which ignores the lowest bit of every channel.
        kept += (p & 0xFEFEFEu) == (ToNative(star) & 0xFEFEFEu);
      } else if (image == 0x010101u) {
        EXPECT_EQ(p & 0xFEFEFEu, 0u);  // the sprite's own dark parts
      } else {
        coloured += (p & 0xFEFEFEu) == (image & 0xFEFEFEu);
      }
    }
  EXPECT_GT(kept, 100);
  EXPECT_GT(coloured, 100);
  int see = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) see += game->PicChr.Pixel(32 + x, 32 + y) == 0xFEFEFEu;
  // The count of kept pixels must equal the count of see-through mask pixels exactly, so no opaque
  // pixel lets the star through.
  EXPECT_EQ(kept, see);
  // The erase blacks the silhouette and leaves the star around it.
  game->EraseSprite(game->PicChr, 100, 100, 32, 32, 32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint32_t mask = game->PicChr.Pixel(32 + x, 32 + y);
      const uint32_t p = game->Picture1.Pixel(100 + x, 100 + y) & 0xFEFEFEu;
      EXPECT_EQ(p, mask == 0xFEFEFEu ? (ToNative(star) & 0xFEFEFEu) : 0u);
    }
}

// x is the picture's centre, and the width is clipped so the picture ends at column 319: for x 290
// and w 128 the left edge is 226, and columns 226 to 319 give 94; widths never exceed w, as (200,
// 64) gives 64.
TEST(CutWidth, EnemyPicturesEndAtColumn319) {
  const struct {
    int x, w, width;
  } cases[] = {{290, 128, 94}, {319, 128, 65}, {310, 32, 26}, {319, 32, 17}, {200, 64, 64},
               {304, 32, 32}};
  for (const auto& c : cases) EXPECT_EQ(Form1::CutWidth(c.x, c.w), c.width) << c.x;
}

// A program folder whose sheets can be spoilt one at a time.
class SheetErrorTest : public ::testing::Test {
 protected:
  SheetErrorTest() {
    // Copies every committed asset into a fresh folder, so a test can spoil one sheet without
    // touching the sources.
    fs::create_directory(dir.Path() / "assets");
    for (const auto& e : fs::directory_iterator(SourceDir() / "assets"))
      fs::copy_file(e.path(), dir.Path() / "assets" / e.path().filename());
    sys.SetAppPath(dir.Path().string());
  }
  // Sets up a game and returns the fatal report it ends with.
  std::string Report() {
    // A new game for each call, so each load starts from nothing; the window is set up before the
    // sheets are loaded.
    Form1 game(sys);
    game.SetUpWindow();
    try {
      game.LoadSheets();
    } catch (const FatalReport& e) {
      return e.what();
    }
    // An empty string means the sheets loaded without a fatal report.
    return "";
  }
  TempDir dir;
  HeadlessPlatform sys;
};

TEST_F(SheetErrorTest, MissingMalformedOrMisSizedSheetsAreNamed) {
  const auto sheet = dir.Path() / "assets" / "PicTeki.bmp";
  EXPECT_EQ(Report(), "");

  fs::remove(sheet);
  std::string r = Report();
  EXPECT_NE(r.find(sheet.string()), std::string::npos) << r;
  EXPECT_NE(r.find("missing"), std::string::npos) << r;

  std::ofstream(sheet) << "this is not a bitmap";
  r = Report();
  EXPECT_NE(r.find(sheet.string()), std::string::npos) << r;
  EXPECT_NE(r.find("not a readable bitmap"), std::string::npos) << r;

  // PicChr is a valid bitmap, but 208 x 64 rather than the 448 x 128 PicTeki needs.
  fs::copy_file(SourceDir() / "assets" / "PicChr.bmp", sheet,
                fs::copy_options::overwrite_existing);
  r = Report();
  EXPECT_NE(r.find(sheet.string()), std::string::npos) << r;
  EXPECT_NE(r.find("208 x 64 pixels, not 448 x 128"), std::string::npos) << r;
}

// A copy of a committed bitmap with some of its bytes changed.
using Bytes = std::vector<uint8_t>;
Bytes ReadAsset(const std::string& name) {
  std::ifstream in(SourceDir() / "assets" / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Writes v little-endian into the 4 bytes at offset at, as BMP header fields are stored.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST_F(SheetErrorTest, DamagedHeadersAreRefusedBeforeAnythingIsAllocated) {
  const auto sheet = dir.Path() / "assets" / "PicTeki.bmp";
  const Bytes good = ReadAsset("PicTeki.bmp");
  const struct {
    const char* what;
    std::function<void(Bytes&)> spoil;
    std::string says;  // empty: the sheet loads
  } cases[] = {
      {"a claimed size of 30000 x 30000",
       [](Bytes& b) { Put32(b, 18, 30000), Put32(b, 22, 30000); },
       "it is 30000 x 30000 pixels, not 448 x 128"},
      {"a claimed width of 2^31 - 1", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); },
       "it is 2147483647 x 128 pixels"},
      {"the largest negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); },
       "it is 448 x 2147483648 pixels"},
      {"rows from the top down", [](Bytes& b) { Put32(b, 22, static_cast<uint32_t>(-128)); }, ""},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "it is cut short"},
      {"only its first two bytes", [](Bytes& b) { b.resize(2); }, "its header is cut short"},
      {"cut inside the info header", [](Bytes& b) { b.resize(30); }, "its header is cut short"},
      {"not a bitmap", [](Bytes& b) { b[0] = 'X'; }, "does not begin with \"BM\""},
      {"an unknown info header", [](Bytes& b) { Put32(b, 14, 20); }, "unknown length of 20"},
      {"7 bits per pixel", [](Bytes& b) { b[28] = 7; }, "7 bits per pixel"},
      {"an unknown compression", [](Bytes& b) { Put32(b, 30, 9); }, "compression (kind 9)"},
      {"run-length compression of 4-bit pixels", [](Bytes& b) { Put32(b, 30, 2); },
       "compression (kind 2)"},
      {"a palette of 100000 colours", [](Bytes& b) { Put32(b, 46, 100000); },
       "palette claims 100000 colours"},
      {"pixels past the end", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); },
       "said to begin at byte 4294967280"},
      {"pixels inside the header", [](Bytes& b) { Put32(b, 10, 20); },
       "said to begin at byte 20"},
  };
  // Each case writes its spoilt copy over PicTeki.bmp, then expects the sheet's path, followed by
  // the stated reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = good;
    c.spoil(b);
    std::ofstream(sheet, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    const std::string r = Report();
    if (c.says.empty()) {
      EXPECT_EQ(r, "");
    } else {
      EXPECT_NE(r.find("cannot load the sprite sheet " + sheet.string() + ": "),
                std::string::npos) << r;
      EXPECT_NE(r.find(c.says), std::string::npos) << r;
    }
  }
  // Run-length compressed pixels that are really plain ones: SDL reads them
  // as best it can, or refuses them; either way the game goes on or reports.
  Bytes rle = good;
  // Compression kind 1 marks run-length coding, though the pixel bytes stay plain.
  Put32(rle, 30, 1);
  std::ofstream(sheet, std::ios::binary)
      .write(reinterpret_cast<const char*>(rle.data()), static_cast<std::streamsize>(rle.size()));
  const std::string r = Report();
  // Either outcome passes, as long as any report names the sheet.
  EXPECT_TRUE(r.empty() || r.find(sheet.string()) != std::string::npos) << r;
}

TEST_F(SheetErrorTest, AnIconOfAnotherSizeIsNotLoaded) {
  const auto icon = dir.Path() / "assets" / "Icon32.bmp";
  std::string error;
  // The expected size is passed in; on success the caller owns the surface and frees it.
  SDL_Surface* loaded = LoadBitmapSurface(icon.string(), 32, 32, error);
  ASSERT_NE(loaded, nullptr) << error;
  SDL_FreeSurface(loaded);
  Bytes b = ReadAsset("Icon32.bmp");
  Put32(b, 18, 30000);
  Put32(b, 22, 30000);
  std::ofstream(icon, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  EXPECT_EQ(LoadBitmapSurface(icon.string(), 32, 32, error), nullptr);
  // On a size mismatch, the loader returns null and fills the error with both sizes.
  EXPECT_EQ(error, "it is 30000 x 30000 pixels, not 32 x 32");
}

}  // namespace
}  // namespace kestravo::testing
