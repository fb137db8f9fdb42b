// Damaged and random files for the readers: a small deterministic mutation
// engine with its own generator, seeded from good files and edge cases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestravo::hostile {

// splitmix64: the same sequence on every machine and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; n > 0.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  bool OneIn(size_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[Below(v.size())];
  }

 private:
  uint64_t state_;
};

// What the mutations draw from.
struct Dictionary {
  std::vector<std::string> Seeds;   // whole good or edge-case files
  std::vector<std::string> Tokens;  // numbers, separators and marks to insert
  size_t LongestRun = 1 << 16;      // of one repeated byte or token
  size_t HeaderBytes = 0;           // when set, most byte changes fall here
};

// One to several mutations of a seed, or, now and then, random bytes.
std::string Mutate(const Dictionary& dict, Rng& rng);

}  // namespace kestravo::hostile
