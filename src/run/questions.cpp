#include "run/questions.h"

#include <optional>

#include "base/failure.h"
#include "base/text_format.h"
#include "platform/console.h"
#include "report/warp_facts.h"

namespace orrel {

namespace {

std::string answerCourse(const CommandLine& line, const RunReport& report) {
  const int from = line.sectors[0];
  const int to = line.sectors[1];
  const std::optional<std::vector<int>> found = course(warpFacts(report).space, from, to);
  if (!found) {
    fail(noCourseMessage(from, to));
  }
  return courseLine(*found, line.quiet);
}

std::string answerPortsNear(const CommandLine& line, const RunReport& report) {
  const int sector = line.sectors[0];
  const std::vector<NearPort> near = portsNear(warpFacts(report).space, report.ports, sector);
  if (near.empty()) {
    return noNearPortLine(sector);
  }
  std::string answer;
  for (const NearPort& port : near) {
    answer += nearPortLine(port);
  }
  return answer;
}

}  // namespace

std::string answerOf(const CommandLine& line, const RunReport& report) {
  switch (line.question) {
    case Question::course:
      return answerCourse(line, report);
    case Question::portsNear:
      return answerPortsNear(line, report);
    case Question::none:
      break;
  }
  return {};
}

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
