// The map's benchmark: what --map costs, and how its layout compares with Graphviz's sfdp.
//
//   orrel_map_bench [--quick] [--pairs N] [--work DIRECTORY] ORREL_BINARY
//
// On the sample game and on the maximal game it starts ORREL without and with --map
// alternately, A B A B ..., after a warm-up, and prints the median time of each, the median of
// the per-pair ratios (with map / without) and its quartiles. It then lays the map's own graph
// (read back from the SVG written) out with sfdp, where sfdp is on the PATH, timing it the same
// number of times, and counts for both layouts the warps that cross and the warps that pass
// under a marker they do not join. sfdp's positions are scaled until its closest two markers
// stand as far apart as ORREL's markers must, so both pictures carry the same markers without
// overlapping. sfdp is a reference only; the program never uses it. It never fails on a time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture/game_builder.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "layout_quality.h"
#include "map/map_layout.h"
#include "map/svg_map.h"
#include "platform/clock.h"
#include "sample_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs a program with its standard output and error discarded; returns the wall time, or
// throws when it does not succeed.
double timedRun(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  const double start = monotonicSeconds();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " did not succeed");
  }
  return monotonicSeconds() - start;
}

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of the attribute `name` in `text` from `from` on.
std::string attribute(const std::string& text, std::size_t from, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) {
    throw std::runtime_error("the map has no " + name);
  }
  const std::size_t start = at + key.size();
  return text.substr(start, text.find('"', start) - start);
}

struct DrawnMap {
  std::vector<int> sectors;              // node k is sector sectors[k]
  std::vector<orrel::MapPoint> centres;  // ORREL's positions
  orrel::MapGraph graph;
};

// The sectors, their centres and the warps of a map ORREL wrote.
DrawnMap readMap(const fs::path& svg) {
  const std::string text = fileText(svg);
  DrawnMap map;
  std::map<int, int> node;
  for (std::size_t at = text.find("<g id=\"s"); at != std::string::npos;
       at = text.find("<g id=\"s", at + 1)) {
    const char first = text[at + 8];
    if (first != '-' && (first < '0' || first > '9')) {
      continue;  // the group of all sectors
    }
    const int sector = std::atoi(text.c_str() + at + 8);
    const std::size_t dot = text.find("class=\"dot\"", at);
    node[sector] = static_cast<int>(map.sectors.size());
    map.sectors.push_back(sector);
    map.centres.push_back({std::llround(std::atof(attribute(text, dot, "cx").c_str())),
                           std::llround(std::atof(attribute(text, dot, "cy").c_str()))});
  }
  map.graph.nodeCount = static_cast<int>(map.sectors.size());
  for (std::size_t at = text.find("data-from=\""); at != std::string::npos;
       at = text.find("data-from=\"", at + 1)) {
    const int a = node.at(std::atoi(attribute(text, at - 1, "data-from").c_str()));
    const int b = node.at(std::atoi(attribute(text, at - 1, "data-to").c_str()));
    map.graph.edges.emplace_back(std::min(a, b), std::max(a, b));
  }
  return map;
}

void writeDot(const DrawnMap& map, const fs::path& path) {
  std::ofstream out(path);
  out << "graph map {\n";
  for (const int sector : map.sectors) {
    out << "  s" << sector << ";\n";
  }
  for (const auto& [a, b] : map.graph.edges) {
    out << "  s" << map.sectors[static_cast<std::size_t>(a)] << " -- s"
        << map.sectors[static_cast<std::size_t>(b)] << ";\n";
  }
  out << "}\n";
}

// sfdp's positions (from -Tplain), scaled so that its closest two nodes stand the markers'
// distance apart.
std::vector<orrel::MapPoint> readPlain(const DrawnMap& map, const fs::path& path) {
  std::map<int, std::pair<double, double>> at;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::string name;
    double x = 0;
    double y = 0;
    if (fields >> kind >> name >> x >> y && kind == "node") {
      at[std::atoi(name.c_str() + 1)] = {x, y};
    }
  }
  std::vector<std::pair<double, double>> raw;
  for (const int sector : map.sectors) {
    raw.push_back(at.at(sector));
  }
  double closest = 1e300;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    for (std::size_t j = i + 1; j < raw.size(); ++j) {
      const double dx = raw[i].first - raw[j].first;
      const double dy = raw[i].second - raw[j].second;
      closest = std::min(closest, std::sqrt(dx * dx + dy * dy));
    }
  }
  const double scale = closest > 0 ? orrel::kMapSpacing.markerDistance / closest : 1.0;
  std::vector<orrel::MapPoint> points;
  for (const auto& [x, y] : raw) {
    points.push_back({std::llround(x * scale), std::llround(y * scale)});
  }
  return points;
}

