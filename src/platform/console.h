// The console seam. Progress goes to standard output, failure reports to standard error;
// colours apply to standard output only and are shown only where the terminal can show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orrel {

// How a line ends in what the program prints for other programs to read (the list of the
// game's traders, the answers of its questions): the platform's own line end, so that the last
// field of a line is never followed by a stray carriage return (a bare line feed on POSIX, as
// cut, read and sort expect; CR LF on Windows). Every other console line ends in CR LF
// everywhere.
#ifdef _WIN32
inline constexpr const char* kPipeLineEnd = "\r\n";
#else
inline constexpr const char* kPipeLineEnd = "\n";
#endif

// PC text-mode palette numbers, as the banner names them.
enum class ConsoleColour { black = 0, lightGrey = 7, lightGreen = 10, lightRed = 12 };

class Console {
 public:
  virtual ~Console() = default;
  virtual void setColours(ConsoleColour text, ConsoleColour background) = 0;
  // Each text reaches its stream before the call returns: standard output holds nothing back
  // when standard error is written, so the two keep the run's order on a shared screen or
  // file. A stream that cannot be written (a reader gone) is passed over silently. The text is
  // the program's own: bytes as given on POSIX, UTF-8 on Windows (see wide_text.h), where the
  // console shows it in the console's characters.
  virtual void writeOut(std::string_view text) = 0;
  virtual void writeErr(std::string_view text) = 0;
  // Writes text that is the run's product (the list of the game's traders, an answer) to
  // standard output as writeOut does, but a stream that does not take all of it is a failure,
  // not passed over: false, with the system's text for the failure.
  virtual bool writeProduct(std::string_view text, std::string& errorText) = 0;
};

// Whether escape sequences go to a stream: only to a terminal, never when NO_COLOR is set to a
// non-empty value, and never when TERM says the terminal is "dumb" (it shows no colours).
bool coloursWanted(bool streamIsTerminal, const char* noColorValue,
                   const char* termValue = nullptr);

// Opens each of standard input, output and error that the process was started without on the
// null device, before the run opens anything: a file opened later can then never take a
// standard stream's place and receive console lines meant for it.
void openMissingStandardStreams();

// The real console: the process's standard output and standard error.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;
  void setColours(ConsoleColour text, ConsoleColour background) override;
  void writeOut(std::string_view text) override;
  void writeErr(std::string_view text) override;
  bool writeProduct(std::string_view text, std::string& errorText) override;

 private:
  bool colours_;
#ifdef _WIN32
  std::uint16_t found_ = 0;  // the console's text attributes at the start
  bool outIsConsole_ = false;
  bool errIsConsole_ = false;
  unsigned codePage_ = 0;  // of the lines written to a file or a pipe
#endif
};

}  // namespace orrel
