/*
 * Turns a decoded fuzz case into a complete run on in-memory files and checks what the run leaves
 * behind. runFuzzCase builds the game and the command line, runs the program, copies the results
 * into a FuzzRun and applies the rules that hold for a single run. checkFuzzInput then repeats the
 * case with a JSON export and compares the two runs, reading the capture back to match it against
 * the export figure by figure. checkFuzzMap repeats the case with a map instead. Fault texts are
 * passed up as strings, and an empty one means that the checks held.
 */
#include "fuzz_run.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/number_format.h"
#include "capture/capture_screens.h"
#include "gamedata/records.h"
#include "run/command_line.h"
#include "run/run.h"
#include "support/memory_game.h"
#include "support/test_platform.h"
#include "xml_check.h"

namespace orrel::fuzz {

namespace {

// 1000 sectors listed twice with room for the widest figures, and the scans: far more than
// any capture needs, far less than a runaway loop would write.
constexpr std::size_t kCaptureLimit = 8u << 20;

// The size test has to come first: for a shorter text the subtraction would wrap around and
// compare would throw.
bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The cast to unsigned char matters, as std::tolower is undefined for negative values other than
// EOF.
std::string lowerCase(std::string name) {
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Every CR starts a CR LF, every LF ends one, and every other byte is printable ASCII.
std::string captureTextFault(const std::vector<std::uint8_t>& capture) {
  for (std::size_t k = 0; k < capture.size(); ++k) {
    const std::uint8_t c = capture[k];
    if (c == '\r') {
      if (k + 1 >= capture.size() || capture[k + 1] != '\n') {
        return "a carriage return without a line feed at byte " + std::to_string(k);
      }
      // Steps over the line feed of the pair, so the next pass does not take it for a bare one.
      ++k;
    } else if (c == '\n') {
      return "a line feed without a carriage return at byte " + std::to_string(k);
    } else if (c < 0x20 || c > 0x7e) {
      return "byte " + std::to_string(c) + " at " + std::to_string(k);
    }
  }
  return "";
}

// Checks the outputs of one run against each other: exit status, console, report and capture have
// to tell the same story. It relies on runFuzzCase having emptied the capture fields when the
// capture path names a game file, since game data would fail the text rules.
std::string checkRun(const FuzzRun& run, const std::string& capturePath) {
  if (run.status != 0 && run.status != 1 && run.status != 2) {
    return "exit status " + std::to_string(run.status);
  }
  if (run.out.rfind(testkit::kBanner, 0) != 0) {
    return "the banner does not come first";
  }
  // Status 0 and an empty report must go together, in both directions: a silent failure is a
  // fault, and so is a success with a report.
  if ((run.status == 0) != run.err.empty()) {
    return "a report on standard error does not match exit status " + std::to_string(run.status);
  }
  // Every report line ends in CR LF but the system error line, which ends in a bare line feed.
  if (!run.err.empty() && !endsWith(run.err, "\n")) {
    return "the report does not end its last line";
  }
  if ((run.status == 0) != endsWith(run.out, "Done.\r\n")) {
    return "\"Done.\" does not match exit status " + std::to_string(run.status);
  }
  // The line ends on both sides make this match a whole console line, not the same words inside
  // another one.
  const bool writing = run.out.find("\r\nWriting " + capturePath + "\r\n") != std::string::npos;
  if (run.status == 0 && !writing) {
    return "a run that succeeded never said it was writing";
  }
  if (!writing && capturePath == "out.cap" && run.captureExists) {
    return "a capture file was created by a run that never reached the capture";
  }
  if (run.capture.size() > kCaptureLimit) {
    return "a capture of " + std::to_string(run.capture.size()) + " bytes";
  }
  // The text rules also hold for a capture that a failed run began and left incomplete.
  if (writing) {
    if (std::string fault = captureTextFault(run.capture); !fault.empty()) {
      return "capture text: " + fault;
    }
  }
  if (run.status == 0) {
    const std::string text(run.capture.begin(), run.capture.end());
    if (!endsWith(text, kFinalPrompt)) {
      return "the capture does not end on the main prompt";
    }
  }
  return "";
}

using Json = nlohmann::json;

// Splits at CR LF and keeps what follows the last one, even when it is empty: "a\r\nb" gives two
// entries and "a\r\n" gives "a" and "". A capture ends on a prompt, so its last entry has no line
// end.
std::vector<std::string> lines(const std::string& capture) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = capture.find("\r\n", start)) != std::string::npos; start = end + 2) {
    result.push_back(capture.substr(start, end - start));
  }
  result.push_back(capture.substr(start));
  return result;
}

