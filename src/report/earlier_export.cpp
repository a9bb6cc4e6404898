/*
 * Reads back the JSON export of an earlier run and checks that it can be compared with the present
 * one. readEarlierExport loads the bytes under a size bound and passes them to parseEarlierExport.
 * There BoundedDocument builds the JSON tree, and the read functions copy it into one
 * EarlierExport through ExportReader, with a Path naming the place for messages. A fault ends the
 * reading with an error message instead of a half-filled result. readRunAndTrader has to run
 * before readSettings, which needs the day number. checkSameTraderAndGame then compares the result
 * with the present trader and a GameIdentity.
 */
#include "report/earlier_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/failure.h"
#include "base/number_format.h"
#include "base/text_format.h"
#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel {

namespace {

using Json = nlohmann::json;

// What a person is told when the earlier export does not open: most likely the first day.
constexpr const char* kFirstExportHint =
    "--changes compares with an export an earlier run wrote; write the first with --json FILE.";

// The message gets its full stop here, so what is passed without one. Only the file name is
// cleaned of control characters; a caller that quotes text from the export has to clean it first,
// as checkSameTraderAndGame does.
[[noreturn]] void failAbout(const std::string& fileName, const std::string& what) {
  fail("** ERROR ** The earlier export \"" + withControlsAsQuestionMarks(fileName) + "\" " + what +
       ".\r\n");
}

// Where a text's byte lies for a person: its line (counted from 1, each ending in a line
// feed) and its column (the characters before it on that line, plus one).
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};

TextPlace placeOf(std::string_view text, std::size_t offset) {
  TextPlace place;
  const std::size_t end = std::min(offset, text.size());
  for (std::size_t k = 0; k < end; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // not the continuation of a UTF-8 character
      ++place.column;
    }
  }
  return place;
}

// The JSON text into a document, every object and array no deeper than the bound; fails with
// the place of the first fault. The library's reader is driven event by event, so that a
// document nested without end is refused at the bound, and a number too large for a double
// is a fault at its place like any other.
class BoundedDocument : public nlohmann::json_sax<Json> {
 public:
  // Good for one call per object, since the finished tree is moved out of root_. The library calls
  // the handlers below and stops at the first that returns false; text left over after the
  // document is a fault too.
  Json parse(std::string_view text, const std::string& fileName) {
    if (!Json::sax_parse(text.begin(), text.end(), this)) {
      // Asked first because a refusal by open comes without a parse_error call, so errorAt_ is
      // still 0 and would point at the start of the text.
      if (tooDeep_) {
        failAbout(fileName, formatText("is not an ORREL export: it nests deeper than %d levels",
                                       kEarlierExportMaxDepth));
      }
      // The library reports how many bytes it had read, the faulty one included, so the fault's
      // offset is one less: position 7 is offset 6. The test for 0 keeps the unsigned subtraction
      // from wrapping to a huge offset.
      const TextPlace place = placeOf(text, errorAt_ == 0 ? 0 : errorAt_ - 1);
      failAbout(fileName, "is not JSON (line " + std::to_string(place.line) + ", column " +
                              std::to_string(place.column) + ")");
    }
    return std::move(root_);
  }

