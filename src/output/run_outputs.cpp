#include "output/run_outputs.h"

#include <functional>
#include <utility>

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

namespace {

// The path the game-file rules look at: on Windows a stream of a file is that file.
std::string fileOf(const std::string& path) {
  const PathParts parts = splitPath(path);
  return parts.stream.empty() ? path : parts.directory + parts.name;
}

// Where an output is, or would be made: its directory and its name there.
struct Landing {
  std::optional<FileIdentity> directory;
  std::string name;
};

Landing landingOf(FileSystem& fileSystem, const std::string& path) {
  const PathParts parts = splitPath(path);
  return {fileSystem.entryStatus(parts.directory.empty() ? "." : parts.directory).identity,
          parts.name};
}

// A folder as a message names it: the directory part of a path without its last separator
// (the root keeps it), "." for the current one.
std::string folderShown(const std::string& path) {
  std::string folder = splitPath(path).directory;
  if (folder.empty()) {
    return ".";
  }
  const PathRules rules = PathRules::native();
  if (folder.size() > 1 && rules.separates(folder.back()) && folder[folder.size() - 2] != ':' &&
      !rules.separates(folder[folder.size() - 2])) {
    folder.pop_back();
  }
  return folder;
}

// An output's file while the run holds it: its output counts as held until the file is closed
// or given up, and a replacement's target is looked at once more just before the replacement
// is renamed over it.
class HeldOutput : public WriteFile {
 public:
  HeldOutput(std::unique_ptr<WriteFile> file, bool& held, std::function<void()> beforeRename)
      : file_(std::move(file)), held_(held), beforeRename_(std::move(beforeRename)) {
    held_ = true;
  }
  ~HeldOutput() override {
    file_.reset();
    held_ = false;
  }
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;
  FileIdentity identity() const override { return file_->identity(); }
  bool truncate(std::string& errorText) override { return file_->truncate(errorText); }
  bool write(std::string_view bytes) override { return file_->write(bytes); }
  const std::string& writeError() const override { return file_->writeError(); }
  bool close() override {
    if (beforeRename_) {
      beforeRename_();
    }
    const bool closed = file_->close();
    held_ = false;
    return closed;
  }

 private:
  std::unique_ptr<WriteFile> file_;
  bool& held_;
  std::function<void()> beforeRename_;
};

// An output's path as a message of the run's own shows it.
std::string shownPath(const OutputSink& sink) { return withControlsAsQuestionMarks(sink.path); }

std::string quotedMessage(const char* format, const OutputSink& sink) {
  return formatText(format, sink.kind->name, shownPath(sink).c_str());
}

// The open failure, the capture's as it has always been printed.
std::string openFailure(const OutputSink& sink) {
  return sink.kind->openFailureAsTyped
             ? formatText(kOpenFailure, sink.kind->name, sink.path.c_str())
             : quotedMessage(kOpenFailure, sink);
}

std::string otherOutputRefusal(const OutputSink& sink, const OutputSink& other) {
  return formatText(kOtherOutputRefusal, sink.kind->name, shownPath(sink).c_str(),
                    other.kind->name);
}

}  // namespace

RunOutputs::RunOutputs(FileSystem& fileSystem, const OpenedDataFiles& gameFiles,
                       std::vector<OutputSink> sinks)
    : fileSystem_(fileSystem), gameFiles_(gameFiles) {
  const std::optional<FileIdentity> standardOutput =
      fileSystem.standardStreamIdentity(StandardStream::output);
  const std::optional<FileIdentity> standardError =
      fileSystem.standardStreamIdentity(StandardStream::error);
  std::vector<Landing> landings;
  for (OutputSink& sink : sinks) {
    Planned plan;
    plan.sink = std::move(sink);
    const OutputSink& output = plan.sink;
    const std::string file = fileOf(output.path);
    const std::vector<std::string> chain = fileSystem.linkChain(file);
    // Each name and identity looked up once: the file's own identity serves the game-file rule
    // for its name and every comparison below.
    const EntryStatus status = fileSystem.entryStatus(file);
    const EntryStatus named = file == output.path ? status : fileSystem.entryStatus(output.path);
    plan.kind = named.kind;
    plan.current = status.identity;
    // Decided before write access is asked for, so a read-only game file is refused as a game
    // file rather than reported as a file that cannot be opened.
    for (const std::string& name : chain) {
      if (name == file ? isGameFilePath(fileSystem, gameFiles, name, plan.current)
                       : isGameFilePath(fileSystem, gameFiles, name)) {
        fail(quotedMessage(kGameFileRefusal, output));
      }
    }
    // A name that could not be looked up (a link loop, a chain of links too long, a folder
    // that may not be searched) is no new file: refused with the system's reason.
    for (const EntryStatus* looked : {&status, &named}) {
      if (looked->lookUpFailed) {
        failWithSystemError(openFailure(output), looked->error);
      }
    }
    const Landing landing = landingOf(fileSystem, chain.back());
    for (std::size_t earlier = 0; earlier < planned_.size(); ++earlier) {
      const Planned& other = planned_[earlier];
      // Any number of outputs may discard what they are given.
      if (plan.kind == EntryKind::nullDevice || other.kind == EntryKind::nullDevice) {
        continue;
      }
      const bool sameFile = plan.current && plan.current == other.current;
      // Names that a file system ignoring case (or on Windows, trailing dots and blanks) takes
      // for one: never wanted as two files, whether they exist yet or not.
      const bool sameName = landing.directory && landing.directory == landings[earlier].directory &&
                            namesFoldToOne(landing.name, landings[earlier].name);
      if (sameFile || sameName) {
        fail(otherOutputRefusal(output, other.sink));
      }
    }
    plan.openPath = output.path;
    const EntryKind kind = plan.kind;
    if (plan.current && plan.current == standardOutput) {
      plan.route = Route::standardOutput;
    } else if (plan.current && plan.current == standardError) {
      plan.route = Route::standardError;
    } else if (output.writing == OutputWriting::replaced && splitPath(output.path).stream.empty() &&
               (kind == EntryKind::none ||
                (kind == EntryKind::regularFile &&
                 (chain.back() == file ||
                  fileSystem.entryStatus(chain.back()).identity == plan.current)))) {
      // A link's target is replaced, not the link.
      plan.route = Route::replaced;
      plan.openPath = chain.back();
    }
    planned_.push_back(std::move(plan));
    landings.push_back(landing);
  }
}

