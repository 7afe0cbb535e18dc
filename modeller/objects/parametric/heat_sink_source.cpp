#include "modeller/objects/parametric/heat_sink_source.hpp"

#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {

bool CFinHeatSinkSource::FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const {
  const CCompObj* fin = object.GetNode();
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
  CTransform placed;
  if (GetRelativeTransform(placed, sink, sink->GetRoot())) {
    out.ax = placed.InverseAxisIndex(0);
    out.ay = placed.InverseAxisIndex(1);
    out.az = placed.InverseAxisIndex(2);
  }
  return out.ax >= 0 && out.ay >= 0 && out.az >= 0;
}

const IHeatSinkSource& FinHeatSinkSource() {
  static const CFinHeatSinkSource source;
  return source;
}

}  // namespace modeller
