// The stage scripts: reading them, the boss warning time, the spawner's
// table, its due, room and slot rules, the boss start, and every way a
// script can be broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

class ScriptTest : public GameTest {
 protected:
  ScriptTest() {
    // Phase 1 is the scripted part of a stage; the boss start moves it to 2, which stops the
    // spawner, as the tests below check.
    game->StageNo = 1;
    game->Phase = 1;
  }

  fs::path ScriptFile(int stage) const {
    // Stage 3, for example, reads Stage3.txt in the fixture's directory.
    return dir.Path() / ("Stage" + std::to_string(stage) + ".txt");
  }
  void Write(int stage, const std::string& text) const {
    // Binary mode keeps each "\r" and "\r\n" byte as written, so the reader sees every line-end
    // form the tests use.
    std::ofstream(ScriptFile(stage), std::ios::binary) << text;
  }

  // Enemies on the field in the given slots, exploding from `dying` on.
  void Live(const std::vector<int>& slots, int dying = 99) {
    // The first `dying` enemies of the list are alive and the rest get Dying 3, that is,
    // exploding; all are Active, and TekiCount becomes the list's size.
    int n = 0;
    for (int s : slots) {
      const int16_t exploding = n >= dying ? 3 : 0;
      game->Teki[s] = {0, 77, 77, 0, 0, 32, 32, 5, exploding, 2, kTrue};
      ++n;
    }
    game->TekiCount = static_cast<int16_t>(slots.size());
  }
  int ActiveTeki() const {
    int n = 0;
    for (const auto& t : game->Teki) n += t.Active == kTrue;
    return n;
  }

  // Runs `call`, which must end the program; returns the report.
  std::string Fatal(const std::function<void()>& call) {
    // The FatalReport is caught so the test keeps running; a call that returns normally adds a
    // failure and gives an empty report.
    try {
      call();
    } catch (const FatalReport& e) {
      return e.what();
    }
    ADD_FAILURE() << "the program did not end";
    return "";
  }
};

