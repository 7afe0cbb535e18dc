#include "modeller/solver-input/jex-file/solver_input_parts.hpp"

#include <unordered_map>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"

namespace modeller {

bool CDocSolverInputParts::WriteJexFile(const std::string& path, SolverObjectIds& ids, std::string& message) {
  JexBuildOptions options = JexOptionsOf(grid_.Document());
  // A probe is shown under its position among the monitored objects, as the monitor numbers it.
  std::vector<CPreprocObj*> monitored;
  grid_.CollectMonitoredObjects(monitored, false);
  auto positions = std::make_shared<std::unordered_map<const CNodeObj*, std::int32_t>>();
  for (std::size_t i = 0; i < monitored.size(); ++i)
    if (monitored[i] != nullptr) positions->emplace(monitored[i]->GetNode(), static_cast<std::int32_t>(i));
  options.probeIndex = [positions](const CNodeObj& node) {
    const auto it = positions->find(&node);
    return it == positions->end() ? -1 : it->second;
  };
  return modeller::WriteJexFile(grid_.Document(), path, options, ids, message);
}

bool CDocSolverInputParts::WriteElementsFile(const std::string& path, const SolverObjectIds& ids,
                                             SolverRunStamp& stamp, std::string& message) {
  if (!elements_.write) {
    message = "The solver input file \"" + path + "\" could not be written: no elements writer.";
    return false;
  }
  return elements_.write(path, ids, stamp, message);
}

}  // namespace modeller