// Cuts a fixed-width column and trims the spaces around it. A column that starts beyond the line's
// end, or holds only spaces, gives an empty string, so columns left out at the end of a line can
// be compared like blank ones. From "ab  12 ", position 2 and width 4 give "12".
std::string field(const std::string& line, std::size_t at, std::size_t width = std::string::npos) {
  if (at >= line.size()) {
    return "";
  }
  std::string text = line.substr(at, width);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return "";
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "-1,234" as a number; text that is not a grouped number is an error.
long long ungrouped(std::string text) {
  // Commas are removed wherever they stand. std::stoll throws when there is no number or it is too
  // large, and the length test catches trailing text: "12x" uses two of its three characters.
  // exportDisagreement catches these exceptions and reports them as a fault.
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  std::size_t used = 0;
  const long long value = std::stoll(text, &used);
  if (used != text.size()) {
    throw std::invalid_argument("not a number: " + text);
  }
  return value;
}

// A credit figure of the export as the capture writes it.
std::string creditsText(const Json& value) {
  // A figure that the export holds as a string is compared as it stands; a number goes through
  // formatGroupedReal first.
  return value.is_string() ? value.get<std::string>() : formatGroupedReal(value.get<double>());
}

std::string printed(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Matches whole lines only and throws when there is none, so callers can add an offset to the
// result without testing it. The exception ends up as a fault text in exportDisagreement.
std::size_t lineIndex(const std::vector<std::string>& all, const std::string& wanted,
                      std::size_t from = 0) {
  for (std::size_t k = from; k < all.size(); ++k) {
    if (all[k] == wanted) {
      return k;
    }
  }
  throw std::out_of_range("the capture has no line \"" + wanted + "\"");
}

// Finds the figures by the fixed phrases around them, as their widths vary. The first character of
// the line is skipped: in " 1,234 Fighters and 56 Mines are in use throughout the Universe." the
// phrase starts at 6, so characters 1 to 5 give "1,234", and the mines run from 20 up to the next
// phrase at 22.
std::string statusDisagreement(const Json& universe, const std::vector<std::string>& all) {
  const std::string fightersAnd = " Fighters and ";
  const std::string minesInUse = " Mines are in use throughout the Universe.";
  const std::string netWorth = " ports are open for business and have a net worth of ";
  for (const std::string& line : all) {
    const std::size_t fighters = line.find(fightersAnd);
    const std::size_t mines = line.find(minesInUse);
    if (fighters != std::string::npos && mines != std::string::npos) {
      const std::size_t minesAt = fighters + fightersAnd.size();
      if (ungrouped(line.substr(1, fighters - 1)) != universe.at("fighters").get<long long>() ||
          ungrouped(line.substr(minesAt, mines - minesAt)) !=
              universe.at("mines").get<long long>()) {
        return "the universe's fighters or mines";
      }
    }
    const std::size_t worth = line.find(netWorth);
    if (worth != std::string::npos) {
      const std::size_t worthAt = worth + netWorth.size();
      // The net worth runs to the end of the line without its last character, which closes the
      // sentence. It is compared as text, so its grouping and decimals have to agree as well.
      if (std::stoll(line.substr(1, worth - 1)) != universe.at("ports").get<long long>() ||
          line.substr(worthAt, line.size() - worthAt - 1) != creditsText(universe.at("netWorth"))) {
        return "the ports or their net worth";
      }
    }
  }
  return "";
}

// A trader name spelled like one of the long options is that option, met first: the answer
// the run must give, or "" for a name.
std::string longOptionAnswer(const std::string& name) {
  if (name == kHelpOption) {
    return helpText(PathRules::native());
  }
  if (name == kVersionOption) {
    return versionLine();
  }
  return "";
}

// A trader name spelled like a long option that neither answers nor takes a file (--quiet,
// --traders) is that option: the run is another kind of run, whose game files must still be
// left as they were.
bool nameIsAnotherKindOfRun(const std::string& name) {
  const LongOption* option = findLongOption(name);
  // --json takes a file and so does not count here. --help and --version take none, but they have
  // an answer, which the last test uses to tell them apart.
  return option != nullptr && option->file == nullptr && longOptionAnswer(name).empty();
}

// Walks the fighter table and the export's sectors in step, so the order must agree as well as the
// figures. The rule of 59 equals signs marks where this table starts; the mine table has one of
// 36. The walk ends at the total line or at the line saying that there are none.
std::string fighterScanDisagreement(const Json& scan, const std::vector<std::string>& all) {
  std::size_t k = lineIndex(all, std::string(59, '=')) + 1;
  long long sum = 0;
  const Json& sectors = scan.at("sectors");
  std::size_t listed = 0;
  for (; all[k] != "No fighters deployed" && all[k].find(" Total") == std::string::npos; ++k) {
    if (listed >= sectors.size()) {
      return "a fighter line the export does not have";
    }
    const Json& entry = sectors[listed++];
    const std::string owner = field(all[k], 25, 12) == "Personal" ? "personal" : "corporate";
    const std::string mode = field(all[k], 37, 12);
    const std::map<std::string, std::string> modes = {
        {"defensive", "Defensive"}, {"toll", "Charge Toll"}, {"offensive", "Offensive"}};
    const std::string tolls = field(all[k], 49);
    // An entry without a mode or tolls must have that column blank in the capture. A mode that is
    // not in the map makes at() throw, which is reported as a fault.
    if (std::stoi(field(all[k], 2, 4)) != entry.at("sector").get<int>() ||
        ungrouped(field(all[k], 8, 10)) != entry.at("count").get<long long>() ||
        owner != entry.at("owner").get<std::string>() ||
        mode != (entry.contains("mode") ? modes.at(entry["mode"].get<std::string>()) : "") ||
        tolls != (entry.contains("tolls") ? creditsText(entry["tolls"]) : "")) {
      return "fighter line \"" + all[k] + "\"";
    }
    sum += entry["count"].get<long long>();
  }
  // The loop catches lines that the export lacks; this catches the opposite case, export entries
  // left over after the last line.
  if (listed != sectors.size()) {
    return "fighter sectors the capture does not list";
  }
  const long long total = scan.at("totalFighters").get<long long>();
  if (sum != total) {
    return "the fighter counts do not add up to their total";
  }
  // Without a total line the export must give a total of zero and have no totalTolls key at all.
  if (all[k] == "No fighters deployed") {
    return total == 0 && !scan.contains("totalTolls") ? "" : "fighter totals without a total line";
  }
  // The line has one " Total" after the fighters and another after the tolls. The phrase is six
  // characters long, so with the two at 18 and 30 the tolls are the six characters from 24.
  const std::size_t second = all[k].rfind(" Total");
  const std::size_t first = all[k].find(" Total");
  if (ungrouped(field(all[k], 2, 16)) != total ||
      field(all[k], first + 6, second - first - 6) != creditsText(scan.at("totalTolls"))) {
    return "fighter total line \"" + all[k] + "\"";
  }
  return "";
}

// Works as the fighter scan does, but on the table under the rule of 36 equals signs, whose lines
// have no mode or tolls.
std::string mineScanDisagreement(const Json& scan, const std::vector<std::string>& all) {
  std::size_t k = lineIndex(all, std::string(36, '=')) + 1;
  long long sum = 0;
  const Json& sectors = scan.at("sectors");
  std::size_t listed = 0;
  for (; all[k] != "No mines deployed" && all[k].find(" Total") == std::string::npos; ++k) {
    if (listed >= sectors.size()) {
      return "a mine line the export does not have";
    }
    const Json& entry = sectors[listed++];
    const std::string owner = field(all[k], 24) == "Personal" ? "personal" : "corporate";
    // The count is read without removing commas, so a grouped figure in a sector line would stop
    // at its comma and disagree. The total line below may be grouped.
    if (std::stoi(field(all[k], 2, 4)) != entry.at("sector").get<int>() ||
        std::stoll(field(all[k], 8, 10)) != entry.at("count").get<long long>() ||
        owner != entry.at("owner").get<std::string>()) {
      return "mine line \"" + all[k] + "\"";
    }
    sum += entry["count"].get<long long>();
  }
  const long long total = scan.at("totalMines").get<long long>();
  if (listed != sectors.size() || sum != total) {
    return "the mine counts do not add up to their total";
  }
  // The line that says there are no mines has no figure to read, so there the total itself must be
  // zero.
  if (all[k] == "No mines deployed" ? total != 0 : ungrouped(field(all[k], 2, 16)) != total) {
    return "mine total line \"" + all[k] + "\"";
  }
  return "";
}

std::string listingsDisagreement(const Json& doc, const std::vector<std::string>& all) {
  // The avoided sectors run on in one line, after a blank one.
  const std::size_t avoidedAt = lineIndex(all, "<List Avoided Sectors>") + 2;
  std::vector<int> avoided;
  std::istringstream numbers(all[avoidedAt]);
  // Reads until the line has no further number; an empty line gives an empty list, which matches
  // an export without avoided sectors. The lists are compared in order.
  for (int sector; numbers >> sector;) {
    avoided.push_back(sector);
  }
  if (avoided != doc.at("avoidedSectors").get<std::vector<int>>()) {
    return "the avoided sectors";
  }

  // The export lists only some sectors while the capture has a line for each one, so the entries
  // are keyed by sector for the loop below.
  std::map<int, std::vector<int>> travelled;
  for (const Json& entry : doc.at("travelledSectors")) {
    travelled[entry.at("sector").get<int>()] = entry.at("warps").get<std::vector<int>>();
  }
  const std::size_t warpsAt = lineIndex(all, "Computer command (?=Help) ? : ") + 1;
  std::map<int, Json> ports;
  for (const Json& entry : doc.at("ports")) {
    ports[entry.at("sector").get<int>()] = entry;
  }
  // The port lines follow the warp lines after two lines in between. Sector j stands at offset j -
  // 1 in both listings, as sectors count from 1.
  const std::size_t portsAt = warpsAt + kSectorCount + 2;
  for (int j = 1; j <= kSectorCount; ++j) {
    // The warp line, written again from the export's figures: a wide warp runs into the
    // column before it, so the line is compared whole rather than taken apart.
    std::string expected = printed("%4d", j);
    const auto seen = travelled.find(j);
    const std::vector<int> shown = seen != travelled.end() ? seen->second : std::vector<int>{};
    // A sector that is not travelled and one travelled without warps both show a single 0, so
    // sector 7 gives "   7    0".
    for (const int warp : shown.empty() ? std::vector<int>{0} : shown) {
      expected += printed("%5d", warp);
    }
    if (all[warpsAt + static_cast<std::size_t>(j) - 1] != expected) {
      return "the warps of sector " + std::to_string(j);
    }
    // Likewise the port line.
    expected = printed("%4d", j);
    const auto port = ports.find(j);
    if (port == ports.end()) {
      // A sector without a port has a 0 right after one space, as in "   7 0", not in a five-wide
      // column like the warps.
      expected += " 0";
    } else {
      for (const Json& product : port->second.at("products")) {
        // The minus sign marks a product the port buys and stands before the stock column. Buying
        // with a stock of 900 at 30 percent gives " -  900  30%".
        expected += product.at("trade") == "buying" ? " -" : "  ";
        expected += printed("%5d", product.at("stock").get<int>());
        expected += printed(" %3d%%", product.at("percentFull").get<int>());
      }
    }
    if (all[portsAt + static_cast<std::size_t>(j) - 1] != expected) {
      return "the port line of sector " + std::to_string(j);
    }
  }
  return "";
}

// The long option answers on standard output after the banner, with status 0, and the run
// opens no file.
std::string checkLongOptionRun(const FuzzRun& run, const std::string& answer,
                               const testkit::MemoryFileSystem& files) {
  if (run.status != 0 || !run.err.empty()) {
    return "a long option gave status " + std::to_string(run.status) + " and a report";
  }
  // The comparison is exact, so a "Done." line or any other text after the answer is a fault.
  if (run.out != testkit::kBanner + answer) {
    return "a long option did not answer with its text";
  }
  if (!files.readsOpened.empty() || !files.writesOpened.empty()) {
    return "a long option opened a file";
  }
  return "";
}

}  // namespace

// Gives the path in the directory and letter case that runFuzzCase uses to store the game files,
// so that it can hit KVCORP.DAT. checkFuzzInput calls it again for the paths it expects in the
// console and the report; both must get the same answer.
std::string exportPathFor(const FuzzCase& fuzzCase) {
  if (!fuzzCase.exportIsGameFile) {
    return "out.json";
  }
  return (fuzzCase.currentDirectory ? "" : "game/") +
         std::string(fuzzCase.lowerCaseNames ? "kvcorp.dat" : "KVCORP.DAT");
}

std::string exportDisagreement(const std::string& document, const std::string& capture) {
  // With exceptions turned off, a syntax error gives a discarded value, which gets its own message
  // instead of the one about the capture's shape.
  const Json doc = Json::parse(document, nullptr, false);
  if (doc.is_discarded()) {
    return "the export does not parse";
  }
  try {
    const std::vector<std::string> all = lines(capture);
    // All four comparisons are evaluated before the loop looks at the first result. An exception
    // from one of them therefore hides a disagreement that an earlier one had already found.
    for (const std::string& fault :
         {statusDisagreement(doc.at("universe"), all),
          fighterScanDisagreement(doc.at("fighterScan"), all),
          mineScanDisagreement(doc.at("mineScan"), all), listingsDisagreement(doc, all)}) {
      if (!fault.empty()) {
        return "the export disagrees with the capture: " + fault;
      }
    }
  } catch (const std::exception& error) {
    return std::string("the export does not match the capture's shape: ") + error.what();
  }
  return "";
}

// Plays one case from start to end on a fresh in-memory game. The violation is set on every call,
// to the first broken rule or to an empty string, so callers can reuse the same variable. The
// export and the map are added only on request, which lets callers compare runs that differ in
// nothing else.
FuzzRun runFuzzCase(const FuzzCase& fuzzCase, std::string& violation, bool withExport,
                    const std::string& mapPath) {
  const std::string directory = fuzzCase.currentDirectory ? "" : "game/";
  testkit::MemoryGame memory(directory);
  for (int k = 0; k < kFileCount; ++k) {
    std::optional<std::vector<std::uint8_t>> bytes = fuzzCase.shapedFile(k);
    // An absent file is simply not added, so the run meets a directory without it.
    if (!bytes) {
      continue;
    }
    std::string name = fileName(k);
    if (fuzzCase.lowerCaseNames) {
      name = lowerCase(name);
    }
    memory.add(name, std::move(*bytes));
  }
  const std::string capturePath =
      fuzzCase.captureIsGameFile
          ? directory + (fuzzCase.lowerCaseNames ? "travels.dat" : "TRAVELS.DAT")
          : "out.cap";

  // The trader name is passed as it was decoded, so it can also be read as an option; the checks
  // further down allow for that.
  std::vector<std::string> arguments{fuzzCase.traderName, capturePath};
  if (!fuzzCase.currentDirectory) {
    arguments.insert(arguments.end(), {"-KV", "game"});
  }
  const std::string exportPath = exportPathFor(fuzzCase);
  if (withExport) {
    arguments.insert(fuzzCase.exportOptionFirst ? arguments.begin() : arguments.end(),
                     {"--json", exportPath});
  }
  if (!mapPath.empty()) {
    arguments.insert(arguments.end(), {"--map", mapPath});
  }
  // Widening before the multiplication matters: the shift may be any 32-bit number of minutes, and
  // 2,147,483,647 times 60 does not fit in 32 bits.
  const std::int64_t clock =
      testkit::kDefaultClock + static_cast<std::int64_t>(fuzzCase.clockShiftMinutes) * 60;
  // The mask keeps the index within the four time zones whatever value the case holds.
  const testkit::RunOutcome outcome = testkit::runInProcess(
      arguments, clock, kTimeZones[static_cast<std::size_t>(fuzzCase.timeZone & 3)], &memory.files);

  FuzzRun run;
  run.status = outcome.status;
  run.out = outcome.out;
  run.err = outcome.err;
  if (const testkit::MemoryFileSystem::Entry* capture = memory.files.find(capturePath)) {
    run.captureExists = true;
    run.capture = capture->bytes;
  }
  // A game file named as the export is no export, whatever the run did with it.
  if (const testkit::MemoryFileSystem::Entry* document = memory.files.find(exportPath);
      withExport && document != nullptr && !memory.holds(exportPath)) {
    run.exportExists = true;
    run.exportDocument = document->bytes;
  }
  if (const testkit::MemoryFileSystem::Entry* map = memory.files.find(mapPath);
      !mapPath.empty() && map != nullptr) {
    run.mapExists = true;
    run.mapDocument = map->bytes;
  }
  // When the capture path names a game file, what was found there is game data. It is cleared
  // before checkRun, which would otherwise judge it as capture text.
  const bool captureIsData = memory.holds(capturePath);
  if (captureIsData) {
    run.captureExists = false;
    run.capture.clear();
  }

  const std::string answer = longOptionAnswer(fuzzCase.traderName);
  // The rules of checkRun describe a run that makes a capture, so another kind of run is held only
  // to the checks below.
  if (nameIsAnotherKindOfRun(fuzzCase.traderName)) {
    violation.clear();
  } else {
    violation =
        answer.empty() ? checkRun(run, capturePath) : checkLongOptionRun(run, answer, memory.files);
  }
  // Looked at only when nothing else is wrong, so the first fault found is the one reported.
  if (violation.empty()) {
    if (const std::string changed = memory.changedFile(); !changed.empty()) {
      violation = "the game file " + changed + " changed";
    }
  }
  // Such a run has to be refused, since finishing would mean writing over the data. A long option
  // that only prints its answer may succeed, as it never gets to the capture.
  if (violation.empty() && answer.empty() && captureIsData && run.status == 0) {
    violation = "a run whose capture is a game file succeeded";
  }
  return run;
}

// Checks a map document in either of its forms. An HTML page must hold both a drawing and an
// embedded JSON export, and only the drawing is cut out for the XML check; a plain SVG file is
// checked whole.
std::string mapFault(const std::string& document, bool page) {
  std::string_view drawing = document;
  if (page) {
    const std::size_t start = document.find("<svg");
    const std::size_t end = document.find("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) {
      return "the page holds no drawing";
    }
    // Adding 6 takes in the closing tag itself: with the start at 100 and the closing tag at 500,
    // the drawing is 406 characters long.
    drawing = std::string_view(document).substr(start, end + 6 - start);
    const std::string opening = "<script type=\"application/json\" id=\"orrel-export\">";
    const std::size_t json = document.find(opening);
    // Searching from the opening tag onwards skips the end of an earlier script. If the opening
    // was not found, this search finds nothing either, and both are tested together.
    const std::size_t jsonEnd = document.find("</script>", json);
    if (json == std::string::npos || jsonEnd == std::string::npos) {
      return "the page holds no export";
    }
    const std::string exported =
        document.substr(json + opening.size(), jsonEnd - json - opening.size());
    if (!nlohmann::json::accept(exported)) {
      return "the page's export is not JSON";
    }
  } else if (document.rfind("<?xml", 0) != 0) {
    return "the drawing does not begin with the XML declaration";
  }
  if (const std::string fault = xmlFault(drawing); !fault.empty()) {
    return "the drawing is not well-formed XML: " + fault;
  }
  return "";
}

// Runs the case without and then with an export. The plain run is the reference: the second may
// differ from it only by what the export adds, or by its refusal. The branches go from runs that
// cannot be compared, through refused and unfinished ones, to the complete run whose export is
// read against the capture.
std::string checkFuzzInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCase fuzzCase = decodeFuzzInput(data, size);
  std::string violation;
  const FuzzRun plain = runFuzzCase(fuzzCase, violation);
  if (!violation.empty()) {
    return violation;
  }
  const FuzzRun exported = runFuzzCase(fuzzCase, violation, true);
  if (!violation.empty()) {
    return "with the export: " + violation;
  }
  // A name spelled --json is that option, and the second run's own --json then a second one;
  // a name spelled --quiet or --traders makes another kind of run: each run has been checked on
  // its own.
  if (fuzzCase.traderName == kJsonOption || nameIsAnotherKindOfRun(fuzzCase.traderName)) {
    return "";
  }
  const std::string exportPath = exportPathFor(fuzzCase);
  // Status 0 alone is not enough, as a name spelled --help or --version also ends with it but
  // makes no capture.
  const bool plainFinished = plain.status == 0 && longOptionAnswer(fuzzCase.traderName).empty();
  // An export over a game file is refused before the capture is opened: the run that would have
  // finished ends before "Writing", and no capture is made.
  if (plainFinished && fuzzCase.exportIsGameFile) {
    // checkRun has already required this line of a run with status 0, so the search finds it. The
    // refused run must have printed exactly what comes before it.
    const std::size_t writingCapture = plain.out.rfind("Writing ");
    if (exported.status != 1 || exported.out != plain.out.substr(0, writingCapture) ||
        exported.captureExists ||
        exported.err != "** ERROR ** The JSON file \"" + exportPath +
                            "\" is a game data file; it is not overwritten.\r\n") {
      return "an export over a game file was not refused before the capture was opened";
    }
    return "";
  }
  // The same input twice, and the export on the second run only: the capture never changes.
  if (exported.capture != plain.capture) {
    return "two runs of the same input wrote different captures";
  }
  // For a run that failed, or that only answered a long option, the export option must make no
  // difference to the status, the console or the report.
  if (plain.status != 0 || !longOptionAnswer(fuzzCase.traderName).empty()) {
    if (exported.status != plain.status || exported.out != plain.out || exported.err != plain.err) {
      return "two runs of the same input differ";
    }
    if (exported.exportExists && !fuzzCase.exportIsGameFile) {
      return "a run that did not finish wrote an export";
    }
    return "";
  }
  const std::string done = "Done.\r\n";
  // The subtraction cannot wrap around, because checkRun accepts status 0 only with a console that
  // ends in this text.
  const std::string beforeDone = plain.out.substr(0, plain.out.size() - done.size());
  // The one permitted difference is a second "Writing" line, placed after the capture's and before
  // "Done.".
  if (exported.status != 0 || !exported.err.empty() ||
      exported.out != beforeDone + "Writing " + exportPath + "\r\n" + done) {
    return "the export changed the console or the exit status";
  }
  if (!exported.exportExists) {
    return "a complete run wrote no export";
  }
  if (const std::string disagreement = exportDisagreement(
          std::string(exported.exportDocument.begin(), exported.exportDocument.end()),
          std::string(exported.capture.begin(), exported.capture.end()));
      !disagreement.empty()) {
    return disagreement;
  }
  return "";
}

