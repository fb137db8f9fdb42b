// The stage script and the spawner.
//
// A stage script is a text file of decimal integers separated by commas or
// line ends (LF, CR LF or a lone CR), blanks and tabs allowed beside a
// separator; blank lines may stand anywhere, and a UTF-8 byte-order mark may
// begin the file. Every three items form one record Time, Count, Kind. A
// script that breaks the format ends the program with a report that names
// the file, the line and record, and what is wrong.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "field/script.h"
#include "platform/input_file.h"
#include "shell/form1.h"

namespace kestravo {

namespace {

constexpr int kMaxRecords = 256;
// An entry falls due at frame Time x 10, a 16-bit number; the boss warning
// begins 100 frames before the boss entry.
constexpr int kMaxTime = 3276;
constexpr int kWarnLead = 100;
constexpr int kMaxTeki = 16;
// Script kinds of the boss entries: 31 + the stage number.
constexpr int kFirstBossKind = 32;
constexpr int kLastBossKind = 35;

const char* const kItemNames[3] = {"Time", "Count", "Kind"};

std::string ScriptPath(const Form1& game) {
  return game.PathBeside("Stage" + std::to_string(game.StageNo) + ".txt");
}

// --- reading a script ---------------------------------------------------

enum class Term { Comma, LineEnd, End };

// The longest start of an item that a report shows.
constexpr size_t kShownChars = 24;

// One item as read: whether it held nothing but blanks, whether it is a
// decimal integer (and its value, capped far outside the 16-bit range), the
// start of its text for reports, and what ended it.
struct Item {
  bool Empty = true;
  bool Number = false;
  long Value = 0;
  std::string Shown;
  bool Cut = false;
  Term End = Term::End;
};

// A fault in the script: reading stops and the fault is reported.
struct Fault {
  std::string Text;
};

class ScriptReader {
 public:
  ScriptReader(std::FILE* in, const std::string& path) : in_(in), path_(path) {}

  // Reads every record, or stops at the first fault.
  std::vector<ScriptRec> ReadAll() {
    SkipByteOrderMark();
    std::vector<ScriptRec> records;
    int16_t values[3] = {0, 0, 0};
    int have = 0;           // items of the record being read
    bool lineStart = true;  // the item begins a line
    for (;;) {
      const int64_t line = line_;
      const Item item = ReadItem();
      // A blank line is a line end like any other, wherever it stands.
      if (item.Empty && lineStart && item.End != Term::Comma) {
        if (item.End == Term::End) break;
        continue;
      }
      const int record = static_cast<int>(records.size()) + 1;
      if (have == 0 && record > kMaxRecords)
        Fail(At(line) + "more than " + std::to_string(kMaxRecords) + " records; record " +
             std::to_string(record) + " begins here");
      const std::string where = At(line) + "record " + std::to_string(record) + ", item " +
                                std::to_string(have + 1) + " (" + kItemNames[have] + "): ";
      if (item.Empty) Fail(where + "an empty item is not a number");
      const std::string text = "\"" + item.Shown + (item.Cut ? "..." : "") + "\"";
      if (!item.Number) Fail(where + text + " is not a number");
      if (item.Value < -32768 || item.Value > 32767)
        Fail(where + text + " is outside the range -32768 to 32767");
      values[have++] = static_cast<int16_t>(item.Value);
      if (have == 3) {
        records.push_back({values[0], values[1], values[2]});
        have = 0;
      }
      lineStart = item.End == Term::LineEnd;
      if (item.End == Term::End) break;
    }
    if (have != 0)
      Fail(path_ + ": record " + std::to_string(records.size() + 1) +
           " is cut short by the end of the file: it has " + std::to_string(have) +
           " of its 3 items");
    return records;
  }

 private:
  [[noreturn]] void Fail(const std::string& text) { throw Fault{text}; }

  std::string At(int64_t line) const { return path_ + ":" + std::to_string(line) + ": "; }

  int Get() {
    if (pending_ > 0) return back_[--pending_];
    const int c = std::getc(in_);
    if (c == EOF && std::ferror(in_))
      Fail("cannot read the stage script " + path_ + ": " + std::strerror(errno));
    return c;
  }
  void PutBack(int c) {
    if (c != EOF) back_[pending_++] = c;
  }

  // An editor may begin a UTF-8 file with the byte-order mark EF BB BF; it
  // is no part of the first item.
  void SkipByteOrderMark() {
    const int mark[3] = {0xEF, 0xBB, 0xBF};
    int seen[3];
    for (int i = 0; i < 3; ++i) {
      seen[i] = Get();
      if (seen[i] != mark[i]) {
        for (int j = i; j >= 0; --j) PutBack(seen[j]);
        return;
      }
    }
  }

