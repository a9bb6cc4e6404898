// Reading a regular file through a buffer. A run reads most game files a record at a time;
// through this, a regular file is read in large blocks instead, and each record is copied out
// of the block. Every request still answers with how many of its bytes arrived, and a short
// answer with the read error that cut it short, so a file cut short or unreadable part way ends
// the run at the same record, with the same message, as reading it unbuffered.
// FIFOs and devices are not read this way: reading ahead on them could wait for bytes that the
// run never asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/file_system.h"

namespace orrel {

// The largest block read ahead: a few of the game's record files fit whole, and KVDATA.DAT's
// records around its two large tables (which are read straight into place) take a few blocks.
inline constexpr std::size_t kReadAheadBytes = 16 * 1024;

// `file`, a regular file `size` bytes long when opened, read through a buffer. A request of
// kReadAheadBytes or more goes straight to the file (after what is buffered), and so does the
// first request after a seek; a smaller one is answered from one read of up to kReadAheadBytes,
// no more than the file holds when it is known to hold at least the request. A seek drops what
// is buffered.
std::unique_ptr<ReadFile> readThroughBuffer(std::unique_ptr<ReadFile> file, std::uint64_t size);

}  // namespace orrel