  // place never returns null, so a plain value never stops the parsing; only open and parse_error
  // do that for a JSON text.
  bool null() override { return place(Json(nullptr)) != nullptr; }
  bool boolean(bool value) override { return place(Json(value)) != nullptr; }
  bool number_integer(number_integer_t value) override { return place(Json(value)) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return place(Json(value)) != nullptr; }
  bool number_float(number_float_t value, const string_t& /*text*/) override {
    return place(Json(value)) != nullptr;
  }
  bool string(string_t& value) override { return place(Json(std::move(value))) != nullptr; }
  bool binary(binary_t& /*value*/) override { return false; }  // not in a JSON text
  bool start_object(std::size_t /*elements*/) override { return open(Json::object()); }
  // One stored name serves all levels: a member's value or container is placed right after its
  // key, before a key further in can overwrite it.
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  // Undoes the push that open made for this container, so that the next value goes to the
  // container around it.
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) override { return open(Json::array()); }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& /*error*/) override {
    errorAt_ = position;
    return false;
  }

 private:
  // Puts a value where the text has it: the document itself, the next element of the open
  // array, or the member of the open object named by the last key (a later member of the same
  // name replaces an earlier one).
  Json* place(Json&& value) {
    // Nothing is open only when the document's outermost value arrives; all later values belong to
    // some container.
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // The index operator creates the member when it is new. When the name repeats, the earlier
    // value is overwritten; if that was a container it has already been closed, so no pointer in
    // open_ leads into it.
    Json& member = parent[key_];
    member = std::move(value);
    return &member;
  }
  bool open(Json&& container) {
    // Tested before the container is placed: with the bound's number of containers already open,
    // one more is refused, while exactly that many are accepted. Plain values inside the deepest
    // container don't count as a level.
    if (open_.size() >= static_cast<std::size_t>(kEarlierExportMaxDepth)) {
      tooDeep_ = true;
      return false;
    }
    // Only the innermost open container grows, so the pointers to those around it stay valid.
    open_.push_back(place(std::move(container)));
    return true;
  }

  Json root_;
  // The containers being filled, outermost first. They point into root_, so root_ must not be
  // moved or replaced until the last of them is closed.
  std::vector<Json*> open_;
  std::string key_;
  // The library's count of bytes read at the fault; 0 as long as none was reported.
  std::size_t errorAt_ = 0;
  bool tooDeep_ = false;
};

// Where a value lies in the document, as a message names it: "ports[3].products[1].stock".
// Made as the reading goes down, written out only for a message.
struct Path {
  // Points at the Path this one was made from, which therefore has to stay alive and in place
  // while this one is used. The readers keep the outer paths in local variables for that reason.
  // Only the root has none.
  const Path* parent = nullptr;
  const char* key = nullptr;  // a member's name, or nothing for an element
  std::size_t index = 0;

  Path member(const char* name) const { return {this, name, 0}; }
  Path element(std::size_t k) const { return {this, nullptr, k}; }
  std::string text() const {
    // Goes up until the parent is the root, which adds no text. For the stock of a product,
    // "ports" comes back first, then "[3]", ".products", "[1]" and ".stock" are appended on the
    // way down. The root itself has no name, so messages about it are worded without a Path.
    std::string before = parent && parent->parent ? parent->text() : std::string();
    if (key) {
      return before.empty() ? key : before + "." + key;
    }
    return before + "[" + std::to_string(index) + "]";
  }
};

// Reads the values an export holds, each checked against what an export holds there; the
// first that is not fails the reading, naming it.
class ExportReader {
 public:
  explicit ExportReader(const std::string& fileName) : fileName_(fileName) {}

  [[noreturn]] void notAnExport(const Path& path, const std::string& what) const {
    failAbout(fileName_, "is not an ORREL export: \"" + path.text() + "\" " + what);
  }

