#include "export/local_time.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"

namespace orrel {
namespace {

// The local time of a clock reading in a zone, as the stand-in clock converts it.
struct ZoneCase {
  std::int64_t clock;
  const char* zone;
  std::int64_t offset;
  const char* iso;
};

TEST(LocalTime, GivesTheDateTimeAndTheZonesOffset) {
  for (const ZoneCase& c : {
           ZoneCase{testkit::kDefaultClock, "UTC0", 0, "2024-01-05T15:07:09+00:00"},
           ZoneCase{testkit::kDefaultClock, "IST-5:30", 19800, "2024-01-05T20:37:09+05:30"},
           // A three-letter zone name: the Windows C runtime reads no longer one.
           ZoneCase{testkit::kDefaultClock, "GST-10", 36000, "2024-01-06T01:07:09+10:00"},
           ZoneCase{testkit::kDefaultClock, "EST5", -18000, "2024-01-05T10:07:09-05:00"},
           // Half an hour west, and summer time in a zone with daylight saving.
           ZoneCase{testkit::kDefaultClock, "NST3:30", -12600, "2024-01-05T11:37:09-03:30"},
           ZoneCase{1720000000, "EST5EDT,M3.2.0,M11.1.0", -14400, "2024-07-03T05:46:40-04:00"},
           // Before 1970, across a leap day, and past 2038.
           ZoneCase{-86400, "UTC0", 0, "1969-12-31T00:00:00+00:00"},
           // Year 0 and the year before it: four digits, after a sign for the latter.
           ZoneCase{-62167219200, "UTC0", 0, "0000-01-01T00:00:00+00:00"},
           ZoneCase{-62198755200, "UTC0", 0, "-0001-01-01T00:00:00+00:00"},
           ZoneCase{951782400, "UTC0", 0, "2000-02-29T00:00:00+00:00"},
           ZoneCase{2200000000, "UTC0", 0, "2039-09-18T23:06:40+00:00"},
       }) {
    testkit::FixedClock clock(c.clock, c.zone);
    const std::tm local = clock.localTime(c.clock);
    EXPECT_EQ(utcOffsetSeconds(local, c.clock), c.offset) << c.zone;
    EXPECT_EQ(isoLocalTime(local, c.clock), c.iso) << c.zone;
  }
}

}  // namespace
}  // namespace orrel
