// The key history, the key poll and the frame loop: pause, pacing, the
// frame count and the beam-key sample.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

class FrameLoopTest : public GameTest {
 protected:
  // Runs MainLoop, calling `script` with the number of each yield, until the
  // script closes the window.
  void Run(std::function<void(int)> script) {
    int yield = 0;
    sys.OnYield = [&] { script(++yield); };
    EXPECT_THROW(game->MainLoop(), ProgramEnded);
    sys.OnYield = nullptr;
  }
};

TEST_F(FrameLoopTest, KeyLogKeepsCodes13To121AndShiftsTheHistory) {
  for (int32_t code : {65, 8, 13, 122, 121, 200, 12}) game->KeyLog(code);
  const std::array<int32_t, 10> expected{0, 0, 0, 0, 0, 0, 0, 65, 13, 121};
  EXPECT_EQ(game->KeyHist, expected);
  // Key-down events reach the history through the window's handler.
  sys.QueueKeyDown(kKeySpace);
  sys.DoEvents();
  EXPECT_EQ(game->KeyHist[9], kKeySpace);
  EXPECT_EQ(game->KeyHist[8], 121);
}

TEST_F(FrameLoopTest, KofReportsKeysDownOrPressedSinceThePreviousPoll) {
  int16_t pressed = 0;
  game->Kof(kKeyZ, pressed);
  EXPECT_EQ(pressed, kFalse);
  sys.TapKey(kKeyZ);  // pressed and released between two polls
  game->Kof(kKeyZ, pressed);
  EXPECT_EQ(pressed, kTrue);
  game->Kof(kKeyZ, pressed);
  EXPECT_EQ(pressed, kFalse);
  sys.HoldKey(kKeyLeft);
  for (int i = 0; i < 3; ++i) {
    game->Kof(kKeyLeft, pressed);
    EXPECT_EQ(pressed, kTrue);
  }
  sys.ReleaseKey(kKeyLeft);
  game->Kof(kKeyLeft, pressed);
  EXPECT_EQ(pressed, kFalse);
}

TEST_F(FrameLoopTest, EscapePausesAndResumes) {
  Surface paused;
  std::map<int, int32_t> frameAt;
  Run([&](int y) {
    frameAt[y] = game->FrameCount;
    if (y == 3) sys.TapKey(kKeyEscape);  // seen by frame 2's pause check
    if (y == 5) {
      EXPECT_EQ(sys.Caption, "KESTRAVO -Pause");
      paused = game->Picture1;
    }
    if (y == 14) {
      // Nothing was drawn while paused.
      for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 480; ++px)
          ASSERT_EQ(game->Picture1.Pixel(px, py), paused.Pixel(px, py));
    }
    if (y == 15) sys.TapKey(kKeyEscape);
    if (y == 20) sys.QueueClose();
  });
  // Frame 1 ran before the pause; nothing ran from yield 4 to 14.
  EXPECT_EQ(frameAt[3], 1);
  EXPECT_EQ(frameAt[15], 1);
  EXPECT_GT(frameAt[20], 1);
  const std::vector<std::string> captions{"KESTRAVO", "KESTRAVO -Pause", "KESTRAVO"};
  EXPECT_EQ(sys.Captions, captions);
}

TEST_F(FrameLoopTest, ClosingTheWindowWhilePausedEndsAtTheNextYieldAndWritesNothing) {
  Run([&](int y) {
    if (y == 1) sys.TapKey(kKeyEscape);
    if (y == 5) sys.QueueClose();
  });
  EXPECT_EQ(game->FrameCount, 0);
  EXPECT_FALSE(fs::exists(dir.Path() / "Record.dat"));
}

TEST_F(FrameLoopTest, FrameCountStopsAt60000) {
  game->FrameCount = 59998;
  Run([&](int y) {
    if (y == 11) sys.QueueClose();  // after five frames
  });
  EXPECT_EQ(game->FrameCount, 60000);
}

TEST_F(FrameLoopTest, BeamKeySampledAtTheEndOfEachFrame) {
  std::map<int, int16_t> beamKeyAt;
  Run([&](int y) {
    beamKeyAt[y] = game->BeamKey;
    if (y == 1) sys.HoldKey(kKeyX);
    if (y == 5) sys.ReleaseKey(kKeyX);
    if (y == 9) sys.QueueClose();
  });
  EXPECT_EQ(beamKeyAt[1], kFalse);
  EXPECT_EQ(beamKeyAt[3], kTrue);   // after frame 1
  EXPECT_EQ(beamKeyAt[7], kFalse);  // after frame 3, X released in frame 3
}

TEST_F(FrameLoopTest, FramesLastMoreThanTheSettingAlsoAcrossTheClockWrap) {
  const struct {
    int16_t setting;
    uint64_t startUs;
    uint64_t frameUs;  // the tick counter moves in 15.625 ms steps
  } cases[] = {{0, 0, 15625},
               {3, 0, 31250},
               {9, 1000000, 93750},
               // 40 ms before the 32-bit millisecond counter wraps
               {9, (uint64_t{1} << 32) * 1000 - 40000, 93750},
               {3, (uint64_t{1} << 31) * 1000 - 10000, 31250}};
  for (const auto& c : cases) {
    game->WaitSetting = c.setting;
    sys.SetClockMicros(c.startUs / 15625 * 15625);
    std::vector<uint64_t> frameStarts;
    Run([&](int y) {
      if (y % 2 == 1) frameStarts.push_back(sys.ClockMicros());
      if (y == 9) sys.QueueClose();
    });
    ASSERT_EQ(frameStarts.size(), 5u);
    for (size_t i = 1; i < frameStarts.size(); ++i)
      EXPECT_EQ(frameStarts[i] - frameStarts[i - 1], c.frameUs) << "setting " << c.setting;
  }
}

TEST_F(FrameLoopTest, AStepThatEndsTheLoopSkipsTheRestOfItsFrame) {
  // The ship leaves the top after a stage clear: its step begins the next
  // stage, and the loop returns right after that step.
  game->StageNo = 1;
  game->Phase = 3;
  game->Chr = ChrRec{};
  game->Chr.X = 100;
  game->Chr.Y = -10;
  game->Chr.Active = kTrue;
  game->FrameCount = 500;
  sys.HoldKey(kKeyX);
  game->MainLoop();
  EXPECT_EQ(game->LoopExit, 1);
  EXPECT_EQ(game->StageNo, 2);
  EXPECT_EQ(game->FrameCount, 0);   // not counted after the new stage began
  EXPECT_EQ(game->BeamKey, kFalse);  // and the beam key not sampled
  // The messages (the last steps) did not run: the new stage's title is not
  // on the cleared field.
  for (int y = 90; y < 160; ++y)
    for (int x = 60; x < 300; ++x) ASSERT_EQ(game->Picture1.Pixel(x, y), 0u) << x << "," << y;
}

}  // namespace
}  // namespace kestravo::testing
