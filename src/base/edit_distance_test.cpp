#include "base/edit_distance.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

TEST(EditDistance, CountsEachKindOfEditOnceAndIgnoresTheCaseOfAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "json", 4},
      {"--travers", "--traders", 1},  // changed
      {"--jsno", "--json", 1},        // neighbours swapped
      {"-help", "--help", 1},         // put in
      {"Mira Sol ", "Mira Sol", 1},   // taken out
      {"Mira  Sol", "mira sol", 1},   // case is no edit
      {"--HELP", "--help", 0},
      {"ca", "abc", 3},           // a swap is not edited again
      {"Ald\x94", "ald\x99", 1},  // bytes beyond ASCII keep their case
      {"kitten", "sitting", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editDistanceIgnoringAsciiCase(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(editDistanceIgnoringAsciiCase(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace orrel
