// The side panel: background, labels and life icon, and the values drawn
// over them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

constexpr int32_t kWhite = RGB(255, 255, 255);
constexpr int32_t kPanel = RGB(100, 100, 250);

class PanelTest : public GameTest {
 protected:
  // Hi-score 1000, three lives and stage 1 give every test the same starting panel, which the
  // tests then change one value at a time.
  PanelTest() {
    game->HiScore = 1000;
    game->Lives = 3;
    game->StageNo = 1;
  }

  void Draw() {
    // Clearing first keeps pixels from an earlier Draw in the same loop out of the next
    // comparison; the panel goes down before its values, which are drawn over it.
    game->Picture1.Cls();
    game->DrawPanel();
    game->DrawPanelValues();
  }

  // Which pixels of rows y0 .. y0 + 29, from column x0 on, have `colour`.
  std::vector<bool> Band(int y0, int32_t colour, int x0 = 320) const {
    // Pixels are collected row by row from column x0 to 479, so two bands are equal only when
    // every pixel matches, which checks position and glyph shape together.
    std::vector<bool> hit;
    for (int y = y0; y < y0 + 30; ++y)
      for (int x = x0; x < 480; ++x) hit.push_back(At(x, y) == colour);
    return hit;
  }

  // The white pixels of the same band when only `text` is printed at (x, y).
  std::vector<bool> Printed(float x, float y, const std::string& text, int x0 = 320) {
    // The picture is cleared so the band holds only this reference text at size 20 in white, for
    // comparison with the same band of the full panel.
    game->Picture1.Cls();
    game->PrintText(x, y, 20, kWhite, text);
    return Band(static_cast<int>(y), kWhite, x0);
  }

  // Where the pixels of `colour` lie inside the panel.
  struct Extent {
    // Minimums start at 480 and maximums at -1, so a colour that never appears leaves count 0 with
    // each minimum above its maximum.
    int count = 0, minX = 480, maxX = -1, minY = 480, maxY = -1;
  };
  Extent Find(int32_t colour) const {
    Extent e;
    for (int y = 0; y < 480; ++y)
      for (int x = 320; x < 480; ++x)
        if (At(x, y) == colour) {
          ++e.count;
          e.minX = std::min(e.minX, x);
          e.maxX = std::max(e.maxX, x);
          e.minY = std::min(e.minY, y);
          e.maxY = std::max(e.maxY, y);
        }
    return e;
  }
};

TEST_F(PanelTest, BackgroundLabelsAndLifeIconCoverWhatTheFieldDrewAcross) {
  const int32_t field = RGB(0, 160, 0);
  // Filling the whole picture with the field colour first shows that the panel covers columns 320
  // to 479 while column 319 keeps what the field drew.
  game->Picture1.Box(0, 0, 479, 479, field);
  game->DrawPanel();
  EXPECT_EQ(game->PanelColor, kPanel);
  for (int y : {0, 240, 479}) {
    EXPECT_EQ(At(319, y), field);
    EXPECT_EQ(At(320, y), kPanel);
    EXPECT_EQ(At(479, y), kPanel);
  }

  // The labels, in pure red (the icon's place aside).
  const auto redPixels = [&] {
    std::vector<bool> red;
    for (int y = 0; y < 480; ++y)
      for (int x = 320; x < 480; ++x) {
        // The 32-by-32 icon square at (340, 160) is left out so that red in the ship image is not
        // taken for label pixels.
        const bool icon = x >= 340 && x < 372 && y >= 160 && y < 192;
        red.push_back(!icon && At(x, y) == 255);
      }
    return red;
  };
  const std::vector<bool> red = redPixels();
  // The labels are then printed alone on a cleared picture; the two red maps must be equal, so
  // every label sits at exactly these places and nothing else in the panel is pure red.
  game->Picture1.Cls();
  const struct {
    float x, y;
    const char* text;
  } labels[] = {{325, 10, "<HISCORE>"}, {340, 80, "<SCORE>"},   {335, 220, "<POW.LV>"},
                {330, 280, "<TENSION>"}, {340, 340, "<BOSS>"}, {340, 400, "<STAGE>"}};
  for (const auto& l : labels) game->PrintText(l.x, l.y, 20, 255, l.text);
  EXPECT_TRUE(red == redPixels());

  // The life icon: the level ship's mask and image over the background.
  game->DrawPanel();
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint32_t mask = game->PicChr.Pixel(32 + x, 32 + y);
      const uint32_t image = game->PicChr.Pixel(32 + x, y);
      // The expected icon pixel is the panel colour, converted by ToNative, ANDed with the mask
      // and ORed with the image; the image is the 32 rows at column 32 of PicChr and the mask the
      // 32 rows below it.
      wrong += game->Picture1.Pixel(340 + x, 160 + y) != ((ToNative(kPanel) & mask) | image);
    }
  EXPECT_EQ(wrong, 0);
}

