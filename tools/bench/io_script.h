// The I/O script of one run: every open, read, seek, close and write a run of ORREL hands to
// the system, in order, with the bytes it writes. The I/O floor replays it and does nothing
// else, so the difference between the two is what ORREL spends beyond its system calls.
//
// The script is a byte stream of steps, each a code byte and its operands; numbers are
// little-endian, 4 bytes (8 for a seek position):
//   'o' length path     open a game file read-only (the path's bytes, no terminator)
//   'r' count           one read of count bytes from the open game file
//   's' position        seek the open game file to an absolute byte position
//   'c'                 close the game file
//   'w' length path     create or empty the capture file for writing
//   'p' length bytes    one write of a capture piece, line ends already CR LF
//   'x'                 close the capture file
//   'e' length bytes    one write to standard output (a console text)
// A script starts with its total length in 4 bytes and ends with the code 'z'.
#pragma once

namespace orrel::bench {

inline constexpr char kOpenRead = 'o';
inline constexpr char kRead = 'r';
inline constexpr char kSeek = 's';
inline constexpr char kCloseRead = 'c';
inline constexpr char kOpenCapture = 'w';
inline constexpr char kWritePiece = 'p';
inline constexpr char kCloseCapture = 'x';
inline constexpr char kWriteConsole = 'e';
inline constexpr char kEnd = 'z';

// The largest script the floor takes: far above the largest run (about 200 KB of pieces).
inline constexpr unsigned kMaxScriptBytes = 8u << 20;

}  // namespace orrel::bench
