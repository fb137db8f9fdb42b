// Rounding, number texts and the random generator.
#include <gtest/gtest.h>

#include "shell/numbers.h"

namespace kestravo {
namespace {

TEST(Numbers, RoundsHalvesToEvenAndTakesTheIntegerPartDownwards) {
  const struct {
    double v, round, intPart;
  } cases[] = {{2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -3}, {-0.5, -0, -1}, {0.49, 0, 0},
               {7.6, 8, 7}, {-7.6, -8, -8}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.v), c.round) << c.v;
    EXPECT_EQ(IntPart(c.v), c.intPart) << c.v;
  }
  // 40000 lies above the 16-bit range and is expected to come back as 32767; -12.5 rounds half to
  // even, giving -12.
  EXPECT_EQ(CInt(40000.0), 32767);
  EXPECT_EQ(CInt(-12.5), -12);
}

TEST(Numbers, ThreeTextForms) {
  const struct {
    double v;
    const char *print, *plain, *sign;
  } cases[] = {{1000, " 1000 ", "1000", " 1000"}, {0, " 0 ", "0", " 0"},
               {-5, "-5 ", "-5", "-5"}, {2147483647.0, " 2147483647 ", "2147483647", " 2147483647"},
               {2.5, " 2.5 ", "2.5", " 2.5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PrintForm(c.v), c.print);
    EXPECT_EQ(PlainText(c.v), c.plain);
    EXPECT_EQ(SignedText(c.v), c.sign);
  }
}

// Two unseeded generators must give the same sequence; b skips the two draws already checked on a
// so both stay in step, and 100000 draws must stay inside [0, 1) while coming within 0.001 of each
// end.
TEST(Random, FixedStartSameSequenceInRange) {
  Rng a, b;
  // The first draws of a generator that was never seeded.
  EXPECT_NEAR(a.Next(), 0.7055475, 1e-7);
  EXPECT_NEAR(a.Next(), 0.533424, 1e-6);
  b.Next();
  b.Next();
  double lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const double v = a.Next();
    ASSERT_EQ(v, b.Next());
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0);
  EXPECT_LT(hi, 1.0);
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
}

}  // namespace
}  // namespace kestravo
