// ORREL: writes the capture of one Kelvaro trader's screens from the game's data files.
#include <memory>
#include <string>
#include <vector>

#include "run/run.h"

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace {

int runWith(const std::vector<std::string>& arguments) {
  orrel::TerminalConsole console;
  const std::unique_ptr<orrel::FileSystem> fileSystem = orrel::makeNativeFileSystem();
  orrel::SystemClock clock;
  orrel::Platform platform{console, *fileSystem, clock};
  return orrel::runOrrel(arguments, platform);
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; they are kept in the form that gives every file
// name back unchanged (the trader name is converted to the console's code page later).
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::u16string units;
    for (const wchar_t* unit = argv[i]; *unit != L'\0'; ++unit) {
      units += static_cast<char16_t>(*unit);
    }
    arguments.push_back(orrel::utf8FromUtf16(units));
  }
  return runWith(arguments);
}
#else
int main(int argc, char** argv) {
  return runWith(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#endif
