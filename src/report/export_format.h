// The typed export's layout version, which the export writes and a reader of earlier exports
// accepts: it changes whenever a key changes meaning or goes away, never when one is added.
#pragma once

namespace orrel {

inline constexpr int kExportFormatVersion = 1;

}  // namespace orrel
