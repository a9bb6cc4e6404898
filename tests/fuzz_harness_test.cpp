// The fuzzer's harness in the ordinary suite: its input format, its seeds (each a whole run
// with the exit status it was built for) and every input that once found a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "fixture/game_builder.h"
#include "fuzz_input.h"
#include "fuzz_run.h"
#include "fuzz_seeds.h"
#include "support/export_schema.h"
#include "support/test_platform.h"
#include "xml_check.h"

namespace orrel::fuzz {
namespace {

TEST(FuzzInput, DecodesWhatWasEncodedAndShapesEachFile) {
  FuzzCase original;
  original.traderName = "Bob";
  original.shapes = {FileShape::asGiven, FileShape::zeroPadded, FileShape::repeated,
                     FileShape::absent,  FileShape::asGiven,    FileShape::repeated};
  original.given = {{{1, 2, 3}, {4}, {5, 6}, {}, {}, {}}};
  original.lowerCaseNames = true;
  original.clockShiftMinutes = -90;
  original.timeZone = 3;
  original.exportOptionFirst = true;
  const std::vector<std::uint8_t> bytes = encodeFuzzInput(original);
  const FuzzCase decoded = decodeFuzzInput(bytes.data(), bytes.size());

  EXPECT_EQ(decoded.traderName, "Bob");
  EXPECT_EQ(decoded.shapes, original.shapes);
  EXPECT_EQ(decoded.given, original.given);
  EXPECT_TRUE(decoded.lowerCaseNames);
  EXPECT_FALSE(decoded.captureIsGameFile);
  EXPECT_FALSE(decoded.currentDirectory);
  EXPECT_EQ(decoded.clockShiftMinutes, -90);
  EXPECT_EQ(decoded.timeZone, 3);
  EXPECT_FALSE(decoded.exportIsGameFile);
  EXPECT_TRUE(decoded.exportOptionFirst);

  EXPECT_EQ(decoded.shapedFile(0), (std::vector<std::uint8_t>{1, 2, 3}));
  const auto padded = decoded.shapedFile(1);
  ASSERT_TRUE(padded);
  EXPECT_EQ(padded->size(), readLength(1));
  EXPECT_EQ((*padded)[0], 4);
  EXPECT_EQ((*padded)[1], 0);
  const auto repeated = decoded.shapedFile(2);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->size(), readLength(2));
  EXPECT_EQ((*repeated)[readLength(2) - 1], 6);  // 3876 is even: ...5, 6
  EXPECT_FALSE(decoded.shapedFile(3));
  EXPECT_EQ(decoded.shapedFile(5)->size(), readLength(5));  // nothing to repeat: zeros
}

TEST(FuzzInput, PatchesRebuildAFileAndDropWhatFallsBeyondItsLength) {
  std::vector<std::uint8_t> file(3000, 0);
  file[0] = 1;
  file[7] = 2;  // close enough to join the first patch
  file[600] = 3;
  for (std::size_t k = 1000; k < 1400; ++k) {
    file[k] = static_cast<std::uint8_t>(k);  // longer than one patch holds
  }
  FuzzCase fuzzCase;
  fuzzCase.shapes[0] = FileShape::patched;
  fuzzCase.given[0] = patchesFor(file);
  EXPECT_EQ(fuzzCase.shapedFile(0), file);

  // 10 bytes long, a patch across the end, a patch wholly beyond it, a patch cut off.
  fuzzCase.given[0] = {10, 0, 0, 8, 0, 0, 3, 7, 8, 9, 50, 0, 0, 1, 5, 2, 0, 0, 9};
  EXPECT_EQ(fuzzCase.shapedFile(0), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 8}));
}

TEST(FuzzInput, AnyBytesDecodeEvenWhenTheyEndEarly) {
  const std::uint8_t name[] = {'A', 0, 'B', '\n', 0xff};
  const FuzzCase cut = decodeFuzzInput(name, sizeof name);
  EXPECT_EQ(cut.traderName, "A");
  EXPECT_EQ(cut.shapes[0], FileShape::absent);
  EXPECT_EQ(cut.shapes[4], FileShape::asGiven);
  for (const auto& bytes : cut.given) {
    EXPECT_TRUE(bytes.empty());
  }
  const FuzzCase empty = decodeFuzzInput(nullptr, 0);
  EXPECT_EQ(empty.traderName, "");
  EXPECT_EQ(checkFuzzInput(nullptr, 0), "");
  EXPECT_EQ(checkFuzzMap(nullptr, 0), "");
}