// Kinds 0 to 9 make a two-member formation and the others one enemy; the second member of a
// straight formation starts 36 pixels higher, and of a curving one with DY 2 greater, as the rows
// show.
TEST_F(ScriptTest, EachScriptKindMakesItsEnemies) {
  struct Member {
    int16_t X, Y, DX, DY;
  };
  constexpr int16_t kRandom = -1;  // 4 + a random 0 to 3, drawn per enemy
  const struct {
    int16_t scriptKind, tekiKind;
    bool formation;
    Member first, second;
    int16_t W, H, HP;
  } rows[] = {
      {0, 0, true, {40, -46, 0, 8}, {40, -82, 0, 8}, 32, 32, 2},
      {1, 0, true, {280, -46, 0, 8}, {280, -82, 0, 8}, 32, 32, 2},
      {2, 1, true, {0, -10, 4, 18}, {0, -10, 4, 20}, 32, 32, 2},
      {3, 1, true, {300, -10, -4, 18}, {300, -10, -4, 20}, 32, 32, 2},
      {4, 2, true, {-42, 20, 4, 2}, {-74, 20, 4, 2}, 32, 32, 2},
      {5, 2, true, {362, 20, -4, 2}, {394, 20, -4, 2}, 32, 32, 2},
      {6, 3, true, {160, -20, 4, kRandom}, {160, -20, 4, kRandom}, 32, 32, 12},
      {7, 3, true, {160, -20, -4, kRandom}, {160, -20, -4, kRandom}, 32, 32, 12},
      {8, 4, true, {48, -46, 0, 8}, {48, -82, 0, 8}, 32, 32, 4},
      {9, 4, true, {272, -46, 0, 8}, {272, -82, 0, 8}, 32, 32, 4},
      {10, 7, false, {-40, 10, 3, 1}, {}, 64, 64, 40},
      {11, 7, false, {360, 10, -3, 1}, {}, 64, 64, 40},
      {12, 8, false, {100, -80, 0, 4}, {}, 64, 64, 30},
      {13, 8, false, {220, -80, 0, 4}, {}, 64, 64, 30},
      {14, 9, false, {40, -80, 0, 0}, {}, 64, 32, 15},
      {15, 9, false, {160, -80, 0, 0}, {}, 64, 32, 15},
      {16, 9, false, {280, -80, 0, 0}, {}, 64, 32, 15},
      {17, 11, false, {80, -80, 0, 4}, {}, 128, 64, 100},
      {18, 11, false, {160, -80, 0, 4}, {}, 128, 64, 100},
      {19, 11, false, {240, -80, 0, 4}, {}, 128, 64, 100},
      {29, 29, false, {155, -10, 0, 8}, {}, 32, 32, 2},
      {30, 29, false, {155, -10, 0, 8}, {}, 32, 32, 2},
      {31, 29, false, {155, -10, 0, 8}, {}, 32, 32, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "script kind " << row.scriptKind);
    // Free slots still hold an old enemy's values.
    for (auto& t : game->Teki) t = {5, 1, 1, 1, 1, 1, 1, 9, 4, 1, kFalse};
    game->TekiCount = 0;
    game->ScriptPos = 0;
    // An entry holds time, count and kind; time 3 falls due at frame 30, ten frames per time unit.
    game->Script[0] = {3, 2, row.scriptKind};
    game->FrameCount = 30;
    // Copying the generator lets the test replay SpawnTeki's draws: each member of kind 6 or 7
    // takes its own draw, giving DY 4 + IntPart(4 * r), from 4 to 7.
    Rng draws = game->Random;
    game->SpawnTeki();
    EXPECT_EQ(game->ScriptPos, 1);
    const int made = row.formation ? 2 : 1;
    EXPECT_EQ(game->TekiCount, made);
    EXPECT_EQ(ActiveTeki(), made);
    for (int i = 0; i < made; ++i) {
      SCOPED_TRACE(::testing::Message() << "member " << i + 1);
      const Member& m = i == 0 ? row.first : row.second;
      const TekiRec& t = game->Teki[i];
      EXPECT_EQ(t.Kind, row.tekiKind);
      EXPECT_EQ(t.X, m.X);
      EXPECT_EQ(t.Y, m.Y);
      EXPECT_EQ(t.DX, m.DX);
      EXPECT_EQ(t.DY, m.DY == kRandom ? 4 + static_cast<int>(IntPart(4 * draws.Next())) : m.DY);
      EXPECT_EQ(t.W, row.W);
      EXPECT_EQ(t.H, row.H);
      EXPECT_EQ(t.HP, row.HP);
      EXPECT_EQ(t.Timer, 0);
      EXPECT_EQ(t.Dying, 0);
      EXPECT_EQ(t.Active, kTrue);
    }
  }
}

