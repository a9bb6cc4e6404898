// The earlier export's fuzz harness in the suite: its seeds, and those seeds cut short and with
// bytes changed all along them, keep every property (earlier_export_fuzz.h).
#include "earlier_export_fuzz.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

std::string checked(const std::string& text) {
  return fuzz::checkEarlierExportInput(reinterpret_cast<const std::uint8_t*>(text.data()),
                                       text.size());
}

TEST(EarlierExportFuzz, TheSeedsCutAndChangedKeepEveryProperty) {
  const auto seeds = fuzz::earlierExportSeeds();
  ASSERT_EQ(seeds.size(), 4u);
  for (const auto& [name, text] : seeds) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(checked(text), "");
    // Cut at every 101st byte, and a byte changed at every 89th, to each of a few values that
    // end strings, numbers, objects and arrays or are no JSON at all.
    for (std::size_t at = 0; at < text.size(); at += 101) {
      EXPECT_EQ(checked(text.substr(0, at)), "") << "cut at " << at;
    }
    for (std::size_t at = 0; at < text.size(); at += 89) {
      for (const char byte : {'"', '9', '-', '}', ']', '\0', '\xff'}) {
        std::string changed = text;
        changed[at] = byte;
        EXPECT_EQ(checked(changed), "") << "byte " << at << " as " << int(byte);
      }
    }
  }
}

}  // namespace
}  // namespace orrel