  // Null means the member is absent. A member written as JSON null is present, and fails later in
  // whichever check its value goes through. The pointer leads into the document and is good only
  // as long as that lives.
  const Json* optionalMember(const Json& object, const Path& path, const char* name) const {
    if (!object.is_object()) {
      notAnExport(path, "is not an object");
    }
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
  }
  const Json& member(const Json& object, const Path& path, const char* name) const {
    const Json* value = optionalMember(object, path, name);
    if (!value) {
      notAnExport(path.member(name), "is missing");
    }
    return *value;
  }
  const Json& array(const Json& value, const Path& path) const {
    if (!value.is_array()) {
      notAnExport(path, "is not an array");
    }
    return value;
  }
  // The bounds are inclusive. A number with a fraction or exponent is refused even if its value is
  // whole, as 5.0 is, because the library holds it as a double.
  std::int64_t integer(const Json& value, const Path& path, std::int64_t lowest,
                       std::int64_t highest) const {
    std::optional<std::int64_t> number;
    // The library holds a non-negative integer as unsigned and a negative one as signed, and
    // is_number_integer is true of both, so the two cases are told apart here.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      number = value.get<std::int64_t>();
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      number = static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (!number || *number < lowest || *number > highest) {
      notAnExport(path, "is not a whole number from " + std::to_string(lowest) + " to " +
                            std::to_string(highest));
    }
    return *number;
  }
  std::int16_t word(const Json& value, const Path& path) const {
    return static_cast<std::int16_t>(integer(value, path, -32768, 32767));
  }
  // Returns a reference into the document, without a copy; callers that keep the text copy it into
  // the EarlierExport.
  const std::string& string(const Json& value, const Path& path) const {
    if (!value.is_string()) {
      notAnExport(path, "is not a string");
    }
    return value.get_ref<const std::string&>();
  }
  // One of the words an export writes there: the value whose word (wordOf) it is, among the
  // values 0 to count - 1 of Enum.
  template <typename Enum, typename WordOf>
  Enum oneOf(const Json& value, const Path& path, std::size_t count, WordOf wordOf) const {
    // A value that is no string isn't treated apart: it falls through to the same message as an
    // unknown word. wordOf is called with each index cast to Enum, so the values have to run from
    // 0 without gaps.
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      for (std::size_t k = 0; k < count; ++k) {
        if (text == wordOf(static_cast<Enum>(k))) {
          return static_cast<Enum>(k);
        }
      }
    }
    std::string list;
    for (std::size_t k = 0; k < count; ++k) {
      // Joins the allowed words for the message. With two, the first gets no separator and the
      // last gets " or ", which gives "personal" or "corporate"; with three or more, those between
      // get a comma.
      list += std::string(k == 0           ? ""
                          : k + 1 == count ? " or "
                                           : ", ") +
              "\"" + std::string(wordOf(static_cast<Enum>(k))) + "\"";
    }
    notAnExport(path, "is not " + list);
  }
  // Credits as the export writes them: a number, or the capture's text for an infinite sum.
  double credits(const Json& value, const Path& path) const {
    if (value.is_number()) {
      return value.get<double>();
    }
    // JSON has no way to write infinity as a number, so the text is compared with what
    // formatGroupedReal makes of each infinity. Any other string is refused, even one with digits
    // in it.
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (text == formatGroupedReal(std::numeric_limits<double>::infinity())) {
        return std::numeric_limits<double>::infinity();
      }
      if (text == formatGroupedReal(-std::numeric_limits<double>::infinity())) {
        return -std::numeric_limits<double>::infinity();
      }
    }
    notAnExport(path, "is not a number of credits");
  }
  // A sector number above the one before it: each list is in ascending sector order.
  std::int16_t sectorAbove(const Json& value, const Path& path, int before) const {
    const auto sector = static_cast<std::int16_t>(integer(value, path, 1, kSectorCount));
    // Equal is refused as well, so a sector can't be listed twice. Callers start with before at 0,
    // which lets any valid first sector through.
    if (sector <= before) {
      notAnExport(path, "is not above the sector before it");
    }
    return sector;
  }

  // Each element of the array `name` of `object`, handed to `read` with its path.
  template <typename Read>
  void eachElement(const Json& object, const Path& path, const char* name, Read read) const {
    // Kept in a variable because the element paths point to it. The path given to read is a
    // temporary, so read must not keep it after returning.
    const Path at = path.member(name);
    const Json& list = array(member(object, path, name), at);
    for (std::size_t k = 0; k < list.size(); ++k) {
      read(list[k], at.element(k));
    }
  }

 private:
  const std::string& fileName_;
};

// A listed deployment is the trader's own or the corporation's, never nobody's.
OwnerClass readOwner(const ExportReader& in, const Json& value, const Path& path) {
  // oneOf is used here with plain indexes instead of OwnerClass, whose values include none: index
  // 0 stands for personal and 1 for corporate, in the lambda and in the result alike.
  const auto owners = [](std::size_t k) {
    return ownerWord(k == 0 ? OwnerClass::personal : OwnerClass::corporate);
  };
  return in.oneOf<std::size_t>(value, path, 2, owners) == 0 ? OwnerClass::personal
                                                            : OwnerClass::corporate;
}

