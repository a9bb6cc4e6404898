/*
 * Treats arbitrary bytes as the JSON export of an earlier day and checks how they are handled in
 * three ways: by the parser alone, by a run that only asks what changed, and by a run that also
 * writes its new export over the same file. Each run gets its own in-memory game, so nothing
 * carries over from one check to the next. A check returns an empty string when it finds no fault,
 * and the first fault text ends the whole input. The seeds are produced by running the program on
 * the same small game.
 */
#include "earlier_export_fuzz.h"

#include <exception>
#include <new>
#include <string_view>

#include "base/failure.h"
#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "report/earlier_export.h"
#include "run/command_line.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel::fuzz {

namespace {

using fixture::GameBuilder;

// Ann, trader 4 of corporation 2, with fighters (one sector's charging tolls), mines, two ports
// that make a trade pair, a frontier and an avoided sector.
GameBuilder annsGame(std::int16_t turnsPerDay = 50) {
  GameBuilder g;
  g.trader(4, "Ann", 2).trader(6, "Eve", 3);
  g.setting(SettingsBlock::gameStartDay, 13140)
      .setting(SettingsBlock::turnsPerDay, turnsPerDay)
      .setting(SettingsBlock::stardockPresent, 1)
      .setting(SettingsBlock::stardockSector, 3);
  // Sectors 1 and 2 hold ports 1 and 2 and warp to each other, which the trade pair needs.
  g.sectorWord(1, SectorRecord::fighters, 40)
      .sectorWord(1, SectorRecord::fighterOwner, 4)
      .sectorWord(1, SectorRecord::mines, 7)
      .sectorWord(1, SectorRecord::mineOwner, -12)
      .sectorWord(1, SectorRecord::portNumber, 1)
      .warps(1, {2, 3});
  g.sectorWord(2, SectorRecord::fighters, 12)
      .sectorWord(2, SectorRecord::fighterOwner, -12)
      .sectorWord(2, SectorRecord::fighterMode, FighterMode::toll)
      .sectorReal(2, SectorRecord::tollCredits, fixture::encodeReal6(12345.5))
      .sectorWord(2, SectorRecord::portNumber, 2)
      .warps(2, {1, 4});
  // The signs of the first two products are opposite at the two ports, so what one buys the other
  // sells; the third sign is the same at both.
  for (const auto& [port, signs] : {std::pair{1, std::array<std::int16_t, 3>{-1, 1, 1}},
                                    std::pair{2, std::array<std::int16_t, 3>{1, -1, 1}}}) {
    g.portWord(port, PortRecord::classCode, 3)
        .portWord(port, PortRecord::active, 1)
        .portWord(port, PortRecord::lastUpdateDay, 13150)
        .portWord(port, PortRecord::lastUpdateMinute, 600);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      // Stock rises with the product index: 900, 1000, 1100. The signs array has three entries, so
      // productCount must not exceed three.
      g.portWord(port, wordAt(PortRecord::stock, k), static_cast<std::int16_t>(900 + 100 * k))
          .portWord(port, wordAt(PortRecord::capacityTens, k), 300)
          .portWord(port, wordAt(PortRecord::tradeSign, k), signs[static_cast<std::size_t>(k)]);
    }
  }
  // Only sectors 1 and 2 are travelled, while their warps also lead to 3 and 4; those two
  // untravelled ends are the frontier.
  g.travel(4, 1).travel(4, 2).avoid(4, 1000);
  return g;
}

