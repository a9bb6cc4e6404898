// The comparison as a property over the sample game: export, apply a list of edits drawn at
// random (with a fixed seed) to the game's files, then ask --changes half an hour later: exactly
// the edits made are reported, each once, and whatever else is listed follows from them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "platform/console.h"
#include "run/command_line.h"
#include "sample_game.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using Json = nlohmann::json;

constexpr std::int16_t kToday = 13153;  // the game day of the tests' clock
constexpr std::int64_t kHalfHour = 1800;

// A change a line reports: its kind and its sector.
using Reported = std::pair<std::string, int>;

struct SampleRun {
  testkit::RunOutcome outcome;
  std::string exported;
};

// One run of the sample trader over the game in memory, with the earlier export given (or
// none), writing the export when asked.
SampleRun runOver(const GameBuilder& game, std::int64_t clock, const std::string& earlier,
                  bool writeExport) {
  testkit::MemoryGame memory;
  memory.addGame(game);
  std::vector<std::string> arguments{sample::kSampleTrader, "-KV", "game", kQuietOption};
  if (!earlier.empty()) {
    memory.files.addFile("earlier.json", {earlier.begin(), earlier.end()});
    arguments.insert(arguments.end(), {kChangesOption, "earlier.json"});
  }
  if (writeExport) {
    arguments.insert(arguments.end(), {"out.cap", kJsonOption, "out.json"});
  }
  SampleRun run{testkit::runInProcess(arguments, clock, "UTC0", &memory.files), {}};
  if (const testkit::MemoryFileSystem::Entry* document = memory.files.find("out.json")) {
    run.exported.assign(document->bytes.begin(), document->bytes.end());
  }
  return run;
}

std::int16_t sectorWordOf(const GameBuilder& game, int sector, std::size_t field) {
  const std::vector<std::uint8_t>& data = game.contents(GameFile::gameData);
  return loadWord(data.data() +
                  static_cast<std::size_t>(GameDataStream::sectorRecord(sector)) * kRecordSize +
                  field);
}

void flip(GameBuilder& game, GameFile file, int trader, int sector) {
  const std::size_t at = static_cast<std::size_t>(sector - 1) / 8;
  const std::uint8_t old =
      game.contents(file)[static_cast<std::size_t>(trader) * kSectorBitmapSize + at];
  game.byte(file, trader, at, static_cast<std::uint8_t>(old ^ (1u << ((sector - 1) % 8))));
}

// Draws edits of the kinds a game's day brings, each to a sector no other edit touches and
// chosen so that its effect is its own line: deployments without tolls for the fighters' and
// mines' edits, ports whose record no other listed sector shares, travels and avoids of
// sectors without a port.
class EditDrawer {
 public:
  EditDrawer(GameBuilder& game, const Json& exported, std::mt19937& random)
      : game_(game), exported_(exported), random_(random) {
    player_ = exported["trader"]["playerNumber"].get<int>();
  }

