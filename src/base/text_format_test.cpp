#include "base/text_format.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

TEST(ControlsAsQuestionMarks, EachControlCharacterIsOneQuestionMark) {
  struct Case {
    std::string_view text;
    const char* shown;
  };
  for (const Case& c : {
           Case{"plain text, caf\xc3\xa9 \xe2\x80\x94 ok",
                "plain text, caf\xc3\xa9 \xe2\x80\x94 ok"},
           Case{"--\x1b]0;owned\x07", "--?]0;owned?"},  // a title set through OSC ... BEL
           Case{"a\tb\r\nc\x7f", "a?b??c?"},            // C0 and DEL
           Case{"x\xc2\x9b"
                "31m",
                "x?31m"},                                  // CSI as C1 in UTF-8: one mark
           Case{"\xc2\xa0\xc2\x80\xc2", "\xc2\xa0?\xc2"},  // C2 A0 is a letter; a lone C2 stays
           Case{std::string_view("n\0l", 3), "n?l"},
       }) {
    EXPECT_EQ(withControlsAsQuestionMarks(c.text), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace orrel