void RunOutputs::refuseIfTaken(std::size_t index, const FileIdentity& identity) const {
  const OutputSink& output = planned_[index].sink;
  if (isOpenedGameFile(gameFiles_, identity)) {
    fail(quotedMessage(kGameFileRefusal, output));
  }
  if (planned_[index].kind == EntryKind::nullDevice) {
    return;
  }
  // Only files the run holds open now: a closed replacement's identity may since have been
  // freed (another run renamed over it) and given to any new file.
  for (std::size_t other = 0; other < planned_.size(); ++other) {
    if (other != index && planned_[other].held && planned_[other].current == identity) {
      fail(otherOutputRefusal(output, planned_[other].sink));
    }
  }
}

std::unique_ptr<WriteFile> RunOutputs::open(std::size_t index, Console& console) {
  Planned& plan = planned_[index];
  const OutputSink& output = plan.sink;
  std::string errorText;
  std::unique_ptr<WriteFile> file;
  switch (plan.route) {
    case Route::standardOutput:
    case Route::standardError:
      file = fileSystem_.openStandardStream(
          plan.route == Route::standardOutput ? StandardStream::output : StandardStream::error,
          errorText);
      break;
    case Route::inPlace:
      file = fileSystem_.openWrite(plan.openPath, errorText);
      break;
    case Route::replaced: {
      // Whatever stands at the target when the output is made, and again when it is put in
      // place, must be neither a game file nor another output.
      const auto checkTarget = [this, index] {
        if (const std::optional<FileIdentity> there =
                fileSystem_.entryStatus(planned_[index].openPath).identity) {
          refuseIfTaken(index, *there);
        }
      };
      checkTarget();
      ReplacementFailure failure;
      file = fileSystem_.createReplacement(plan.openPath, failure);
      if (file) {
        file = std::make_unique<HeldOutput>(std::move(file), plan.held, checkTarget);
      } else if (failure.byFolder) {
        failWithSystemError(
            formatText(kFolderRefusal,
                       withControlsAsQuestionMarks(folderShown(plan.openPath)).c_str(),
                       output.kind->name, shownPath(output).c_str()),
            failure.errorText);
      }
      errorText = failure.errorText;
      break;
    }
  }
  if (file && plan.route != Route::replaced) {
    file = std::make_unique<HeldOutput>(std::move(file), plan.held, nullptr);
  }
  if (!file) {
    failWithSystemError(openFailure(output), errorText);
  }
  // Checked again on the file opened, which is not yet emptied: a game file or another output
  // put in the path's place since the first look (a link, a rename) is still recognised before
  // a byte of it changes.
  refuseIfTaken(index, file->identity());
  if (plan.route == Route::inPlace && !file->truncate(errorText)) {
    failWithSystemError(openFailure(output), errorText);
  }
  plan.current = file->identity();
  // The capture's progress line is the one the game's tools have always printed, byte for byte;
  // the lines of the outputs beside it are the run's own.
  console.writeOut("Writing " +
                   (output.kind->openFailureAsTyped ? output.path : shownPath(output)) + "\r\n");
  return file;
}

void RunOutputs::writeAll(const RunReport& report, Console& console) {
  for (std::size_t index = 0; index < planned_.size(); ++index) {
    const OutputSink& sink = planned_[index].sink;
    const std::unique_ptr<WriteFile> file = open(index, console);
    OutputFile output(*file, sink.kind->writeFailure, shownPath(sink),
                      sink.kind->writeFailureGivesReason);
    sink.render(output, report);
    output.close();
  }
}

}  // namespace orrel
