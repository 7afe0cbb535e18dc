#include "modeller/solver-input/task-file/amg_file.hpp"

#include <cstdarg>
#include <cstdio>
#include <span>

namespace modeller {
namespace {

constexpr std::int32_t kCycle[] = {1, 2};
constexpr std::int32_t kCoarsening[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22};
constexpr std::int32_t kRelaxation[] = {0, 1, 2, 3, 4, 5, 6, 8, 17, 18, 9};
constexpr std::int32_t kInterpolation[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14};
constexpr std::int32_t kAggInterpolation[] = {1, 2, 3, 4};

// The codes the solver accepts for a coarsening (the library drops 2, 4 and 5).
bool SolverTakesCoarsening(std::int32_t code) {
  for (std::int32_t c : {0, 1, 3, 6, 7, 8, 9, 10, 11, 21, 22})
    if (c == code) return true;
  return false;
}

const char* const kSetNames[3] = {"pressure", "temperature", "velocity"};

// The code at a list position; -1 when the position is outside the list.
std::int32_t CodeAt(std::span<const std::int32_t> table, std::int32_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < table.size() ? table[position] : -1;
}

void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& text, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n > 0) text.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

}  // namespace

std::string CheckAmgSettings(const CSolverSettings& ss) {
  for (int s = 0; s < 3; ++s) {
    const AmgRecord& r = ss.amg[s];
    const auto refuse = [&](const char* item) {
      return std::string("The multigrid settings of the ") + kSetNames[s] + " solver hold a value of \"" + item +
             "\" the solver does not accept.";
    };
    if (!(r.tolerance >= 0.0 && r.tolerance < 1.0)) return refuse("Tolerance");
    if (!ss.IsTransient() && r.maxIterations < 1) return refuse("Max Iters");
    if (r.maxLevels < 1) return refuse("Max Levels");
    if (r.maxCoarseSize < 1) return refuse("Max Coarse Size");
    if (!(r.strongThreshold >= 0.0 && r.strongThreshold <= 1.0)) return refuse("Strong Threshold");
    if (!(r.maxRowSum > 0.0 && r.maxRowSum <= 1.0)) return refuse("Max Row Sum");
    if (!SolverTakesCoarsening(CodeAt(kCoarsening, r.coarsenType))) return refuse("Coarsen Type");
    if (CodeAt(kCycle, r.cycleType) < 0) return refuse("Cycle Type");
    if (r.numSweeps < 1) return refuse("Num Sweeps");
    if (CodeAt(kRelaxation, r.relaxType) < 0) return refuse("Relax Type");
    if (CodeAt(kRelaxation, r.coarseRelaxType) < 0) return refuse("Coarse Relax Type");
    if (CodeAt(kInterpolation, r.interpType) < 0) return refuse("Interp Type");
    if (r.aggNumLevels < 0) return refuse("Agg Num Levels");
    if (CodeAt(kAggInterpolation, r.aggInterpType) < 0) return refuse("Agg Interp Type");
    if (r.aggNumPaths < 1) return refuse("Agg Num Paths");
  }
  return {};
}

std::string AmgFileText(const CSolverSettings& ss) {
  std::string text;
  for (int s = 0; s < 3; ++s) {
    const AmgRecord& r = ss.amg[s];
    text += "#------------------------------------------\n";
    Append(text, "%8c               %s\n", r.useAmg ? 'T' : 'F', "Use AMG");
    Append(text, "%8c               %s\n", r.usePreconditioner ? 'T' : 'F', "Use As Preconditioner");
    Append(text, "%17.9E      %s\n", r.tolerance, "Tolerance");
    Append(text, "%8d               %s\n", ss.IsTransient() ? 100 : r.maxIterations, "Max Iters");
    Append(text, "%8d               %s\n", r.maxLevels, "Max Levels");
    Append(text, "%8d               %s\n", r.maxCoarseSize, "Max Coarse Size");
    Append(text, "%17.9E      %s\n", r.strongThreshold, "Strong Threshold");
    Append(text, "%17.9E      %s\n", r.maxRowSum, "Max Row Sum");
    Append(text, "%8d               %s\n", CodeAt(kCoarsening, r.coarsenType), "Coarsen Type");
    Append(text, "%8d               %s\n", CodeAt(kCycle, r.cycleType), "Cycle Type");
    Append(text, "%8d               %s\n", r.numSweeps, "Num Sweeps");
    Append(text, "%8d               %s\n", CodeAt(kRelaxation, r.relaxType), "Relax Type");
    Append(text, "%8d               %s\n", CodeAt(kRelaxation, r.coarseRelaxType), "Coarse Relax Type");
    Append(text, "%8d               %s\n", CodeAt(kInterpolation, r.interpType), "Interp Type");
    Append(text, "%8d               %s\n", r.aggNumLevels, "Agg Num Levels");
    Append(text, "%8d               %s\n", CodeAt(kAggInterpolation, r.aggInterpType), "Agg Interp Type");
    Append(text, "%8d               %s\n", r.aggNumPaths, "Agg Num Paths");
  }
  return text;
}

std::string AmgPathBeside(const std::string& task_path) {
  const std::size_t slash = task_path.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : task_path.substr(0, slash + 1)) + "amg.in";
}

}  // namespace modeller
