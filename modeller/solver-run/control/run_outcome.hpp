// How a local solver run ended, from its exit status and the last line of "output.dat" (the
// solver prints its closing line after every other output, and exits with 0 only after one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
};

// The last non-empty line of the file's last 1024 bytes, trimmed; nothing when the file cannot
// be read.
std::optional<std::string> LastOutputLine(const std::string& path);

// signalled/code: how the process ended. saves_plot: the solver settings save the result file.
RunOutcome ClassifyRunEnd(bool signalled, int code, const std::string& last_line, bool saves_plot,
                          const std::string& support_address);

// The full message to show, with the offer appended when it applies.
std::string OutcomeText(const RunOutcome& o);

}  // namespace modeller
