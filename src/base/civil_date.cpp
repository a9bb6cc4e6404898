/*
 * Both directions number the years from March, which puts the leap day last and lets one formula
 * give the start of every month. A year is split into its 400-year era and its place in it, 0 to
 * 399.
 */
#include "base/civil_date.h"

namespace orrel {

namespace {

constexpr std::int64_t kDaysPerEra = 146097;
// From 1 March of year 0, where the count starts so that a leap day ends its year, to
// 1 January 1970.
constexpr std::int64_t kDaysFromMarchOfYearZero = 719468;

}  // namespace

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March is month 0
  // Month starts come out as 0, 31, 61 and so on to 337 for February, so 29 February is day 337 +
  // 28 = 365.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kDaysFromMarchOfYearZero;
}

CivilDate civilFromDays(std::int64_t days) {
  const std::int64_t fromMarch = days + kDaysFromMarchOfYearZero;
  const std::int64_t era =
      (fromMarch >= 0 ? fromMarch : fromMarch - (kDaysPerEra - 1)) / kDaysPerEra;
  const std::int64_t dayOfEra = fromMarch - era * kDaysPerEra;
  // Takes out the leap days before dividing. On an era's last day, 146096, this is (146096 - 100 +
  // 4 - 1) / 365 = 399; without the final term it would be 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (kDaysPerEra - 1)) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is month 0
  CivilDate date;
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

}  // namespace orrel
