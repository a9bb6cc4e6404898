// The console of a --quiet run: standard output receives nothing from it (no banner, no
// colours, no progress lines), so that a capture written there is alone on the stream; failure
// reports still reach standard error unchanged, and the run's product standard output.
#pragma once

#include "platform/console.h"

namespace orrel {

class QuietConsole : public Console {
 public:
  explicit QuietConsole(Console& console) : console_(console) {}
  void setColours(ConsoleColour /*text*/, ConsoleColour /*background*/) override {}
  void writeOut(std::string_view /*text*/) override {}
  void writeErr(std::string_view text) override { console_.writeErr(text); }
  // The run's product is printed by a quiet run too.
  bool writeProduct(std::string_view text, std::string& errorText) override {
    return console_.writeProduct(text, errorText);
  }

 private:
  Console& console_;
};

}  // namespace orrel
