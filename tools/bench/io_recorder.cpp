#include "io_recorder.h"

#include "io_script.h"

namespace orrel::bench {

void appendNumber(std::string& script, unsigned long long value, int bytes) {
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

class RecordingReadFile : public ReadFile {
 public:
  RecordingReadFile(std::unique_ptr<ReadFile> real, std::string& steps)
      : real_(std::move(real)), steps_(steps) {}
  ~RecordingReadFile() override { steps_ += kCloseRead; }
  RecordingReadFile(const RecordingReadFile&) = delete;
  RecordingReadFile& operator=(const RecordingReadFile&) = delete;

  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    steps_ += kRead;
    appendNumber(steps_, count, 4);
    return real_->read(buffer, count);
  }
  bool seek(std::uint64_t offset) override {
    steps_ += kSeek;
    appendNumber(steps_, offset, 8);
    return real_->seek(offset);
  }
  FileIdentity identity() const override { return real_->identity(); }

 private:
  std::unique_ptr<ReadFile> real_;
  std::string& steps_;
};

class RecordingWriteFile : public WriteFile {
 public:
  RecordingWriteFile(std::unique_ptr<WriteFile> real, std::string& steps)
      : real_(std::move(real)), steps_(steps) {}

  FileIdentity identity() const override { return real_->identity(); }
  bool truncate(std::string& errorText) override { return real_->truncate(errorText); }
  bool write(std::string_view bytes) override {
    appendBytes(steps_, kWritePiece, bytes);
    return real_->write(bytes);
  }
  bool close() override {
    steps_ += kCloseCapture;
    return real_->close();
  }

 private:
  std::unique_ptr<WriteFile> real_;
  std::string& steps_;
};

}  // namespace

bool RecordingFileSystem::exists(const std::string& path, std::string& errorText) {
  return real_.exists(path, errorText);
}

std::vector<std::string> RecordingFileSystem::listDirectory(const std::string& directory) {
  return real_.listDirectory(directory);
}

std::unique_ptr<ReadFile> RecordingFileSystem::openRead(const std::string& path,
                                                        std::string& errorText) {
  std::unique_ptr<ReadFile> real = real_.openRead(path, errorText);
  if (!real) {
    return nullptr;
  }
  appendBytes(steps, kOpenRead, path);
  return std::make_unique<RecordingReadFile>(std::move(real), steps);
}

std::unique_ptr<WriteFile> RecordingFileSystem::openWrite(const std::string& path,
                                                          std::string& errorText) {
  std::unique_ptr<WriteFile> real = real_.openWrite(path, errorText);
  if (!real) {
    return nullptr;
  }
  appendBytes(steps, kOpenCapture, path);
  return std::make_unique<RecordingWriteFile>(std::move(real), steps);
}

std::optional<FileIdentity> RecordingFileSystem::identify(const std::string& path) {
  return real_.identify(path);
}

EntryKind RecordingFileSystem::entryKind(const std::string& path) { return real_.entryKind(path); }

std::vector<std::string> RecordingFileSystem::linkChain(const std::string& path) {
  return real_.linkChain(path);
}

// The outputs beside the capture are not measured; they are passed through as they are.
std::unique_ptr<WriteFile> RecordingFileSystem::createReplacement(const std::string& target,
                                                                  std::string& errorText) {
  return real_.createReplacement(target, errorText);
}

std::optional<FileIdentity> RecordingFileSystem::standardStreamIdentity(StandardStream stream) {
  return real_.standardStreamIdentity(stream);
}

// A capture that is a standard stream's own file is not measured; it is passed through as is.
std::unique_ptr<WriteFile> RecordingFileSystem::openStandardStream(StandardStream stream,
                                                                   std::string& errorText) {
  return real_.openStandardStream(stream, errorText);
}

std::string RecordingFileSystem::finish() const {
  std::string body = steps;
  body += kEnd;
  std::string script;
  appendNumber(script, body.size() + 4, 4);
  return script.append(body);
}

void RecordingConsole::writeOut(std::string_view text) {
  appendBytes(script_.steps, kWriteConsole, text);
  out += text;
}

}  // namespace orrel::bench