// The game of the runs, in memory, with `earlier` as the file the runs compare with.
struct FuzzGame {
  explicit FuzzGame(const std::string& earlier, const GameBuilder& game = annsGame()) {
    memory.addGame(game);
    memory.files.addFile(kEarlierExportName, {earlier.begin(), earlier.end()});
  }
  // Puts the trader and the game directory before the given arguments, so callers pass only what
  // differs between runs. The run works on this object's files, which can be inspected afterwards.
  testkit::RunOutcome run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"Ann", "-KV", "game"});
    testkit::RunOutcome outcome =
        testkit::runInProcess(arguments, testkit::kDefaultClock, "UTC0", &memory.files);
    // With the hint joined to the report, a hint after a refusal breaks the one-line rule of
    // isEarlierExportRefusal, and a hint on a successful run counts as a report.
    outcome.err += outcome.hint;
    return outcome;
  }
  std::string earlierNow() {
    const std::vector<std::uint8_t>& bytes = memory.files.file(kEarlierExportName).bytes;
    return {bytes.begin(), bytes.end()};
  }

  testkit::MemoryGame memory;
};

// substr stops at the end of the text, so a text shorter than the start compares unequal instead
// of reading past its end.
bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Whether a report is the one message of an earlier export that cannot be compared with, and
// nothing more: the reader's (the file as found; with `compared`, also of another trader or
// game).
bool isEarlierExportRefusal(std::string_view report, bool compared) {
  const std::string_view head = "** ERROR ** The earlier export \"earlier.json\" ";
  // The three extra characters make sure the closing full stop and line end lie beyond the head.
  // The first line end must also be the last two characters, which rules out a second line.
  if (!startsWith(report, head) || report.size() < head.size() + 3 ||
      report.substr(report.size() - 3) != ".\r\n" || report.find("\r\n") != report.size() - 2) {
    return false;
  }
  const std::string_view what = report.substr(head.size());
  for (const std::string_view kind :
       {"is not JSON (line ", "is not an ORREL export: ", "is larger than any export can be ("}) {
    if (startsWith(what, kind)) {
      return true;
    }
  }
  // The parser is given only the text and the file name, so a message about another trader or game
  // counts as a fault unless a whole run produced it.
  return compared &&
         (startsWith(what, "is of another trader: ") || startsWith(what, "is of another game: "));
}

// Every printed change begins with its kind.
bool isChangeLine(std::string_view line) {
  for (const std::string_view kind :
       {"fighters ", "mines ", "tolls ", "port ", "travelled ", "warp ", "avoided ", "frontier ",
        "pair ", "nothing changed since ", "not compared: "}) {
    if (startsWith(line, kind)) {
      return true;
    }
  }
  return false;
}

// "" when `text` is lines that each end in the answers' line end and are changes.
std::string changeLinesFault(std::string_view text) {
  if (text.empty()) {
    return "no change and no line saying that nothing changed";
  }
  // Each pass removes one line with its end, so the loop finishes. An empty line is a fault too,
  // as it begins with no kind.
  while (!text.empty()) {
    const std::size_t end = text.find(kPipeLineEnd);
    if (end == std::string_view::npos) {
      return "a change without its line end";
    }
    if (!isChangeLine(text.substr(0, end))) {
      return "a line that is no change: " + std::string(text.substr(0, end));
    }
    text.remove_prefix(end + std::string_view(kPipeLineEnd).size());
  }
  return "";
}

// Drops the parsed value and looks only at how parsing ends. A RunFailure passes only with an
// empty system error and an accepted refusal; bad_alloc is caught before its base class so that it
// gets its own text.
std::string checkReader(const std::string& text) {
  try {
    parseEarlierExport(text, kEarlierExportName);
  } catch (const RunFailure& failure) {
    if (!failure.report().systemError.empty() ||
        !isEarlierExportRefusal(failure.report().message, false)) {
      return "the reader failed with another message: " + failure.report().message;
    }
  } catch (const std::bad_alloc&) {
    return "the reader ran out of memory";
  } catch (const std::exception& error) {
    return std::string("the reader failed with an exception: ") + error.what();
  }
  return "";
}

