// A whole game, played from the title screen through the four stages and
// back to the title by a small deterministic autopilot, with the game's
// standing rules checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "autopilot.h"
#include "game_fixture.h"

namespace kestravo::testing {
namespace {

// What one played game leaves behind.
struct GameRecord {
  std::vector<int16_t> stages;       // stages in the order they began
  std::vector<int32_t> clearFrames;  // the frame of each stage's clear
  std::vector<int> bossesDown;       // per stage: frames in which a boss was shot or beamed down
  int64_t score = 0;
  int beams = 0;
  int losses = 0;
  int grazes = 0;
  int itemsPicked = 0;
  uint64_t surface = 0;  // checksum of the last frame of the game
  std::vector<std::string> faults;
};

// FNV-1a over every pixel of the surface.
uint64_t Checksum(const Surface& s) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s.Height(); ++y) {
    const uint32_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      h ^= row[x];
      h *= 1099511628211ull;
    }
  }
  return h;
}

// A game of its own, in its own program folder, with the autopilot at the
// keys.
class Session : public GameSession {
 public:
  // The rules that hold after every frame; a broken one is noted once.
  void Check(GameRecord& r) {
    const Form1& g = *game;
    auto fault = [&](const std::string& what) {
      if (r.faults.size() < 20)
        r.faults.push_back("stage " + std::to_string(g.StageNo) + " frame " +
                           std::to_string(g.FrameCount) + ": " + what);
    };
    int shots = 0, bullets = 0, enemies = 0;
    for (const BulletRec& s : g.Shot) {
      if (s.Active == kFalse) continue;
      ++shots;
      if (s.X < 0 || s.X > 316 || s.Y < 0 || s.Y > 480) fault("a shot out of the field");
    }
    for (const BulletRec& b : g.Bullet) {
      if (b.Active == kFalse) continue;
      ++bullets;
      // A bullet not yet stepped stands where it was fired, which may lie off
      // the field (the boss's burst); a stepped one is inside.
      if (b.Age > 0 && (b.X < 0 || b.X > 310 || b.Y < 0 || b.Y > 480))
        fault("a bullet out of the field");
    }
    if (g.Bullet[255].Active != kFalse) fault("the last bullet slot taken");
    for (const TekiRec& t : g.Teki) {
      if (t.Active == kFalse) continue;
      ++enemies;
      // Formations start above or beside the field, at most 16 members out.
      if (t.X < -600 || t.X > 900 || t.Y < -700 || t.Y > 700) fault("an enemy far off the field");
    }
    if (shots != g.ShotCount) fault("ShotCount is not the shots in use");
    if (bullets != g.BulletCount) fault("BulletCount is not the bullets in use");
    if (enemies != g.TekiCount) fault("TekiCount is not the enemies in use");
    std::string listed;
    for (size_t s = 0; s < g.Item.size(); ++s) {
      const ItemRec& it = g.Item[s];
      if (it.Active == kFalse) continue;
      listed += static_cast<char>('0' + s);
      if (it.X < 0 || it.X > 310 || it.Y < 0 || it.Y > 480) fault("an item out of the field");
    }
    std::string sorted = g.ItemList;
    std::sort(sorted.begin(), sorted.end());
    if (g.ItemList.size() > 8 || sorted != listed) fault("ItemList is not the items in use");
    for (const StarRec& s : g.Star) {
      if (s.Active != kFalse && (s.X < 5 || s.X > 314 || s.Y < -99 || s.Y > 480))
        fault("a star out of place");
    }
    if (g.Chr.X < 16 || g.Chr.X > 304 || g.Chr.Y < -24 || g.Chr.Y > 480)
      fault("the ship out of the field");
    if (g.Chr.PowLv < 0 || g.Chr.PowLv > 3) fault("a power level out of range");
    if (g.Chr.Tension < 0 || g.Chr.Tension > 20) fault("the tension out of range");
    if (g.Lives < 0) fault("Lives below 0");
    if (g.Score < 0) fault("a negative score");
    if (g.FrameCount < 0 || g.FrameCount > 60000) fault("FrameCount out of range");
  }

  // Plays one whole game from the title screen and quits on the title that
  // follows it.
  GameRecord Play() {
    GameRecord r;
    int32_t lastFrame = -1;
    int16_t lastPhase = 0, lastLives = 0, lastPow = 0, lastGraze = 0, lastBeam = 0;
    sys.OnYield = [&] {
      Form1& g = *game;
      const bool gameOver = g.LoopExit == 2;
      if (gameOver && g.StageNo == 5) {
        sys.QueueKeyDown(kKeyEscape);
        return;
      }
      if (gameOver || g.Phase == 0) {
        ASSERT_TRUE(r.stages.empty()) << "the game ended before its last stage";
        sys.QueueKeyDown(kKeySpace);
        return;
      }
      if (g.FrameCount == lastFrame && g.Phase == lastPhase) return;  // the pause check's yield
      if (r.stages.empty() || r.stages.back() != g.StageNo) {
        r.stages.push_back(g.StageNo);
        r.bossesDown.push_back(0);
      }
      Check(r);
      if (g.Phase == 3 && lastPhase == 2) r.clearFrames.push_back(g.FrameCount);
      if (g.Phase == 2 && g.Boss.Active != kFalse && g.Boss.Warp == 1) ++r.bossesDown.back();
      if (g.Lives < lastLives) ++r.losses;
      if (g.Chr.GrazeTimer == 7 && lastGraze != 7) ++r.grazes;
      if (g.BeamTimer == 1 && lastBeam != 1) ++r.beams;
      if (g.Chr.PowLv > lastPow) ++r.itemsPicked;
      KeepShipsInPlay(g);
      lastFrame = g.FrameCount;
      lastPhase = g.Phase;
      lastLives = g.Lives;
      lastPow = g.Chr.PowLv;
      lastGraze = g.Chr.GrazeTimer;
      lastBeam = g.BeamTimer;
      if (g.StageNo == 4 && g.Phase == 3) r.surface = Checksum(g.Picture1);
      SteerShip(g, sys);
    };
    try {
      game->RunGame();
    } catch (const ProgramEnded&) {
    }
    sys.OnYield = nullptr;
    r.score = game->Score;
    return r;
  }
};

TEST(WholeGameTest, AnAutopilotPlaysAllFourStagesBackToTheTitle) {
  Session first;
  const GameRecord r = first.Play();
  Form1* game = first.game.get();
  EXPECT_EQ(r.stages, (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(game->StageNo, 5);
  ASSERT_EQ(r.clearFrames.size(), 4u);
  for (size_t s = 0; s < 4; ++s) {
    // Each boss was shot or beamed down before the time limit.
    EXPECT_LT(r.clearFrames[s], 20000) << "stage " << s + 1;
    EXPECT_EQ(r.bossesDown[s], 1) << "stage " << s + 1;
  }
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  // The play touched every part of the game.
  EXPECT_GT(r.score, 4 * 5000);
  EXPECT_GT(r.losses, 0);
  EXPECT_GT(r.beams, 0);
  EXPECT_GT(r.grazes, 0);
  EXPECT_GT(r.itemsPicked, 0);
  EXPECT_TRUE(first.sys.FatalErrors.empty());
  std::ifstream in(first.dir.Path() / "Record.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            std::to_string(game->HiScore) + "\r\n");

  // The same keys give the same game, to the last pixel.
  Session second;
  const GameRecord again = second.Play();
  EXPECT_EQ(again.score, r.score);
  EXPECT_EQ(again.clearFrames, r.clearFrames);
  EXPECT_EQ(again.surface, r.surface);
}

}  // namespace
}  // namespace kestravo::testing
