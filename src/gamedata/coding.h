// Endian-neutral access to the little-endian fields of the game's record buffers.
//
// Contract: every function reads or writes its bytes one at a time, low byte first, starting at
// the pointer it is given; the caller guarantees that the buffer holds the bytes touched (two
// for a word, four for a 32-bit value). Words are 16-bit two's complement. Nothing here depends
// on the host's byte order or alignment, and no buffer is ever reinterpreted as a struct.
#pragma once

#include <cstdint>

namespace orrel {

inline std::uint16_t loadUnsignedWord(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t loadWord(const std::uint8_t* p) {
  return static_cast<std::int16_t>(loadUnsignedWord(p));
}

inline std::int32_t loadInt32(const std::uint8_t* p) {
  const std::uint32_t u =
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(u);
}

inline void storeWord(std::uint8_t* p, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  p[0] = static_cast<std::uint8_t>(u & 0xFFu);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

inline void storeInt32(std::uint8_t* p, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFFu);
  }
}

// The game's 16-bit arithmetic: the low 16 bits of a wider value, read as signed.
inline std::int16_t wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace orrel
