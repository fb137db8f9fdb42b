#include "tests/hostile/mutate.h"

#include <algorithm>

namespace kestravo::hostile {

namespace {

// Separators, signs, digits, a letter, the byte-order mark's bytes, 255, 0.
const std::string kBytes(",\n\r \t-+09x\xEF\xBB\xBF\xFF\0", 15);

// A place in `s`, its end included.
size_t Place(const std::string& s, Rng& rng) { return rng.Below(s.size() + 1); }

// A byte position; `header` bytes at the start are favoured when set.
size_t Position(const std::string& s, size_t header, Rng& rng) {
  if (header > 0 && !rng.OneIn(4)) return rng.Below(std::min(header, s.size()));
  return rng.Below(s.size());
}

// A range [first, first + count) inside `s`, mostly short.
std::pair<size_t, size_t> Range(const std::string& s, Rng& rng) {
  const size_t first = rng.Below(s.size());
  const size_t most = s.size() - first;
  const size_t count = 1 + rng.Below(rng.OneIn(4) ? most : std::min<size_t>(most, 16));
  return {first, count};
}

// The runs of decimal digits in `s`, as (start, length).
std::vector<std::pair<size_t, size_t>> Numbers(const std::string& s) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < s.size();) {
    if (s[i] < '0' || s[i] > '9') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    runs.emplace_back(i, j - i);
    i = j;
  }
  return runs;
}

void MutateOnce(std::string& s, const Dictionary& dict, Rng& rng) {
  const size_t header = dict.HeaderBytes;
  switch (rng.Below(13)) {
    case 0:  // flip a bit
      if (!s.empty()) s[Position(s, header, rng)] ^= static_cast<char>(1 << rng.Below(8));
      break;
    case 1:  // a byte that means something to a reader
      if (!s.empty()) s[Position(s, header, rng)] = kBytes[rng.Below(kBytes.size())];
      break;
    case 2:  // any byte, anywhere
      if (!s.empty()) s[Position(s, header, rng)] = static_cast<char>(rng.Below(256));
      break;
    case 3:  // insert a byte
      s.insert(Place(s, rng), 1,
               rng.OneIn(2) ? kBytes[rng.Below(kBytes.size())] : static_cast<char>(rng.Below(256)));
      break;
    case 4:  // delete a range
      if (!s.empty()) {
        const auto [first, count] = Range(s, rng);
        s.erase(first, count);
      }
      break;
    case 5:  // cut short
      s.resize(rng.Below(s.size() + 1));
      break;
    case 6:  // copy a range elsewhere
      if (!s.empty()) {
        const auto [first, count] = Range(s, rng);
        s.insert(Place(s, rng), s.substr(first, count));
      }
      break;
    case 7: {  // a run of one byte or one token: long lines, endless items
      const std::string unit = rng.OneIn(2) ? std::string(1, kBytes[rng.Below(kBytes.size())])
                                            : rng.Pick(dict.Tokens);
      const size_t times = 1 + rng.Below(rng.OneIn(32) ? dict.LongestRun : 64);
      std::string run;
      for (size_t i = 0; i < times && run.size() < dict.LongestRun; ++i) run += unit;
      s.insert(Place(s, rng), run);
      break;
    }
    case 8: {  // a number becomes a token
      const auto runs = Numbers(s);
      if (runs.empty()) break;
      const auto [first, count] = rng.Pick(runs);
      s.replace(first, count, rng.Pick(dict.Tokens));
      break;
    }
    case 9:  // insert a token
      s.insert(Place(s, rng), rng.Pick(dict.Tokens));
      break;
    case 10: {  // the start of this and the end of another
      const std::string& other = rng.Pick(dict.Seeds);
      s = s.substr(0, Place(s, rng)) + other.substr(rng.Below(other.size() + 1));
      break;
    }
    case 11: {  // every line end of one kind becomes another
      static const char* const kEnds[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n", ","};
      const std::string from = rng.OneIn(2) ? "\n" : "\r\n";
      const std::string to = kEnds[rng.Below(6)];
      std::string out;
      for (size_t i = 0; i < s.size();) {
        if (s.compare(i, from.size(), from) == 0) {
          out += to;
          i += from.size();
        } else {
          out += s[i++];
        }
      }
      s = out;
      break;
    }
    case 12: {  // the whole file again, a few times over
      const std::string once = s;
      for (size_t n = 1 + rng.Below(4); n > 0 && s.size() < dict.LongestRun; --n) s += once;
      break;
    }
  }
}

}  // namespace

std::string Mutate(const Dictionary& dict, Rng& rng) {
  if (rng.OneIn(64)) {
    std::string noise(rng.Below(rng.OneIn(4) ? 4096 : 64), '\0');
    for (char& c : noise) c = static_cast<char>(rng.Below(256));
    return noise;
  }
  std::string s = rng.Pick(dict.Seeds);
  for (size_t n = 1 + rng.Below(rng.OneIn(4) ? 8 : 3); n > 0; --n) MutateOnce(s, dict, rng);
  return s;
}

}  // namespace kestravo::hostile
