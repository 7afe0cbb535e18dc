// The objective-function file of a study's case run ("objfunc.dat"): the request the modeller
// writes before the run (the solver function and object path of each objective and solver-
// evaluated constraint, then the case's index) and the solver's answer read back. The answer is
// outside input: its count must be the request's, every line an id and a finite value, and its
// case line the case's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modeller {

struct ObjectiveRequestLine {
  std::int32_t function = -1;  // a row of the objective kinds, or a constraint's solver code
  std::string path;            // the object's path below the model root
};

std::string FormatObjectiveRequest(const std::vector<ObjectiveRequestLine>& lines, std::int32_t case_index);

// Larger answers are no solver's: refused before anything is read.
inline constexpr std::size_t kMaxObjectiveFileBytes = 1u << 20;

struct ObjectiveResults {
  bool ok = false;
  std::vector<double> values;  // in request order, each widened from single precision
  std::string error;           // why the answer was refused
};

ObjectiveResults ParseObjectiveResults(std::string_view text, std::size_t expected, std::int32_t case_index);
// The file read whole (at most kMaxObjectiveFileBytes) and parsed.
ObjectiveResults ReadObjectiveResults(const std::string& path, std::size_t expected, std::int32_t case_index);

}  // namespace modeller
