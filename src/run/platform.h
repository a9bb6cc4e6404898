// The platform edges a run uses, gathered so a test can hand in its own.
#pragma once

#include "run/clock.h"
#include "run/console.h"
#include "run/file_system.h"

namespace orrel {

struct Platform {
  Console& console;
  FileSystem& fileSystem;
  Clock& clock;
};

}  // namespace orrel