// The expected x is 458 minus 14 per character of PrintForm's text: " 0 " has 3 and sits at 416, "
// 1000 " has 6 and sits at 374; a minus takes the leading blank's place, so -5 matches 7 and -1234
// matches 1000.
TEST_F(PanelTest, ScoresAreRightAlignedByTheirLength) {
  const struct {
    int64_t value;
    float x;
  } cases[] = {{0, 416},         {7, 416},         {42, 402},         {900, 388},
               {1000, 374},      {12345, 360},     {123456, 346},     {1234567, 332},
               {12345678, 318},  {-5, 416},        {-1234, 374}};
  for (const auto& c : cases) {
    // HiScore is 32-bit, so the value is narrowed; every case here fits.
    game->HiScore = static_cast<int32_t>(c.value);
    game->Score = c.value;
    Draw();
    const std::vector<bool> hiScore = Band(40, kWhite), score = Band(122, kWhite);
    const std::string printed = PrintForm(static_cast<double>(c.value));
    EXPECT_TRUE(hiScore == Printed(c.x, 40, printed)) << c.value;
    EXPECT_TRUE(score == Printed(c.x, 122, printed)) << c.value;
  }
}

// The number shown is Lives - 1 but never below 0, so 1, 0 and -1 lives all show 0; the band
// starts at column 372 to leave out the icon, which ends at column 371.
TEST_F(PanelTest, ShipsInReserveNeverShowBelowZero) {
  const struct {
    int16_t lives;
    const char* text;
  } cases[] = {{3, "\xC3\x97 2"}, {2, "\xC3\x97 1"}, {1, "\xC3\x97 0"},
               {0, "\xC3\x97 0"}, {-1, "\xC3\x97 0"}};
  for (const auto& c : cases) {
    game->Lives = c.lives;
    Draw();
    const std::vector<bool> shown = Band(162, kWhite, 372);
    EXPECT_TRUE(shown == Printed(380, 162, c.text, 372)) << "Lives " << c.lives;
  }
}

// Boxes 0 to PowLv are filled, box i with red 150 + 30 * i, and higher boxes keep the panel
// colour; at level 2 the box of RGB(210, 50, 50) must end at x 420 and run from y 250 to 270.
TEST_F(PanelTest, OneRedderPowerBoxPerLevel) {
  for (int16_t level = 0; level <= 3; ++level) {
    game->Chr.PowLv = level;
    Draw();
    for (int i = 0; i <= 3; ++i)
      EXPECT_EQ(At(345 + 30 * i, 260), i <= level ? RGB(150 + 30 * i, 50, 50) : kPanel)
          << "level " << level << ", box " << i;
    const Extent last = Find(RGB(150 + 30 * level, 50, 50));
    EXPECT_EQ(last.maxX, 360 + 30 * level);
    EXPECT_EQ(last.minY, 250);
    EXPECT_EQ(last.maxY, 270);
  }
}