void readRunAndTrader(const ExportReader& in, const Json& document, const Path& root,
                      EarlierExport& earlier) {
  const Path run = root.member("run");
  const Json& runObject = in.member(document, root, "run");
  earlier.timestamp = in.string(in.member(runObject, run, "timestamp"), run.member("timestamp"));
  // Any 16-bit day is accepted. readSettings subtracts the running days from it, so it must be set
  // by then.
  earlier.dayNumber = in.word(in.member(runObject, run, "dayNumber"), run.member("dayNumber"));
  // The minutes of one day, 24 times 60, counted from 0.
  earlier.minuteOfDay = static_cast<std::int16_t>(
      in.integer(in.member(runObject, run, "minuteOfDay"), run.member("minuteOfDay"), 0, 1439));
  const Path trader = root.member("trader");
  const Json& traderObject = in.member(document, root, "trader");
  earlier.storedName =
      in.string(in.member(traderObject, trader, "storedName"), trader.member("storedName"));
  earlier.playerNumber =
      static_cast<std::int16_t>(in.integer(in.member(traderObject, trader, "playerNumber"),
                                           trader.member("playerNumber"), 1, kMaximumPlayers));
}

void readSettings(const ExportReader& in, const Json& document, const Path& root,
                  EarlierExport& earlier) {
  const Path at = root.member("settings");
  const Json& settings = in.member(document, root, "settings");
  const auto word = [&](const char* name) {
    return in.word(in.member(settings, at, name), at.member(name));
  };
  GameIdentity& game = earlier.game;
  game.turnsPerDay = word("turnsPerDay");
  game.initialFighters = word("initialFighters");
  game.initialCredits = word("initialCredits");
  game.initialHolds = word("initialHolds");
  // An export without this member leaves the sector empty, which checkSameTraderAndGame treats as
  // a value of its own.
  if (const Json* stardock = in.optionalMember(settings, at, "stardockSector")) {
    game.stardockSector = in.word(*stardock, at.member("stardockSector"));
  }
  // The same calculation as in gameIdentity, and the two must stay alike or a game would not match
  // itself. Day 120 with 20 days running gives 100. The subtraction is made in 32 bits, so it
  // can't overflow before wrap16.
  game.firstDay = wrap16(static_cast<std::int32_t>(earlier.dayNumber) - word("daysRunning"));
}

void readScans(const ExportReader& in, const Json& document, const Path& root,
               EarlierExport& earlier) {
  const Path fighters = root.member("fighterScan");
  const Json& fighterScan = in.member(document, root, "fighterScan");
  FighterScan& scan = earlier.fighterScan;
  // The callback changes this through its reference capture, which is how each entry is compared
  // with the one before it.
  int before = 0;
  in.eachElement(fighterScan, fighters, "sectors", [&](const Json& entry, const Path& at) {
    FighterDeployment deployment;
    deployment.sector = in.sectorAbove(in.member(entry, at, "sector"), at.member("sector"), before);
    before = deployment.sector;
    deployment.fighters = in.word(in.member(entry, at, "count"), at.member("count"));
    deployment.owner = readOwner(in, in.member(entry, at, "owner"), at.member("owner"));
    // No mode in the entry leaves it empty, the same state deployedMode gives for a mode word it
    // does not know.
    if (const Json* mode = in.optionalMember(entry, at, "mode")) {
      deployment.mode = in.oneOf<DeployedMode>(*mode, at.member("mode"),
                                               std::size(kDeployedModeWords), keyOf<DeployedMode>);
    }
    if (const Json* tolls = in.optionalMember(entry, at, "tolls")) {
      deployment.toll = in.credits(*tolls, at.member("tolls"));
    }
    // Added up from the entries, not read from the export. Sectors strictly ascend from 1 to 1000,
    // so there are at most 1000 counts of 16 bits and the sum fits easily.
    scan.fighterTotal += deployment.fighters;
    scan.sectors.push_back(deployment);
  });
  // Taken from the export as written, without comparing it with the entries' tolls; it stays 0
  // when the member is absent.
  if (const Json* total = in.optionalMember(fighterScan, fighters, "totalTolls")) {
    scan.tollTotal = in.credits(*total, fighters.member("totalTolls"));
  }

  const Path mines = root.member("mineScan");
  // The mine list has its own order. Without this reset its first sector would have to lie above
  // the last fighter sector.
  before = 0;
  in.eachElement(in.member(document, root, "mineScan"), mines, "sectors",
                 [&](const Json& entry, const Path& at) {
                   MineDeployment deployment;
                   deployment.sector =
                       in.sectorAbove(in.member(entry, at, "sector"), at.member("sector"), before);
                   before = deployment.sector;
                   deployment.mines = in.word(in.member(entry, at, "count"), at.member("count"));
                   deployment.owner =
                       readOwner(in, in.member(entry, at, "owner"), at.member("owner"));
                   earlier.mineScan.mineTotal += deployment.mines;
                   earlier.mineScan.sectors.push_back(deployment);
                 });
}

