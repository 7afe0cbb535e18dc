#include "modeller/forms/checks/close_spacing_form.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/units/number_text.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

constexpr int kLengthUnits = 9;
constexpr double kFineDistance = 1e-4;  // m: closer distances show two digits
constexpr const char* kAxisLetters[] = {"X", "Y", "Z"};

std::string Format(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string Length(const common::CUnitsTable& units, double si, const char* format = "%.10g") {
  return Format(format, units.FromSICurrent(kLengthUnits, si, false));
}

const char* AxisLetter(std::int32_t axis) { return axis >= 0 && axis < 3 ? kAxisLetters[axis] : ""; }

double Distance(const CCloseSpcWarning& f) { return f.position2 - f.position1; }

// A finding names its zone by its path from the model root; the root's own path is its name.
CGroupObj* FindZoneOwner(CKelviaDoc& doc, const std::string& path) {
  CGroupObj* root = doc.GetRoot();
  if (!root || path.empty()) return nullptr;
  if (CNodeObj* node = FindNodeByPath(root, path)) return node->AsGroupObj();
  return path == root->GetName() ? root : nullptr;
}

CSolverGrid* SolverGridOf(CDocGrid& grid, const CGroupObj* zone) {
  const CObjectGrid* object_grid = zone ? zone->GetObjectGrid() : nullptr;
  return object_grid ? CGridAndElements::FindObjectGrid(grid.Pipeline().GetRootGrid(), object_grid) : nullptr;
}

std::string Lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool SelectZoneGridLine(CKelviaDoc& doc, CDocGrid& grid, CGridUi& editor, const std::string& zone_path, int axis,
                        double coordinate) {
  CGroupObj* zone = FindZoneOwner(doc, zone_path);
  if (!zone || !zone->GetObjectGrid() || axis < 0 || axis > 2) return false;
  grid.Pipeline().GetGrid(true);
  grid.Pipeline().SelectCurrentGrid(zone->GetObjectGrid(), true);
  const CSolverGrid* current = grid.Pipeline().GetCurrentGrid(false);
  if (!current || current->GetObjectGrid() != zone->GetObjectGrid()) return false;
  const double tol = grid.GetModelData() ? grid.GetModelData()->GetTolerance() : 0.0;
  const std::int32_t index = current->Nodes(axis).FindNodeNear(coordinate, tol, node_kinds::kAll, -1);
  if (index < 0) return false;
  editor.SelectGridLine({axis, index});
  return true;
}

std::int32_t EditableLineToDelete(const CGridNodesArray& nodes, const CCloseSpcWarning& f) {
  const double tol = 0.1 * std::fabs(Distance(f));
  const std::int32_t i = nodes.FindNodeNear(f.position1, tol, node_kinds::kEditable, -1);
  const std::int32_t j = nodes.FindNodeNear(f.position2, tol, node_kinds::kEditable, -1);
  if (i < 0 || j < 0) return i < 0 ? j : i;
  const std::int32_t last = nodes.Count() - 1;
  if (i == 0) return j;
  if (j == last) return i;
  const double below = nodes.Coord(i) - nodes.Coord(i - 1);
  const double above = nodes.Coord(j + 1) - nodes.Coord(j);
  return below > above ? j : i;
}

std::vector<CloseSpacingRow> CloseSpacingRows(CModelErrorSettings& settings, const common::CUnitsTable& units) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, check_category::kCloselySpaced, found);
  std::vector<CloseSpacingRow> rows;
  for (const FindingPtr& f : found) {
    auto c = std::dynamic_pointer_cast<const CCloseSpcWarning>(f);
    if (!c) continue;
    const double d = Distance(*c);
    rows.push_back({c,
                    {c->objectName, AxisLetter(c->axis), Length(units, c->position1), Length(units, c->position2),
                     Length(units, d, d >= kFineDistance ? "%.10g" : "%.2g"), c->ownerPath}});
  }
  return rows;
}

void SortCloseSpacingRows(std::vector<CloseSpacingRow>& rows, int column, bool ascending) {
  if (column < 0 || column > 4) return;
  auto less = [column](const CloseSpacingRow& a, const CloseSpacingRow& b) {
    const CCloseSpcWarning &x = *a.finding, &y = *b.finding;
    switch (column) {
      case 0: return Lowered(a.columns[0]) < Lowered(b.columns[0]);
      case 1: return x.axis < y.axis;
      case 2: return x.position1 < y.position1;
      case 3: return x.position2 < y.position2;
      default: return Distance(x) < Distance(y);
    }
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const CloseSpacingRow& a, const CloseSpacingRow& b) {
    return ascending ? less(a, b) : less(b, a);
  });
}

