#include "fuzz_seeds.h"

#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "sample_game.h"

namespace orrel::fuzz {

namespace {

using fixture::GameBuilder;
using fixture::GameFile;

constexpr GameFile kFiles[kFileCount] = {GameFile::gameData, GameFile::ships,  GameFile::aliens,
                                         GameFile::corps,    GameFile::avoids, GameFile::travels};

// Each file without its trailing zeros, to be padded back by the run's shape: the seeds stay
// small while still making whole runs.
FuzzCase padded(const GameBuilder& game, const std::string& traderName) {
  FuzzCase fuzzCase;
  fuzzCase.traderName = traderName;
  for (int k = 0; k < kFileCount; ++k) {
    std::vector<std::uint8_t> bytes = game.contents(kFiles[k]);
    while (!bytes.empty() && bytes.back() == 0) {
      bytes.pop_back();
    }
    fuzzCase.given[static_cast<std::size_t>(k)] = std::move(bytes);
    fuzzCase.shapes[static_cast<std::size_t>(k)] = FileShape::zeroPadded;
  }
  return fuzzCase;
}

// Bob, trader 5 of corporation 3, with a little of everything near him.
GameBuilder bobsUniverse() {
  GameBuilder g;
  g.trader(5, "Bob", 3).trader(6, "Eve", 4).trader(7, "Kim", 3);
  g.setting(SettingsBlock::gameStartDay, 13146).setting(SettingsBlock::planetsPerSector, 2);
  g.sectorWord(1, SectorRecord::fighters, 40)
      .sectorWord(1, SectorRecord::fighterOwner, 5)
      .sectorWord(1, SectorRecord::mines, 7)
      .sectorWord(1, SectorRecord::mineOwner, 5)
      .sectorWord(1, SectorRecord::portNumber, 1)
      .warps(1, {2, 3});
  g.sectorWord(2, SectorRecord::fighters, 12)
      .sectorWord(2, SectorRecord::fighterOwner, -13)
      .sectorWord(2, SectorRecord::fighterMode, 1)
      .sectorReal(2, SectorRecord::tollCredits, fixture::encodeReal6(12345.5))
      .sectorWord(2, SectorRecord::portNumber, 2)
      .warps(2, {1});
  g.portWord(1, PortRecord::classCode, 3)
      .portWord(1, PortRecord::active, 1)
      .portWord(1, PortRecord::lastUpdateDay, 13150)
      .portWord(1, PortRecord::stock, 100)
      .portWord(1, PortRecord::capacityTens, 300)
      .portWord(1, PortRecord::tradeSign, -1)
      .portReal(1, PortRecord::credits, fixture::encodeReal6(50000));
  g.portWord(2, PortRecord::classCode, 8).portWord(2, PortRecord::active, 1);
  g.planetWord(1, PlanetRecord::kind, 1).planetWord(1, PlanetRecord::citadelLevel, 3);
  g.shipMines(5, 9).alien(1, 1, 100).corpName(3, "Traders");
  g.travel(5, 1).travel(5, 2).avoid(5, 1000);
  return g;
}

}  // namespace

std::vector<Seed> seedCorpus() {
  std::vector<Seed> seeds;
  seeds.push_back({"bob", padded(bobsUniverse(), "Bob"), 0});

  {
    FuzzCase fuzzCase = padded(bobsUniverse(), "bob");
    fuzzCase.lowerCaseNames = true;
    fuzzCase.clockShiftMinutes = 60 * 24 * 400 + 17;
    seeds.push_back({"bob-lower-case-later", fuzzCase, 0});
  }
  {
    FuzzCase fuzzCase = padded(bobsUniverse(), "Bob");
    fuzzCase.currentDirectory = true;
    seeds.push_back({"bob-current-directory", fuzzCase, 0});
  }
  {
    FuzzCase fuzzCase = padded(bobsUniverse(), "Bob");
    fuzzCase.captureIsGameFile = true;
    seeds.push_back({"bob-capture-over-game-file", fuzzCase, 1});
  }
  {
    // Every sector the same record (fighters of Bob's, port 1, six warps) and every sector
    // travelled and avoided: a full universe's listings from one record's worth of ideas.
    GameBuilder everywhere = bobsUniverse();
    for (int sector = 1; sector <= kSectorCount; ++sector) {
      everywhere.sectorWord(sector, SectorRecord::fighters, 3)
          .sectorWord(sector, SectorRecord::fighterOwner, 5)
          .sectorWord(sector, SectorRecord::portNumber, 1)
          .warps(sector, {1, 2, 3, 4, 5, 6});
    }
    FuzzCase fuzzCase = padded(everywhere, "Bob");
    fuzzCase.given[4] = std::vector<std::uint8_t>(151 * 132, 0xff);
    fuzzCase.given[5] = std::vector<std::uint8_t>(151 * 132, 0xff);
    seeds.push_back({"bob-everywhere", fuzzCase, 0});
  }

  const GameBuilder sample = sample::buildSampleGame(13153, 907);
  seeds.push_back({"sample", padded(sample, sample::kSampleTrader), 0});

  {
    FuzzCase fuzzCase = padded(bobsUniverse(), "Bob");
    fuzzCase.shapes[0] = FileShape::asGiven;
    fuzzCase.given[0].resize(700 * kRecordSize, 0);
    seeds.push_back({"bob-cut-in-sectors", fuzzCase, 1});
  }
  {
    FuzzCase fuzzCase = padded(bobsUniverse(), "Bob");
    fuzzCase.shapes[3] = FileShape::absent;
    seeds.push_back({"bob-no-corporations", fuzzCase, 1});
  }
  seeds.push_back({"nobody", padded(bobsUniverse(), "Nobody"), 1});
  seeds.push_back({"empty-name", padded(GameBuilder(), ""), 2});
  return seeds;
}

}  // namespace orrel::fuzz
