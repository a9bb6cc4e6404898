/*
 * Checks the entities, the replaced control codes, the bytes kept as they are, and appending.
 */
#include "base/markup_text.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

TEST(MarkupText, EntitiesForMarkupAndReplacementForControlCodes) {
  EXPECT_EQ(markupText("Ann & <Co> \"x\" 'y'"), "Ann &amp; &lt;Co&gt; &quot;x&quot; 'y'");
  // The length of 10 is given because a C string would end at the NUL.
  EXPECT_EQ(markupText(std::string_view("a\tb\nc\rd\x01\0e", 10)),
            "a\tb\nc\xEF\xBF\xBD"
            "d\xEF\xBF\xBD\xEF\xBF\xBD"
            "e");
  EXPECT_EQ(markupText("S\xC3\xB8ren \x7F"), "S\xC3\xB8ren \x7F");
  std::string out = "<b>";
  // Text already in out, here "<b>", is not escaped again.
  appendMarkupText(out, "1 > 0");
  EXPECT_EQ(out, "<b>1 &gt; 0");
}

}  // namespace
}  // namespace orrel
