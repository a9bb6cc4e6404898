/*
 * Checks the grouped texts of 32-bit integers and doubles through the two string-returning
 * formatters, which run the buffer-writing ones underneath. The cases sit where the code changes
 * course: at a new comma, at halves, at results of zero, at 2^64 and at the values that are not
 * finite.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace orrel {
namespace {

TEST(FormatGrouped, PutsACommaBetweenGroupsOfThreeDigits) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {65536, "65,536"},
      {100000, "100,000"},
      {999999, "999,999"},
      {1234567, "1,234,567"},
      {2147483647, "2,147,483,647"},
      {-1, "-1"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-100000, "-100,000"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
  };
  // 999 and 1000 lie on either side of the first comma, and INT32_MIN has a magnitude that no
  // int32_t can hold.
  for (const auto& c : cases) {
    EXPECT_EQ(formatGrouped(c.value), c.text) << c.value;
  }
}

TEST(FormatGroupedReal, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {0.4, "0"},
      {0.5, "0"},
      {0.6, "1"},
      {1.5, "2"},
      {2.5, "2"},
      {3.5, "4"},
      {999.4, "999"},
      {999.5, "1,000"},
      {1000.5, "1,000"},
      {1001.5, "1,002"},
      {12345.0, "12,345"},
      {0.49999999999999994, "0"},                     // the largest double below one half
      {4503599627370494.5, "4,503,599,627,370,494"},  // the last halves below 2^52
      {4503599627370495.5, "4,503,599,627,370,496"},
      {4503599627370497.0, "4,503,599,627,370,497"},  // 2^52 + 1: already whole
  };
  // A half goes up when the whole part is odd: 2.5 stays at 2, 3.5 becomes 4. Rounding comes
  // before grouping, so 999.5 gains a digit and a comma. The value just below one half guards
  // against rounding by adding 0.5 and taking the floor, since that sum is already 1.0 in a
  // double.
  for (const auto& c : cases) {
    EXPECT_EQ(formatGroupedReal(c.value), c.text) << c.value;
  }
}

TEST(FormatGroupedReal, NegativeValuesKeepTheirSignUnlessTheyRoundToZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.0, "0"},    {-0.4, "0"},        {-0.5, "0"},
      {-1e-300, "0"}, {-0.6, "-1"},       {-2.5, "-2"},
      {-3.5, "-4"},   {-999.5, "-1,000"}, {-1234567.0, "-1,234,567"},
  };
  // Rounding works on the magnitude, so -2.5 gives -2 just as 2.5 gives 2. The sign is dropped
  // when the rounded magnitude is zero, which is why -0.5 has none and -0.6 does.
  for (const auto& c : cases) {
    EXPECT_EQ(formatGroupedReal(c.value), c.text) << c.value;
  }
}

TEST(FormatGroupedReal, WritesHugeValuesInFullAndNamesTheNonFiniteOnes) {
  EXPECT_EQ(formatGroupedReal(1e18), "1,000,000,000,000,000,000");
  EXPECT_EQ(formatGroupedReal(-1e18), "-1,000,000,000,000,000,000");
  // 2^70 is exact in a double: every one of its digits is written, none made up or cut.
  EXPECT_EQ(formatGroupedReal(std::ldexp(1.0, 70)), "1,180,591,620,717,411,303,424");
  // Either side of 2^64, where the digits stop coming from a 64-bit integer.
  EXPECT_EQ(formatGroupedReal(std::ldexp(1.0, 64) - 2048.0), "18,446,744,073,709,549,568");
  // Doubles just below 2^64 lie 2048 apart, so the case before this is the largest that still goes
  // through a 64-bit integer, and this is the first that snprintf writes.
  EXPECT_EQ(formatGroupedReal(std::ldexp(1.0, 64)), "18,446,744,073,709,551,616");
  EXPECT_EQ(formatGroupedReal(-std::ldexp(1.0, 63)), "-9,223,372,036,854,775,808");

  // 1e300 is not a round number in binary: all 301 digits of the double are written exactly.
  EXPECT_EQ(formatGroupedReal(1e300),
            "1,000,000,000,000,000,052,504,760,255,204,420,248,704,468,581,108,159,154,915,85"
            "4,115,511,802,457,988,908,195,786,371,375,080,447,864,043,704,443,832,883,878,17"
            "6,942,523,235,360,430,575,644,792,184,786,706,982,848,387,200,926,575,803,737,83"
            "0,233,794,788,090,059,368,953,234,970,799,945,081,119,038,967,640,880,074,652,74"
            "2,780,142,494,579,258,788,820,056,842,838,115,669,472,196,386,865,459,400,540,16"
            "0");

  const std::string largest = formatGroupedReal(std::numeric_limits<double>::max());
  // 309 digits make 103 full groups, hence 102 commas.
  EXPECT_EQ(largest.size(), 309u + 102u);
  EXPECT_EQ(largest.substr(0, 8), "179,769,");
  // With the sign this text has 412 characters, which fills kGroupedRealTextMax exactly.
  EXPECT_EQ(formatGroupedReal(-std::numeric_limits<double>::max()), "-" + largest);

  EXPECT_EQ(formatGroupedReal(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(formatGroupedReal(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(formatGroupedReal(std::numeric_limits<double>::quiet_NaN()), "nan");
  // NaN is tested before the sign is looked at, so a negative one gets no "-".
  EXPECT_EQ(formatGroupedReal(-std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace orrel
