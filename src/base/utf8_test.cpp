/*
 * Checks encoding and decoding against the same literal bytes, then the stricter test of whole
 * texts. The two differ on surrogates: the single-sequence functions carry them, the strict test
 * refuses them.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace orrel {
namespace {

TEST(Utf8, EachLengthOfSequenceBothWays) {
  struct Case {
    char32_t code;
    const char* bytes;
  };
  for (const Case& c : {Case{U'A', "A"}, Case{0x00F6, "\xC3\xB6"}, Case{0x20AC, "\xE2\x82\xAC"},
                        Case{0xD800, "\xED\xA0\x80"}, Case{0x1F680, "\xF0\x9F\x9A\x80"},
                        Case{0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
    std::string text;
    // Each case goes out and back, so U+D800 must survive as three bytes.
    appendUtf8(text, c.code);
    EXPECT_EQ(text, c.bytes) << std::hex << static_cast<unsigned>(c.code);
    char32_t decoded = 0;
    EXPECT_EQ(decodeUtf8At(text, 0, decoded), text.size())
        << std::hex << static_cast<unsigned>(c.code);
    EXPECT_EQ(static_cast<unsigned>(decoded), static_cast<unsigned>(c.code));
  }
}

TEST(Utf8, StrictTextHasShortestFormsAndNoSurrogates) {
  // Empty text has no sequence that could break a rule.
  EXPECT_TRUE(isStrictUtf8(""));
  EXPECT_TRUE(isStrictUtf8("Ald\xC3\xB6 Varga"));
  EXPECT_TRUE(isStrictUtf8("\xEF\xBC\xAD\xF0\x9F\x9A\x80"));
  // The cases fail at different checks: 0x94 and 0xC0 as lead bytes, "\xC3" on length, 0x41 as a
  // continuation.
  for (const char* broken : {"Ald\x94 Varga",     // a code page 437 byte
                             "\xC3",              // cut short
                             "\xC0\xAF",          // an over-long "/"
                             "\xED\xA0\x80",      // a lone surrogate
                             "\xF4\x90\x80\x80",  // beyond U+10FFFF
                             "\xE2\x82\x41"}) {   // a continuation that is not one
    EXPECT_FALSE(isStrictUtf8(broken)) << broken;
  }
}

}  // namespace
}  // namespace orrel