TEST_F(ScriptTest, AnEntryNeedsRoomForItsCountInTheSixteenSlots) {
  // Live enemies stand in these slots first, so the free ones are scattered.
  const std::vector<int> order{1, 3, 5, 7, 9, 11, 13, 15, 14, 12, 10, 8, 6, 4, 2, 0};
  const struct {
    int live, exploding;  // of the live ones, how many are exploding
    int16_t count, kind;
    int made;
    int16_t phase;
  } cases[] = {
      {12, 4, 4, 0, 4, 1},   // exploding enemies hold their slots
      {12, 4, 5, 0, 0, 1},   // dropped
      {14, 0, 3, 10, 0, 1},  // one enemy, but Count 3 asks for three slots
      {14, 0, 2, 10, 1, 1},
      {0, 0, 0, 0, 0, 1},    // a formation of none
      {16, 0, 0, 12, 0, 1},  // a single enemy with no slot left
      {16, 0, 0, 32, 0, 2},  // the boss needs no slot
      {14, 0, 3, 32, 0, 1},  // a dropped boss entry: the stage has no boss
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.live << " live, count " << c.count << ", kind "
                                      << c.kind);
    game->Teki = {};
    game->Phase = 1;
    const std::vector<int> live(order.begin(), order.begin() + c.live);
    // Of the `live` enemies, the last `exploding` ones in the order get Dying 3.
    Live(live, c.live - c.exploding);
    game->ScriptPos = 0;
    game->Script[0] = {5, c.count, c.kind};
    game->Script[1] = {5, 1, 0};  // also due now, but one entry per frame
    game->FrameCount = 50;
    game->SpawnTeki();
    EXPECT_EQ(game->ScriptPos, 1);
    // With 12 live, 4 of them exploding, only 4 slots are free: count 4 fits and count 5 is
    // dropped whole, not partly made, yet the entry is consumed in both cases.
    EXPECT_EQ(game->TekiCount, c.live + c.made);
    EXPECT_EQ(ActiveTeki(), c.live + c.made);
    EXPECT_EQ(game->Phase, c.phase);
    // Members take the lowest free slots in their order.
    std::set<int> free;
    for (int s = 0; s < 16; ++s)
      if (std::find(live.begin(), live.end(), s) == live.end()) free.insert(s);
    int i = 1;
    for (int s : free) {
      if (i > c.made) break;
      EXPECT_EQ(game->Teki[s].Active, kTrue) << "slot " << s;
      if (c.kind == 0) {
        // Kind 0 members stack upwards from -46 in steps of 36: the first free slot gets -46, the
        // second -82.
        EXPECT_EQ(game->Teki[s].Y, -10 - 36 * i) << "slot " << s;
      }
      ++i;
    }
  }
}

TEST_F(ScriptTest, AnEntryFallsDueOnlyInTheFrameOfItsTime) {
  // Entry 2's frame (30) has gone by when it becomes current: it never
  // spawns, and neither does anything after it.
  game->Script[0] = {0, 1, 0};
  game->Script[1] = {5, 1, 1};
  game->Script[2] = {3, 1, 8};
  game->Script[3] = {9, 1, 0};
  std::vector<int32_t> consumedAt;
  for (int32_t f = 0; f <= 3000; ++f) {
    game->FrameCount = f;
    const int16_t before = game->ScriptPos;
    game->SpawnTeki();
    if (game->ScriptPos != before) consumedAt.push_back(f);
  }
  EXPECT_EQ(consumedAt, (std::vector<int32_t>{0, 50}));
  EXPECT_EQ(game->ScriptPos, 2);
  EXPECT_EQ(game->TekiCount, 2);
  // Past the table's last entry nothing is examined.
  game->ScriptPos = 256;
  game->FrameCount = 0;
  game->SpawnTeki();
  EXPECT_EQ(game->ScriptPos, 256);
  EXPECT_EQ(game->TekiCount, 2);
}

TEST_F(ScriptTest, KindsOutsideTheTableMakeNothingAndAreConsumed) {
  // Kinds 20 and 36 make no enemy but are consumed at frames 10 and 20, so the kind-0 formation at
  // frame 30 still makes its two.
  game->Script[0] = {1, 1, 20};
  game->Script[1] = {2, 1, 36};
  game->Script[2] = {3, 2, 0};
  for (int32_t f = 0; f <= 30; ++f) {
    game->FrameCount = f;
    game->SpawnTeki();
    if (f == 10) {
      EXPECT_EQ(game->ScriptPos, 1);
    }
    if (f == 20) {
      EXPECT_EQ(game->ScriptPos, 2);
    }
    if (f < 30) {
      EXPECT_EQ(game->TekiCount, 0) << "frame " << f;
    }
  }
  EXPECT_EQ(game->ScriptPos, 3);
  EXPECT_EQ(game->TekiCount, 2);
}

