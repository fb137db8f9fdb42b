// The title screen: the intro, the menu, the keys, the step timing, and the
// way the chosen speed reaches the game.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

// A step lasts two ticks of 15.625 ms (more than 20 ms): it yields once
// before it draws and then once after each of the three readings of its wait.
constexpr int kYieldsPerStep = 4;
constexpr uint64_t kTickUs = 15625;

class TitleTest : public GameTest {
 protected:
  TitleTest() {
    scratchSys.SetAppPath(dir.Path().string());
    scratch = std::make_unique<Form1>(scratchSys);
    scratch->SetUpWindow();
  }

  // Runs the title screen and calls `script` at every yield with the yield's
  // number, from 0. True when the title returned, false when the program
  // ended.
  bool RunTitleYields(const std::function<void(int)>& script) {
    int n = 0;
    sys.OnYield = [&] {
      if (n > 100000) throw std::runtime_error("the title screen does not end");
      script(n++);
    };
    bool returned = true;
    try {
      game->TitleScreen();
    } catch (const ProgramEnded&) {
      returned = false;
    }
    sys.OnYield = nullptr;
    return returned;
  }
  // The same, with the step and the yield's place in it: 0 before the step
  // draws, 1 to 3 in its wait.
  bool RunTitle(const std::function<void(int, int)>& script) {
    return RunTitleYields([&](int n) { script(n / kYieldsPerStep, n % kYieldsPerStep); });
  }

  // What an intro step shows: the title's first letters at the given x, in
  // random colours drawn from `rng`, on a black surface.
  const Surface& Intro(Rng rng, const std::vector<float>& xs) {
    Form1& s = *scratch;
    s.Random = rng;
    s.Picture1.Cls();
    for (size_t j = 0; j < xs.size(); ++j) {
      const int32_t color = s.RandomColor();
      s.PrintText(xs[j], 40, 60, color, std::string(1, "KESTRAVO"[j]));
    }
    return s.Picture1;
  }

  // What a menu step shows, its colours drawn from `rng`: the selected line
  // (0 GAME START, 1 WAIT) in a palette colour from 15 down to 1, the other
  // white. With `waitErased`, as it stands after the step's WAIT line was
  // printed again in black.
  const Surface& Menu(Rng rng, int line, int setting, bool waitErased = false) {
    Form1& s = *scratch;
    s.Random = rng;
    s.Picture1.Cls();
    s.PrintText(40, 40, 60, RGB(255, 0, 0), "KESTRAVO");
    s.PrintText(150, 150, 20, RGB(255, 255, 255), "Ver 0.90");
    const double r0 = s.Rnd();
    const double r1 = s.Rnd();
    const auto color = [](bool selected, double r) {
      return QBColor(selected ? 15 - static_cast<int>(r * 15) : 15);
    };
    s.PrintText(100, 300, 30, color(line == 0, r0), "GAME START");
    s.PrintText(100, 350, 30, waitErased ? 0 : color(line == 1, r1),
                "WAIT  " + std::to_string(setting * 10));
    return s.Picture1;
  }

  int Differing(const Surface& expected) const {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x) n += game->Picture1.Pixel(x, y) != expected.Pixel(x, y);
    return n;
  }
  int Lit() const {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x) n += game->Picture1.Pixel(x, y) != 0;
    return n;
  }

  HeadlessPlatform scratchSys;
  std::unique_ptr<Form1> scratch;
};

