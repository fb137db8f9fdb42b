// Game and stage flow, the score and the high-score file Record.dat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

using ::testing::HasSubstr;

// The helpers read and write Record.dat in binary mode, so the CR LF line ends the game writes are
// compared byte for byte.
class FlowTest : public GameTest {
 protected:
  fs::path Record() const { return dir.Path() / "Record.dat"; }

  void WriteRecord(const std::string& content) {
    // Binary mode keeps the content exact, so cases with lone CRs or a NUL byte reach the reader
    // unchanged.
    std::ofstream(Record(), std::ios::binary) << content;
  }
  // The whole content of Record.dat, or nothing when there is none.
  std::optional<std::string> ReadRecord() const {
    std::ifstream in(Record(), std::ios::binary);
    // A missing file gives nullopt, which the tests tell apart from an empty file's empty string.
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the program folder that begin with "Record".
  std::set<std::string> RecordFiles() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      const std::string name = e.path().filename().string();
      // rfind from position 0 matches only at the start of the name, so any other file beginning
      // with Record that is left beside Record.dat shows up in the set.
      if (name.rfind("Record", 0) == 0) names.insert(name);
    }
    return names;
  }

  // Every value NewGame or NextStage sets, made something else.
  void Scramble() {
    for (auto& t : game->Teki) t.Active = kTrue;
    for (auto& s : game->Shot) s.Active = kTrue;
    for (auto& b : game->Bullet) b.Active = kTrue;
    for (auto& i : game->Item) i.Active = kTrue;
    game->ItemList = "01234567";
    game->TekiCount = 16;
    game->ShotCount = 256;
    game->BulletCount = 255;
    // The checks below rely on this record giving PowLv 2, Tension 13 and GrazeTimer 9.
    game->Chr = ChrRec{100, 37, -4, 4, 2, 13, 9, 5, kTrue};
    game->BeamTimer = 30;
    game->FrameCount = 4567;
    game->Phase = 3;
    game->ScriptPos = 40;
    game->LoopExit = 0;
    // NewGame is expected to keep X 155 and Step 7 while zeroing HP; NextStage is expected to keep
    // HP 90.
    game->Boss = BossRec{155, 70, 1, 2, 256, 256, 7, 3, 90, kTrue};
    game->BossHPMax = 200;
    game->Score = 8800;
    game->Lives = 2;
    game->HiScore = 12000;
    game->FireHold = 11;
    game->ComboCount = 6;
    game->ComboTimer = 8;
    game->WaitSetting = 4;
  }

  // The state both NewGame and NextStage must leave behind: every table inactive, the counts, the
  // script position and the timers at 0, and Phase 1.
  void ExpectFieldEmpty() {
    for (const auto& t : game->Teki) ASSERT_EQ(t.Active, kFalse);
    for (const auto& s : game->Shot) ASSERT_EQ(s.Active, kFalse);
    for (const auto& b : game->Bullet) ASSERT_EQ(b.Active, kFalse);
    for (const auto& i : game->Item) ASSERT_EQ(i.Active, kFalse);
    EXPECT_EQ(game->ItemList, "");
    EXPECT_EQ(game->TekiCount, 0);
    EXPECT_EQ(game->ShotCount, 0);
    EXPECT_EQ(game->BulletCount, 0);
    EXPECT_EQ(game->ScriptPos, 0);
    EXPECT_EQ(game->FrameCount, 0);
    EXPECT_EQ(game->BeamTimer, 0);
    EXPECT_EQ(game->Phase, 1);
  }

  // What the frame before had left on the play field.
  void DrawOnField() { game->Picture1.Box(100, 100, 140, 140, RGB(200, 0, 0)); }
};

