#include "shell/numbers.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace kestravo {

int16_t CInt(double v) {
  const double r = Round(v);
  if (!(r >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
  const double r = Round(v);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

std::string PlainText(double v) {
  char buf[64];
  // Whole numbers print as digits alone; other values with up to seven
  // significant digits, as single-precision reals show.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", v);
  }
  // A negative zero prints as zero.
  if (std::strcmp(buf, "-0") == 0) return "0";
  return buf;
}

std::string SignedText(double v) {
  std::string s = PlainText(v);
  return s[0] == '-' ? s : " " + s;
}

std::string PrintForm(double v) { return SignedText(v) + " "; }

}  // namespace kestravo