TEST_F(TitleTest, TheFirstLetterFliesInAndThenAllEightSpreadAtRealPositions) {
  // x = 480 - 8 x step up to step 50, then 40 + 40 (j - 1)(step - 50) / 50
  // unrounded.
  const std::map<int, std::vector<float>> letters = {
      {0, {480}},
      {10, {400}},
      {50, {80}},
      {51, {40, 40.8f, 41.6f, 42.4f, 43.2f, 44, 44.8f, 45.6f}},
      {99, {40, 79.2f, 118.4f, 157.6f, 196.8f, 236, 275.2f, 314.4f}}};
  Rng rng;
  int checked = 0;
  RunTitle([&](int step, int yield) {
    const auto it = letters.find(step);
    if (yield == 0 && it != letters.end()) rng = game->Random;
    if (yield == 1 && it != letters.end()) {
      EXPECT_EQ(Differing(Intro(rng, it->second)), 0) << "step " << step;
      if (step == 0) {
        EXPECT_EQ(Lit(), 0);  // it starts just beyond the right edge
      } else {
        EXPECT_GT(Lit(), 100) << "step " << step;
      }
      ++checked;
    }
    if (step == 99 && yield == 1) sys.QueueKeyDown(kKeyEscape);
  });
  EXPECT_EQ(checked, 5);
}