TEST_F(FlowTest, NewGameSetsTheStartingValuesAndKeepsTheRest) {
  Scramble();
  // Both switches are set opposite to what NewGame gives, so the checks show that it sets them
  // rather than keeps them.
  game->SoundOn = kFalse;
  game->MusicOn = kTrue;
  DrawOnField();
  game->NewGame();

  ExpectFieldEmpty();
  EXPECT_EQ(game->SoundOn, kTrue);
  EXPECT_EQ(game->MusicOn, kFalse);
  EXPECT_TRUE(sys.MciCommands.empty());  // music switched off before it could start
  EXPECT_EQ(game->StageNo, 1);
  EXPECT_EQ(game->Score, 0);
  EXPECT_EQ(game->Lives, 3);
  const ChrRec& c = game->Chr;
  EXPECT_EQ(c.X, 224);
  EXPECT_EQ(c.Y, 480);
  EXPECT_EQ(c.DX, 0);
  EXPECT_EQ(c.DY, 0);
  EXPECT_EQ(c.PowLv, 0);
  EXPECT_EQ(c.Tension, 20);
  EXPECT_EQ(c.Timer, 60);
  EXPECT_EQ(c.Active, kFalse);
  EXPECT_EQ(c.GrazeTimer, 9);  // kept
  EXPECT_EQ(game->Boss.HP, 0);
  const std::array<std::string, 5> names{"\"THE SPIDER\"", "\"EVIL EYE\"", "\"TENTACLES\"",
                                         "\"THE DEATH\"", ""};
  EXPECT_EQ(game->BossName, names);
  // Shows that the quotes belong to the name: THE SPIDER has 10 characters, 12 with its two
  // quotes.
  EXPECT_EQ(game->BossName[0].size(), 12u);
  // Kept across games.
  EXPECT_EQ(game->HiScore, 12000);
  EXPECT_EQ(game->FireHold, 11);
  EXPECT_EQ(game->ComboCount, 6);
  EXPECT_EQ(game->ComboTimer, 8);
  EXPECT_EQ(game->BossHPMax, 200);
  EXPECT_EQ(game->Boss.X, 155);
  EXPECT_EQ(game->Boss.Step, 7);
  EXPECT_EQ(game->LoopExit, 0);
  // It draws nothing: the first frame paints the panel.
  EXPECT_EQ(At(120, 120), RGB(200, 0, 0));
  // Point (400, 240) lies right of column 319, in the panel, and stays 0 because nothing painted
  // there.
  EXPECT_EQ(At(400, 240), 0);
}

TEST_F(FlowTest, NextStageClearsTheFieldAndKeepsScoreShipsPowerAndTension) {
  // Stages 1 to 3 each lead to the next; stage 4 is tested separately because it ends the game.
  for (int16_t from = 1; from <= 3; ++from) {
    Scramble();
    game->StageNo = from;
    game->MusicOn = kTrue;  // a restart of the music would show as commands
    // A made-up three-byte wave, which would be replaced if the sounds were read again.
    game->WavHit = {1, 2, 3};
    DrawOnField();
    game->NextStage();

    EXPECT_EQ(game->StageNo, from + 1);
    EXPECT_EQ(game->LoopExit, 1);
    ExpectFieldEmpty();
    const ChrRec& c = game->Chr;
    EXPECT_EQ(c.X, 224);
    EXPECT_EQ(c.Y, 480);
    EXPECT_EQ(c.DX, 0);
    EXPECT_EQ(c.DY, 0);
    EXPECT_EQ(c.GrazeTimer, 0);
    EXPECT_EQ(c.Timer, 60);
    EXPECT_EQ(c.Active, kFalse);
    EXPECT_EQ(c.PowLv, 2);
    EXPECT_EQ(c.Tension, 13);
    EXPECT_EQ(game->Score, 8800);
    EXPECT_EQ(game->Lives, 2);
    EXPECT_EQ(game->HiScore, 12000);
    EXPECT_EQ(game->Boss.HP, 90);
    // The waves are not read again and the music is not restarted.
    EXPECT_EQ(game->WavHit, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(sys.MciCommands.empty());
    // The field is cleared and the panel painted, without its values yet.
    EXPECT_EQ(At(120, 120), 0);
    int white = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 320; x < 480; ++x) white += At(x, y) == RGB(255, 255, 255);
    // The panel's background colour shows in its corner, and the absence of any white pixel means
    // none of its values are drawn yet.
    EXPECT_EQ(At(470, 470), RGB(100, 100, 250));
    EXPECT_EQ(white, 0);
    // No Record.dat is written between stages.
    EXPECT_FALSE(ReadRecord());
  }
}

