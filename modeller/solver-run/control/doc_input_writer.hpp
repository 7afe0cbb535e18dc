// The run's writer of the solver input set on the document: the task file with "amg.in", the grid
// file, the component information block, the elements file and the sub-domain files, through the
// document's grid and the part writers the elements side installs.
#pragma once

#include <string>

#include "modeller/solver-run/control/solver_run.hpp"

namespace modeller {

class DocSolverInputWriter : public ISolverInputWriter {
 public:
  // The headers carry `stamp` (the document's recorded run project and time): a time it holds
  // is kept, an empty one is set by the first header and kept for later writes.
  DocSolverInputWriter(CDocGrid& grid, ISolverInputParts& parts, SolverInputOptions options, SolverRunStamp& stamp)
      : grid_(grid), parts_(parts), options_(std::move(options)), stamp_(stamp) {}
  DocSolverInputWriter(CDocGrid& grid, ISolverInputParts& parts, SolverInputOptions options)
      : DocSolverInputWriter(grid, parts, std::move(options), own_stamp_) {}

  // False when a file could not be written; Message() names it.
  bool WriteSolverInput(const SolverInputPaths& paths) override;

  const std::string& Message() const { return message_; }
  // The run time the task and grid files carry, for the run's later checks.
  const SolverRunStamp& Stamp() const { return stamp_; }

 private:
  CDocGrid& grid_;
  ISolverInputParts& parts_;
  SolverInputOptions options_;
  SolverRunStamp own_stamp_;
  SolverRunStamp& stamp_;
  std::string message_;
};

}  // namespace modeller
