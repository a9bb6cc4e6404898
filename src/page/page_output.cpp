#include "page/page_output.h"

#include <utility>

#include "base/cp437.h"
#include "export/export_document.h"
#include "map/map_output.h"
#include "map/svg_map.h"
#include "page/page_document.h"

namespace orrel {

namespace {

void writePage(OutputFile& file, const RunReport& report) {
  // The window's title as the drawing's: the trader and the moment.
  const std::string title =
      cp437ToDisplayUtf8(report.storedName) + " \xE2\x80\x94 " + report.timestamp;
  file.write(pageDocument(title, mapDocument(report), exportDocument(report)));
}

}  // namespace

OutputSink pageOutput(std::string path) {
  return {&kMapKind, std::move(path), OutputWriting::replaced, writePage, true};
}

}  // namespace orrel