TEST_F(FlowTest, AfterTheFourthStageTheGameEndsWithoutAFifthScript) {
  // Without any stage script, a read would end the program.
  for (int s = 1; s <= 5; ++s) fs::remove(dir.Path() / ("Stage" + std::to_string(s) + ".txt"));
  // Kind 7 in entry 0 would change if a script were loaded; the check below shows none was.
  game->Script[0] = ScriptRec{7, 7, 7};
  game->StageNo = 4;
  game->HiScore = 2500;
  game->NextStage();
  EXPECT_EQ(game->StageNo, 5);
  EXPECT_EQ(game->LoopExit, 2);
  EXPECT_EQ(game->Script[0].Kind, 7);
  // Ending after stage 4 stores the high score in Record.dat as 2500 with a CR LF line end.
  EXPECT_EQ(ReadRecord(), "2500\r\n");
  EXPECT_TRUE(sys.FatalErrors.empty());
}

TEST_F(FlowTest, TheHighScoreRisesWithTheScoreAndStopsAt32Bits) {
  game->HiScore = 900;
  // Each step adds its points to the 64-bit Score. HiScore follows only when Score passes it, and
  // stays at INT_MAX once Score goes beyond 32 bits. For example, 951 + (INT_MAX - 951) gives
  // INT_MAX for both; one more point makes Score 2147483648 while HiScore stays 2147483647.
  const struct {
    int32_t points;
    int64_t score;
    int32_t hiScore;
  } steps[] = {{500, 500, 900},
               {400, 900, 900},  // equal: unchanged
               {1, 901, 901},
               {50, 951, 951},
               {INT_MAX - 951, INT_MAX, INT_MAX},
               {1, int64_t{INT_MAX} + 1, INT_MAX},
               {INT_MAX, int64_t{INT_MAX} * 2 + 1, INT_MAX}};
  for (const auto& s : steps) {
    game->AddScore(s.points);
    EXPECT_EQ(game->Score, s.score);
    EXPECT_EQ(game->HiScore, s.hiScore);
  }
}

