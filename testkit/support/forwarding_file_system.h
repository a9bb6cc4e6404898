// A file system that hands every call on to another one: the base of a wrapper that watches or
// changes a few calls (which paths are opened, a fault at one of them) and leaves the rest as
// they are, so that a call added to the seam reaches every wrapper unchanged.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace orrel::testkit {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  EntryStatus entryStatus(const std::string& path) override { return inner_.entryStatus(path); }
  std::vector<std::string> listDirectory(const std::string& directory) override {
    return inner_.listDirectory(directory);
  }
  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override {
    return inner_.openRead(path, errorText);
  }
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override {
    return inner_.openWrite(path, errorText);
  }
  std::vector<std::string> linkChain(const std::string& path) override {
    return inner_.linkChain(path);
  }
  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               ReplacementFailure& failure) override {
    return inner_.createReplacement(target, failure);
  }
  std::optional<FileIdentity> standardStreamIdentity(StandardStream stream) override {
    return inner_.standardStreamIdentity(stream);
  }
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& errorText) override {
    return inner_.openStandardStream(stream, errorText);
  }

 protected:
  FileSystem& inner() { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace orrel::testkit