void readSectors(const ExportReader& in, const Json& document, const Path& root,
                 EarlierExport& earlier) {
  const Path avoided = root.member("avoidedSectors");
  const Json& avoidedList = in.array(in.member(document, root, "avoidedSectors"), avoided);
  int before = 0;
  for (std::size_t k = 0; k < avoidedList.size(); ++k) {
    // Returns the sector just accepted, which then becomes the lower limit for the next one.
    before = in.sectorAbove(avoidedList[k], avoided.element(k), before);
    earlier.avoidedSectors.push_back(before);
  }

  before = 0;
  in.eachElement(document, root, "travelledSectors", [&](const Json& entry, const Path& at) {
    TravelledSector sector;
    sector.sector = in.sectorAbove(in.member(entry, at, "sector"), at.member("sector"), before);
    before = sector.sector;
    const Path warpsAt = at.member("warps");
    const Json& warps = in.array(in.member(entry, at, "warps"), warpsAt);
    // Must come before the loop below, which writes into the fixed array by index and relies on
    // this bound.
    if (warps.size() > sector.warps.size()) {
      in.notAnExport(warpsAt, "has more than " + std::to_string(sector.warps.size()) + " warps");
    }
    for (std::size_t k = 0; k < warps.size(); ++k) {
      const std::int16_t warp = in.word(warps[k], warpsAt.element(k));
      // A zero inside the list would cut it short for a reader that stops at the first 0, although
      // warpCount says there are more.
      if (warp == 0) {
        in.notAnExport(warpsAt.element(k), "is 0, which ends a sector's warps");
      }
      sector.warps[k] = warp;
    }
    sector.warpCount = static_cast<std::int16_t>(warps.size());
    if (const Json* port = in.optionalMember(entry, at, "port")) {
      sector.port = static_cast<std::int16_t>(in.integer(*port, at.member("port"), 1, kPortCount));
    }
    earlier.travelledSectors.push_back(sector);
  });
}

