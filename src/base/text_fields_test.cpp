#include "base/text_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace orrel::text_field {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A line's room is the sum of its fields' own: each field's room holds whatever it writes, the
// widest and most negative values included, so no line can need more than it asked for.
TEST(TextFields, EveryFieldWritesWithinTheRoomItSaysItNeeds) {
  const std::int32_t values[] = {0, 9, -9, 99999, -32768, kMax, kMin};
  const int widths[] = {-3, 0, 1, 4, 10, 11, 16, 17, 40};
  for (const std::int32_t value : values) {
    for (const int width : widths) {
      char buffer[256];
      const Decimal decimal{value, width};
      EXPECT_LE(static_cast<std::size_t>(decimal.write(buffer) - buffer), decimal.room())
          << value << " in " << width;
      const Grouped grouped{value, width};
      EXPECT_LE(static_cast<std::size_t>(grouped.write(buffer) - buffer), grouped.room())
          << value << " grouped in " << width;
    }
  }
  // Fields of fields, and a field for each value, add up their parts' rooms.
  const std::int16_t warps[] = {7, 8};
  const auto line = fields(Text{"ab"},
                           each(warps,
                                [](std::int16_t w) {
                                  return Decimal{w, 5};
                                }),
                           LineEnd{});
  EXPECT_EQ(line.room(), 2 + 2 * decimalRoom(5) + 2);
}

// Appended to a string, fields take their own bytes and no more.
TEST(TextFields, AppendedFieldsLeaveNoRoomBehind) {
  std::string text = "Port BSS:";
  appendFields(text, Decimal{5, 3}, fields(Text{" -"}, Grouped{12345, 0}), Text{"%"});
  EXPECT_EQ(text, "Port BSS:  5 -12,345%");
}

}  // namespace
}  // namespace orrel::text_field
