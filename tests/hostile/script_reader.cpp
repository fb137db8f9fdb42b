// The stage-script reader against a model of the format written another way:
// the text is cut into lines, the lines into fields, and every field judged.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "field/script.h"
#include "tests/hostile/readers.h"

namespace kestravo::hostile {

namespace {

const char* const kItemNames[3] = {"Time", "Count", "Kind"};

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && Blank(s[a])) ++a;
  while (b > a && Blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// A sign at most, then decimal digits.
bool IsInteger(const std::string& s) {
  const size_t digits = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (s.size() == digits) return false;
  for (size_t i = digits; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// The length of the longest start of `s` that may still become a number:
// blanks, a sign, digits and blanks.
size_t SoundLength(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && Blank(s[i])) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == digits) return i;
  while (i < s.size() && Blank(s[i])) ++i;
  return i;
}

// The value of an integer, held at 1000000 in size.
long Value(const std::string& s) {
  long v = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') v = std::min(1000000L, v * 10 + (c - '0'));
  return s[0] == '-' ? -v : v;
}

// An item's text as a report quotes it.
std::string Quoted(const std::string& raw) {
  std::string s;
  for (size_t i = 0; i < raw.size() && i < 24; ++i) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    s += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  }
  return "\"" + s + (raw.size() > 24 ? "..." : "") + "\"";
}

struct Field {
  size_t line;
  std::string raw;
};

// The fields of a script, line by line; lines of blanks alone hold none.
std::vector<Field> Fields(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::vector<Field> fields;
  size_t line = 1;
  std::string current;
  const auto endLine = [&] {
    if (Trim(current).empty()) {
      current.clear();
      return;
    }
    size_t start = 0;
    for (;;) {
      const size_t comma = current.find(',', start);
      fields.push_back({line, current.substr(start, comma - start)});
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endLine();
      ++line;
    } else {
      current += text[i];
    }
  }
  endLine();
  return fields;
}

// What the reader must give for `text`: the records, or the one report.
ScriptText Model(const std::string& text, const std::string& path) {
  ScriptText want;
  const std::vector<Field> fields = Fields(text);
  int16_t values[3];
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    const size_t record = i / 3 + 1, k = i % 3;
    const std::string at = path + ":" + std::to_string(f.line) + ": ";
    if (k == 0 && record > 256) {
      want.Fault = at + "more than 256 records; record 257 begins here";
      return want;
    }
    const std::string where = at + "record " + std::to_string(record) + ", item " +
                              std::to_string(k + 1) + " (" + kItemNames[k] + "): ";
    const std::string item = Trim(f.raw);
    // Past its first 24 characters, reading stops in an item that is so far
    // a number out of range, whatever follows.
    const size_t sound = std::min(SoundLength(f.raw), f.raw.size() - 1);
    const std::string start = Trim(f.raw.substr(0, sound));
    const bool outAtOnce = f.raw.size() > 24 && sound >= 24 && IsInteger(start) &&
                           std::labs(Value(start)) > 32768;
    if (item.empty()) {
      want.Fault = where + "an empty item is not a number";
    } else if (!outAtOnce && !IsInteger(item)) {
      want.Fault = where + Quoted(f.raw) + " is not a number";
    } else if (outAtOnce || Value(item) < -32768 || Value(item) > 32767) {
      want.Fault = where + Quoted(f.raw) + " is outside the range -32768 to 32767";
    }
    if (!want.Fault.empty()) return want;
    values[k] = static_cast<int16_t>(Value(item));
    if (k == 2) want.Records.push_back({values[0], values[1], values[2]});
  }
  if (fields.size() % 3 != 0)
    want.Fault = path + ": record " + std::to_string(fields.size() / 3 + 1) +
                 " is cut short by the end of the file: it has " +
                 std::to_string(fields.size() % 3) + " of its 3 items";
  return want;
}

std::string Differs(const ScriptText& got, const ScriptText& want) {
  if (got.Fault != want.Fault) return "reported \"" + got.Fault + "\", not \"" + want.Fault + "\"";
  if (!got.Fault.empty()) return "";
  if (got.Records.size() != want.Records.size())
    return "read " + std::to_string(got.Records.size()) + " records, not " +
           std::to_string(want.Records.size());
  for (size_t i = 0; i < got.Records.size(); ++i) {
    const ScriptRec &g = got.Records[i], &w = want.Records[i];
    if (g.Time != w.Time || g.Count != w.Count || g.Kind != w.Kind)
      return "record " + std::to_string(i + 1) + " reads wrong";
  }
  return "";
}

ScriptText ReadFromMemory(const std::string& input, const std::string& path) {
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  if (!in) return {{}, "(fmemopen failed)"};
  ScriptText got = ReadScript(in, path);
  std::fclose(in);
  return got;
}

// Numbers a script may hold, and some it may not.
const std::vector<std::string> kNumbers = {
    "0", "1", "-1", "9", "10", "16", "17", "29", "31", "32", "35", "36", "255", "256", "257",
    "3276", "3277", "32767", "32768", "-32768", "-32769", "65535", "65536", "2147483647",
    "-2147483649", "99999999999999999999", "007", "+5", "-0", "+-1", "--1", "1e5", "0x10",
    "\xEF\xBC\x91", " 5 ", "5\t", "\t-12", "", " ", "5 5", "0000000000000000000000000000012"};