// Runs with no capture path and no export option. The check for files opened for writing comes
// before the status is looked at, so it covers answers and refusals alike.
std::string checkQuestion(const std::string& text) {
  FuzzGame game(text);
  const testkit::RunOutcome outcome = game.run({"--quiet", kChangesOption, kEarlierExportName});
  if (!game.memory.files.writesOpened.empty()) {
    return "the question opened " + game.memory.files.writesOpened.front() + " for writing";
  }
  if (outcome.status == 0) {
    if (!outcome.err.empty()) {
      return "an answer with a report: " + outcome.err;
    }
    return changeLinesFault(outcome.out);
  }
  // A refusal must leave standard output empty, so no changes may be printed before the earlier
  // export has been accepted.
  if (outcome.status != kExitFailure || !outcome.out.empty() ||
      !isEarlierExportRefusal(outcome.err, true)) {
    return "the question failed otherwise (status " + std::to_string(outcome.status) +
           "): " + outcome.err;
  }
  return "";
}

// Names the same file as the export to write and as the one to compare with, so the old content
// has to be read before the new replaces it.
std::string checkDailyCommand(const std::string& text) {
  FuzzGame game(text);
  const testkit::RunOutcome outcome = game.run({"out.cap", kJsonOption, kEarlierExportName,
                                                kChangesOption, kEarlierExportName, kQuietOption});
  if (outcome.status == 0) {
    if (!outcome.err.empty()) {
      return "a daily command that succeeded with a report: " + outcome.err;
    }
    if (std::string fault = checkReader(game.earlierNow()); !fault.empty()) {
      return "the export the daily command left: " + fault;
    }
    return changeLinesFault(outcome.out);
  }
  if (outcome.status != kExitFailure || !isEarlierExportRefusal(outcome.err, true)) {
    return "the daily command failed otherwise (status " + std::to_string(outcome.status) +
           "): " + outcome.err;
  }
  // A refusal has to come before any file is opened for writing, the capture included.
  if (!game.memory.files.writesOpened.empty()) {
    return "the refused daily command opened " + game.memory.files.writesOpened.front();
  }
  if (game.earlierNow() != text) {
    return "the refused daily command changed the earlier export";
  }
  return "";
}

// Runs one hour before the clock of the checks, so a seed is older than the run that compares with
// it. Gives an empty string when the run fails or leaves no document.
std::string annsExport(const GameBuilder& game) {
  testkit::MemoryGame memory;
  memory.addGame(game);
  const testkit::RunOutcome outcome = testkit::runInProcess(
      {"Ann", "out.cap", "-KV", "game", kJsonOption, "out.json", kQuietOption},
      testkit::kDefaultClock - 3600, "UTC0", &memory.files);
  const testkit::MemoryFileSystem::Entry* document = memory.files.find("out.json");
  if (outcome.status != 0 || document == nullptr) {
    return {};
  }
  return {document->bytes.begin(), document->bytes.end()};
}

}  // namespace

std::string checkEarlierExportInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The parser goes first, so a fault in parsing alone is reported as such and not as a failed
  // run.
  for (const auto check : {checkReader, checkQuestion, checkDailyCommand}) {
    if (std::string fault = check(text); !fault.empty()) {
      return fault;
    }
  }
  return "";
}

std::vector<std::pair<std::string, std::string>> earlierExportSeeds() {
  const std::string current = annsExport(annsGame());
  std::string older = current;
  for (const std::string_view key :
       {"\"storedStock\"", "\"capacityTens\"", "\"lastUpdate\"", "\"warpStates\""}) {
    // Each such key renamed out of the reader's sight, as an older export would lack it.
    for (std::size_t at = older.find(key); at != std::string::npos; at = older.find(key, at)) {
      // Overwrites the first letter after the quote, turning "storedStock" into "xtoredStock". The
      // length and the JSON syntax stay intact, and the next search from the same place no longer
      // matches this key.
      older[at + 1] = 'x';
    }
  }
  // The other game differs only in its turns per day, 60 against 50. The cut seed stops halfway
  // through the document.
  return {{"current", current},
          {"older", older},
          {"another-game", annsExport(annsGame(60))},
          {"cut", current.substr(0, current.size() / 2)}};
}

}  // namespace orrel::fuzz