std::vector<ZoneFixRecord> AllZoneFixRecords(const std::vector<CloseSpacingRow>& rows) {
  std::vector<ZoneFixRecord> records;
  for (const CloseSpacingRow& row : rows) {
    const CCloseSpcWarning& f = *row.finding;
    if (f.onSolverGrid || f.axis < 0 || f.axis > 2) continue;
    auto at = std::find_if(records.begin(), records.end(), [&](const ZoneFixRecord& r) { return r.path == f.ownerPath; });
    if (at == records.end()) at = records.insert(records.end(), ZoneFixRecord{f.objectName, f.ownerPath, {}});
    double& widest = at->distance[static_cast<std::size_t>(f.axis)];
    widest = std::max(widest, Distance(f));
  }
  return records;
}

std::vector<ZoneFixRecord> SelectedZoneFixRecord(CKelviaDoc& doc, const CCloseSpcWarning& finding) {
  const CGroupObj* zone = FindZoneOwner(doc, finding.ownerPath);
  if (!zone || finding.axis < 0 || finding.axis > 2) return {};
  ZoneFixRecord record{zone->GetName(), finding.ownerPath, {}};
  record.distance[static_cast<std::size_t>(finding.axis)] = Distance(finding);
  return {record};
}

std::string AnchorToleranceText(const ZoneFixRecord& record, const common::CUnitsTable& units) {
  char text[256];
  std::snprintf(text, sizeof text, "(%-.10g, %-.10g, %-.10g) %s", units.FromSICurrent(kLengthUnits, record.distance[0], false),
                units.FromSICurrent(kLengthUnits, record.distance[1], false),
                units.FromSICurrent(kLengthUnits, record.distance[2], false),
                units.Category(kLengthUnits).CurrentUnit().name.c_str());
  return text;
}

std::string ThresholdMessage(double threshold) {
  using common::LimitCheck;
  if (!common::PassesLimit(LimitCheck::NotBelow, threshold, kLeastCloseThreshold))
    return common::LimitMessage(LimitCheck::NotBelow, kLeastCloseThreshold, nullptr, 0, false);
  if (!common::PassesLimit(LimitCheck::NotAbove, threshold, kMostCloseThreshold))
    return common::LimitMessage(LimitCheck::NotAbove, kMostCloseThreshold, nullptr, 0, false);
  return {};
}

bool ApplyCloseThreshold(CKelviaDoc& doc, double threshold) {
  CProjectSettings* project = doc.GetProjectSettings();
  if (!project || !ThresholdMessage(threshold).empty() || project->closeSpacingThreshold == threshold) return false;
  CCommit commit = doc.Commit(CommitKind::kProject, "Closely Spaced Threshold");
  commit.Stage(Change::kSettings);
  project->closeSpacingThreshold = threshold;
  return commit.Push();
}

LineDetails FindLineDetails(CKelviaDoc& doc, CDocGrid& grid, const CCloseSpcWarning& finding,
                            const common::CUnitsTable& units, const std::array<std::string, 2>& formats) {
  LineDetails out;
  out.axis = finding.axis;
  const int axis = std::clamp(finding.axis, 0, 2);
  const double at[2] = {finding.position1, finding.position2};
  for (std::size_t p = 0; p < 2; ++p) {
    char title[256];
    std::snprintf(title, sizeof title, formats[p].c_str(), AxisLetter(finding.axis),
                  units.FromSICurrent(kLengthUnits, at[p], false));
    out.panels[p].title = title;
    out.panels[p].coordinate = at[p];
  }
  CPreprocModelData* data = grid.GetModelData();
  CGroupObj* owner = FindZoneOwner(doc, finding.ownerPath);
  if (!data || !owner) return out;
  const CPreprocGrid* zone = nullptr;
  for (const auto& g : data->Grids())
    if (g->GetZoneGroup() == owner && !g->IsOverlap()) zone = g.get();
  if (!zone) return out;
  const double tol = data->GetTolerance();
  CNodeObj* path_root = data->GetPathRoot();
  auto on_line = [&](const TBox3D& box, double x) {
    return std::fabs(box.min(axis) - x) <= tol || std::fabs(box.max(axis) - x) <= tol;
  };
  for (std::size_t p = 0; p < 2; ++p) {
    LinePanel& panel = out.panels[p];
    const double x = at[p];
    for (const auto& o : data->Objects()) {
      if (!o->GetNode() || !on_line(o->GetBox(), x) || o->GetBox().IsApart(zone->GetBox(), tol)) continue;
      const CNodeObj* named = o->GetNode()->FindAncestorOfClass(CParametricObj::kClass);
      if (!named) named = o->GetNode();
      ++panel.count;
      const std::string path = GetNodePath(named, path_root, true);
      if (std::find(panel.lines.begin(), panel.lines.end(), path) == panel.lines.end()) panel.lines.push_back(path);
    }
    for (const CPreprocGrid* nested : zone->GetChildren())
      if (nested->GetZoneGroup() && on_line(nested->GetBox(), x)) {
        ++panel.count;
        panel.lines.push_back(GetNodePath(nested->GetZoneGroup(), path_root, true));
      }
    if (panel.count > 0) continue;
    const CSolverGrid* solver = SolverGridOf(grid, owner);
    if (solver && solver->Nodes(axis).FindNodeNear(x, tol, node_kinds::kEditable, -1) >= 0) {
      out.zonePath = finding.ownerPath;
      panel.lines.push_back(kEditableGridLine);
      panel.editableLine = true;
    }
  }
  return out;
}

