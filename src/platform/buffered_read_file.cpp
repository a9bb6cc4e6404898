#include "platform/buffered_read_file.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace orrel {

namespace {

class BufferedReadFile : public ReadFile {
 public:
  BufferedReadFile(std::unique_ptr<ReadFile> file, std::uint64_t size)
      : file_(std::move(file)),
        size_(size),
        buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kReadAheadBytes)) {}

  std::size_t read(std::uint8_t* out, std::size_t count) override {
    error_.clear();
    std::size_t done = take(out, count);
    if (done == count) {
      return done;
    }
    const std::size_t rest = count - done;
    // Straight into place: a large request, or the first after a seek (a jump to one record,
    // which reading ahead would not serve).
    if (rest >= kReadAheadBytes || justMoved_) {
      justMoved_ = false;
      const std::size_t got = file_->read(out + done, rest);
      filePosition_ += got;
      return answer(done + got, count);
    }
    // One block, never less than the request: what the file holds is only a guide (it may have
    // changed since it was opened), and a block shorter than the request would answer short.
    const std::size_t held = size_ > filePosition_
                                 ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                       size_ - filePosition_, kReadAheadBytes))
                                 : kReadAheadBytes;
    const std::size_t got = file_->read(buffer_.get(), std::max(held, rest));
    filePosition_ += got;
    begin_ = 0;
    end_ = got;
    return answer(done + take(out + done, rest), count);
  }

  // An error that cut a block short counts only when the request is short for it: bytes
  // read ahead before the error are handed out first, and the read that reaches the error's
  // place meets it again.
  const std::string& readError() const override { return error_; }

  bool seek(std::uint64_t offset) override {
    begin_ = 0;
    end_ = 0;
    filePosition_ = offset;
    justMoved_ = true;
    return file_->seek(offset);
  }

  FileIdentity identity() const override { return file_->identity(); }

 private:
  // A request's answer: when it is short, the file's read that came short says why.
  std::size_t answer(std::size_t arrived, std::size_t count) {
    if (arrived < count) {
      error_ = file_->readError();
    }
    return arrived;
  }

  // Copies out up to `count` buffered bytes; returns how many.
  std::size_t take(std::uint8_t* out, std::size_t count) {
    const std::size_t k = std::min(count, end_ - begin_);
    if (k > 0) {
      std::memcpy(out, buffer_.get() + begin_, k);
      begin_ += k;
    }
    return k;
  }

  std::unique_ptr<ReadFile> file_;
  std::uint64_t size_;
  // Where the file itself stands: just past the buffered bytes.
  std::uint64_t filePosition_ = 0;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool justMoved_ = false;
  std::string error_;
};

}  // namespace

std::unique_ptr<ReadFile> readThroughBuffer(std::unique_ptr<ReadFile> file, std::uint64_t size) {
  return std::make_unique<BufferedReadFile>(std::move(file), size);
}

}  // namespace orrel
