// The game's directory as the run reads it: the text typed after -KV made into the prefix of
// its files' paths, and found on disk before anything is read.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace orrel {

// Gives the directory its trailing separator where it needs one (and, under Windows rules,
// capitals) and tests that it exists. An empty text stays empty.
std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem);

}  // namespace orrel
