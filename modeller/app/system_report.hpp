// The system report ("support.csi"): the machine's network configuration (the output of
// "ip address show"), processor, operating system, memory, host, file systems, the programs'
// versions and the command statistics, as one text scrambled by a 16-bit keystream so that it
// travels as the support side expects it. The same operation unscrambles.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/app/system_info.hpp"

namespace modeller {

// The keystream's seed and constants (shared with the tools that read the report).
inline constexpr std::uint16_t kReportSeed = 0x5A3C, kReportAdd = 0x3619, kReportMultiply = 0x0301;

void ScrambleReportText(std::string& text);

// The report's text before scrambling; `major` is the program's major version number.
std::string BuildReportText(int major, const std::string& network, const SysInfo& info, const std::string& versions,
                            const std::string& statistics);

struct NetworkTool {
  std::vector<std::string> command{"ip", "address", "show"};  // found on the program path
  std::chrono::milliseconds limit{10000};                      // then it is killed
};

// Writes the scrambled report to `path` (replacing it); the tool's output is captured beside it
// (the file name's ".csi" turned into ".out"), read and deleted. A tool missing, failing or
// over its time gives an empty network section. False when the report cannot be written.
bool WriteSystemReport(const std::string& path, int major, const std::string& versions, const std::string& statistics,
                       const NetworkTool& tool = {});

}  // namespace modeller
