// Loading the sprite sheets, and drawing and erasing sprites with them.
#include <gtest/gtest.h>

#include <fstream>

#include "game_fixture.h"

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
  EXPECT_EQ(sys.IconPath, (dir.Path() / "assets" / "Icon32.bmp").string());
}

TEST_F(SpritesTest, ASpriteOverAStarKeepsTheStarInItsSeeThroughPart) {
  // A level ship over a field of "stars"; its corner pixels are see-through.
  const int32_t star = RGB(120, 120, 220);
  game->Picture1.Box(0, 0, 479, 479, star);
  game->DrawSprite(game->PicChr, 100, 100, 32, 32, 32, 0, 32, 32);
  int kept = 0, coloured = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint32_t mask = game->PicChr.Pixel(32 + x, 32 + y);
      const uint32_t image = game->PicChr.Pixel(32 + x, y);
      const uint32_t p = game->Picture1.Pixel(100 + x, 100 + y);
      if (mask == 0xFEFEFEu) {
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
    fs::create_directory(dir.Path() / "assets");
    for (const auto& e : fs::directory_iterator(SourceDir() / "assets"))
      fs::copy_file(e.path(), dir.Path() / "assets" / e.path().filename());
    sys.SetAppPath(dir.Path().string());
  }
  // Sets up a game and returns the fatal report it ends with.
  std::string Report() {
    Form1 game(sys);
    game.SetUpWindow();
    try {
      game.LoadSheets();
    } catch (const FatalReport& e) {
      return e.what();
    }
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

  fs::copy_file(SourceDir() / "assets" / "PicChr.bmp", sheet,
                fs::copy_options::overwrite_existing);
  r = Report();
  EXPECT_NE(r.find(sheet.string()), std::string::npos) << r;
  EXPECT_NE(r.find("208 x 64 pixels, not 448 x 128"), std::string::npos) << r;
}

}  // namespace
}  // namespace kestravo::testing
