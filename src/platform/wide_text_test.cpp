#include "platform/wide_text.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

struct WideCase {
  const char* label;
  std::u16string units;
  std::string bytes;
};

class WideTextTest : public ::testing::TestWithParam<WideCase> {};

// Each way, and back again to exactly the units the system gave.
TEST_P(WideTextTest, ConvertsBothWaysAndBackUnchanged) {
  const WideCase& c = GetParam();
  EXPECT_EQ(utf8FromUtf16(c.units), c.bytes);
  EXPECT_EQ(utf16FromUtf8(c.bytes), c.units);
  EXPECT_EQ(utf16FromUtf8(utf8FromUtf16(c.units)), c.units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WideTextTest,
    ::testing::Values(
        WideCase{"empty", u"", ""}, WideCase{"ascii", u"C:\\GAMES\\KV\\", "C:\\GAMES\\KV\\"},
        WideCase{"twoBytes", u"J\u00f6rg", "J\xc3\xb6rg"},
        WideCase{"threeBytes", u"\u6355\u83b7", "\xe6\x8d\x95\xe8\x8e\xb7"},
        WideCase{"surrogatePair", u"\U0001F680", "\xf0\x9f\x9a\x80"},
        WideCase{"loneHighSurrogate", std::u16string(1, u'\xd83d') + u"x", "\xed\xa0\xbdx"},
        WideCase{"loneLowSurrogateAtTheEnd", u"a" + std::u16string(1, u'\xdc00'), "a\xed\xb0\x80"},
        WideCase{"lowThenHigh", std::u16string{u'\xdc00', u'\xd800'}, "\xed\xb0\x80\xed\xa0\x80"}),
    [](const auto& info) { return info.param.label; });

// Bytes that begin no well-formed sequence (a stray continuation byte, a truncated or overlong
// sequence, a code beyond U+10FFFF) each stand for the character of their own number.
TEST(WideText, BytesOfNoSequenceStandForTheirOwnNumbers) {
  EXPECT_EQ(utf16FromUtf8("\x94"), std::u16string(1, u'\x94'));
  EXPECT_EQ(utf16FromUtf8("a\xe6\x8d"), (std::u16string{u'a', u'\xe6', u'\x8d'}));
  EXPECT_EQ(utf16FromUtf8("\xc0\xaf"), (std::u16string{u'\xc0', u'\xaf'}));
  EXPECT_EQ(utf16FromUtf8("\xf4\x90\x80\x80"),
            (std::u16string{u'\xf4', u'\x90', u'\x80', u'\x80'}));
}

}  // namespace
}  // namespace orrel
