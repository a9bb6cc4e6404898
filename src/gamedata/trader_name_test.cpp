#include "gamedata/trader_name.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orrel {
namespace {

#ifdef _WIN32
constexpr bool kArgumentsAreCharacters = true;  // the command line is UTF-16
#else
constexpr bool kArgumentsAreCharacters = false;
#endif

// These cases use letters that have the same byte in the code pages 437 and 850.
bool codePageFits() {
#ifdef _WIN32
  return ::GetOEMCP() == 437 || ::GetOEMCP() == 850;
#else
  return true;
#endif
}

struct ArgumentCase {
  const char* argument;
  const char* stored;
  bool storable;
  bool bytesOnly;  // an argument that only a byte-oriented command line can hold
};

TEST(TraderNameFromArgument, KeepsTheTypedTextAndFindsItsCodePageBytes) {
  if (!codePageFits()) {
    GTEST_SKIP() << "the system's DOS code page is neither 437 nor 850";
  }
  for (const ArgumentCase& c : {
           ArgumentCase{"Bob", "Bob", true, false}, ArgumentCase{"", "", true, false},
           ArgumentCase{"Ald\xC3\xB6 \xC3\x89mile", "Ald\x94 \x90mile", true, false},
           ArgumentCase{"\xE2\x96\x91\x01", "\xB0\x01", true, false},  // a shade, a control code
           ArgumentCase{"\xD0\x9C\xD0\xB8 Sol", "?? Sol", false, false},
           ArgumentCase{"Ald\x94 Varga", "Ald\x94 Varga", true, true},
           ArgumentCase{"\xC3", "\xC3", true, true},
           ArgumentCase{"\xED\xA0\x80", "\xED\xA0\x80", true, true},  // a lone surrogate's form
       }) {
    if (c.bytesOnly && kArgumentsAreCharacters) {
      continue;
    }
    const TraderName name = traderNameFromArgument(c.argument);
    EXPECT_EQ(name.typed, c.argument);
    EXPECT_EQ(name.stored, c.stored) << c.argument;
    EXPECT_EQ(name.storable, c.storable) << c.argument;
  }
}

TEST(ConsoleTextOfStoredName, IsTheCodePagesCharacters) {
  if (!codePageFits()) {
    GTEST_SKIP() << "the system's DOS code page is neither 437 nor 850";
  }
  EXPECT_EQ(textOfStoredName("Ald\x94 \x90mile"), "Ald\xC3\xB6 \xC3\x89mile");
  EXPECT_EQ(textOfStoredName("Mira Sol"), "Mira Sol");
}

}  // namespace
}  // namespace orrel