TEST_F(FlowTest, LoadHiScoreReadsTheFirstNumberOrWritesTheDefault) {
  const std::string kDefault = "1000\r\n";
  // `before` is the high score beforehand and `after` the value LoadHiScore must leave.
  // `rewritten` says whether Record.dat must then hold "1000\r\n" instead of its old content. The
  // 70 zeros before 9 must be rejected even though the value, 9, fits. The length 5 keeps the NUL
  // and the two zeros after it, which a C string literal alone would cut off.
  const struct {
    const char* name;
    std::optional<std::string> content;
    int32_t before, after;
    bool rewritten;
  } cases[] = {
      {"missing", std::nullopt, 0, 0, true},
      {"plain", "900\r\n", 0, 900, false},
      {"blanks around it", "  900  \r\n", 0, 900, false},
      {"line ends and a tab before, a comma after", "\r\n\n\t900,17\r\n", 0, 900, false},
      {"no line end", "900", 0, 900, false},
      {"negative", "-42\r\n", 0, -42, false},
      {"largest", "2147483647\r\n", 0, INT_MAX, false},
      {"smallest", "-2147483648\r\n", 0, INT_MIN, false},
      {"too large", "2147483648\r\n", 0, 0, true},
      {"too small", "-2147483649\r\n", 0, 0, true},
      {"not a number", "abc\r\n", 0, 0, true},
      {"digits then letters", "900abc\r\n", 0, 0, true},
      {"a lone sign", "-\r\n", 0, 0, true},
      {"empty", "", 0, 0, true},
      {"blanks only", "  \r\n", 0, 0, true},
      {"empty first item", ",900\r\n", 0, 0, true},
      {"a failed read keeps the high score", "x", 77, 77, true},
      {"a byte-order mark before it", "\xEF\xBB\xBF" "900\r\n", 0, 900, false},
      {"a byte-order mark and line ends before it", "\xEF\xBB\xBF\r\n 900", 0, 900, false},
      {"lone CR line ends", "\r900\r", 0, 900, false},
      {"half a byte-order mark", "\xEF\xBB" "900\r\n", 0, 0, true},
      {"a byte-order mark after the blanks", " \xEF\xBB\xBF" "900\r\n", 0, 0, true},
      {"a long run of zeros", std::string(70, '0') + "9\r\n", 0, 0, true},
      {"a NUL byte", std::string("9\0" "00\r\n", 5), 0, 0, true},
  };
  for (const auto& c : cases) {
    // Removed each time, so when `content` is nullopt the case really meets a missing file.
    fs::remove(Record());
    if (c.content) WriteRecord(*c.content);
    game->HiScore = c.before;
    game->LoadHiScore();
    EXPECT_EQ(game->HiScore, c.after) << c.name;
    EXPECT_EQ(ReadRecord(), c.rewritten ? kDefault : c.content) << c.name;
    // Only Record.dat may remain, so any other file made while rewriting it must be gone
    // afterwards.
    EXPECT_EQ(RecordFiles(), std::set<std::string>{"Record.dat"}) << c.name;
  }
  // The next run reads the default.
  game->LoadHiScore();
  EXPECT_EQ(game->HiScore, 1000);
}

TEST_F(FlowTest, GameOverStoresTheHighScoreAndEndsTheLoop) {
  const struct {
    std::optional<std::string> before;
    int32_t hiScore;
    const char* after;
  } cases[] = {{std::nullopt, 1000, "1000\r\n"},
               {"99999999\r\n", 1234, "1234\r\n"},
               {"5000\r\n", 5000, "5000\r\n"},  // a game below the high score
               {"0\r\n", -7, "-7\r\n"},
               {"0\r\n", INT_MAX, "2147483647\r\n"}};
  for (const auto& c : cases) {
    fs::remove(Record());
    if (c.before) WriteRecord(*c.before);
    game->HiScore = c.hiScore;
    game->LoopExit = 0;
    game->GameOver();
    // LoopExit 2 ends the loop; the cycle test's hook reads this value as being back on the title
    // screen.
    EXPECT_EQ(game->LoopExit, 2);
    EXPECT_EQ(ReadRecord(), c.after);
    EXPECT_EQ(RecordFiles(), std::set<std::string>{"Record.dat"});
  }
  // The replaced file keeps its permissions, but its owner can always read
  // it back.
  using fs::perms;
  const struct {
    perms before, after;
  } modes[] = {{perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_write},
               {perms::owner_read | perms::group_read, perms::owner_read | perms::group_read},
               {perms::none, perms::owner_read},
               {perms::owner_write | perms::others_read,
                perms::owner_read | perms::owner_write | perms::others_read}};
  for (const auto& m : modes) {
    fs::permissions(Record(), m.before);
    game->GameOver();
    // Masking with perms::all keeps only the nine read, write and execute bits, dropping set-uid,
    // set-gid and sticky.
    EXPECT_EQ(fs::status(Record()).permissions() & perms::all, m.after);
  }
}

// GameQuit ends the program without writing, so the 5000 reached in play is lost and the file
// keeps 900.
TEST_F(FlowTest, QuittingDoesNotStoreTheHighScore) {
  WriteRecord("900\r\n");
  game->LoadHiScore();
  game->AddScore(5000);
  EXPECT_EQ(game->HiScore, 5000);
  EXPECT_THROW(game->GameQuit(), ProgramEnded);
  EXPECT_EQ(ReadRecord(), "900\r\n");
}

