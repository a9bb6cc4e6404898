// The changes since an earlier export as --changes prints them: one change a line, each
// beginning with its kind and its sector (or "total"), so that grep and awk find them, the
// most urgent kinds first. Numbers are plain, without grouping; a signed figure in brackets is
// the gain or loss.
//
//   fighters 3 changed 1500 personal defensive -> 1200 personal defensive (-300)
//   fighters 600 new 10 corporate offensive (+10)
//   fighters 97 gone 75 personal toll (-75)
//   fighters total 9088 -> 8788 (-290)
//   mines 5 changed 20 corporate -> 30 corporate (+10)        (and new, gone; mines total)
//   tolls 8 collected 12345 -> 13000 (+655)                    (changed when they went down)
//   tolls total 98766 -> 99421 (+655)
//   port 2 traded BSS 2990 5493 3930 -> 2000 5493 3930       (the stocks as listed then and now)
//   port 17 new SBB 100 200 300                               (gone: no longer in the listing)
//   travelled 45 new                                          (gone: no longer travelled)
//   warp 45 to 46 new both ways
//   warp 3 to 4 changed one way -> both ways
//   warp 3 to 5 gone
//   avoided 12 added                                          (removed)
//   frontier total 40 -> 42 (+2)
//   pair 2 and 3 new rank 5                                   (gone)
//   pair 2 and 3 changed rank 5 -> 3
//
// A fighter without a mode the game knows shows "unknown" for it; tolls shown as "inf" have no
// gain or loss. An earlier export without the ports' stored state begins the list with the
// line that says so; with nothing changed, the one line is "nothing changed since" and the
// earlier export's timestamp.
#pragma once

#include <string>
#include <vector>

#include "report/earlier_export.h"
#include "report/export_changes.h"
#include "report/run_report.h"

namespace orrel {

// The line that stands first when the ports' trades could not be compared.
inline constexpr const char* kPortTradesNotCompared =
    "not compared: ports traded (the earlier export holds no stored stocks)";

// The entries in the order they are printed, without line ends.
std::vector<ChangeEntry> changeEntries(const ExportChanges& changes, const EarlierExport& earlier);

// The report's changes since the earlier export read from `fileName` (for the console and the
// page), once the earlier export is known to be of this trader in this game: refused otherwise,
// before any output is opened.
void addChangesSince(const EarlierExport& earlier, const std::string& fileName, RunReport& report);

// The changes as printed: each entry a line, in the platform's line end.
std::string changesText(const std::vector<ChangeEntry>& entries);

}  // namespace orrel
