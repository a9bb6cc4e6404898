/*
 * Supplies an output sink whose writer draws the whole map before its single write.
 */
#include "map/map_output.h"

#include <utility>

#include "map/svg_map.h"

namespace orrel {

namespace {

void writeMap(OutputFile& file, const RunReport& report) { file.write(mapDocument(report)); }

}  // namespace

OutputSink mapOutput(std::string path) {
  // The sink may outlive this call: kMapKind has static storage, so its address stays valid.
  return {&kMapKind, std::move(path), OutputWriting::replaced, writeMap};
}

}  // namespace orrel
