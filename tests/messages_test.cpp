// The stage messages: which text shows in which frame, how each is erased,
// and their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

struct Text {
  float x, y;
  int16_t size;
  std::string text;
};

const Text kTitle{80, 100, 40, "Stage2"};
const Text kWarning{80, 100, 40, "Warning!"};
const Text kBossLine{60, 160, 20, "\"EVIL EYE\"is"};
const Text kApproach{60, 200, 20, "Approaching Fast."};
const Text kClear{20, 100, 40, "Stage Clear !"};

class MessagesTest : public GameTest {
 protected:
  MessagesTest() {
    game->StageNo = 2;
    game->Phase = 1;
    game->WarnTime = 300;
    game->BossName = {"\"THE SPIDER\"", "\"EVIL EYE\"", "\"TENTACLES\"", "\"THE DEATH\"", ""};
  }

  // The two message steps of one frame, as the frame loop runs them.
  void Frame(int32_t frame) {
    game->FrameCount = frame;
    game->EraseMessage();
    game->DrawMessage();
  }

  // Which pixels of Picture1 are not black.
  std::vector<bool> Lit() const {
    std::vector<bool> lit(480 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x) lit[y * 480 + x] = At(x, y) != 0;
    return lit;
  }

  // The pixels that `texts` light on a black surface; leaves it black.
  std::vector<bool> Glyphs(const std::vector<Text>& texts) {
    game->Picture1.Cls();
    for (const Text& t : texts) game->PrintText(t.x, t.y, t.size, QBColor(15), t.text);
    std::vector<bool> lit = Lit();
    game->Picture1.Cls();
    return lit;
  }

  static int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

TEST_F(MessagesTest, EachFrameShowsTheTextsWhoseWindowsAreOpen) {
  const struct {
    int16_t warnTime, phase;
    int32_t frame;
    std::vector<Text> shown;
  } cases[] = {
      {300, 1, 0, {kTitle}},
      {300, 1, 99, {kTitle}},
      {300, 1, 100, {}},
      {300, 1, 300, {}},
      {300, 1, 301, {kWarning}},
      {300, 1, 340, {kWarning}},
      {300, 1, 341, {kWarning, kBossLine, kApproach}},
      {300, 1, 398, {kWarning, kBossLine, kApproach}},
      {300, 1, 399, {}},
      {300, 3, 2000, {kClear}},
      // A boss so early that the warning opens while the title still shows.
      {20, 1, 61, {kTitle, kWarning, kBossLine, kApproach}},
      // A negative warning time opens the warning in the stage's first frame.
      {-50, 1, 0, {kTitle, kWarning, kBossLine, kApproach}},
      {-50, 1, 48, {kTitle, kWarning, kBossLine, kApproach}},
      {-50, 1, 49, {kTitle}},
  };
  for (const auto& c : cases) {
    const std::vector<bool> expected = Glyphs(c.shown);
    game->WarnTime = c.warnTime;
    game->Phase = c.phase;
    Frame(c.frame);
    EXPECT_EQ(Differing(Lit(), expected), 0)
        << "WarnTime " << c.warnTime << ", Phase " << c.phase << ", frame " << c.frame;
  }
}

TEST_F(MessagesTest, WindowsRedrawEveryFrameAndTheLastTextIsErasedInTheFrameAfter) {
  const struct {
    int32_t first, last;
  } windows[] = {{0, 99}, {301, 398}};
  for (const auto& w : windows) {
    game->Picture1.Cls();
    for (int32_t f = w.first; f <= w.last; ++f) Frame(f);
    const std::vector<bool> lit = Lit();
    EXPECT_GT(std::count(lit.begin(), lit.end(), true), 500) << "frame " << w.last;
    Frame(w.last + 1);
    const std::vector<bool> after = Lit();
    EXPECT_EQ(std::count(after.begin(), after.end(), true), 0) << "frame " << w.last + 1;
  }
}

TEST_F(MessagesTest, ErasingPaintsTheGlyphsBlackOverWhatLiesBeneath) {
  const std::vector<bool> glyphs = Glyphs({kTitle});
  const int32_t ground = RGB(0, 90, 40);
  game->Picture1.Box(0, 0, 479, 479, ground);
  Frame(100);  // the title's erase window is still open, its draw window shut
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) wrong += At(x, y) != (glyphs[y * 480 + x] ? 0 : ground);
  EXPECT_EQ(wrong, 0);
}

TEST_F(MessagesTest, EachTextTakesAFreshRandomColourDrawnJustBeforeIt) {
  const std::vector<Text> texts{kWarning, kBossLine, kApproach};
  std::vector<std::vector<bool>> glyphs;
  for (const Text& t : texts) glyphs.push_back(Glyphs({t}));
  for (int frame : {341, 342}) {
    Rng expected = game->Random;
    Frame(frame);
    for (size_t i = 0; i < texts.size(); ++i) {
      const int32_t colour = QBColor(1 + static_cast<int>(IntPart(expected.Next() * 15)));
      int wrong = 0;
      for (int p = 0; p < 480 * 480; ++p)
        wrong += glyphs[i][p] && At(p % 480, p / 480) != colour;
      EXPECT_EQ(wrong, 0) << texts[i].text << " in frame " << frame;
    }
    // Nothing else draws from the generator.
    EXPECT_EQ(game->Random.State(), expected.State());
  }
}

}  // namespace
}  // namespace kestravo::testing
