#include "modeller/reports/pcb_report.hpp"

#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/board_layer.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/object_sections.hpp"

namespace modeller {

namespace {
namespace pcb_element {
constexpr std::int32_t kProperties = 36, kShape = 386, kConductivityMethod = 387, kInPlane = 388, kThrough = 389;
constexpr std::int32_t kDensity = 113, kHeatCapacity = 130, kInitialTemperature = 390, kEmissivity = 115;
constexpr std::int32_t kPower = 161, kMaterial = 342, kConductivity = 174, kThickness = 340, kPosition = 392;
constexpr std::int32_t kCoverage = 393, kCurrent = 247;
}  // namespace pcb_element
}  // namespace

const char* LayerMaterialText(double conductivity) {
  if (conductivity == 398.085) return "Copper (Pure)";
  if (conductivity == 83.0) return "Copper (Aluminized)";
  return "Custom";
}

void WritePcbReport(CNewPcbObj& board, CReportWriter& w, IModelDocument* document) {
  namespace e = pcb_element;
  w.BeginGroup(e::kProperties);
  if (CNewPcbBoardGrp* group = board.GetBoardGroup()) {
    labelled::Choice(w, e::kShape, group->shape);
    labelled::Choice(w, e::kConductivityMethod, group->mode);
    w.Indent();
    labelled::Real(w, e::kInPlane, group->inPlaneX);
    labelled::Real(w, e::kThrough, group->through);
    w.Outdent();
    if (CProps_SBL* solid = group->GetBoardSolidProps()) {
      if (document != nullptr && document->IsTransient()) {
        labelled::Real(w, e::kDensity, group->boardDensity);
        labelled::Real(w, e::kHeatCapacity, group->boardHeatCapacity);
        labelled::Real(w, e::kInitialTemperature, solid->initialTemperature);
      }
      labelled::Real(w, e::kEmissivity, solid->emissivity);
      CDependentPropImpl* power = nullptr;
      if (solid->heatSource && solid->heatSource->GetPower(power) && power != nullptr)
        labelled::Real(w, e::kPower, power->GetIndependentValue());
    }
    if (group->mode == CNewPcbBoardGrp::kLayersAndVias && group->viaProps)
      WritePropertyFields(w, *group->viaProps, "Vias Properties");
  }
  board.UpdateLayersForBoardArea();
  for (std::int32_t i = 0; i < board.GetLayerCount(); ++i) {
    const CNewPcbLayer* layer = board.GetLayer(i);
    if (layer == nullptr) continue;
    w.BeginTitledGroup("Layer - \"" + layer->name + "\"");
    w.WriteLabel(e::kMaterial);
    w.WriteQuotedText(LayerMaterialText(layer->metalConductivity));
    labelled::Real(w, e::kConductivity, layer->metalConductivity);
    labelled::Real(w, e::kThickness, layer->thickness);
    labelled::Real(w, e::kPosition, layer->position);
    labelled::Real(w, e::kCoverage, layer->coverage);
    labelled::Real(w, e::kCurrent, layer->current);
    w.EndGroup();
  }
  w.EndGroup();
}

}  // namespace modeller
