/*
 * Reads the game's main file strictly front to back, so the order of the reads is what decides
 * which record is which. Settings come first, then traders, sectors, ports and planets; the trader
 * search is fed as its records pass, and an observer is shown the data along the way. A short read
 * ends the run at that point. The trader listing walks the same opening stretch and then stops.
 */
#include "gamedata/game_data.h"

#include <array>
#include <cstring>

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

namespace {

// Reads `count` whole records in one request straight into slots 1 onward of a table made to
// be read into; the bytes that do not arrive are zeroed, as in a table made zero. Returns the
// number of whole records that arrived; a record cut short does not count.
int readBlock(ReadFile& file, RecordTable& table, int count) {
  // Slot 0 is left untouched, so a table slot's index is its sector or port number.
  const std::size_t bytes = static_cast<std::size_t>(count) * kRecordSize;
  const std::size_t got = file.read(table.slot(1), bytes);
  std::memset(table.slot(1) + got, 0, bytes - got);
  // If 428 bytes arrive, 428 / 126 gives 3 whole records, and the caller's message names number 4.
  return static_cast<int>(got / kRecordSize);
}

bool readRecord(ReadFile& file, std::uint8_t* buffer, std::size_t size) {
  // A partly filled record counts as a failure, just like one that is missing.
  return file.read(buffer, size) == size;
}

void readSettings(ReadFile& file, SettingsBytes& settings) {
  if (!readRecord(file, settings.data(), settings.size())) {
    failShortRead(file, "** ERROR ** Ran out of data game info.\r\n");
  }
}

void readTraderRecord(ReadFile& file, std::array<std::uint8_t, kRecordSize>& record,
                      int playerNumber) {
  if (!readRecord(file, record.data(), record.size())) {
    failShortRead(file,
                  formatText("** ERROR ** Ran out of data reading player #%d.\r\n", playerNumber));
  }
}

}  // namespace

SettingsAndTrader readGameData(ReadingContext& context, const TraderName& name, GameTables& tables,
                               RecordObserver& observer) {
  SettingsAndTrader read;
  // Started before the file is opened, so this step comes ahead of the "Reading" line and of a
  // failure to open.
  read.trader = startTraderSearch(context.console, name);
  const std::unique_ptr<ReadFile> file = openDataFile(context, GameFile::gameData);
  observer.beforeGameData();

  readSettings(*file, read.settings);
  // The second of the two settings records begins 126 bytes into the block.
  observer.settingsRecordOne(read.settings.data() + kRecordSize);

  // One buffer serves the whole pass, so the pointer handed to the observer shows this trader only
  // until the next read.
  std::array<std::uint8_t, kRecordSize> trader{};
  // The names tested, for the hint should none match.
  std::vector<std::string> testedNames;
  for (int playerNumber = GameDataStream::firstTrader; playerNumber <= GameDataStream::lastTrader;
       ++playerNumber) {
    readTraderRecord(*file, trader, playerNumber);
    observer.traderPassRecord(playerNumber, trader.data());
    // Records past the last name tested are still read, since the stream must move beyond them to
    // reach the sectors.
    if (playerNumber <= GameDataStream::lastNameTested) {
      testTraderName(read.trader, name, trader.data(), playerNumber);
      if (isTraderInUse(trader.data())) {
        testedNames.push_back(listedTrader(trader.data(), playerNumber).storedName);
      }
    }
  }
  // Runs after the full trader pass, so a file that ends within it is reported as a short read
  // first.
  finishTraderSearch(read.trader, name, testedNames);

  const int sectors = readBlock(*file, tables.sectorTable, kSectorCount);
  if (sectors < kSectorCount) {
    failShortRead(*file, formatText("** ERROR ** Ran out of data reading info for sector #%d.\r\n",
                                    sectors + 1));
  }
  const int ports = readBlock(*file, tables.portTable, kPortCount);
  if (ports < kPortCount) {
    failShortRead(
        *file, formatText("** ERROR ** Ran out of data reading info for port #%d.\r\n", ports + 1));
  }
  // Reached only when both blocks arrived whole, and before the first planet is read.
  observer.tablesLoaded(tables.sectorTable, tables.portTable);

  std::array<std::uint8_t, kRecordSize> planet{};
  for (int j = 1; j <= GameDataStream::planetCount; ++j) {
    if (!readRecord(*file, planet.data(), planet.size())) {
      failShortRead(*file, formatText("** ERROR ** Ran out of data reading planet #%d.\r\n", j));
    }
    observer.planetRecord(j, planet.data());
  }
  return read;
}

std::vector<ListedTrader> readTraderList(ReadingContext& context) {
  const std::unique_ptr<ReadFile> file = openDataFile(context, GameFile::gameData);
  SettingsBytes settings{};
  // The settings are not used here; reading them moves the stream on to the first trader record.
  readSettings(*file, settings);
  std::vector<ListedTrader> traders;
  std::array<std::uint8_t, kRecordSize> trader{};
  for (int playerNumber = GameDataStream::firstTrader;
       playerNumber <= GameDataStream::lastNameTested; ++playerNumber) {
    readTraderRecord(*file, trader, playerNumber);
    if (isTraderInUse(trader.data())) {
      // The number counts records, not listed traders, so unused records leave gaps in the
      // numbering.
      traders.push_back(listedTrader(trader.data(), playerNumber));
    }
  }
  return traders;
}

}  // namespace orrel
