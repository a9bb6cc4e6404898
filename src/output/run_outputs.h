// The files a run writes (the capture and, beside it, the typed export and the map), each from
// the run's report, under one set of rules, so that no game file and no other output of the run
// is ever changed by one:
// - An output that is a game file, would be taken for one (a data file's name in any case in
//   the game's directory), or is another output of the run, by any name or link, is refused.
//   Every such refusal is decided for all the outputs before the first is opened, so a refused
//   run leaves every earlier file as it was, and made again on each file opened.
// - A symbolic link is followed to what it names, whether or not that exists yet, and the rules
//   hold for every name on the way. On Windows a stream of a file ("NAME:x", "NAME::$DATA") is
//   that file.
// - An output that is the very file standard output or standard error writes is written
//   through that stream, after the console lines already there, so neither overwrites the other.
// - An output written in place (the capture) is created or emptied, then written piece by
//   piece. Every other output is written to a new file in its target's directory and renamed
//   over the target once complete (a link's target, not the link), so a failed one leaves the
//   earlier file whole; a device or a FIFO is written directly.
// - The outputs are written one after another, in the order of the list, each closed before the
//   next is opened.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "output/output_sink.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

// The messages of the rules, filled with the output's kind and its path as typed (and, for the
// second, the kind of the output it is).
inline constexpr const char* kGameFileRefusal =
    "** ERROR ** The %s \"%s\" is a game data file; it is not overwritten.\r\n";
inline constexpr const char* kOtherOutputRefusal =
    "** ERROR ** The %s \"%s\" is the %s; it is not overwritten.\r\n";
inline constexpr const char* kOpenFailure =
    "** ERROR ** Unable to open the %s \"%s\" for writing.\r\n";
// A replaced output whose folder does not let the runner make a file in it, or rename one over
// the earlier file there (a sticky folder and another user's file): the folder, the output's
// kind and its path as typed.
inline constexpr const char* kFolderRefusal =
    "** ERROR ** The folder \"%s\" does not let the %s \"%s\" be written there.\r\n";

class RunOutputs {
 public:
  // Decides every refusal that depends only on names and identities, for every output in turn;
  // the first ends the run with its message. Nothing is opened for writing.
  RunOutputs(FileSystem& fileSystem, const OpenedDataFiles& gameFiles,
             std::vector<OutputSink> sinks);

  // Writes the report into every output in turn: opens it (printing "Writing %s\r\n"), has its
  // renderer write, and closes it, which for a replaced output puts it in its target's place.
  // A failure ends the run with its message: the open-failure message with the system's text,
  // or the output's write-failure message for a write or a close that fails.
  void writeAll(const RunReport& report, Console& console);

 private:
  enum class Route { inPlace, replaced, standardOutput, standardError };
  struct Planned {
    OutputSink sink;
    std::string openPath;  // what is opened (in place) or replaced
    Route route = Route::inPlace;
    EntryKind kind = EntryKind::none;     // what the path named before anything was opened
    std::optional<FileIdentity> current;  // of the file there now, or of the one opened
    bool held = false;                    // opened, and neither closed nor given up yet
  };

  // Opens output `index`, checks the file opened, and prints "Writing %s\r\n".
  std::unique_ptr<WriteFile> open(std::size_t index, Console& console);
  // Ends the run when identity is a game file or another output than `index` that the run holds
  // open.
  void refuseIfTaken(std::size_t index, const FileIdentity& identity) const;

  FileSystem& fileSystem_;
  const OpenedDataFiles& gameFiles_;
  std::vector<Planned> planned_;
};

}  // namespace orrel
