#include "base/case_folding.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

TEST(CaseFolding, FoldsOneCodePointForOne) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"OUT.CAP", "out.cap"},
      {"Café.JSON", "café.json"},
      {"CAFÉ", "café"},
      {"ẞ Straße", "ß straße"},  // capital sharp s folds to ß, not to "ss"
      {"ΣΊΣΥΦΟΣ", "σίσυφοσ"},    // final and medial sigma alike
      {"ǅ ǈ", "ǆ ǉ"},            // title-case digraphs
      {"ＡＢＣ", "ａｂｃ"},      // full-width letters
      {"𐐀𐐁", "𐐨𐐩"},              // beyond the first plane
      {"İ", "İ"},                // dotted capital I: no simple folding
      {"already folded 123", "already folded 123"},
      {"\xC9T\xC9.json", "\xC9t\xC9.json"},  // not UTF-8: ASCII letters only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(caseFoldedUtf8(c.text), c.folded);
  }
  EXPECT_EQ(simpleCaseFold(U'K'), U'k');
  EXPECT_EQ(simpleCaseFold(0x212A), U'k');  // the Kelvin sign
  EXPECT_EQ(simpleCaseFold(0x10FFFF), char32_t{0x10FFFF});
}

}  // namespace
}  // namespace orrel
