// How a local solver run ended, from its exit status and the last line of "output.dat" (the
// solver prints its closing line after every other output, and exits with 0 only after one).
#pragma once

#include <cstdint>
#include <ios>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/user_prompt.hpp"

namespace modeller {

enum class RunEnd { kConverged, kDiverged, kTerminated, kIterations, kOther };

struct RunOutcome {
  RunEnd end = RunEnd::kOther;
  bool converged = false;    // what batches and studies are told
  bool offerToView = false;  // the result file is offered when the settings save one
  std::string message;       // without the offer
  common::PromptIcon icon = common::PromptIcon::Information;
  std::string lastLine;
  std::vector<std::string> summary;  // the solver's component summary, see SummaryLines
  bool continueChosen = false;       // the user asked to continue a run stopped at its limit
  int threads = 0;                   // the solver's team, from its "Threads:" line (0: none)
};

// The last non-empty line of the file's last 1024 bytes, trimmed; nothing when the file cannot
// be read. complete_only: a last line without its line break (a killed run's fragment) is
// passed over.
std::optional<std::string> LastOutputLine(const std::string& path, bool complete_only = false);

// The solver's component summary above its closing line (power, each solid's temperatures, each
// fan's and opening's flows), trimmed, each starting with kSummaryWord; empty when the run printed
// none. Read from the file's last kSummaryTailBytes.
inline constexpr std::string_view kSummaryWord = "Summary: ";
inline constexpr std::streamoff kSummaryTailBytes = 256 * 1024;
std::vector<std::string> SummaryLines(const std::string& path);

// The solver's thread count as its memory report names it near the file's start ("  Threads:",
// within kThreadsHeadBytes); 0 when there is no whole such line.
inline constexpr std::streamoff kThreadsHeadBytes = 64 * 1024;
int ThreadCountLine(const std::string& path);

// The solver's lines that explain an input error (the element, its item and the rule), as the
// listing has them above its closing line "Internal solver error # N": back to the blank line or
// the file list above them, from the first "ERR" report among them when there is one; at most
// kExplainingLinesMax. Empty for any other closing line.
inline constexpr std::size_t kExplainingLinesMax = 12;
std::vector<std::string> ExplainingLines(const std::string& path);

// signalled/code: how the process ended. saves_plot: the solver settings save the result file.
// explaining: the lines shown above the closing line of a run that ended otherwise.
RunOutcome ClassifyRunEnd(bool signalled, int code, const std::string& last_line, bool saves_plot,
                          const std::string& support_address, const std::vector<std::string>& explaining = {});

// The full message to show, with the offer appended when it applies.
std::string OutcomeText(const RunOutcome& o);

}  // namespace modeller