  // Reads up to and including the next comma, line end (LF, CR LF or a lone
  // CR) or the end of the file, checking the item's form on the way. Once the
  // shown start of an item is full and the item is certainly no number in
  // range, it stops: a report needs no more, and a file of one endless item
  // is not read to its end.
  Item ReadItem() {
    enum { Lead, Sign, Digits, Trail, Bad } state = Lead;
    Item item;
    bool negative = false;
    for (;;) {
      int c = Get();
      if (c == '\r') {
        const int next = Get();
        if (next != '\n') PutBack(next);
        c = '\n';
      }
      if (c == ',' || c == '\n' || c == EOF) {
        item.End = c == ',' ? Term::Comma : c == '\n' ? Term::LineEnd : Term::End;
        if (c == '\n') ++line_;
        break;
      }
      if (item.Shown.size() < kShownChars) {
        item.Shown += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
      } else {
        item.Cut = true;
        if (state == Bad || ((state == Digits || state == Trail) && item.Value > 32768)) break;
      }
      const bool blank = c == ' ' || c == '\t';
      const bool digit = c >= '0' && c <= '9';
      switch (state) {
        case Lead:
          if (blank) break;
          if (c == '+' || c == '-') {
            negative = c == '-';
            state = Sign;
          } else {
            state = digit ? Digits : Bad;
          }
          break;
        case Sign:
          state = digit ? Digits : Bad;
          break;
        case Digits:
          state = digit ? Digits : blank ? Trail : Bad;
          break;
        case Trail:
          if (!blank) state = Bad;
          break;
        case Bad:
          break;
      }
      // Far outside the 16-bit range the value stops growing.
      if (state == Digits && digit && item.Value < 1000000)
        item.Value = item.Value * 10 + (c - '0');
    }
    item.Empty = state == Lead;
    item.Number = state == Digits || state == Trail;
    if (negative) item.Value = -item.Value;
    return item;
  }