TEST(FuzzSeeds, EachSeedRunsCleanlyToTheStatusItWasBuiltFor) {
  for (const Seed& seed : seedCorpus()) {
    std::string violation;
    const FuzzRun run = runFuzzCase(seed.fuzzCase, violation);
    EXPECT_EQ(violation, "") << seed.name;
    EXPECT_EQ(run.status, seed.expectedStatus) << seed.name << "\n" << run.err;
    const std::vector<std::uint8_t> bytes = encodeFuzzInput(seed.fuzzCase);
    EXPECT_EQ(checkFuzzInput(bytes.data(), bytes.size()), "") << seed.name;
    EXPECT_EQ(checkFuzzMap(bytes.data(), bytes.size()), "") << seed.name;
  }
}

// The property's other half, which only the schema's validator can check: each seed's and each
// regression's export, where its run succeeds, is a valid document.
// The fuzz check's reading of a map: a well-formed document passes, and each way a document can
// be broken is named.
TEST(FuzzMapCheck, TellsAWellFormedDocumentFromABrokenOne) {
  EXPECT_EQ(fuzz::xmlFault("<?xml version=\"1.0\"?>\n<svg a=\"1\" b='&amp;&#x41;&#65;'>"
                           "<g><title>A &lt; B</title></g><!-- - --><text/></svg>\n"),
            "");
  struct Case {
    const char* document;
    const char* fault;
  };
  const Case cases[] = {
      {"<svg><g></svg>", "an end tag that closes nothing open at byte 13"},
      {"<svg><g>", "the element g is never closed"},
      {"<svg>a & b</svg>", "a bare \"&\""},
      {"<svg>&nbsp;</svg>", "a reference to no character: &nbsp;"},
      {"<svg a=\"1\" a=\"2\"/>", "an attribute given twice at byte 12"},
      {"<svg a=1/>", "an unquoted value at byte 7"},
      {"<svg a=\"<\"/>", "a \"<\" in a value at byte 7"},
      {"<svg/><svg/>", "a second root element at byte 10"},
      {"<svg>\x01</svg>", "a control code at byte 5"},
      {"<svg>\xC3</svg>", "not UTF-8"},
      {"", "no root element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(fuzz::xmlFault(c.document), c.fault);
  }
  // A page: its drawing and its export are checked, the script around them is not.
  const std::string page =
      "<!DOCTYPE html><html><body><svg><g/></svg><script type=\"application/json\" "
      "id=\"orrel-export\">{\"a\": 1}</script><script>if (a < b && c) {}</script></body></html>";
  EXPECT_EQ(fuzz::mapFault(page, true), "");
  std::string broken = page;
  broken.replace(broken.find("{\"a\""), 1, "[");
  EXPECT_EQ(fuzz::mapFault(broken, true), "the page's export is not JSON");
  EXPECT_EQ(fuzz::mapFault("<svg></svg>", false),
            "the drawing does not begin with the XML declaration");
}

TEST(FuzzSeeds, EveryExportIsValidUnderTheSchema) {
  if (testkit::kLacksSchemaValidator != nullptr) {
    GTEST_SKIP() << testkit::kLacksSchemaValidator;
  }
  testkit::TempDirectory temp;
  std::vector<std::string> documents;
  std::vector<FuzzCase> cases;
  for (const Seed& seed : seedCorpus()) {
    cases.push_back(seed.fuzzCase);
  }
  for (const auto& entry : std::filesystem::directory_iterator(ORREL_FUZZ_REGRESSIONS)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
      const std::vector<std::uint8_t> bytes = fixture::readFileBytes(entry.path());
      cases.push_back(decodeFuzzInput(bytes.data(), bytes.size()));
    }
  }
  for (const FuzzCase& fuzzCase : cases) {
    std::string violation;
    const FuzzRun run = runFuzzCase(fuzzCase, violation, true);
    if (run.status == 0 && run.exportExists) {
      documents.push_back(temp / (std::to_string(documents.size()) + ".json"));
      std::ofstream(documents.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(run.exportDocument.data()),
                 static_cast<std::streamsize>(run.exportDocument.size()));
    }
  }
  ASSERT_FALSE(documents.empty());
  EXPECT_TRUE(testkit::exportSchemaAccepts(documents));
}

// A missing folder fails rather than replaying nothing; the count replayed is shown and kept in
// the test's record.
TEST(FuzzRegressions, EveryInputThatOnceFoundAFaultNowPasses) {
  const std::filesystem::path directory = ORREL_FUZZ_REGRESSIONS;
  ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory << " is missing";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') {
      continue;
    }
    const std::vector<std::uint8_t> bytes = fixture::readFileBytes(entry.path());
    EXPECT_EQ(checkFuzzInput(bytes.data(), bytes.size()), "") << entry.path();
    EXPECT_EQ(checkFuzzMap(bytes.data(), bytes.size()), "") << entry.path();
    ++replayed;
  }
  RecordProperty("inputsReplayed", replayed);
  std::cout << "Replayed " << replayed << " inputs from " << directory.string() << "\n";
}

}  // namespace
}  // namespace orrel::fuzz
