/*
 * Checks the code page 437 conversion from three sides: literal UTF-8 for ASCII and a sample of
 * upper bytes, distinct code points over the whole byte range, and a comparison with iconv. That
 * last test is built where <iconv.h> exists and skips itself at run time when the library has no
 * CP437.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define ORREL_HAVE_ICONV 1
#endif

namespace orrel {
namespace {

TEST(Cp437, AsciiStaysAsItIs) {
  for (int b = 0; b < 0x80; ++b) {
    // The count constructor gives a one-byte string even for b = 0, so the NUL byte is compared
    // too.
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(cp437ToUtf8(byte), byte) << b;
  }
}

TEST(Cp437, TheUpperHalfByHand) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  for (const Case& c : {
           Case{0x80, "\xC3\x87"},      // C cedilla
           Case{0x8F, "\xC3\x85"},      // A ring
           Case{0x9B, "\xC2\xA2"},      // cent
           Case{0x9E, "\xE2\x82\xA7"},  // peseta
           Case{0x9F, "\xC6\x92"},      // f hook
           Case{0xA9, "\xE2\x8C\x90"},  // reversed not
           Case{0xB0, "\xE2\x96\x91"},  // light shade
           Case{0xC4, "\xE2\x94\x80"},  // horizontal line
           Case{0xDB, "\xE2\x96\x88"},  // full block
           Case{0xE1, "\xC3\x9F"},      // sharp s
           Case{0xE6, "\xC2\xB5"},      // micro
           Case{0xEC, "\xE2\x88\x9E"},  // infinity
           Case{0xFE, "\xE2\x96\xA0"},  // black square
           Case{0xFF, "\xC2\xA0"},      // no-break space
       }) {
    EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int{c.byte};
  }
  // Mixed text: 0x94 and 0xE1 grow to two bytes each, while the control code 0x01 stays a control
  // code.
  EXPECT_EQ(cp437ToUtf8("Z\x94\xE1 \x01"), "Z\xC3\xB6\xC3\x9F \x01");
}

TEST(Cp437, EveryByteHasItsOwnCharacter) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t codePoint = cp437CodePoint(static_cast<unsigned char>(b));
    EXPECT_FALSE(codePoint >= 0xD800 && codePoint <= 0xDFFF) << b;
    // insert() gives false in second for a value already there, so no two bytes may share a code
    // point.
    EXPECT_TRUE(seen.insert(codePoint).second) << b;
  }
}

#ifdef ORREL_HAVE_ICONV
// The C library's own conversion, where it has one, agrees on all 256 bytes.
TEST(Cp437, AgreesWithTheSystemConversion) {
  const iconv_t converter = iconv_open("UTF-8", "CP437");
  // iconv_open reports failure as -1 cast to iconv_t, not as null.
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "no CP437 conversion in this C library";
  }
  for (int b = 0; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    // iconv advances both pointers and lowers both counts, so they are set afresh for each byte; a
    // three-byte character leaves outLeft at 5, and 8 - 5 gives the length compared.
    char* inAt = in;
    char* outAt = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1));
    EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(b))),
              std::string(out, sizeof out - outLeft))
        << b;
  }
  iconv_close(converter);
}
#endif

}  // namespace
}  // namespace orrel