  std::multiset<Reported> draw(int count) {
    for (int k = 0; k < count * 4 && static_cast<int>(expected_.size()) < count; ++k) {
      switch (pick(9)) {
        case 0:
          changeListed("fighterScan", "fighters", SectorRecord::fighters);
          break;
        case 1:
          removeFighters();
          break;
        case 2:
          deployNew("fighters", SectorRecord::fighters, SectorRecord::fighterOwner);
          break;
        case 3:
          changeListed("mineScan", "mines", SectorRecord::mines);
          break;
        case 4:
          deployNew("mines", SectorRecord::mines, SectorRecord::mineOwner);
          break;
        case 5:
          collectTolls();
          break;
        case 6:
          tradePort();
          break;
        case 7:
          toggle(GameFile::travels, "travelled");
          break;
        case 8:
          toggle(GameFile::avoids, "avoided");
          break;
      }
    }
    return expected_;
  }
  const std::set<int>& travelEdits() const { return travels_; }
  bool portsOrTravels() const { return portsOrTravels_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool take(int sector) { return used_.insert(sector).second; }
  void expect(const std::string& kind, int sector) { expected_.insert({kind, sector}); }
  template <typename Accept>
  const Json* listed(const char* scan, Accept accept) {
    const Json& sectors = exported_[scan]["sectors"];
    if (sectors.empty()) {
      return nullptr;
    }
    const Json& entry = sectors[static_cast<std::size_t>(pick(static_cast<int>(sectors.size())))];
    return accept(entry) && take(entry["sector"].get<int>()) ? &entry : nullptr;
  }

  void changeListed(const char* scan, const char* kind, std::size_t field) {
    const Json* entry = listed(scan, [](const Json& e) { return !e.contains("tolls"); });
    if (entry) {
      const int count = (*entry)["count"].get<int>();
      game_.sectorWord((*entry)["sector"], field,
                       static_cast<std::int16_t>(count > 1000 ? count - 7 : count + 7));
      expect(kind, (*entry)["sector"]);
    }
  }
  void removeFighters() {
    const Json* entry = listed("fighterScan", [](const Json& e) { return !e.contains("tolls"); });
    if (entry) {
      game_.sectorWord((*entry)["sector"], SectorRecord::fighters, 0);
      expect("fighters", (*entry)["sector"]);
    }
  }
  // Into an empty sector without a port, so that no port is unguarded or guarded by it.
  void deployNew(const char* kind, std::size_t count, std::size_t owner) {
    const int sector = 1 + pick(kSectorCount);
    if (sectorWordOf(game_, sector, count) != 0 ||
        sectorWordOf(game_, sector, SectorRecord::portNumber) != 0 || !take(sector)) {
      return;
    }
    game_.sectorWord(sector, count, 50)
        .sectorWord(sector, owner, static_cast<std::int16_t>(player_));
    if (count == SectorRecord::fighters) {
      game_.sectorWord(sector, SectorRecord::fighterMode, FighterMode::defensive);
    }
    expect(kind, sector);
  }
  void collectTolls() {
    const Json* entry = listed("fighterScan", [](const Json& e) {
      return e.contains("tolls") && e["tolls"].is_number() && e["tolls"].get<double>() < 1e9;
    });
    if (entry) {
      game_.sectorReal((*entry)["sector"], SectorRecord::tollCredits,
                       fixture::encodeReal6((*entry)["tolls"].get<double>() + 1000));
      expect("tolls", (*entry)["sector"]);
    }
  }
  void tradePort() {
    const Json& ports = exported_["ports"];
    const Json& port = ports[static_cast<std::size_t>(pick(static_cast<int>(ports.size())))];
    int sharing = 0;
    for (const Json& other : ports) {
      sharing += other["port"] == port["port"] ? 1 : 0;
    }
    if (sharing != 1 || !take(port["sector"].get<int>())) {
      return;
    }
    const int stored = port["products"][0]["storedStock"].get<int>();
    game_.portWord(port["port"], wordAt(PortRecord::stock, 0),
                   static_cast<std::int16_t>(stored > 100 ? stored - 100 : stored + 100));
    expect("port", port["sector"]);
    portsOrTravels_ = true;
  }
  void toggle(GameFile file, const char* kind) {
    const int sector = 1 + pick(kSectorCount);
    if (sectorWordOf(game_, sector, SectorRecord::portNumber) != 0 || !take(sector)) {
      return;
    }
    flip(game_, file, player_, sector);
    expect(kind, sector);
    if (file == GameFile::travels) {
      travels_.insert(sector);
      portsOrTravels_ = true;
    }
  }

  GameBuilder& game_;
  const Json& exported_;
  std::mt19937& random_;
  int player_ = 0;
  std::set<int> used_;
  std::set<int> travels_;
  bool portsOrTravels_ = false;
  std::multiset<Reported> expected_;
};

TEST(ChangesProperty, ExactlyTheEditsMadeAreReportedEachOnce) {
  const GameBuilder sample = sample::buildSampleGame(kToday, 600);
  const SampleRun first = runOver(sample, testkit::kDefaultClock, "", true);
  ASSERT_EQ(first.outcome.status, 0) << first.outcome.err;
  const Json exported = Json::parse(first.exported);
  std::mt19937 random(20270103);
  std::map<std::string, int> editsOfKind;
  for (int round = 0; round < 40; ++round) {
    GameBuilder game = sample;
    EditDrawer drawer(game, exported, random);
    const std::multiset<Reported> expected = drawer.draw(1 + round % 6);
    for (const Reported& edit : expected) {
      ++editsOfKind[edit.first];
    }
    const SampleRun later =
        runOver(game, testkit::kDefaultClock + kHalfHour, first.exported, false);
    ASSERT_EQ(later.outcome.status, 0) << later.outcome.err;

    std::multiset<Reported> reported;
    std::istringstream text(later.outcome.out);
    for (std::string line; std::getline(text, line);) {
      SCOPED_TRACE("round " + std::to_string(round) + ": " + line);
      std::istringstream words(line);
      std::string kind, sector, word;
      words >> kind >> sector >> word;
      if (sector == "total") {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const Reported& r) {
          return r.first == kind || (kind == "frontier" && r.first == "travelled");
        }));
      } else if (kind == "warp") {
        // A warp out of or into a sector newly travelled (or no longer).
        words >> word;
        EXPECT_TRUE(drawer.travelEdits().count(std::stoi(sector)) +
                        drawer.travelEdits().count(std::stoi(word)) >
                    0);
      } else if (kind == "pair") {
        EXPECT_TRUE(drawer.portsOrTravels());
      } else {
        reported.insert({kind, std::stoi(sector)});
      }
    }
    EXPECT_EQ(reported, expected) << "round " << round << ":\n" << later.outcome.out;
    if (expected.empty()) {
      EXPECT_EQ(later.outcome.out.rfind("nothing changed since ", 0), 0u);
    }
  }
  // The draws made edits of every kind, several times over.
  for (const char* kind : {"fighters", "mines", "tolls", "port", "travelled", "avoided"}) {
    EXPECT_GE(editsOfKind[kind], 4) << kind;
  }
}

}  // namespace
}  // namespace orrel
