// The export's schema, applied by its own validator (tools/validate_export.py, through
// python3-jsonschema) to documents on disk.
#pragma once

#include <string>
#include <vector>

namespace orrel::testkit {

// Why the validator cannot run in this suite, or nullptr where it can.
#ifdef _WIN32
inline constexpr const char* kLacksSchemaValidator =
    "the schema's validator runs on the build machine, out of a Windows program's reach; the "
    "Linux suite validates the same documents";
#else
inline constexpr const char* kLacksSchemaValidator = nullptr;
#endif

// True when every document is valid; with expectValid false, when every one is rejected.
bool exportSchemaAccepts(const std::vector<std::string>& paths, bool expectValid = true);

}  // namespace orrel::testkit
