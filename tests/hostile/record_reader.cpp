// The high-score reader against a model: skip what may stand before the
// number, take the item up to its end, and judge it whole.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "shell/record.h"
#include "tests/hostile/readers.h"

namespace kestravo::hostile {

namespace {

// Space, tab, CR and LF are skipped before the number; a comma is not skipped but ends the item.
bool Separates(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What ReadHiScore should give for `text`: skip a byte-order mark and any separators, take the
// item up to a comma or separator, and accept it only as an optional sign followed by digits that
// fit in 32 bits.
std::optional<int32_t> Model(const std::string& text) {
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < text.size() && Separates(text[i])) ++i;
  size_t end = i;
  while (end < text.size() && text[end] != ',' && !Separates(text[end])) ++end;
  const std::string item = text.substr(i, end - i);
  // No 32-bit number needs more than 64 characters, leading zeros and all.
  if (item.empty() || item.size() > 64) return std::nullopt;
  const bool negative = item[0] == '-';
  const size_t first = item[0] == '-' || item[0] == '+' ? 1 : 0;
  if (first == item.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t k = first; k < item.size(); ++k) {
    if (item[k] < '0' || item[k] > '9') return std::nullopt;
    value = value * 10 + (item[k] - '0');
    // The check stops before int64 can overflow. 2^31 itself still passes, so "-2147483648"
    // becomes INT32_MIN, while "2147483648" is refused on the next range check.
    if (value > (int64_t{1} << 31)) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string Shown(std::optional<int32_t> v) { return v ? std::to_string(*v) : "nothing"; }

// fmemopen lets ReadHiScore run on the input bytes with no file on disk; if the stream cannot be
// opened, the result counts as nothing read.
std::optional<int32_t> ReadFromMemory(const std::string& input) {
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  if (!in) return std::nullopt;
  const std::optional<int32_t> got = ReadHiScore(in);
  std::fclose(in);
  return got;
}

std::string WellFormed(Rng& rng) {
  static const std::vector<std::string> kAround = {"", "", "\r\n", "\n", "\r", " ", "\t",
                                                   "\xEF\xBB\xBF", ",17", " \r\n"};
  // A random shift of 0 to 63 bits spreads values over every magnitude before they are cut to 32
  // bits.
  const int64_t value = static_cast<int64_t>(rng.Next() >> (rng.Below(64)));
  const int32_t v = static_cast<int32_t>(value);
  std::string s = (rng.OneIn(4) ? rng.Pick(kAround) : "") + std::to_string(v);
  if (!rng.OneIn(8)) s += "\r\n";
  return s;
}

}  // namespace

Reader RecordReaderUnderTest(Folder& folder) {
  Reader r;
  r.Name = "record";
  // Seeds cover both 32-bit limits, a mark, a comma item, an empty file, and 64 zeros, the model's
  // length limit.
  r.Dict.Seeds = {"900\r\n", "0\r\n", "1000\r\n", "2147483647\r\n", "-2147483648\r\n",
                  "\xEF\xBB\xBF" "900\r\n", "  900 , 17\r\n", "\r900\r", "", "+42", "-0\n",
                  std::string(64, '0') + "\r\n"};
  r.Dict.Tokens = {"2147483648", "-2147483649", "4294967296", "99999999999999999999", "+-1",
                   "\xEF\xBB\xBF", "\r\n", ",", " ", "0", "-", "+", "00000000"};
  r.Dict.LongestRun = 4096;
  r.Generate = WellFormed;
  r.InMemory = [](const std::string& input) -> std::string {
    const std::optional<int32_t> got = ReadFromMemory(input), want = Model(input);
    if (got == want) return "";
    return "read " + Shown(got) + ", not " + Shown(want);
  };
  r.OnDisk = [&folder](const std::string& input) -> std::string {
    folder.Write("Record.dat", input);
    const std::optional<int32_t> want = ReadFromMemory(input);
    Form1& game = *folder.Game;
    // -77 marks the score as untouched: an unreadable file must leave it as it was.
    game.HiScore = -77;
    game.LoadHiScore();
    if (game.HiScore != (want ? *want : -77))
      return "on disk: the high score is " + std::to_string(game.HiScore) + ", not " +
             Shown(want);
    const std::string after = folder.Read("Record.dat");
    // A file that reads back is left as it is; otherwise the file must then hold "1000\r\n".
    if (after != (want ? input : "1000\r\n")) return "on disk: the file holds \"" + after + "\"";
    return "";
  };
  return r;
}

}  // namespace kestravo::hostile
