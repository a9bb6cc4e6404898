#include "fuzz_input.h"

#include <algorithm>

namespace orrel::fuzz {

const std::array<const char*, kFileCount> kFileNames = {
    "KVDATA.DAT", "SHIPFILE.DAT", "ALIENS.DAT", "KVCORP.DAT", "AVOIDS.DAT", "TRAVELS.DAT"};

// KVDATA.DAT: records 0 to 1700 of 126 bytes; ships 152 x 115; aliens and corporations 51 x 76
// and 51 x 110; each bitmap file one 132-byte record for each of traders 0 to 150.
const std::array<std::size_t, kFileCount> kReadLengths = {1701 * 126, 152 * 115, 51 * 76,
                                                          51 * 110,   151 * 132, 151 * 132};

namespace {

constexpr std::size_t kNameLimit = 64;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t littleEndian(int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) {
      value |= static_cast<std::uint32_t>(next()) << (8 * k);
    }
    return value;
  }
  std::vector<std::uint8_t> take(std::size_t count) {
    const std::size_t n = std::min(count, size_ - at_);
    std::vector<std::uint8_t> bytes(data_ + at_, data_ + at_ + n);
    at_ += n;
    return bytes;
  }
  const std::uint8_t* rest() const { return data_ + at_; }
  std::size_t left() const { return size_ - at_; }
  void skip(std::size_t count) { at_ += std::min(count, left()); }

 private:
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FuzzCase::shapedFile(int k) const {
  const auto index = static_cast<std::size_t>(k);
  const std::vector<std::uint8_t>& bytes = given[index];
  const std::size_t full = kReadLengths[index];
  switch (shapes[index]) {
    case FileShape::asGiven:
      return bytes;
    case FileShape::zeroPadded: {
      std::vector<std::uint8_t> file = bytes;
      if (file.size() < full) {
        file.resize(full, 0);
      }
      return file;
    }
    case FileShape::repeated: {
      if (bytes.empty() || bytes.size() >= full) {
        std::vector<std::uint8_t> file = bytes;
        file.resize(std::max(full, bytes.size()), 0);
        return file;
      }
      std::vector<std::uint8_t> file(full);
      for (std::size_t i = 0; i < full; ++i) {
        file[i] = bytes[i % bytes.size()];
      }
      return file;
    }
    case FileShape::absent:
      break;
  }
  return std::nullopt;
}

FuzzCase decodeFuzzInput(const std::uint8_t* data, std::size_t size) {
  FuzzCase fuzzCase;
  Reader in(data, size);
  const std::uint8_t* start = in.rest();
  const auto* lineFeed = static_cast<const std::uint8_t*>(std::find(start, start + size, '\n'));
  const std::size_t nameBytes = static_cast<std::size_t>(lineFeed - start);
  const auto* nul = std::find(start, lineFeed, '\0');
  fuzzCase.traderName.assign(start, start + std::min<std::size_t>(nul - start, kNameLimit));
  in.skip(nameBytes + 1);

  const std::uint32_t shapes = in.littleEndian(2);
  for (int k = 0; k < kFileCount; ++k) {
    fuzzCase.shapes[static_cast<std::size_t>(k)] = static_cast<FileShape>((shapes >> (2 * k)) & 3);
  }
  const std::uint32_t options = in.littleEndian(1);
  fuzzCase.captureIsGameFile = (options & 1) != 0;
  fuzzCase.lowerCaseNames = (options & 2) != 0;
  fuzzCase.currentDirectory = (options & 4) != 0;
  fuzzCase.clockShiftMinutes = static_cast<std::int32_t>(in.littleEndian(4));
  for (auto& bytes : fuzzCase.given) {
    bytes = in.take(in.littleEndian(3));
  }
  return fuzzCase;
}

std::vector<std::uint8_t> encodeFuzzInput(const FuzzCase& fuzzCase) {
  std::vector<std::uint8_t> out(fuzzCase.traderName.begin(), fuzzCase.traderName.end());
  out.push_back('\n');
  std::uint32_t shapes = 0;
  for (int k = 0; k < kFileCount; ++k) {
    shapes |= static_cast<std::uint32_t>(fuzzCase.shapes[static_cast<std::size_t>(k)]) << (2 * k);
  }
  putLittleEndian(out, shapes, 2);
  putLittleEndian(out,
                  (fuzzCase.captureIsGameFile ? 1u : 0u) | (fuzzCase.lowerCaseNames ? 2u : 0u) |
                      (fuzzCase.currentDirectory ? 4u : 0u),
                  1);
  putLittleEndian(out, static_cast<std::uint32_t>(fuzzCase.clockShiftMinutes), 4);
  for (const auto& bytes : fuzzCase.given) {
    putLittleEndian(out, static_cast<std::uint32_t>(bytes.size()), 3);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace orrel::fuzz