bool DeleteEditableLines(CKelviaDoc& doc, CDocGrid& grid, const std::vector<CloseSpacingPtr>& findings) {
  // Findings on object boundaries only: no grid to build, nothing to delete.
  if (std::none_of(findings.begin(), findings.end(), [](const CloseSpacingPtr& f) { return f && f->onSolverGrid; })) return false;
  grid.Pipeline().GetGrid(true);
  CCommit commit = doc.Commit(CommitKind::kProject, "Delete Editable Grid Lines");
  bool changed = false;
  for (const CloseSpacingPtr& f : findings) {
    if (!f || !f->onSolverGrid || f->axis < 0 || f->axis > 2) continue;
    CSolverGrid* solver = SolverGridOf(grid, FindZoneOwner(doc, f->ownerPath));
    if (!solver) continue;
    const std::int32_t index = EditableLineToDelete(solver->Nodes(f->axis), *f);
    if (index < 0 || !solver->DeleteGridLine(f->axis, index)) continue;
    solver->SetAutomatic(false);
    grid.Pipeline().StoreGridLines(solver);
    changed = true;
  }
  if (!changed) return false;
  grid.Pipeline().InvalidateGrid();
  commit.Stage(Change::kGridEdited);
  return commit.Push();
}

TolerancePlan PlanToleranceFix(CKelviaDoc& doc, CDocGrid& grid, const std::vector<ZoneFixRecord>& records) {
  TolerancePlan plan;
  const CPreprocModelData* data = grid.GetModelData();
  const double s = data ? data->GetModelSize() : 0.0;
  for (const ZoneFixRecord& r : records) {
    const CGroupObj* zone = FindZoneOwner(doc, r.path);
    const CObjectGrid* object_grid = zone ? zone->GetObjectGrid() : nullptr;
    const CGridGenSettings* settings = object_grid ? object_grid->GetSettings() : nullptr;
    if (!settings || !(s > 0.0)) continue;
    ZoneToleranceFix fix{r};
    for (std::size_t a = 0; a < 3; ++a) {
      fix.suggested[a] = std::min(r.distance[a] / s, s / 10.0);
      if (fix.suggested[a] > settings->ATolerance.Data[a]) fix.raise = true;
    }
    fix.doNotJoin = settings->PreserveChannels != 0;
    if (!fix.raise && !fix.doNotJoin) continue;
    plan.raise = plan.raise || fix.raise;
    plan.doNotJoin = plan.doNotJoin || fix.doNotJoin;
    plan.zones.push_back(fix);
  }
  return plan;
}

bool ApplyToleranceFix(CKelviaDoc& doc, CDocGrid& grid, const TolerancePlan& plan, bool do_not_join) {
  CCommit commit = doc.Commit(CommitKind::kProject, "Fix Closely Spaced Grids");
  bool changed = false;
  for (const ZoneToleranceFix& fix : plan.zones) {
    const CGroupObj* zone = FindZoneOwner(doc, fix.record.path);
    CObjectGrid* object_grid = zone ? zone->GetObjectGrid() : nullptr;
    CGridGenSettings* settings = object_grid ? object_grid->GetSettings() : nullptr;
    if (!settings) continue;
    if (!changed) commit.Stage(Change::kGridSettings);
    if (plan.raise)
      for (std::size_t a = 0; a < 3; ++a)
        if (fix.suggested[a] > settings->ATolerance.Data[a]) {
          settings->ATolerance.Data[a] = fix.suggested[a];
          settings->ATolerance.Isotropic = 0;
          changed = true;
        }
    if ((settings->PreserveChannels != 0) != do_not_join) {
      settings->PreserveChannels = do_not_join ? 1 : 0;
      changed = true;
    }
  }
  if (!changed) {
    commit.Revert();
    return false;
  }
  commit.Push();
  grid.Pipeline().Rebuild();
  return true;
}

std::string RemainingWarningsMessage(bool do_not_join) {
  return do_not_join ? "Remaining warnings have to be removed manually."
                     : "If warnings still remain, they have to be removed manually. See Help regarding the Do Not Join "
                       "Components checkbox.";
}

}  // namespace modeller