TEST_F(TitleTest, SpaceCutsTheIntroToOneBlackStepThenTheMenuAndStartsTheGame) {
  const struct {
    std::vector<int> spaces;  // the steps in whose wait Space comes
    int blank, last;
  } cases[] = {
      {{5, 8}, 6, 8},      // one black step, the menu, a second Space
      {{5, 6}, 6, 6},      // Space in the black step starts at once
      {{99, 102}, 100, 102},
      {{103}, 100, 103},   // the whole intro, then Space on the menu
  };
  for (const auto& c : cases) {
    std::map<int, Rng> rngAt;
    int lastStep = -1;
    const bool returned = RunTitle([&](int step, int yield) {
      lastStep = step;
      if (yield == 0) rngAt[step] = game->Random;
      if (yield != 1) return;
      if (step == c.blank) {
        EXPECT_EQ(Lit(), 0) << "step " << step;
      } else if (step > c.blank) {
        EXPECT_EQ(Differing(Menu(rngAt[step], 0, 0)), 0) << "step " << step;
      } else if (step >= 10) {
        EXPECT_GT(Lit(), 0) << "step " << step;  // the intro's letters
      }
      for (int s : c.spaces)
        if (s == step) sys.QueueKeyDown(kKeySpace);
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(lastStep, c.last);
    EXPECT_EQ(Lit(), 0);  // it leaves a cleared surface
    EXPECT_EQ(game->WaitSetting, 0);
  }
}

TEST_F(TitleTest, UpDownSelectALineAndLeftRightStepTheSettingOnTheWaitLine) {
  const struct {
    std::vector<int32_t> keys;
    bool beforeDrawing;  // comes in the step's first yield, so is wiped
    int setting, line;   // afterwards
  } rows[] = {
      {{kKeyRight}, false, 0, 0},  // GAME START selected: nothing
      {{kKeyLeft}, false, 0, 0},
      {{kKeyDown}, false, 0, 1},
      {{kKeyRight}, false, 1, 1},
      {{kKeyRight}, false, 2, 1},
      {{kKeyRight}, false, 3, 1},
      {{kKeyRight}, false, 4, 1},
      {{kKeyRight}, false, 5, 1},
      {{kKeyRight}, false, 6, 1},
      {{kKeyRight}, false, 7, 1},
      {{kKeyRight}, false, 8, 1},
      {{kKeyRight}, false, 9, 1},
      {{kKeyRight}, false, 0, 1},
      {{kKeyLeft}, false, 9, 1},
      {{kKeyLeft}, false, 8, 1},
      {{kKeyRight, kKeyRight}, false, 9, 1},  // one step per title step
      {{kKeyRight, kKeyLeft}, false, 8, 1},   // the newest key counts
      {{kKeyRight}, true, 8, 1},
      {{kKeyUp}, false, 8, 0},
      {{kKeyRight}, false, 8, 0},
      {{kKeyDown}, false, 8, 1},
      {{kKeyUp, kKeyDown}, false, 8, 1},
  };
  // Row i comes in the wait of step 2 + i (Space in step 0 makes step 1
  // the black one) and shows from the next step on.
  const int first = 2;
  const int count = static_cast<int>(std::size(rows));
  // The line and the setting that step `step` shows.
  const auto shown = [&](int step) {
    const int row = step - first - 1;
    return row >= 0 ? std::pair{rows[row].line, rows[row].setting} : std::pair{0, 0};
  };
  std::map<int, Rng> rngAt;
  const bool returned = RunTitle([&](int step, int yield) {
    if (yield == 0) rngAt[step] = game->Random;
    if (step == 0 && yield == 1) sys.QueueKeyDown(kKeySpace);
    if (step < first || step > first + count) return;
    if (yield == 0 && step > first) {
      // The previous step's WAIT line was printed again in black.
      const auto [line, setting] = shown(step - 1);
      EXPECT_EQ(Differing(Menu(rngAt[step - 1], line, setting, true)), 0) << "step " << step;
    }
    if (yield == 1) {
      const auto [line, setting] = shown(step);
      EXPECT_EQ(game->WaitSetting, setting) << "step " << step;
      EXPECT_EQ(Differing(Menu(rngAt[step], line, setting)), 0) << "step " << step;
    }
    if (step == first + count) {
      if (yield == 1) sys.QueueKeyDown(kKeyEscape);
      return;
    }
    const auto& row = rows[step - first];
    if (yield == (row.beforeDrawing ? 0 : 1))
      for (int32_t k : row.keys) sys.QueueKeyDown(k);
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(game->WaitSetting, 8);
}

TEST_F(TitleTest, DownDuringTheIntroSelectsWaitBeforeTheMenuShows) {
  std::map<int, Rng> rngAt;
  const std::map<int, int32_t> keys = {
      {3, kKeyDown}, {4, kKeyRight}, {5, kKeySpace}, {7, kKeySpace}};
  const bool returned = RunTitle([&](int step, int yield) {
    if (yield == 0) rngAt[step] = game->Random;
    if (yield != 1) return;
    if (step == 5) { EXPECT_EQ(game->WaitSetting, 1); }
    if (step == 7) { EXPECT_EQ(Differing(Menu(rngAt[step], 1, 1)), 0); }
    if (keys.count(step)) sys.QueueKeyDown(keys.at(step));
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(game->WaitSetting, 1);
}

TEST_F(TitleTest, EscapeEndsTheProgramInAnyStepAfterStoppingTheMusic) {
  const struct {
    int space, escape;  // steps in whose wait the keys come; -1 none
  } cases[] = {{-1, 0}, {-1, 60}, {-1, 100}, {2, 3}, {2, 9}};
  for (const auto& c : cases) {
    game->MusicOn = kTrue;
    sys.MciCommands.clear();
    int lastStep = -1;
    const bool returned = RunTitle([&](int step, int yield) {
      lastStep = step;
      if (yield != 1) return;
      if (step == c.space) sys.QueueKeyDown(kKeySpace);
      if (step == c.escape) sys.QueueKeyDown(kKeyEscape);
    });
    EXPECT_FALSE(returned) << c.escape;
    EXPECT_EQ(lastStep, c.escape);
    EXPECT_EQ(sys.MciCommands, (std::vector<std::string>{"Stop Midi", "Close Midi"}));
  }
  // The window closed during a step's wait ends it too.
  sys.MciCommands.clear();
  EXPECT_FALSE(RunTitle([&](int step, int yield) {
    if (step == 4 && yield == 2) sys.QueueClose();
  }));
  EXPECT_EQ(sys.MciCommands.size(), 2u);
}

TEST_F(TitleTest, AStepEndsAtTheFirstTickMoreThan20msAfterThePreviousOne) {
  // The tick (counted from the start) at each of the first 12 yields. A
  // wait reads the count, yields, and reads again until the count is more
  // than 20 ms past the step's start: two ticks.
  const uint64_t wrapTick = (uint64_t{1} << 32) * 1000 / kTickUs;  // ends in .944
  const struct {
    const char* name;
    uint64_t startTick;
    int moveAt;        // at this yield the clock moves on...
    uint64_t moveTo;   // ...to 1 ms into this tick (counted from the start)
    std::vector<uint64_t> ticks;
  } cases[] = {
      {"plain", 0, -1, 0, {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6}},
      {"across the wrap of the counter", wrapTick - 1, -1, 0,
       {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6}},
      // A yield that lasts past the next tick: the count read after it ends
      // the wait, with no sleep beyond it.
      {"a long yield", 0, 6, 4, {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6}},
      {"a long yield, from another tick", 7, 6, 4, {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6}},
      // A step whose drawing takes long ends its wait at the first reading.
      {"a slow step", 0, 4, 9, {0, 0, 1, 2, 2, 9, 9, 9, 10, 11, 11, 11}},
  };
  for (const auto& c : cases) {
    sys.SetClockMicros(c.startTick * kTickUs);
    std::vector<uint64_t> ticks;
    RunTitleYields([&](int n) {
      ticks.push_back(sys.ClockMicros() / kTickUs - c.startTick);
      if (n == c.moveAt) sys.SetClockMicros((c.startTick + c.moveTo) * kTickUs + 1000);
      if (n == 11) sys.QueueClose();
    });
    EXPECT_EQ(ticks, c.ticks) << c.name;
  }
}

// The whole cycle: the speed chosen on the title paces the game, and after
// the game the title starts afresh with the intro, GAME START and WAIT 0.
TEST_F(TitleTest, TheChosenSpeedPacesTheGameAndTheNextTitleStartsAfresh) {
  enum { kTitle1, kGame, kTitle2 } at = kTitle1;
  int n = 0;
  std::vector<uint64_t> gameYieldUs;
  std::map<int, Rng> rngAt;
  const std::map<int, int32_t> keys1 = {
      {1, kKeyDown}, {2, kKeyRight}, {3, kKeyRight}, {4, kKeyRight}, {5, kKeySpace},
      {7, kKeySpace}};
  sys.OnYield = [&] {
    if (at == kTitle1 && game->Phase != 0) at = kGame;
    if (at == kGame) {
      if (gameYieldUs.empty()) { EXPECT_EQ(game->WaitSetting, 3); }
      gameYieldUs.push_back(sys.ClockMicros());
      // Frame 2's second yield: the last ship's explosion ends the game.
      if (gameYieldUs.size() == 6) {
        game->GameOver();
        at = kTitle2;
        n = 0;
      }
      return;
    }
    const int step = n / kYieldsPerStep, yield = n % kYieldsPerStep;
    ++n;
    if (yield == 0) rngAt[step + (at == kTitle2 ? 1000 : 0)] = game->Random;
    if (at == kTitle1) {
      if (yield == 1 && keys1.count(step)) sys.QueueKeyDown(keys1.at(step));
      return;
    }
    if (step == 0 && yield == 0) { EXPECT_EQ(game->WaitSetting, 0); }
    if (yield != 1) return;
    if (step == 2) {
      EXPECT_EQ(Differing(Intro(rngAt[1002], {464})), 0);
      sys.QueueKeyDown(kKeySpace);
    }
    if (step == 3) { EXPECT_EQ(Lit(), 0); }
    if (step == 4) {
      EXPECT_EQ(Differing(Menu(rngAt[1004], 0, 0)), 0);
      sys.QueueClose();
    }
  };
  EXPECT_THROW(game->RunGame(), ProgramEnded);
  sys.OnYield = nullptr;
  EXPECT_EQ(at, kTitle2);
  EXPECT_EQ(n, 4 * kYieldsPerStep + 2);
  // Two yields a frame; at setting 3 a frame lasts more than 30 ms: two
  // ticks.
  ASSERT_EQ(gameYieldUs.size(), 6u);
  EXPECT_EQ(gameYieldUs[2] - gameYieldUs[0], 2 * kTickUs);
  EXPECT_EQ(gameYieldUs[4] - gameYieldUs[2], 2 * kTickUs);
}

}  // namespace
}  // namespace kestravo::testing