  std::FILE* in_;
  const std::string& path_;
  int back_[3] = {0, 0, 0};  // bytes put back, the next one last
  int pending_ = 0;
  int64_t line_ = 1;
};

// --- spawning ------------------------------------------------------------

// What one script kind makes. Member i (1 to Count) of a formation stands at
// X + XStep x i, Y + YStep x i and falls at DY + DYStep x i, plus a random
// 0 to 3 where DYRandom is set; a single enemy is member 1 with no steps.
struct SpawnRow {
  int16_t ScriptKind;
  bool Formation;
  int16_t Kind;
  int16_t X, XStep, Y, YStep, DX, DY, DYStep;
  bool DYRandom;
  int16_t W, H, HP;
};

constexpr SpawnRow kSpawnTable[] = {
    // A column of orbs coming straight down, left or right.
    {0, true, 0, 40, 0, -10, -36, 0, 8, 0, false, 32, 32, 2},
    {1, true, 0, 280, 0, -10, -36, 0, 8, 0, false, 32, 32, 2},
    // Rings from one corner, each falling a little faster.
    {2, true, 1, 0, 0, -10, 0, 4, 16, 2, false, 32, 32, 2},
    {3, true, 1, 300, 0, -10, 0, -4, 16, 2, false, 32, 32, 2},
    // A row of crabs from beyond the left or right edge.
    {4, true, 2, -10, -32, 20, 0, 4, 2, 0, false, 32, 32, 2},
    {5, true, 2, 330, 32, 20, 0, -4, 2, 0, false, 32, 32, 2},
    // Domes from the top middle, each at its own random fall.
    {6, true, 3, 160, 0, -20, 0, 4, 4, 0, true, 32, 32, 12},
    {7, true, 3, 160, 0, -20, 0, -4, 4, 0, true, 32, 32, 12},
    // A column of harder orbs.
    {8, true, 4, 48, 0, -10, -36, 0, 8, 0, false, 32, 32, 4},
    {9, true, 4, 272, 0, -10, -36, 0, 8, 0, false, 32, 32, 4},
    // The large enemies, one each.
    {10, false, 7, -40, 0, 10, 0, 3, 1, 0, false, 64, 64, 40},
    {11, false, 7, 360, 0, 10, 0, -3, 1, 0, false, 64, 64, 40},
    {12, false, 8, 100, 0, -80, 0, 0, 4, 0, false, 64, 64, 30},
    {13, false, 8, 220, 0, -80, 0, 0, 4, 0, false, 64, 64, 30},
    {14, false, 9, 40, 0, -80, 0, 0, 0, 0, false, 64, 32, 15},
    {15, false, 9, 160, 0, -80, 0, 0, 0, 0, false, 64, 32, 15},
    {16, false, 9, 280, 0, -80, 0, 0, 0, 0, false, 64, 32, 15},
    {17, false, 11, 80, 0, -80, 0, 0, 4, 0, false, 128, 64, 100},
    {18, false, 11, 160, 0, -80, 0, 0, 4, 0, false, 128, 64, 100},
    {19, false, 11, 240, 0, -80, 0, 0, 4, 0, false, 128, 64, 100},
    // The item carrier.
    {29, false, 29, 155, 0, -10, 0, 0, 8, 0, false, 32, 32, 2},
    {30, false, 29, 155, 0, -10, 0, 0, 8, 0, false, 32, 32, 2},
    {31, false, 29, 155, 0, -10, 0, 0, 8, 0, false, 32, 32, 2},
};

const SpawnRow* FindRow(int scriptKind) {
  for (const SpawnRow& row : kSpawnTable)
    if (row.ScriptKind == scriptKind) return &row;
  return nullptr;
}

// Member i of a row's formation in the first free enemy slot.
void MakeTeki(Form1& game, const SpawnRow& row, int i) {
  for (TekiRec& t : game.Teki) {
    if (t.Active != kFalse) continue;
    int dy = row.DY + row.DYStep * i;
    if (row.DYRandom) dy += static_cast<int>(IntPart(4 * game.Rnd()));
    t.Kind = row.Kind;
    t.X = static_cast<int16_t>(row.X + row.XStep * i);
    t.Y = static_cast<int16_t>(row.Y + row.YStep * i);
    t.DX = row.DX;
    t.DY = static_cast<int16_t>(dy);
    t.W = row.W;
    t.H = row.H;
    t.Timer = 0;
    t.Dying = 0;
    t.HP = row.HP;
    t.Active = kTrue;
    game.TekiCount = game.TekiCount + 1;
    return;
  }
}

// The boss warps in; the enemies still on the field explode, unscored.
void StartBoss(Form1& game) {
  game.Boss.X = 155;
  game.Boss.Y = 70;
  game.Boss.DX = 0;
  game.Boss.DY = 0;
  game.Boss.W = 256;
  game.Boss.H = 256;
  game.Boss.Step = 0;
  game.Boss.Warp = 64;
  game.Boss.Active = kFalse;
  game.BossHPMax = 200;
  game.Boss.HP = 0;  // the warp-in fills it up
  game.Phase = 2;
  for (TekiRec& t : game.Teki)
    if (t.Active != kFalse && t.Dying == 0) t.Dying = 1;
}

// An entry whose due frame (time x 10) would not fit a 16-bit number.
[[noreturn]] void TimeTooLate(Form1& game, int entry, int time) {
  game.Sys.FatalError(ScriptPath(game) + ": record " + std::to_string(entry + 1) + ": time " +
                      std::to_string(time) + " is above " + std::to_string(kMaxTime) +
                      ", the highest time whose frame (time x 10) fits a 16-bit number");
  std::abort();  // not reached: a fatal error ends the program
}

}  // namespace

ScriptText ReadScript(std::FILE* in, const std::string& path) {
  ScriptText text;
  try {
    text.Records = ScriptReader(in, path).ReadAll();
  } catch (const Fault& fault) {
    text.Fault = fault.Text;
  }
  return text;
}

void Form1::LoadStage() {
  const std::string path = ScriptPath(*this);
  ScriptText text;
  {
    const InputFile file(path);
    if (!file) {
      Sys.FatalError(std::string(file.OpenError() != 0 ? "cannot open" : "cannot read") +
                     " the stage script " + path + ": " + file.Fault());
    }
    text = ReadScript(file.get(), path);
  }
  if (!text.Fault.empty()) Sys.FatalError(text.Fault);
  // Entries past the last record keep what they held.
  std::copy(text.Records.begin(), text.Records.end(), Script.begin());
}

void Form1::SetWarnTime() {
  const int bossKind = StageNo + 31;
  for (int e = 0; e < kMaxRecords; ++e) {
    const int time = Script[e].Time;
    if (Script[e].Kind != bossKind) continue;
    if (time > kMaxTime) TimeTooLate(*this, e, time);
    // A boss entry far in the negative never comes; its warning frame is
    // held within the 16-bit range.
    WarnTime = static_cast<int16_t>(std::max(time * 10 - kWarnLead, -32768));
    return;
  }
  Sys.FatalError(ScriptPath(*this) + ": the script has no boss entry (a record of kind " +
                 std::to_string(bossKind) + ")");
}

void Form1::SpawnTeki() {
  if (Phase > 1) return;  // the boss fight has begun, or the stage is clear
  if (ScriptPos < 0 || ScriptPos >= kMaxRecords) return;
  const ScriptRec e = Script[ScriptPos];
  if (e.Time > kMaxTime) TimeTooLate(*this, ScriptPos, e.Time);
  // Only the very frame counts: an entry whose frame has gone by never spawns.
  if (e.Time * 10 != FrameCount) return;
  ScriptPos = ScriptPos + 1;
  // An entry that needs more free slots than there are is dropped.
  if (TekiCount + e.Count > kMaxTeki) return;
  if (e.Kind >= kFirstBossKind && e.Kind <= kLastBossKind) {
    StartBoss(*this);
    return;
  }
  const SpawnRow* row = FindRow(e.Kind);
  if (row == nullptr) return;  // a kind that makes nothing
  if (!row->Formation) {
    MakeTeki(*this, *row, 1);
    return;
  }
  for (int i = 1; i <= e.Count; ++i) MakeTeki(*this, *row, i);
}

}  // namespace kestravo
