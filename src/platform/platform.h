// The platform edges a run uses, gathered so a test can hand in its own.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

struct Platform {
  Console& console;
  FileSystem& fileSystem;
  Clock& clock;
};

}  // namespace orrel