void readPorts(const ExportReader& in, const Json& document, const Path& root,
               EarlierExport& earlier) {
  int before = 0;
  // True until a port without its last update is met; one such port is enough to clear it for the
  // whole export. An empty port list leaves it true.
  bool everyStoredState = true;
  in.eachElement(document, root, "ports", [&](const Json& entry, const Path& at) {
    PortReport port;
    port.sector = in.sectorAbove(in.member(entry, at, "sector"), at.member("sector"), before);
    before = port.sector;
    port.port = static_cast<std::int16_t>(
        in.integer(in.member(entry, at, "port"), at.member("port"), 1, kPortCount));
    // Kept beyond this block: the product loop asks it again to decide whether the stored figures
    // are required. When it is present, a missing storedStock or capacityTens is a failure.
    const Json* lastUpdate = in.optionalMember(entry, at, "lastUpdate");
    if (lastUpdate) {
      const Path updateAt = at.member("lastUpdate");
      port.lastUpdateDay =
          in.word(in.member(*lastUpdate, updateAt, "dayNumber"), updateAt.member("dayNumber"));
      port.lastUpdateMinute =
          in.word(in.member(*lastUpdate, updateAt, "minuteOfDay"), updateAt.member("minuteOfDay"));
    } else {
      everyStoredState = false;
    }
    const Path productsAt = at.member("products");
    const Json& products = in.array(in.member(entry, at, "products"), productsAt);
    // Exactly as many as the report's array holds: more would write past its end, fewer would
    // leave products with default figures that look like read ones.
    if (products.size() != port.products.size()) {
      in.notAnExport(productsAt,
                     "does not hold " + std::to_string(port.products.size()) + " products");
    }
    for (std::size_t k = 0; k < products.size(); ++k) {
      const Path productAt = productsAt.element(k);
      ProductReport& product = port.products[k];
      product.stock =
          in.word(in.member(products[k], productAt, "stock"), productAt.member("stock"));
      // With bool as the Enum, index 0 is false and 1 is true, so the word that tradeKey gives for
      // true sets buying.
      product.buying = in.oneOf<bool>(in.member(products[k], productAt, "trade"),
                                      productAt.member("trade"), 2, tradeKey);
      // A port with its last update has its products' stored state too.
      if (lastUpdate) {
        product.storedStock = in.word(in.member(products[k], productAt, "storedStock"),
                                      productAt.member("storedStock"));
        product.capacityTens = in.word(in.member(products[k], productAt, "capacityTens"),
                                       productAt.member("capacityTens"));
      }
    }
    earlier.ports.push_back(port);
  });
  earlier.storedPortStates = everyStoredState;
}

}  // namespace

// The values are matched to GameIdentity's members by position, so their order here has to follow
// its declaration. Day 120 with daysRunning 20 gives a first day of 100, which is again the result
// five days later from 125 and 25.
GameIdentity gameIdentity(const StatusFigures& status, std::int16_t dayNumber) {
  return {status.turnsPerDay,    status.initialFighters,
          status.initialCredits, status.initialHolds,
          status.stardockSector, wrap16(static_cast<std::int32_t>(dayNumber) - status.daysRunning)};
}

EarlierExport parseEarlierExport(std::string_view text, const std::string& fileName) {
  // Has to outlive all the reading below, since ExportReader hands out references and pointers
  // into it.
  const Json document = BoundedDocument().parse(text, fileName);
  const ExportReader in(fileName);
  const Path root;
  // Checked here and not left to member, because the root path has no name to put into a message.
  if (!document.is_object()) {
    failAbout(fileName, "is not an ORREL export: it is not a JSON object");
  }
  const Json& version = in.member(document, root, "formatVersion");
  // The version comes before all other members, so an export in another format is refused for that
  // and not for some member it lacks. The type is tested first because get would throw on a string
  // and cut the fraction off a double.
  if (!version.is_number_integer() || version.get<std::int64_t>() != kExportFormatVersion) {
    in.notAnExport(root.member("formatVersion"), formatText("is not %d", kExportFormatVersion));
  }
  EarlierExport earlier;
  readRunAndTrader(in, document, root, earlier);
  readSettings(in, document, root, earlier);
  readScans(in, document, root, earlier);
  readSectors(in, document, root, earlier);
  readPorts(in, document, root, earlier);
  return earlier;
}