TEST_F(ScriptTest, TheBossStartExplodesTheLiveEnemiesAndStopsTheScript) {
  game->StageNo = 2;  // any boss kind starts the current stage's boss
  // The boss is given arbitrary values so every field the boss start sets can be seen to change;
  // afterwards it holds HP 0 and is inactive while BossHPMax is 200.
  game->Boss = {1, 2, 3, 4, 5, 6, 7, 8, 9, kTrue};
  game->Teki[0] = {0, 50, 50, 0, 8, 32, 32, 4, 0, 2, kTrue};
  game->Teki[1] = {0, 90, 50, 0, 8, 32, 32, 4, 3, 2, kTrue};
  game->Teki[2] = {0, 90, 50, 0, 8, 32, 32, 4, 0, 2, kFalse};
  game->Teki[3] = {7, 90, 50, 0, 8, 64, 64, 4, 0, 40, kTrue};
  game->TekiCount = 3;
  // A boss entry has count 0, and the kind-0 entry after it is due at frame 30.
  game->Script[0] = {2, 0, 32};
  game->Script[1] = {3, 1, 0};
  game->FrameCount = 20;
  game->SpawnTeki();
  const BossRec& b = game->Boss;
  EXPECT_EQ(b.X, 155);
  EXPECT_EQ(b.Y, 70);
  EXPECT_EQ(b.DX, 0);
  EXPECT_EQ(b.DY, 0);
  EXPECT_EQ(b.W, 256);
  EXPECT_EQ(b.H, 256);
  EXPECT_EQ(b.Step, 0);
  EXPECT_EQ(b.Warp, 64);
  EXPECT_EQ(b.HP, 0);
  EXPECT_EQ(b.Active, kFalse);
  EXPECT_EQ(game->BossHPMax, 200);
  EXPECT_EQ(game->Phase, 2);
  EXPECT_EQ(game->ScriptPos, 1);
  EXPECT_EQ(game->Teki[0].Dying, 1);
  EXPECT_EQ(game->Teki[1].Dying, 3);  // already exploding: goes on
  EXPECT_EQ(game->Teki[2].Dying, 0);  // a free slot is left alone
  // A kind-7 enemy also starts to explode, and TekiCount stays 3: exploding enemies are still
  // counted.
  EXPECT_EQ(game->Teki[3].Dying, 1);
  EXPECT_EQ(game->TekiCount, 3);
  // The next entry's time comes, but the script is done.
  game->FrameCount = 30;
  game->SpawnTeki();
  EXPECT_EQ(game->ScriptPos, 1);
  EXPECT_EQ(game->TekiCount, 3);
}

// Items are split by commas and by line ends of every form, blanks and tabs around an item are
// dropped, blank lines are skipped and the three items of a record may span lines; leading + and
// zeros are accepted.
TEST_F(ScriptTest, ScriptsReadInEveryLayoutOfSeparators) {
  const struct {
    const char* text;
    std::vector<ScriptRec> records;
  } cases[] = {
      {"30,5,0\n", {{30, 5, 0}}},
      {"30,5,0\r\n40,1,29\r\n", {{30, 5, 0}, {40, 1, 29}}},
      {" 30 ,\t5,0 \n40, 1 ,29", {{30, 5, 0}, {40, 1, 29}}},  // no final line end
      {"30,5,0,40,1,29\n\n \n\t\n", {{30, 5, 0}, {40, 1, 29}}},
      {"30\n5\n0\n", {{30, 5, 0}}},
      {"-32768,+32767,007\r\n\r\n", {{-32768, 32767, 7}}},
      {"", {}},
      // Blank lines in the middle, with or without blanks on them.
      {"30,5,0\n\n40,1,29\n", {{30, 5, 0}, {40, 1, 29}}},
      {"\n\n30,5\n \t\n\r\n0\n\n\n40,1,29", {{30, 5, 0}, {40, 1, 29}}},
      // Old Mac line ends, alone or mixed with the others.
      {"30,5,0\r40,1,29\r", {{30, 5, 0}, {40, 1, 29}}},
      {"30\r5\r\n0\n\r\r40,1,29\r\n", {{30, 5, 0}, {40, 1, 29}}},
      // A UTF-8 byte-order mark before the first item.
      {"\xEF\xBB\xBF" "30,5,0\r\n", {{30, 5, 0}}},
      {"\xEF\xBB\xBF\r\n 30,5,0\n", {{30, 5, 0}}},
      {"\xEF\xBB\xBF", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "script \"" << c.text << "\"");
    // Every entry is filled with 7s to show which ones the load wrote; LoadStage leaves the rest
    // as they were.
    game->Script.fill({7, 7, 7});
    Write(1, c.text);
    game->LoadStage();
    for (size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(game->Script[i].Time, c.records[i].Time);
      EXPECT_EQ(game->Script[i].Count, c.records[i].Count);
      EXPECT_EQ(game->Script[i].Kind, c.records[i].Kind);
    }
    // The entries after the last record keep what they held.
    EXPECT_EQ(game->Script[c.records.size()].Time, 7);
    EXPECT_EQ(game->Script[c.records.size()].Kind, 7);
  }
}

