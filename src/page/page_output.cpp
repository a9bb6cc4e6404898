/*
 * Supplies the run's list with an output whose renderer turns the finished report into one HTML
 * page.
 */
#include "page/page_output.h"

#include <utility>

#include "export/export_document.h"
#include "map/map_output.h"
#include "map/svg_map.h"
#include "page/page_document.h"

namespace orrel {

namespace {

void writePage(OutputFile& file, const RunReport& report) {
  // Absent changes reach the page's script as null, not an empty list.
  file.write(
      pageDocument(mapTitle(report), mapDocument(report), exportDocument(report), report.changes));
}

}  // namespace

OutputSink pageOutput(std::string path) {
  return {&kMapKind, std::move(path), OutputWriting::replaced, writePage};
}

}  // namespace orrel
