/*
 * Turns the calls of one run into two byte scripts held by the file system object. Each successful
 * open adds its step to both and returns a wrapper, which notes reads, seeks, writes and closes.
 * The scripts differ in their reads: one takes each request as made, the other a running byte
 * count that a seek or the reader's destruction turns into a single read. That count is shared, so
 * only one game file may be open at a time.
 */
#include "io_recorder.h"

#include "io_script.h"

namespace orrel::bench {

void appendNumber(std::string& script, unsigned long long value, int bytes) {
  // Lowest byte first, whatever the host's byte order: 300 in 4 bytes becomes 2C 01 00 00.
  for (int k = 0; k < bytes; ++k) {
    script += static_cast<char>((value >> (8 * k)) & 0xFFu);
  }
}

void appendBytes(std::string& script, char code, std::string_view bytes) {
  script += code;
  appendNumber(script, bytes.size(), 4);
  script.append(bytes);
}

namespace {

// The bytes read since the game file was opened or last moved, as one read of the block
// script; nothing when none were.
void endBlock(RecordingFileSystem& scripts) {
  if (scripts.pendingBlockBytes > 0) {
    scripts.blockSteps += kRead;
    appendNumber(scripts.blockSteps, scripts.pendingBlockBytes, 4);
    scripts.pendingBlockBytes = 0;
  }
}

class RecordingReadFile : public ReadFile {
 public:
  RecordingReadFile(std::unique_ptr<ReadFile> real, RecordingFileSystem& scripts)
      : real_(std::move(real)), scripts_(scripts) {}
  // Destruction is the close step. Pending bytes go into the block script before its close code,
  // or the replay would read after closing.
  ~RecordingReadFile() override {
    scripts_.steps += kCloseRead;
    endBlock(scripts_);
    scripts_.blockSteps += kCloseRead;
  }
  RecordingReadFile(const RecordingReadFile&) = delete;
  RecordingReadFile& operator=(const RecordingReadFile&) = delete;

  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    scripts_.steps += kRead;
    // The count asked for goes here, the bytes received into the block count: two requests for 512
    // that yield 512 and 100 become two reads of 512 and one of 612.
    appendNumber(scripts_.steps, count, 4);
    const std::size_t got = real_->read(buffer, count);
    scripts_.pendingBlockBytes += got;
    return got;
  }
  const std::string& readError() const override { return real_->readError(); }
  bool seek(std::uint64_t offset) override {
    // The pending bytes were read at the old position, so their read must precede the seek code.
    endBlock(scripts_);
    for (std::string* script : {&scripts_.steps, &scripts_.blockSteps}) {
      *script += kSeek;
      appendNumber(*script, offset, 8);
    }
    return real_->seek(offset);
  }
  FileIdentity identity() const override { return real_->identity(); }

 private:
  std::unique_ptr<ReadFile> real_;
  RecordingFileSystem& scripts_;
};

class RecordingWriteFile : public WriteFile {
 public:
  RecordingWriteFile(std::unique_ptr<WriteFile> real, RecordingFileSystem& scripts)
      : real_(std::move(real)), scripts_(scripts) {}

  FileIdentity identity() const override { return real_->identity(); }
  bool truncate(std::string& errorText) override { return real_->truncate(errorText); }
  bool write(std::string_view bytes) override {
    scripts_.appendToBoth(kWritePiece, bytes);
    return real_->write(bytes);
  }
  bool close() override {
    scripts_.steps += kCloseCapture;
    scripts_.blockSteps += kCloseCapture;
    return real_->close();
  }
  const std::string& writeError() const override { return real_->writeError(); }

 private:
  std::unique_ptr<WriteFile> real_;
  RecordingFileSystem& scripts_;
};

// A script's steps as the floor takes them: the total length first, the end code last.
std::string finished(const std::string& steps) {
  std::string body = steps;
  body += kEnd;
  std::string script;
  // The total counts its own 4 bytes: with no steps, the body is the end code alone and the total
  // is 5.
  appendNumber(script, body.size() + 4, 4);
  return script.append(body);
}

}  // namespace

void RecordingFileSystem::appendToBoth(char code, std::string_view bytes) {
  appendBytes(steps, code, bytes);
  appendBytes(blockSteps, code, bytes);
}

std::unique_ptr<ReadFile> RecordingFileSystem::openRead(const std::string& path,
                                                        std::string& errorText) {
  std::unique_ptr<ReadFile> real = inner().openRead(path, errorText);
  // A failed open leaves no step, since the replay stops at an open that fails.
  if (!real) {
    return nullptr;
  }
  appendToBoth(kOpenRead, path);
  return std::make_unique<RecordingReadFile>(std::move(real), *this);
}

std::unique_ptr<WriteFile> RecordingFileSystem::openWrite(const std::string& path,
                                                          std::string& errorText) {
  std::unique_ptr<WriteFile> real = inner().openWrite(path, errorText);
  if (!real) {
    return nullptr;
  }
  appendToBoth(kOpenCapture, path);
  return std::make_unique<RecordingWriteFile>(std::move(real), *this);
}

std::string RecordingFileSystem::finish() const { return finished(steps); }

// Bytes still pending are left out, so the reader must be destroyed first.
std::string RecordingFileSystem::finishBlocks() const { return finished(blockSteps); }

void IoScriptConsole::writeOut(std::string_view text) {
  script_.appendToBoth(kWriteConsole, text);
  out += text;
}

}  // namespace orrel::bench