TEST_F(ScriptTest, TheShippedScriptsLoadAndEachHasItsBossEntry) {
  for (int16_t stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(::testing::Message() << "stage " << stage);
    game->StageNo = stage;
    game->Script = {};
    game->LoadStage();
    game->SetWarnTime();
    std::ifstream in(ScriptFile(stage));
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // Each shipped line holds one record here, so counting line ends bounds the records that are
    // checked.
    const long lines = std::count(text.begin(), text.end(), '\n');
    ASSERT_LE(lines, 256);
    int boss = -1;
    for (int i = 0; i < lines; ++i) {
      const ScriptRec& e = game->Script[i];
      if (i > 0) {
        EXPECT_GT(e.Time, game->Script[i - 1].Time) << "record " << i + 1;
      }
      // The boss entry is the first with kind stage + 31, so stage 1 looks for 32; times must rise
      // strictly up to every checked record.
      if (e.Kind == stage + 31 && boss < 0) boss = i;
    }
    ASSERT_GE(boss, 0);
    const ScriptRec& b = game->Script[boss];
    EXPECT_EQ(b.Count, 0);
    EXPECT_LT(b.Time * 10, 20000);  // before the boss fight's time limit
    // The warning comes 100 frames before the boss entry's frame, so a boss at time 300 gives
    // 2900.
    EXPECT_EQ(game->WarnTime, b.Time * 10 - 100);
  }
}

