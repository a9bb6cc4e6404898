// What a person is told about an argument that was taken for an option and names none: the
// argument as typed and, where it is plain, what was meant (the nearest option of the one
// table, the value after a blank rather than after "=" or ":").
#pragma once

#include <string>

#include "run/command_line.h"

namespace orrel {

// The option nearest to an unrecognised one, spelled as the help spells it ("--traders", or
// KV with the typed beginning, "-KV" or "/KV"), when it is near enough to be what was meant:
// the typed name (without its dashes or slash) begins it, or a few edits (at most two, and
// fewer than half its letters) turn one into the other. Empty when none is; the first of the
// table's order wins a tie.
std::string nearestOption(const std::string& argument, const PathRules& rules);

// The hint for "Unrecognized option.": one sentence naming the argument as typed.
std::string unrecognizedOptionHint(const std::string& argument, const PathRules& rules);

}  // namespace orrel