// Compares a plain run with one that also draws a map, and checks the drawing itself. A time limit
// of zero or less turns the timing check off.
std::string checkFuzzMap(const std::uint8_t* data, std::size_t size, double mapSecondsLimit) {
  const FuzzCase fuzzCase = decodeFuzzInput(data, size);
  std::string violation;
  const FuzzRun plain = runFuzzCase(fuzzCase, violation);
  if (!violation.empty()) {
    return violation;
  }
  // Only a run that completes draws the map; a name spelled like an option makes another run.
  if (plain.status != 0 || !longOptionAnswer(fuzzCase.traderName).empty() ||
      fuzzCase.traderName == kJsonOption || nameIsAnotherKindOfRun(fuzzCase.traderName)) {
    return "";
  }
  // The map of the same run, drawn once more: the capture and the console as without it, but
  // for the map's "Writing" line, and a document a reader can take.
  const std::string done = "Done.\r\n";
  const std::string beforeDone = plain.out.substr(0, plain.out.size() - done.size());
  // The parity of the input's size picks the format, so no header bit is spent on it: an odd size
  // gives an HTML page, an even one an SVG file.
  const bool page = size % 2 == 1;
  const std::string mapPath = page ? "out.html" : "out.svg";
  // The time covers the whole second run, including setting up the game and the checks in
  // runFuzzCase, not the drawing alone.
  const auto start = std::chrono::steady_clock::now();
  const FuzzRun drawn = runFuzzCase(fuzzCase, violation, false, mapPath);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!violation.empty()) {
    return "with the map: " + violation;
  }
  if (drawn.status != 0 || !drawn.err.empty() ||
      drawn.out != beforeDone + "Writing " + mapPath + "\r\n" + done) {
    return "the map changed the console or the exit status";
  }
  if (drawn.capture != plain.capture) {
    return "the map changed the capture";
  }
  if (!drawn.mapExists) {
    return "a complete run drew no map";
  }
  if (const std::string fault =
          mapFault(std::string(drawn.mapDocument.begin(), drawn.mapDocument.end()), page);
      !fault.empty()) {
    return fault;
  }
  // Time is judged last, so a slow run with a wrong document is reported for the document.
  if (mapSecondsLimit > 0.0 && seconds > mapSecondsLimit) {
    return "the run with the map took " + std::to_string(seconds) + " s";
  }
  return "";
}

}  // namespace orrel::fuzz
