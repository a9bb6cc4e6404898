// The export's schema, applied by its own validator (tools/validate_export.py, through
// python3-jsonschema) to documents on disk.
#pragma once

#include <string>
#include <vector>

namespace orrel::testing {

// True when every document is valid; with expectValid false, when every one is rejected.
bool exportSchemaAccepts(const std::vector<std::string>& paths, bool expectValid = true);

}  // namespace orrel::testing
