#include "modeller/objects/parametric/heat_sink_source.hpp"

#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {

namespace {
// The grid axes of a sink's own x, y and z; false when it is not placed in a tree.
bool SinkAxes(const CNodeObj& sink, HeatSinkInfo& out) {
  CTransform placed;
  if (!GetRelativeTransform(placed, &sink, const_cast<CNodeObj&>(sink).GetRoot())) return false;
  out.ax = placed.InverseAxisIndex(0);
  out.ay = placed.InverseAxisIndex(1);
  out.az = placed.InverseAxisIndex(2);
  return out.ax >= 0 && out.ay >= 0 && out.az >= 0;
}

// Any solid directly in a radial sink; the rule tells fins by their diameter.
bool FindRadialSink(const CCompObj* solid, HeatSinkInfo& out) {
  auto* sink = solid != nullptr ? dynamic_cast<CRadialHeatSinkObj*>(solid->GetParent()) : nullptr;
  const CRadialHeatSinkLayout* layout = sink != nullptr ? sink->Layout() : nullptr;
  if (layout == nullptr) return false;
  out = HeatSinkInfo{};
  out.heat_sink = sink;
  out.radial = true;
  out.fin_diameter = layout->finDiameter;
  out.fin_gap = layout->ComputeEvenGap();
  out.cells_between_fins = layout->cellsBetweenFins;
  out.cells_diameter = layout->cellsAlongDiameter;
  return SinkAxes(*sink, out);
}
}  // namespace

bool CFinHeatSinkSource::FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const {
  const CCompObj* fin = object.GetNode();
  if (FindRadialSink(fin, out)) return true;
  CGroupObj* pins = fin != nullptr ? fin->GetParent() : nullptr;
  auto* sink = pins != nullptr ? dynamic_cast<CHeatSinkPinsObj*>(pins->GetParent()) : nullptr;
  const CHeatSinkPinsLayout* layout = sink != nullptr ? sink->Layout() : nullptr;
  // Fins and pins are the solids of the generated "Pins" group; the base is not one.
  if (layout == nullptr || layout->useCompactModel || sink->GetGeneratedCount() < 2 || sink->GetChildAt(1) != pins)
    return false;
  out = HeatSinkInfo{};
  out.heat_sink = sink;
  out.layout_kind = layout->sinkType;
  out.cells_between = layout->minCellsBetween;
  out.cells_height = layout->minCellsHeight;
  out.cells_length = layout->minCellsLength;
  out.pitch_x = layout->ComputePitchAcross();
  out.pitch_y = layout->ComputePitchAlong();
  return SinkAxes(*sink, out);
}

const IHeatSinkSource& FinHeatSinkSource() {
  static const CFinHeatSinkSource source;
  return source;
}

}  // namespace modeller
