#include "fuzz_seeds.h"

#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "sample_game.h"

namespace orrel::fuzz {

namespace {

using fixture::GameBuilder;
using fixture::GameFile;

// Each file as patches over zeros: the seeds stay small, so that mutations land on the fields
// and lengths that matter rather than on long runs of zeros.
FuzzCase patched(const GameBuilder& game, const std::string& traderName) {
  FuzzCase fuzzCase;
  fuzzCase.traderName = traderName;
  for (int k = 0; k < kFileCount; ++k) {
    fuzzCase.given[static_cast<std::size_t>(k)] =
        patchesFor(game.contents(fixture::kReadingOrder[k]));
    fuzzCase.shapes[static_cast<std::size_t>(k)] = FileShape::patched;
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
      .sectorWord(2, SectorRecord::fighterMode, FighterMode::toll)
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
  seeds.push_back({"bob", patched(bobsUniverse(), "Bob"), 0});

  {
    FuzzCase fuzzCase = patched(bobsUniverse(), "bob");
    fuzzCase.lowerCaseNames = true;
    fuzzCase.clockShiftMinutes = 60 * 24 * 400 + 17;
    fuzzCase.timeZone = 1;
    seeds.push_back({"bob-lower-case-later", fuzzCase, 0});
  }
  {
    FuzzCase fuzzCase = patched(bobsUniverse(), "Bob");
    fuzzCase.currentDirectory = true;
    seeds.push_back({"bob-current-directory", fuzzCase, 0});
  }
  {
    FuzzCase fuzzCase = patched(bobsUniverse(), "Bob");
    fuzzCase.captureIsGameFile = true;
    seeds.push_back({"bob-capture-over-game-file", fuzzCase, 1});
  }
  {
    FuzzCase fuzzCase = patched(bobsUniverse(), "Bob");
    fuzzCase.exportIsGameFile = true;
    fuzzCase.exportOptionFirst = true;
    seeds.push_back({"bob-export-over-game-file", fuzzCase, 0});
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
    FuzzCase fuzzCase = patched(everywhere, "Bob");
    for (const std::size_t bitmap : {4, 5}) {
      fuzzCase.given[bitmap] = {0xff};
      fuzzCase.shapes[bitmap] = FileShape::repeated;
    }
    seeds.push_back({"bob-everywhere", fuzzCase, 0});
  }

  const GameBuilder sample = sample::buildSampleGame(13153, 907);
  seeds.push_back({"sample", patched(sample, sample::kSampleTrader), 0});

  // Files cut short where the run reads them: in the sector block, in the ships, in the
  // trader's own travels record.
  for (const auto& [name, file, length] :
       {std::tuple{"bob-cut-in-sectors", 0, 700 * kRecordSize},
        std::tuple{"bob-cut-in-ships", 1, std::size_t{3000}},
        std::tuple{"bob-cut-in-travels", 5, 5 * kSectorBitmapSize + 10}}) {
    GameBuilder game = bobsUniverse();
    game.cut(fixture::kReadingOrder[file], length);
    seeds.push_back({name, patched(game, "Bob"), 1});
  }
  {
    FuzzCase fuzzCase = patched(bobsUniverse(), "Bob");
    fuzzCase.shapes[3] = FileShape::absent;
    seeds.push_back({"bob-no-corporations", fuzzCase, 1});
  }
  seeds.push_back({"nobody", patched(bobsUniverse(), "Nobody"), 1});
  seeds.push_back({"empty-name", patched(GameBuilder(), ""), 2});
  return seeds;
}

}  // namespace orrel::fuzz
