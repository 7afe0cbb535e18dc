#include "modeller/solver-run/control/doc_input_writer.hpp"

namespace modeller {

bool DocSolverInputWriter::WriteSolverInput(const SolverInputPaths& paths) {
  message_.clear();
  return modeller::WriteSolverInput(grid_, paths, parts_, options_, stamp_, message_) == 1;
}

}  // namespace modeller
