#include "modeller/imports/stl/stl_import_data.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace modeller {

CStlImportData::CStlImportData() { ApplySteps(); }
CStlImportData::~CStlImportData() = default;

void CStlImportData::ApplySteps() {
  for (int a = 0; a < 3; ++a) lines[a] = GridLineList(tolerance, step[a]);
}

void CStlImportData::Reset() {
  blocks.clear();
  facets.clear();
  bounds = BoundingBox{};
  farthest = StlFarthestCorner{};
  for (GridLineList& l : lines) l.Clear();
  gridGiven = false;
}

void CStlImportData::CopyToObject(CStlObject& object) const {
  object.Reset();
  object.name = name;
  object.bounds = bounds;
  object.farthest = farthest;
  object.facets.insert(object.facets.end(), facets.begin(), facets.end());
}

void CStlImportData::CopyFromObject(const CStlObject& object, std::int32_t unit) {
  Reset();
  name = object.name;
  bounds = object.bounds;
  farthest = object.farthest;
  facets = object.facets;
  std::copy(std::begin(object.step), std::end(object.step), std::begin(step));
  for (int a = 0; a < 3; ++a) lines[a].SetStep(step[a]);
  importKind = object.importKind;
  lengthUnit = unit;
  meshVolume = EnclosedVolume(facets);
  blockVolume = 0.0;
}

void CStlImportData::SetGridLines(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z) {
  gridGiven = false;
  const std::vector<double>* given[3] = {&x, &y, &z};
  for (int a = 0; a < 3; ++a) {
    lines[a].Clear();
    for (double v : *given[a]) lines[a].Insert(v, false);
  }
  gridGiven = true;
}

bool CStlImportData::CreateGridFromFacets(const std::function<void(const std::string&)>& tell) {
  std::vector<const StlFacet*> order;
  try {
    order.reserve(facets.size());
  } catch (const std::bad_alloc&) {
    if (tell) tell(kStlMemoryMessage);
    return false;
  }
  for (const StlFacet& f : facets) order.push_back(&f);
  // Largest normal z first; a stable order keeps the lines the same from run to run.
  std::stable_sort(order.begin(), order.end(),
                   [](const StlFacet* p, const StlFacet* q) { return p->normal.z > q->normal.z; });
  const auto n = static_cast<double>(facets.size());
  auto stop = [&]() {
    if (legend && !legend->QueryContinue()) {
      legend = nullptr;
      return true;
    }
    return false;
  };
  if (legend) {
    legend->SetStage(1);
    legend->SetStageText("Creating Grid From Triangle Coordinates");
    legend->SetStepCount(static_cast<std::int32_t>(1.3 * n));
  }
  std::int32_t number = 0;
  for (const StlFacet* f : order) {
    if (legend) legend->SetStep(++number);
    if (stop()) return false;
    const double normal[3] = {f->normal.x, f->normal.y, f->normal.z};
    for (int j = 0; j < 3; ++j) {
      const int u = (j + 1) % 3, v = (j + 2) % 3;
      const bool perpendicular = std::fabs(normal[u]) <= 1e-6 && std::fabs(normal[v]) <= 1e-6;
      for (int c = 0; c < 3; ++c) lines[j].Insert(f->Corner(c)[j], !perpendicular);
    }
  }
  for (GridLineList& l : lines)
    if (l.size() > 0) {
      l[0].soft = 0;
      l[l.size() - 1].soft = 0;
    }
  for (GridLineList& l : lines) l.Subdivide();
  if (legend) legend->SetStep(static_cast<std::int32_t>(1.1 * n));
  if (stop()) return false;
  for (GridLineList& l : lines) l.MergeClose();
  if (legend) legend->SetStep(static_cast<std::int32_t>(1.2 * n));
  if (stop()) return false;
  // Every facet must lie between two lines on every axis.
  if (!facets.empty())
    for (const GridLineList& l : lines)
      if (l.size() < 2) return false;
  if (legend) legend->SetStep(static_cast<std::int32_t>(1.3 * n));
  return !stop();
}

}  // namespace modeller
