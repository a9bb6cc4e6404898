#include "run/questions.h"

#include "base/text_format.h"
#include "platform/console.h"

namespace orrel {

std::string courseLine(const std::vector<int>& course, bool quiet) {
  std::string line;
  for (const int sector : course) {
    if (!line.empty()) {
      line += quiet ? " " : " > ";
    }
    line += std::to_string(sector);
  }
  if (!quiet) {
    const std::size_t hops = course.size() - 1;
    line += formatText(" (%d hop%s)", static_cast<int>(hops), hops == 1 ? "" : "s");
  }
  return line + kPipeLineEnd;
}

std::string noCourseMessage(int from, int to) {
  return formatText("** ERROR ** No known course from sector %d to sector %d.\r\n", from, to);
}

std::string nearPortLine(const NearPort& near) {
  std::string line = formatText("%3d %4d ", near.hops, near.port.sector) + tradeLetters(near.port);
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d", product.stock);
  }
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d%%", product.percentFull);
  }
  return line + kPipeLineEnd;
}

std::string noNearPortLine(int sector) {
  return formatText("No reported port can be reached from sector %d.", sector) + kPipeLineEnd;
}

}  // namespace orrel