std::string Separator(Rng& rng, bool recordEnd) {
  static const std::vector<std::string> kWithin = {",", ",", ",", " , ", ",\t", "\n", ",  "};
  static const std::vector<std::string> kBetween = {"\n", "\n", "\r\n", "\r", ",", "\n\n",
                                                    "\r\n \r\n", "\n\t\n", "\r\r"};
  return rng.Pick(recordEnd ? kBetween : kWithin);
}

// A script that is mostly well formed: up to a few records past 256.
std::string WellFormed(Rng& rng) {
  std::string s = rng.OneIn(8) ? "\xEF\xBB\xBF" : "";
  const size_t records = rng.OneIn(4) ? 250 + rng.Below(10) : rng.Below(40);
  // Mostly with the boss entry of stage 1, so that the spawner gets to play.
  const size_t boss = rng.OneIn(4) ? records : rng.Below(records + 1);
  for (size_t r = 0; r < records; ++r) {
    if (r == boss) {
      s += std::to_string(r * 3) + ",0,32" + Separator(rng, true);
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      if (rng.OneIn(50)) {
        s += rng.Pick(kNumbers);
      } else {
        s += std::to_string(static_cast<int>(rng.Below(rng.OneIn(8) ? 65536 : 40)) -
                            (rng.OneIn(8) ? 32768 : 0));
      }
      s += k < 2 ? Separator(rng, false) : (r + 1 < records ? Separator(rng, true) : "");
    }
  }
  if (!rng.OneIn(4)) s += rng.OneIn(2) ? "\n" : "\r\n";
  return s;
}

// Plays a loaded script through the spawner at every frame a time can name,
// up to the boss: whatever counts and kinds it holds, the enemy table stays
// sound, and a time out of reach or a missing boss ends the game with a
// report naming the script.
std::string Spawn(Form1& game, const std::string& path) {
  game.Teki = {};
  game.TekiCount = 0;
  game.ScriptPos = 0;
  game.Phase = 1;
  try {
    game.SetWarnTime();
    for (int32_t frame = 0; frame <= 32767 && game.Phase == 1; frame += 10) {
      game.FrameCount = frame;
      game.SpawnTeki();
      int active = 0;
      for (const TekiRec& t : game.Teki) active += t.Active != kFalse;
      if (active != game.TekiCount || active > 16) return "the enemy table went wrong";
      if (game.ScriptPos < 0 || game.ScriptPos > 256) return "the script position went wrong";
    }
  } catch (const FatalReport& e) {
    const std::string report = e.what();
    if (report.rfind(path, 0) != 0 || (report.find("no boss entry") == std::string::npos &&
                                       report.find("is above 3276") == std::string::npos))
      return "spawning reported \"" + report + "\"";
  }
  return "";
}

}  // namespace

Reader ScriptReaderUnderTest(Folder& folder) {
  Reader r;
  r.Name = "script";
  for (int stage = 1; stage <= 4; ++stage)
    r.Dict.Seeds.push_back(SourceFile("Stage" + std::to_string(stage) + ".txt"));
  std::string full, over;
  for (int i = 0; i < 256; ++i) full += std::to_string(i) + ",1,0\r\n";
  over = full + "300,0,32\n";
  r.Dict.Seeds.insert(r.Dict.Seeds.end(),
                      {full, over, "", "\xEF\xBB\xBF", "30,5,0", "30,5,0\r40,1,29\r",
                       "\xEF\xBB\xBF" "30,5,0\r\n\r\n40,1,29\r\n", "30\n5\n0\n\n\n",
                       " 30 ,\t5,0 \n40, 1 ,29", "-32768,+32767,007\r\n", "10,1,0\n20,1\n",
                       "30,5,0,\n", "30,,0\n", "1,2,3,4,5,6,7,8,9\n"});
  r.Dict.Tokens = kNumbers;
  r.Dict.Tokens.insert(r.Dict.Tokens.end(), {",", "\n", "\r\n", "\r", "\xEF\xBB\xBF", "\n\n"});
  r.Generate = WellFormed;
  const std::string path = folder.Path() + "/Stage1.txt";
  r.InMemory = [&folder, path](const std::string& input) {
    const ScriptText got = ReadFromMemory(input, path);
    const std::string d = Differs(got, Model(input, path));
    if (!d.empty() || !got.Fault.empty()) return d;
    Form1& game = *folder.Game;
    game.StageNo = 1;
    game.Script.fill({});
    std::copy(got.Records.begin(), got.Records.end(), game.Script.begin());
    return Spawn(game, path);
  };
  r.OnDisk = [&folder, path](const std::string& input) -> std::string {
    folder.Write("Stage1.txt", input);
    const ScriptText inMemory = ReadFromMemory(input, path);
    Form1& game = *folder.Game;
    game.StageNo = 1;
    game.Script.fill({-7, -7, -7});
    ScriptText onDisk;
    try {
      game.LoadStage();
      const size_t n = inMemory.Records.size();
      onDisk.Records.assign(game.Script.begin(), game.Script.begin() + static_cast<long>(n));
      if (n < game.Script.size() && game.Script[n].Kind != -7)
        return "changed the entry after the last record";
    } catch (const FatalReport& e) {
      onDisk.Fault = e.what();
    }
    const std::string d = Differs(onDisk, inMemory);
    return d.empty() ? "" : "on disk: " + d;
  };
  return r;
}

}  // namespace kestravo::hostile