TEST_F(ScriptTest, ABrokenScriptEndsTheProgramWithAReport) {
  std::string records257;
  // 257 records are one more than the 256-entry table holds.
  for (int i = 0; i < 257; ++i) records257 += std::to_string(i) + ",1,0\n";
  enum Step { Load, Warn, Spawn };
  // Reports give the file's path, the file line where the bad item starts (a lone "\r" also ends a
  // line), the record and item, and at most 24 characters of the item followed by "..."; bytes
  // that cannot be shown appear as "?".
  const struct {
    std::optional<std::string> text;  // no file at all when empty
    Step step;
    std::vector<std::string> says;
  } cases[] = {
      {std::nullopt, Load, {"cannot open the stage script", "No such file"}},
      {"30,5,0\n40,x5,1\n", Load, {":2: record 2, item 2 (Count)", "\"x5\" is not a number"}},
      {"30,5,0\n4 0,5,1\n", Load, {":2: record 2, item 1 (Time)", "\"4 0\" is not a number"}},
      {"30,5,0\n40,,1\n", Load, {":2: record 2, item 2 (Count)", "empty item"}},
      {"30,5,0\r\r40,x5,1\r", Load, {":3: record 2, item 2 (Count)", "\"x5\" is not a number"}},
      {"30,5,0\n\xEF\xBB\xBF" "40,5,1\n", Load,
       {":2: record 2, item 1 (Time)", "\"???40\" is not a number"}},
      {"\xEF\xBB" "30,5,0\n", Load, {":1: record 1, item 1 (Time)", "\"??30\" is not a number"}},
      {"30,5,0\n\n\n40,\n5,1\n", Load, {":4: record 2, item 2 (Count)", "empty item"}},
      {std::string(5000, 'x'), Load,
       {":1: record 1, item 1 (Time)", "\"" + std::string(24, 'x') + "...\" is not a number"}},
      {"1,2," + std::string(5000, '9'), Load,
       {":1: record 1, item 3 (Kind)", "\"" + std::string(24, '9') + "...\" is outside the range"}},
      {"30,5,0,\n", Load, {"record 2, item 1 (Time)", "empty item"}},
      {"30,5,32768\n", Load,
       {":1: record 1, item 3 (Kind)", "\"32768\" is outside the range -32768 to 32767"}},
      {"-32769,5,0\n", Load, {"record 1, item 1 (Time)", "outside the range"}},
      {"99999999999999999999999,5,0\n", Load, {"record 1, item 1 (Time)", "outside the range"}},
      {"10,1,0\n20,1\n", Load, {"record 2 is cut short by the end of the file", "2 of its 3"}},
      {"10,1,0\n20\n\n\n", Load, {"record 2 is cut short by the end of the file", "1 of its 3"}},
      {records257, Load, {":257: more than 256 records"}},
      {"10,1,0\n20,0,33\n", Warn, {"no boss entry", "kind 32"}},
      {"10,1,0\n3277,0,32\n", Warn, {"record 2: time 3277 is above 3276"}},
      {"0,1,0\n3277,1,0\n3000,0,32\n", Spawn, {"record 2: time 3277 is above 3276"}},
  };
  // A time above 3276 in an ordinary entry is only reported by SpawnTeki when the entry becomes
  // current, while a boss entry's time is checked by SetWarnTime.
  const std::string path = ScriptFile(1).string();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "script \"" << c.text.value_or("(none)") << "\"");
    // Removing the file first makes the missing-file case really find nothing, since an earlier
    // case may have written one.
    fs::remove(ScriptFile(1));
    if (c.text) Write(1, *c.text);
    game->Script = {};
    game->ScriptPos = 0;
    game->Phase = 1;
    const std::string report = Fatal([&] {
      game->LoadStage();
      // Each case stops right after the step that should fail, so a later step cannot produce the
      // report instead.
      if (c.step == Load) return;
      game->SetWarnTime();
      if (c.step == Warn) return;
      for (int32_t f = 0; f < 20; ++f) {
        game->FrameCount = f;
        game->SpawnTeki();
      }
    });
    EXPECT_NE(report.find(path), std::string::npos) << report;
    for (const std::string& part : c.says)
      EXPECT_NE(report.find(part), std::string::npos) << report;
  }
  // A script that is not a readable file.
  fs::remove(ScriptFile(1));
  // A directory in the script's place gives the "cannot read" report rather than the one for a
  // missing file.
  fs::create_directory(ScriptFile(1));
  const std::string report = Fatal([&] { game->LoadStage(); });
  EXPECT_NE(report.find("cannot read the stage script " + path), std::string::npos) << report;
}

TEST_F(ScriptTest, ExactlyTwoHundredFiftySixRecordsLoad) {
  std::string text;
  // 255 records plus the boss record fill all 256 entries; the boss lands at index 255 with time
  // 300, giving WarnTime 300 * 10 - 100 = 2900.
  for (int i = 0; i < 255; ++i) text += std::to_string(i) + ",1,0\n";
  text += "300,0,32\n";
  Write(1, text);
  game->LoadStage();
  game->SetWarnTime();
  EXPECT_EQ(game->Script[255].Kind, 32);
  EXPECT_EQ(game->WarnTime, 2900);
}

}  // namespace
}  // namespace kestravo::testing
