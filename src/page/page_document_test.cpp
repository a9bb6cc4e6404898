#include "page/page_document.h"

#include <gtest/gtest.h>

#include <string>

namespace orrel {
namespace {

std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) {
    return "(missing " + open + ")";
  }
  const std::size_t from = start + open.size();
  return text.substr(from, text.find(close, from) - from);
}

// Whatever the trader's name or the export's strings hold, the page's elements stay whole: the
// title is plain text, no "<" of the export can end its script element, and the drawing loses
// only its XML declaration.
TEST(PageDocument, KeepsEveryPartWithinItsElement) {
  const std::string page =
      pageDocument("Ann & <Co> \"x\"\x01", "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 1 1\"/>\n",
                   "{\"name\":\"</script><!--\"}\n");
  EXPECT_EQ(between(page, "<title>", "</title>"), "Ann &amp; &lt;Co&gt; &quot;x&quot;\xEF\xBF\xBD");
  EXPECT_EQ(between(page, "<main id=\"map\" aria-label=\"The map\">\n", "<div id=\"overview\""),
            "<svg viewBox=\"0 0 1 1\"/>\n");
  EXPECT_EQ(between(page, "id=\"orrel-export\">", "</script>"),
            "{\"name\":\"\\u003c/script>\\u003c!--\"}\n");
  EXPECT_EQ(between(page, "id=\"orrel-words\">", "</script>"),
            "{\n  \"warpStates\": {\n    \"bothWays\": \"both ways\",\n"
            "    \"oneWay\": \"one way\",\n    \"returnUnknown\": \"return unknown\"\n  },\n"
            "  \"modes\": {\n    \"defensive\": \"Defensive\",\n    \"toll\": \"Charge Toll\",\n"
            "    \"offensive\": \"Offensive\"\n  }\n}");
  EXPECT_EQ(between(page, "id=\"orrel-changes\">", "</script>"), "null");
  for (const char* place : {"@TITLE@", "@DRAWING@", "@EXPORT@", "@WORDS@", "@CHANGES@", "@STYLE@",
                            "@SCRIPT@", "@POLICY@"}) {
    EXPECT_EQ(page.find(place), std::string::npos) << place;
  }
  // The page's own style and script, built in.
  EXPECT_NE(between(page, "<style>\n", "</style>").find("#map"), std::string::npos);
  EXPECT_NE(page.find("window.orrel = {"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// A run with --changes hands the page its lines, each with its sector, inside their own element.
TEST(PageDocument, CarriesTheChangesWithTheirSectors) {
  const std::string page = pageDocument("t", "<svg/>", "{}",
                                        std::vector<ChangeEntry>{{3, "fighters 3 gone </script>"},
                                                                 {0, "fighters total 1 -> 0 (-1)"}});
  EXPECT_EQ(between(page, "id=\"orrel-changes\">", "</script>"),
            "[\n  {\n    \"sector\": 3,\n    \"text\": \"fighters 3 gone \\u003c/script>\"\n  },\n"
            "  {\n    \"sector\": 0,\n    \"text\": \"fighters total 1 -> 0 (-1)\"\n  }\n]");
}

}  // namespace
}  // namespace orrel
