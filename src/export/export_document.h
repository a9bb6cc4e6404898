// The typed export: everything the capture shows, as one JSON document for programs to read
// (schema/orrel-export.schema.json describes it), written from the run's report as the capture
// is, so the two always agree.
#pragma once

#include <string>

#include "report/export_format.h"
#include "report/run_report.h"

namespace orrel {

// The document's text: two-space indentation, keys in a fixed order, UTF-8, a final line feed.
// Written straight from the report, member by member: nothing but the text itself is held.
std::string exportDocument(const RunReport& report);

}  // namespace orrel
