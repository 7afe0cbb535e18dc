#include "modeller/grid/gen/imported_lines.hpp"

#include <memory>
#include <set>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"

namespace modeller {

namespace {
const IImportedLinesSource*& Source() {
  static const IImportedLinesSource* source = nullptr;
  return source;
}
}  // namespace

void SetImportedLinesSource(const IImportedLinesSource* source) { Source() = source; }
const IImportedLinesSource* RegisteredImportedLines() { return Source(); }

void CSolverGrid::AddImportedObjectLines() {
  if (imported_lines_ == nullptr || zone_ == nullptr) return;
  const double tol = context_->length_tolerance;
  std::set<const void*> seen;
  for (const auto& fragment : zone_->GetFragments()) {
    const CPreprocObj* object = fragment->GetObject();
    std::vector<double> lines[3];
    const void* body = nullptr;
    if (object == nullptr || !imported_lines_->FindImportedLines(*object, lines, body) || !seen.insert(body).second)
      continue;
    for (int a = 0; a < 3; ++a) {
      CGridNodesArray& nodes = Nodes(a);
      for (double x : lines[a]) {
        if (nodes.Count() < 2 || !(nodes.Coord(0) < x && x < nodes.Coord(nodes.Count() - 1))) continue;
        // A line of another kind there stays; an editable one gives way.
        if (nodes.FindNodeNear(x, tol, ~node_kinds::kEditable, -1) >= 0) continue;
        const std::int32_t editable = nodes.FindNodeNear(x, tol, node_kinds::kEditable, -1);
        if (editable >= 0) nodes.DeleteNodeAt(editable);
        nodes.InsertNode(std::make_unique<CFixedGridNode>(x), 0.0, false);
      }
    }
  }
  Renumber();
}

}  // namespace modeller
