/*
 * Checks the two conversions against each other and against fixed dates. The fixed dates pin the
 * count to the real calendar, which a round trip alone cannot do, since two errors that cancel
 * would pass it. The long walk then looks for gaps and repeats between them.
 */
#include "base/civil_date.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

TEST(CivilDate, KnownDaysBothWays) {
  struct Case {
    std::int64_t days;
    std::int64_t year;
    int month;
    int day;
  };
  // The pairs sit on edges: the days around 1970, a leap day in a century year, and the turn from
  // year -1 to year 0.
  for (const Case& c : {Case{0, 1970, 1, 1}, Case{-1, 1969, 12, 31}, Case{11016, 2000, 2, 29},
                        Case{11017, 2000, 3, 1}, Case{-719528, 0, 1, 1},
                        Case{-719529, -1, 12, 31}, Case{25462, 2039, 9, 18}}) {
    EXPECT_EQ(daysFromCivil(c.year, c.month, c.day), c.days) << c.days;
    const CivilDate date = civilFromDays(c.days);
    EXPECT_EQ(date.year, c.year) << c.days;
    EXPECT_EQ(date.month, c.month) << c.days;
    EXPECT_EQ(date.day, c.day) << c.days;
  }
}

// Every day over several eras either side of 1970 comes back as itself, and the next day is
// the next date.
TEST(CivilDate, EveryDayRoundTripsAndFollowsTheDayBefore) {
  // One day before the loop's first, so that the first step has a predecessor.
  CivilDate before = civilFromDays(-1500001);
  for (std::int64_t days = -1500000; days <= 1500000; ++days) {
    const CivilDate date = civilFromDays(days);
    ASSERT_EQ(daysFromCivil(date.year, date.month, date.day), days);
    const bool nextDay = date.year == before.year && date.month == before.month &&
                         date.day == before.day + 1;
    const bool nextMonth = date.day == 1 && ((date.year == before.year &&
                                              date.month == before.month + 1) ||
                                             (date.year == before.year + 1 && date.month == 1 &&
                                              before.month == 12));
    ASSERT_TRUE(nextDay || nextMonth) << days;
    before = date;
  }
}

}  // namespace
}  // namespace orrel