EarlierExport readEarlierExport(FileSystem& fileSystem, Console& console,
                                const std::string& fileName) {
  std::string errorText;
  const std::unique_ptr<ReadFile> file = fileSystem.openRead(fileName, errorText);
  if (!file) {
    failWithSystemError("** ERROR ** Unable to open the earlier export \"" +
                            withControlsAsQuestionMarks(fileName) + "\".\r\n",
                        errorText, kFirstExportHint);
  }
  console.writeOut("Reading " + withControlsAsQuestionMarks(fileName) + "\r\n");
  // Read in blocks up to one byte past the bound: a larger file is refused on that byte, and a
  // file that never ends is read no further.
  std::string text;
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  for (;;) {
    // The text is no longer than the bound whenever the loop comes round, so this is at least 1
    // and the unsigned subtraction can't wrap.
    const std::size_t room = std::min(kBlock, kEarlierExportMaxBytes + 1 - text.size());
    const std::size_t had = text.size();
    text.resize(had + room);
    // The string is first lengthened by the room, filled in place, then cut back to what arrived,
    // so no unread bytes stay at its end.
    const std::size_t arrived =
        file->read(reinterpret_cast<std::uint8_t*>(text.data() + had), room);
    text.resize(had + arrived);
    // Looked at before the short block below, which would otherwise take a failed read for the end
    // of the file and parse a truncated text.
    if (!file->readError().empty()) {
      failWithSystemError("** ERROR ** Unable to read the earlier export \"" +
                              withControlsAsQuestionMarks(fileName) + "\".\r\n",
                          file->readError());
    }
    if (text.size() > kEarlierExportMaxBytes) {
      failAbout(fileName, "is larger than any export can be (over " +
                              formatGrouped(static_cast<std::int32_t>(kEarlierExportMaxBytes)) +
                              " bytes)");
    }
    // A block that is not full marks the end. A file of exactly 65536 bytes fills the first block,
    // so it takes a second read, which brings nothing, to end the loop.
    if (arrived < room) {
      break;
    }
  }
  return parseEarlierExport(text, fileName);
}

void checkSameTraderAndGame(const EarlierExport& earlier, const std::string& fileName,
                            const std::string& storedName, std::int16_t playerNumber,
                            const GameIdentity& game) {
  // Both have to match, and the trader is checked before the game, so an export that differs in
  // both is reported as another trader's.
  if (earlier.storedName != storedName || earlier.playerNumber != playerNumber) {
    failAbout(fileName, formatText("is of another trader: \"%s\", player #%d, not \"%s\", "
                                   "player #%d",
                                   withControlsAsQuestionMarks(earlier.storedName).c_str(),
                                   earlier.playerNumber,
                                   withControlsAsQuestionMarks(storedName).c_str(), playerNumber));
  }
  const GameIdentity& then = earlier.game;
  // Pairs each setting's name, spelled as in the export, with the member that holds it, so that
  // one loop can compare them and name the first that differs.
  const struct {
    const char* name;
    std::int16_t GameIdentity::*value;
  } fixedSettings[] = {
      {"turnsPerDay", &GameIdentity::turnsPerDay},
      {"initialFighters", &GameIdentity::initialFighters},
      {"initialCredits", &GameIdentity::initialCredits},
      {"initialHolds", &GameIdentity::initialHolds},
  };
  for (const auto& setting : fixedSettings) {
    if (then.*setting.value != game.*setting.value) {
      failAbout(fileName, formatText("is of another game: its settings.%s is %d, this game's %d",
                                     setting.name, then.*setting.value, game.*setting.value));
    }
  }
  // Two empty sectors count as equal, while an empty one against any sector is a difference, shown
  // as "none".
  if (then.stardockSector != game.stardockSector) {
    const auto shown = [](const std::optional<std::int16_t>& sector) {
      return sector ? "sector " + std::to_string(*sector) : std::string("none");
    };
    failAbout(fileName, "is of another game: its StarDock is " + shown(then.stardockSector) +
                            ", this game's " + shown(game.stardockSector));
  }
  // The day number and the days running grow together, so their difference stays the same through
  // a game; this tells apart two games with equal settings that began on different days.
  if (then.firstDay != game.firstDay) {
    failAbout(fileName, formatText("is of another game: it began on game day %d, this game "
                                   "on day %d",
                                   then.firstDay, game.firstDay));
  }
}

}  // namespace orrel
