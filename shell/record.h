// Reading the high-score file, apart from opening it, so that a file held in
// memory reads the same way as one on disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace kestravo {

// The first item of the high-score file in `in` as a signed 32-bit number:
// a UTF-8 byte-order mark, blanks and line ends before it are skipped, and it
// ends at the first comma, blank or line end. Nothing when the file cannot be
// read, holds no item, or its first item is not a whole number that fits in
// 32 bits.
std::optional<int32_t> ReadHiScore(std::FILE* in);

}  // namespace kestravo