void measure(const char* game, const fs::path& directory, const std::string& orrel,
             const fs::path& work, int warmUp, int pairs, bool haveSfdp) {
  const std::string capture = (work / "capture.cap").string();
  const fs::path svg = work / (std::string(game) + ".svg");
  const std::vector<std::string> plain = {orrel, orrel::sample::kSampleTrader, capture, "-KV",
                                          directory.string()};
  std::vector<std::string> withMap = plain;
  withMap.push_back("--map");
  withMap.push_back(svg.string());
  for (int k = 0; k < warmUp; ++k) {
    timedRun(plain);
    timedRun(withMap);
  }
  std::vector<double> without;
  std::vector<double> with;
  std::vector<double> ratios;
  for (int k = 0; k < pairs; ++k) {
    // Alternating which goes first, so neither always follows the other.
    double a = 0;
    double b = 0;
    if (k % 2 == 0) {
      a = timedRun(plain);
      b = timedRun(withMap);
    } else {
      b = timedRun(withMap);
      a = timedRun(plain);
    }
    without.push_back(a);
    with.push_back(b);
    ratios.push_back(b / a);
  }
  const DrawnMap map = readMap(svg);
  const orrel::LayoutQuality ours =
      orrel::measureLayout(map.graph, map.centres, orrel::kMapSpacing.markerRadius);
  std::printf("%-8s %5d %5zu %9.2f %9.2f %7.2f  %5.2f-%-5.2f", game, map.graph.nodeCount,
              map.graph.edges.size(), quantile(without, 0.5) * 1e3, quantile(with, 0.5) * 1e3,
              quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75));
  std::printf(" %9lld %7lld", static_cast<long long>(ours.crossings),
              static_cast<long long>(ours.edgesUnderMarkers));
  if (haveSfdp) {
    const fs::path dot = work / (std::string(game) + ".dot");
    const fs::path laid = work / (std::string(game) + ".plain");
    writeDot(map, dot);
    const std::vector<std::string> sfdp = {"sfdp", "-Tplain", "-o", laid.string(), dot.string()};
    timedRun(sfdp);
    std::vector<double> times;
    for (int k = 0; k < pairs; ++k) {
      times.push_back(timedRun(sfdp));
    }
    const orrel::LayoutQuality theirs =
        orrel::measureLayout(map.graph, readPlain(map, laid), orrel::kMapSpacing.markerRadius);
    std::printf(" %9.2f %9lld %7lld", quantile(times, 0.5) * 1e3,
                static_cast<long long>(theirs.crossings),
                static_cast<long long>(theirs.edgesUnderMarkers));
  } else {
    std::printf("  (sfdp not found: apt-get install graphviz)");
  }
  std::printf("\n");
  std::fflush(stdout);
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

// The maximal game (every sector travelled) with its warps rewritten: `warpsOf` gives each
// sector's. For the graph families that are hardest to draw.
orrel::fixture::GameBuilder rewiredGame(const orrel::GameClock& now,
                                        std::vector<std::int16_t> (*warpsOf)(int sector)) {
  orrel::fixture::GameBuilder game =
      orrel::sample::buildMaximalGame(now.dayNumber, now.minuteOfDay);
  for (int sector = 1; sector <= orrel::kSectorCount; ++sector) {
    std::vector<std::int16_t> warps = warpsOf(sector);
    warps.resize(orrel::SectorRecord::warpCount, 0);  // the list ends at the first 0
    game.warps(sector, warps);
  }
  return game;
}

// A fixed generator, so that every run of the benchmark draws the same graphs.
std::int16_t randomSector(std::uint32_t& state, int below) {
  state = state * 1664525u + 1013904223u;
  return static_cast<std::int16_t>((state >> 8) % static_cast<std::uint32_t>(below) + 1);
}

