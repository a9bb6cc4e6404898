// One whole run made from fuzz bytes, and the properties every run must have whatever the
// bytes: an exit status of 0, 1 or 2 and a report exactly when it is not 0; a capture only
// after "Writing", holding nothing but printable text in CR LF lines and, after "Done.",
// ending on the main prompt; a bounded capture; the game files as they were; and the same
// bytes every time the same input runs. A trader name spelled like --help or --version is
// that option instead: its answer after the banner, status 0, and no file opened. With the
// typed export asked for, the capture and the console are the same but for the export's
// "Writing" line, and a complete run's document parses and agrees with the capture line by
// line and total by total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"

namespace orrel::fuzz {

struct FuzzRun {
  int status = -1;
  std::string out;
  std::string err;
  bool captureExists = false;
  std::vector<std::uint8_t> capture;
  bool exportExists = false;
  std::vector<std::uint8_t> exportDocument;
  bool mapExists = false;
  std::vector<std::uint8_t> mapDocument;
};

// Where the export goes when a run is asked for one: "out.json", or over a game file.
std::string exportPathFor(const FuzzCase& fuzzCase);

// Runs the case in memory: the files under "game/" (or the current directory), the capture
// as "out.cap" (or over the game's TRAVELS.DAT), the clock at the tests' default instant moved
// by the case's minutes, in the case's time zone. `violation` receives what broke, empty when
// nothing did.
// With `mapPath` given, the run draws the map there too ("out.svg" or "out.html").
FuzzRun runFuzzCase(const FuzzCase& fuzzCase, std::string& violation, bool withExport = false,
                    const std::string& mapPath = "");

// "" when the export agrees with the capture: the same sectors and counts on each scan and
// their totals, the universe's figures, the avoided sectors, the warps shown and the ports
// reported with their stocks.
std::string exportDisagreement(const std::string& document, const std::string& capture);

// "" when a map the run drew holds what a reader needs: the drawing (alone, or inside the page)
// well-formed XML, and the page's export valid JSON.
std::string mapFault(const std::string& document, bool page);

// The check of whole runs, without and then with the export, which also shows that a run is
// deterministic: "" when every property holds, otherwise a description of the first that does
// not.
std::string checkFuzzInput(const std::uint8_t* data, std::size_t size);

// The check of the map, apart (drawing costs about twice what the runs above cost together, so
// it has a fuzz target of its own and whole runs keep their pace): the run without the export,
// and when it completes, once more drawing the map (the drawing, or for an input of odd length
// the page), which must leave the console and the capture as they were and be a document a
// reader can take. With `mapSecondsLimit` above 0, a map run that takes longer breaks it.
std::string checkFuzzMap(const std::uint8_t* data, std::size_t size, double mapSecondsLimit = 0.0);

}  // namespace orrel::fuzz
