// Opening a file the run writes (the capture, the typed export) so that no game file is ever
// changed: it is refused when it is one, or would be taken for one, before write access is
// asked for and again on the file opened, which is emptied only after that.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gamedata/data_file.h"
#include "platform/file_system.h"

namespace orrel {

struct OutputFileRules {
  std::string openFailure;      // shown with the system's text when the file cannot be opened
  std::string gameFileRefusal;  // shown when it is a game file
  // A file this run has written already, which this one may not be either.
  std::optional<FileIdentity> earlierOutput;
  std::string earlierOutputRefusal;
};

// A path that names the very file standard output writes is written through standard output,
// after the console lines there, and not emptied. Failures end the run with the rules' texts.
std::unique_ptr<WriteFile> openOutputFile(FileSystem& fileSystem, const std::string& path,
                                          const OpenedDataFiles& gameFiles,
                                          const OutputFileRules& rules);

}  // namespace orrel