TEST_F(FlowTest, ARecordDatThatCannotBeWrittenEndsTheProgramNamingTheFile) {
  struct Case {
    const char* name;
    std::function<std::string()> setUp;  // gives the file's path
    int error;
  };
  const Case cases[] = {
      {"program folder gone",
       [&] {
         // A program folder that does not exist makes the write of any file under it fail with
         // ENOENT.
         sys.SetAppPath((dir.Path() / "gone").string());
         return (dir.Path() / "gone" / "Record.dat").string();
       },
       ENOENT},
      {"a folder in the file's place",
       [&] {
         sys.SetAppPath(dir.Path().string());
         fs::create_directory(Record());
         // The folder is given a file so that it is not empty, and the write must then fail with
         // EISDIR.
         std::ofstream(Record() / "keep") << "x";
         return Record().string();
       },
       EISDIR},
  };
  for (const Case& c : cases) {
    const std::string path = c.setUp();
    // The start-up read, which rewrites a bad file with the default, and GameOver, which writes
    // the score, must both fail in the same way.
    for (const bool atStartUp : {true, false}) {
      sys.FatalErrors.clear();
      if (atStartUp) {
        EXPECT_THROW(game->LoadHiScore(), FatalReport) << c.name;
      } else {
        EXPECT_THROW(game->GameOver(), FatalReport) << c.name;
      }
      // Exactly one report is recorded before the throw, and it names both the path and the
      // system's error text.
      ASSERT_EQ(sys.FatalErrors.size(), 1u) << c.name;
      EXPECT_THAT(sys.FatalErrors[0], HasSubstr(path)) << c.name;
      EXPECT_THAT(sys.FatalErrors[0], HasSubstr(std::strerror(c.error))) << c.name;
    }
  }
  // Nothing is left behind beside the folder in the file's place.
  EXPECT_EQ(RecordFiles(), std::set<std::string>{"Record.dat"});
}

// A whole game through the cycle: title, new game, four stages, game over,
// title again, quit. The hook stands in for the player and the play field:
// Space on the title, points in every stage, and the stage-clear fly-off.
TEST_F(FlowTest, AGameRunsFromTheTitleThroughTheStagesAndBack) {
  // The high score starts at 900, so the 1600 the game scores must replace it in the file.
  WriteRecord("900\r\n");
  game->LoadHiScore();
  std::vector<int16_t> stages;
  int yieldsInStage = 0;
  // The hook is called at each yield of the game loop, and its branches are tried in order. It
  // quits once LoopExit is 2 and presses Space on the title, where Phase is 0. On the first yield
  // of a new stage it scores 400, and on the fourth yield after that it clears the stage.
  sys.OnYield = [&] {
    if (game->LoopExit == 2) {
      sys.QueueKeyDown(kKeyEscape);  // back on the title screen: quit
    } else if (game->Phase == 0) {
      sys.QueueKeyDown(kKeySpace);
    } else if (stages.empty() || stages.back() != game->StageNo) {
      stages.push_back(game->StageNo);
      yieldsInStage = 0;
      game->AddScore(400);
    } else if (++yieldsInStage == 4) {
      game->NextStage();
    }
  };
  // RunGame leaves only when the Escape queued on the title ends the program, which the test sees
  // as ProgramEnded.
  EXPECT_THROW(game->RunGame(), ProgramEnded);
  sys.OnYield = nullptr;
  EXPECT_EQ(stages, (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(game->StageNo, 5);
  // Four stages of 400 points give 1600, which exceeds 900 and so becomes the stored high score.
  EXPECT_EQ(game->Score, 1600);
  EXPECT_EQ(ReadRecord(), "1600\r\n");
  EXPECT_TRUE(sys.FatalErrors.empty());
}

}  // namespace
}  // namespace kestravo::testing
