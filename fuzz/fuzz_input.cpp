/*
 * Turns raw input bytes into a FuzzCase and back, and builds the contents of the game files from
 * it. decodeFuzzInput reads the fields in sequence through a Reader, whose reads past the end give
 * zeros or fewer bytes, so it has no failure path. encodeFuzzInput writes the same fields in the
 * same order, and the two must change together. shapedFile works on the stored bytes when asked;
 * for a patched file it goes through applyPatches, the counterpart of patchesFor.
 */
#include "fuzz_input.h"

#include <algorithm>

namespace orrel::fuzz {

namespace {

constexpr std::size_t kNameLimit = 64;

// Keeps at_ no greater than size_, which lets left() subtract without wrapping. The bytes are
// borrowed, so the input must outlive the reader.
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
    // A three-byte length can claim up to 16,777,215 bytes; cutting it to what is left keeps the
    // copy inside the input and the allocation no larger than it.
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

std::uint32_t littleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int k = 0; k < count; ++k) {
    value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(k)]) << (8 * k);
  }
  return value;
}

std::vector<std::uint8_t> applyPatches(const std::vector<std::uint8_t>& given) {
  if (given.size() < 3) {
    return {};
  }
  std::vector<std::uint8_t> file(
      std::min<std::size_t>(littleEndianAt(given, 0, 3), kPatchedLengthLimit), 0);
  std::size_t at = 3;
  // A patch needs its four header bytes, so a shorter tail is ignored. Where patches overlap, the
  // later one wins.
  while (at + 4 <= given.size()) {
    const std::size_t offset = littleEndianAt(given, at, 3);
    const std::size_t count = std::min<std::size_t>(given[at + 3], given.size() - at - 4);
    at += 4;
    // With a file length of 2, a patch at offset 1 holding 9, 8, 7 stores the 9 and drops the
    // other two.
    for (std::size_t k = 0; k < count && offset + k < file.size(); ++k) {
      file[offset + k] = given[at + k];
    }
    // Steps over dropped bytes too, or the next header would be read from the middle of this
    // patch's data.
    at += count;
  }
  return file;
}

}  // namespace

std::vector<std::uint8_t> patchesFor(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> patches;
  putLittleEndian(patches, static_cast<std::uint32_t>(file.size()), 3);
  std::size_t at = 0;
  while (at < file.size()) {
    if (file[at] == 0) {
      ++at;
      continue;
    }
    // A patch runs on over short gaps of zeros, up to 255 bytes.
    std::size_t end = at;
    std::size_t lastNonZero = at;
    // The last test lets a run cross at most three zeros, which is shorter than the four header
    // bytes of a new patch. The file 0 5 0 0 7 becomes one patch: offset 1, count 4, bytes 5 0 0
    // 7.
    while (end < file.size() && end - at < 255 && end - lastNonZero <= 4) {
      if (file[end] != 0) {
        lastNonZero = end;
      }
      ++end;
    }
    // Zeros after the last non-zero byte are left out. The count is at least 1, since file[at] is
    // not zero, so the outer loop advances; it is at most 255, so it fits its byte.
    const std::size_t count = lastNonZero + 1 - at;
    putLittleEndian(patches, static_cast<std::uint32_t>(at), 3);
    patches.push_back(static_cast<std::uint8_t>(count));
    patches.insert(patches.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                   file.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
  }
  return patches;
}

std::optional<std::vector<std::uint8_t>> FuzzCase::shapedFile(int k) const {
  const auto index = static_cast<std::size_t>(k);
  const std::vector<std::uint8_t>& bytes = given[index];
  const std::size_t full = readLength(k);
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
      // No bytes at all become `full` zeros, which also keeps the modulo below from dividing by
      // zero. A file that is already long enough stays uncut.
      if (bytes.empty() || bytes.size() >= full) {
        std::vector<std::uint8_t> file = bytes;
        file.resize(std::max(full, bytes.size()), 0);
        return file;
      }
      std::vector<std::uint8_t> file(full);
      for (std::size_t i = 0; i < full; ++i) {
        // The bytes 1 2 3 with a read length of 7 give 1 2 3 1 2 3 1.
        file[i] = bytes[i % bytes.size()];
      }
      return file;
    }
    case FileShape::patched:
      return applyPatches(bytes);
    default:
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
  // Passes the whole name, even what was not kept, and the line feed. With no line feed, skip()
  // stops at the end and the fields below read as zero.
  in.skip(nameBytes + 1);

  const std::uint32_t shapes = in.littleEndian(3);
  for (int k = 0; k < kFileCount; ++k) {
    const auto shape = static_cast<std::uint8_t>((shapes >> (3 * k)) & 7);
    fuzzCase.shapes[static_cast<std::size_t>(k)] =
        shape >= static_cast<std::uint8_t>(FileShape::absent) ? FileShape::absent
                                                              : static_cast<FileShape>(shape);
  }
  const std::uint32_t options = in.littleEndian(1);
  fuzzCase.captureIsGameFile = (options & 1) != 0;
  fuzzCase.lowerCaseNames = (options & 2) != 0;
  fuzzCase.currentDirectory = (options & 4) != 0;
  fuzzCase.timeZone = static_cast<int>((options >> 3) & 3);
  fuzzCase.exportIsGameFile = (options & 32) != 0;
  fuzzCase.exportOptionFirst = (options & 64) != 0;
  // The cast takes the four bytes as two's complement: FF FF FF FF is one minute back.
  fuzzCase.clockShiftMinutes = static_cast<std::int32_t>(in.littleEndian(4));
  for (auto& bytes : fuzzCase.given) {
    // The argument is evaluated before the call, so the length is consumed first and take() starts
    // right after it.
    bytes = in.take(in.littleEndian(3));
  }
  return fuzzCase;
}

// A round trip needs a name of at most 64 characters, since decoding cuts it there, and files
// whose size fits in three bytes.
std::vector<std::uint8_t> encodeFuzzInput(const FuzzCase& fuzzCase) {
  std::vector<std::uint8_t> out(fuzzCase.traderName.begin(), fuzzCase.traderName.end());
  out.push_back('\n');
  std::uint32_t shapes = 0;
  for (int k = 0; k < kFileCount; ++k) {
    shapes |= static_cast<std::uint32_t>(fuzzCase.shapes[static_cast<std::size_t>(k)]) << (3 * k);
  }
  putLittleEndian(out, shapes, 3);
  putLittleEndian(out,
                  (fuzzCase.captureIsGameFile ? 1u : 0u) | (fuzzCase.lowerCaseNames ? 2u : 0u) |
                      (fuzzCase.currentDirectory ? 4u : 0u) |
                      (static_cast<std::uint32_t>(fuzzCase.timeZone & 3) << 3) |
                      (fuzzCase.exportIsGameFile ? 32u : 0u) |
                      (fuzzCase.exportOptionFirst ? 64u : 0u),
                  1);
  putLittleEndian(out, static_cast<std::uint32_t>(fuzzCase.clockShiftMinutes), 4);
  for (const auto& bytes : fuzzCase.given) {
    putLittleEndian(out, static_cast<std::uint32_t>(bytes.size()), 3);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace orrel::fuzz
