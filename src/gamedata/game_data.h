// KVDATA.DAT, the game's main file: a stream of 126-byte records read once, front to back (see
// GameDataStream for where each part lies).
//   settings block    records 0-1 (252 bytes), kept
//   trader pass       one reused buffer; the name search tests records 2 to 150
//   sector block      one read into sectorTable slots 1-1000
//   port block        one read into portTable slots 1-400
//   planet pass       one reused buffer
//   later records     not read
#pragma once

#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "gamedata/record_observer.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"
#include "gamedata/trader_search.h"

namespace orrel {

// What KVDATA.DAT gives a run besides the two tables.
struct SettingsAndTrader {
  SettingsBytes settings{};
  TraderMatch trader;
};

// Searches for the trader's name (printing the search line) while reading KVDATA.DAT; the sectors
// and ports go into `tables`, which the caller allocates before anything is read. Failures end the
// run with their messages.
SettingsAndTrader readGameData(ReadingContext& context, const TraderName& name, GameTables& tables,
                               RecordObserver& observer);

// The traders the search would test, in file order, for --traders: KVDATA.DAT's settings block
// and trader pass up to the last record the search tests, read as a run reads them (the same
// "Reading" line and the same failures).
std::vector<ListedTrader> readTraderList(ReadingContext& context);

}  // namespace orrel