// Six warps from each of the first 333 sectors to others of them (1,998 warps, dense enough for
// every line to cross many), none from the rest.
std::vector<std::int16_t> denseThird(int sector) {
  static std::uint32_t state = 333;
  std::vector<std::int16_t> warps;
  for (int k = 0; sector <= 333 && k < 6; ++k) {
    warps.push_back(randomSector(state, 333));
  }
  return warps;
}

// Two, or six, warps from every sector to any others.
std::vector<std::int16_t> twoAnywhere(int) {
  static std::uint32_t state = 2;
  return {randomSector(state, orrel::kSectorCount), randomSector(state, orrel::kSectorCount)};
}
std::vector<std::int16_t> sixAnywhere(int) {
  static std::uint32_t state = 6;
  std::vector<std::int16_t> warps;
  for (int k = 0; k < 6; ++k) {
    warps.push_back(randomSector(state, orrel::kSectorCount));
  }
  return warps;
}

// A star: every sector warps to sector 1 alone, and sector 1 to the first six others, so that one
// marker meets the 999 lines of all the rest.
std::vector<std::int16_t> star(int sector) {
  if (sector == 1) {
    return {2, 3, 4, 5, 6, 7};
  }
  return {1};
}

// Six warps from every sector that name no sector (outside 1 to 1000): listed, drawn nowhere.
std::vector<std::int16_t> outsideTheUniverse(int sector) {
  return {static_cast<std::int16_t>(-sector),         static_cast<std::int16_t>(1000 + sector),
          static_cast<std::int16_t>(-32768 + sector), static_cast<std::int16_t>(32767 - sector),
          static_cast<std::int16_t>(-1000 - sector),  static_cast<std::int16_t>(2000 + sector)};
}

int usage() {
  std::fprintf(stderr, "usage: orrel_map_bench [--quick] [--pairs N] [--work DIRECTORY] ORREL\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 21;
  int warmUp = 2;
  fs::path work = "orrel-map-bench";
  std::string orrel;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--quick") {
      pairs = 3;
      warmUp = 1;
    } else if (arg == "--pairs" && k + 1 < argc) {
      pairs = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--work" && k + 1 < argc) {
      work = argv[++k];
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else if (orrel.empty()) {
      orrel = fs::absolute(arg).string();
    } else {
      return usage();
    }
  }
  if (orrel.empty()) {
    return usage();
  }
  try {
    fs::create_directories(work);
    work = fs::absolute(work);
    orrel::SystemClock clock;
    const orrel::GameClock now = orrel::readGameClock(clock);
    const fs::path sampleGame = work / "sample";
    const fs::path maximalGame = work / "maximal";
    orrel::sample::buildSampleGame(now.dayNumber, now.minuteOfDay).writeTo(sampleGame);
    orrel::sample::buildMaximalGame(now.dayNumber, now.minuteOfDay).writeTo(maximalGame);
    const bool haveSfdp = onPath("sfdp");
    std::printf(
        "Wall time per run (medians, ms) without and with --map, their ratio per pair; sfdp's "
        "layout of the same graph; warps crossing, and passing under a marker they do not join\n");
    std::printf("%-8s %5s %5s %9s %9s %7s  %-11s %9s %7s %9s %9s %7s\n", "game", "nodes", "warps",
                "run", "run+map", "ratio", "quartiles", "crossings", "under", "sfdp", "crossings",
                "under");
    measure("sample", sampleGame, orrel, work, warmUp, pairs, haveSfdp);
    measure("maximal", maximalGame, orrel, work, warmUp, pairs, haveSfdp);
    // The families hardest to draw, each in the maximal game's place (every sector travelled).
    const struct {
      const char* name;
      std::vector<std::int16_t> (*warpsOf)(int sector);
    } families[] = {{"dense333", denseThird},
                    {"two-each", twoAnywhere},
                    {"six-each", sixAnywhere},
                    {"star", star},
                    {"outside", outsideTheUniverse}};
    for (const auto& family : families) {
      const fs::path directory = work / family.name;
      rewiredGame(now, family.warpsOf).writeTo(directory);
      measure(family.name, directory, orrel, work, warmUp, pairs, haveSfdp);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_map_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
