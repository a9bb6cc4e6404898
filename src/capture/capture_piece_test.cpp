/*
 * Checks the text a CapturePiece builds against separately formed expectations. Number fields are
 * compared with what snprintf pads to the same width, line feeds must come out as CR LF, and a
 * piece of more than 1500 bytes must keep its whole content. The last two tests pass several
 * fields through one line call and, in a build with AddressSanitizer, let a field write past the
 * room it declares.
 */
#include "capture/capture_piece.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "base/number_format.h"

namespace orrel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CapturePiece, DecimalFieldsAreWhatPrintfWouldWrite) {
  // Several values sit on either side of a change in digit count, such as 999 and 1000. kMin is
  // included because its magnitude does not fit in 32 signed bits.
  const std::int32_t values[] = {0,     7,      -7,      9,     10,    99,    -99,
                                 999,   1000,   9999,    -9999, 10000, 32767, -32768,
                                 99999, 100000, 1234567, kMax,  kMin};
  // A width narrower than the number must not cut it: 1234567 in width 3 still takes seven
  // characters, as with printf.
  const int widths[] = {0, 1, 3, 4, 5, 8, 10, 16};
  for (const std::int32_t value : values) {
    for (const int width : widths) {
      char expected[32];
      std::snprintf(expected, sizeof expected, "%*d", width, static_cast<int>(value));
      CapturePiece line;
      line.decimal(value, width);
      EXPECT_EQ(line.bytes(), expected) << value << " in " << width;
    }
  }
}

TEST(CapturePiece, GroupedFieldsAreTheFormattersTextRightAligned) {
  const std::int32_t values[] = {0, 999, 1000, -1000, 32767, 100000, 9088, kMax, kMin};
  const double reals[] = {0.0, 0.5, 1.5, 12345.0, 98766.4, 86420.5, 1e15, -2.5, 1e300};
  const int widths[] = {0, 5, 10, 16, 34};
  for (const int width : widths) {
    for (const std::int32_t value : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%*s", width, formatGrouped(value).c_str());
      CapturePiece line;
      line.grouped(value, width);
      EXPECT_EQ(line.bytes(), expected) << value << " in " << width;
    }
    for (const double real : reals) {
      // 1e300 has 301 digits and 100 commas, 401 characters, so the 64 bytes used for the integers
      // would not hold it.
      char expected[512];
      std::snprintf(expected, sizeof expected, "%*s", width, formatGroupedReal(real).c_str());
      CapturePiece line;
      line.groupedReal(real, width);
      EXPECT_EQ(line.bytes(), expected) << real << " in " << width;
    }
  }
}

TEST(CapturePiece, LineFeedsBecomeCrLfAndThePieceIsFormedInOrder) {
  CapturePiece line;
  line.text("  ").decimal(8, 4).text("  ").grouped(250, 10).text("       ").text("  Corp\n\n");
  EXPECT_EQ(line.bytes(), "     8         250         Corp\r\n\r\n");
  line.clear();
  // Percent signs pass through as plain text, a lone CR stays as it is, and an empty text adds
  // nothing.
  line.text("100% of %s\n").text("\r").lineEnd().text("").text("\nx");
  EXPECT_EQ(line.bytes(), "100% of %s\r\n\r\r\n\r\nx");
}

TEST(CapturePiece, APieceLongerThanTheUsualRoomIsKeptWhole) {
  CapturePiece line;
  const std::string longText(1000, '=');
  line.text(longText).groupedReal(std::numeric_limits<double>::max(), 500).lineEnd();
  EXPECT_EQ(line.bytes().size(), 1000u + 500u + 2u);
  // The largest double has 309 digits and 102 commas, 411 characters, which leaves 500 - 411 = 89
  // spaces of padding.
  EXPECT_EQ(line.bytes().substr(1000, 89), std::string(89, ' '));
  EXPECT_EQ(line.bytes().substr(1089, 8), "179,769,");
}

// A line of fields, a field for each of some values among them, formed in one piece.
TEST(CapturePiece, ALineIsItsFieldsInOrder) {
  using namespace text_field;
  const std::int16_t warps[] = {7, -8, 12345};
  CapturePiece piece;
  piece.text("x")
      .line(Decimal{1000, 4},
            each(warps,
                 [](std::int16_t w) {
                   return Decimal{w, 5};
                 }),
            Grouped{-1234, 7}, Text{"%"}, LineEnd{})
      .line(Text{""});
  // Full columns run together: 12345 fills its five, so nothing separates it from the -8 before
  // it. The empty Text of the second line call adds no bytes.
  EXPECT_EQ(piece.bytes(), "x1000    7   -812345 -1,234%\r\n");
}

// A field that writes past the room it asked for: in the sanitizer build the run stops at the
// first byte too many, however much room the buffer happens to have beyond it.
struct Overreaching {
  // Three bytes are asked for and write puts down four.
  static constexpr std::size_t room() { return 3; }
  static char* write(char* at) { return text_field::text(at, "four"); }
};

TEST(CapturePieceDeathTest, AFieldOutgrowingItsRoomStopsTheSanitizerBuild) {
#if ORREL_POISONED_ROOM
  EXPECT_DEATH(
      {
        CapturePiece piece;
        piece.line(text_field::Text{"ok"}, Overreaching{});
      },
      "use-after-poison");
#else
  GTEST_SKIP() << "only a build with AddressSanitizer checks the room byte by byte";
#endif
}

}  // namespace
}  // namespace orrel
