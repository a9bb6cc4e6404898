/*
 * Describes the export as an output that replaces its file, with the text formed whole before one
 * write.
 */
#include "export/export_output.h"

#include <utility>

#include "export/export_document.h"

namespace orrel {

namespace {

void writeExport(OutputFile& file, const RunReport& report) { file.write(exportDocument(report)); }

}  // namespace

OutputSink exportOutput(std::string path) {
  return {&kExportKind, std::move(path), OutputWriting::replaced, writeExport};
}

}  // namespace orrel