// The bar's right column is 330 + 6 * tension (1 gives 336, 20 gives 450), its red is 50 + 10 *
// tension and the text is 5 * tension percent; at 0 there is no bar at all.
TEST_F(PanelTest, TensionBarShowsAboveZeroAndAFullGaugeShimmers) {
  const struct {
    int16_t tension;
    int right;  // last column of the bar; 0 for no bar
    const char* percent;
  } cases[] = {{0, 0, "0%"}, {1, 336, "5%"}, {7, 372, "35%"}, {19, 444, "95%"}, {20, 450, "100%"}};
  for (const auto& c : cases) {
    game->Chr.Tension = c.tension;
    // Copying the generator before Draw lets the test replay the two draws Draw makes, both to
    // predict the full gauge's colour and to check that the state moved by exactly two draws.
    Rng rng = game->Random;
    const uint32_t before = rng.State();
    Draw();
    const double r1 = rng.Next(), r2 = rng.Next();
    if (c.right == 0) {
      // No bar, and no random numbers drawn.
      EXPECT_EQ(At(332, 320), kPanel);
      EXPECT_EQ(game->Random.State(), before);
    } else {
      int32_t colour = RGB(50 + 10 * c.tension, 50, 50);
      if (c.tension == 20)
        colour = RGB(250, 50 + static_cast<int>(r1 * 200), 50 + static_cast<int>(r2 * 20));
      EXPECT_EQ(At(332, 320), colour) << "Tension " << c.tension;
      const Extent bar = Find(colour);
      EXPECT_EQ(bar.minX, 330);
      EXPECT_EQ(bar.maxX, c.right) << "Tension " << c.tension;
      EXPECT_EQ(bar.minY, 310);
      EXPECT_EQ(bar.maxY, 335);
      // Two numbers are drawn whenever the bar shows, used or not.
      EXPECT_EQ(game->Random.State(), rng.State()) << "Tension " << c.tension;
    }
    const std::vector<bool> percent = Band(310, kWhite);
    EXPECT_TRUE(percent == Printed(350, 310, c.percent)) << "Tension " << c.tension;
  }
}

// The expected values fit a right column of 330 + 120 * HP / max and a blue of 50 + 200 * HP / max
// with halves going to even: 1 of 80 gives 1.5, so 332, and 52.5, so 52; 3 of 80 gives 4.5, so
// 334, and 57.5, so 58.
TEST_F(PanelTest, BossBarWidthAndBlueFollowTheHitPoints) {
  const struct {
    int16_t hp, hpMax;
    int right, blue;
  } cases[] = {{200, 200, 450, 250}, {100, 200, 390, 150}, {3, 200, 332, 53},
               {1, 200, 331, 51},    {1, 80, 332, 52},     {3, 80, 334, 58}};
  for (const auto& c : cases) {
    game->Boss.HP = c.hp;
    game->BossHPMax = c.hpMax;
    Draw();
    const Extent bar = Find(RGB(50, 50, c.blue));
    // Rows 370 to 390 make 21 rows, and column 330 itself belongs to the bar, hence right - 330 +
    // 1 columns.
    EXPECT_EQ(bar.count, (c.right - 330 + 1) * 21) << "HP " << c.hp << " of " << c.hpMax;
    EXPECT_EQ(bar.minX, 330);
    EXPECT_EQ(bar.maxX, c.right) << "HP " << c.hp << " of " << c.hpMax;
    EXPECT_EQ(bar.minY, 370);
    EXPECT_EQ(bar.maxY, 390);
  }
  // At HP 0 no bar is drawn, not even one column: every pixel of those rows keeps the background.
  game->Boss.HP = 0;
  Draw();
  for (int y = 370; y <= 390; ++y)
    for (int x = 320; x < 480; ++x) ASSERT_EQ(At(x, y), kPanel) << x << ", " << y;
}

TEST_F(PanelTest, StageNumber) {
  for (int16_t stage : {1, 4}) {
    game->StageNo = stage;
    Draw();
    const std::vector<bool> shown = Band(430, kWhite);
    // The stage number goes through PrintForm, with its blanks, at (370, 430).
    EXPECT_TRUE(shown == Printed(370, 430, PrintForm(stage))) << stage;
  }
}

}  // namespace
}  // namespace kestravo::testing
