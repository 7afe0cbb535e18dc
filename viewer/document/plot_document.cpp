#include "document/plot_document.hpp"
#include "document/xy_plot_nodes.hpp"

#include "common/appearance/textures_container.hpp"
#include "common/units/units_table.hpp"

#include "document/plot_state.hpp"
#include "document/update_hints.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

// The objects-manager type code of each component kind, for the flat list.
int TypeCodeOfKind(int kind) {
  static constexpr int codes[23] = {0, 8, 11, 12, 10, 9, 1, 2, 4, 5, 14, 28, 29, 30, 31, 32, 33, 3, 36, 37, 17, 0, 45};
  return kind >= 0 && kind <= 22 ? codes[kind] : 0;
}

constexpr std::size_t kMaxUpdateBatches = 64;

}  // namespace

CPlot3DDoc::CPlot3DDoc() = default;
CPlot3DDoc::~CPlot3DDoc() { ClearResultData(); }

void CPlot3DDoc::ClearResultData() {
  // Nodes and components point at each other; the tree goes first, the grids last.
  current_node = nullptr;
  current_component_node = nullptr;
  current_kind = 0;
  cracs.reset();
  racks.reset();
  tiles.reset();
  xy_plots.reset();
  current_xy_plot = nullptr;
  last_single_graph = nullptr;
  current_section_node = nullptr;
  current_streamtrace = nullptr;
  sections.reset();
  streamlines.reset();
  probes.reset();
  labels.reset();
  tables.reset();
  velocity.reset();
  boundary.reset();
  hidden_.clear();
  undo_.clear();
  undo_position_ = 0;
  open_change_.reset();
  change_level_ = 0;
  component_root.reset();
  parameter_categories.Clear();  // points into the parameters
  pcb = false;
  PlotResultData::Clear();
  default_scalar = nullptr;
  default_view_scalar = nullptr;
  default_vector = nullptr;
  further_default_scalars = {};
  ready = 0;
}

void CPlot3DDoc::AdoptResult(PlotResultData&& data) {
  ClearResultData();
  static_cast<PlotResultData&>(*this) = std::move(data);
}

void CPlot3DDoc::ApplyComponentTree() {
  if (component_root) {
    std::vector<CObjManNode*> stack{component_root.get()};
    while (!stack.empty()) {
      CObjManNode* node = stack.back();
      stack.pop_back();
      for (auto& c : node->children) stack.push_back(c.get());
      auto* comp = dynamic_cast<CObjManComp*>(node);
      if (comp && comp->monitor_index >= 0 && static_cast<std::size_t>(comp->monitor_index) < monitors.size())
        monitors[static_cast<std::size_t>(comp->monitor_index)].probe = comp;
    }
  }
  for (int f = 0; f < frame_count(); ++f) ApplyTreeToFrame(f);
}

void CPlot3DDoc::ApplyTreeToFrame(int frame) {
  // The block's fans of type 59 report their flows and pressures without a sign.
  for (const auto& c : components) {
    if (c->kind() != kFan || !c->node || c->node->type_code != 59) continue;
    QuantityValueList* list = c->GetFrameData(static_cast<std::size_t>(frame));
    if (!list) continue;
    const std::vector<QuantityValue> read = list->entries();
    for (const QuantityValue& q : read) {
      const std::int32_t code = q.info ? q.info->code : 0;
      if ((code >= 11 && code <= 14) || code == 37 || code == 38) list->Set(q.info, std::fabs(q.value));
    }
  }
  if (frame == current_frame) SumComponentPowers();
}

void CPlot3DDoc::SumComponentPowers() {
  if (!component_root || current_frame < 0) return;
  std::vector<CObjManNode*> stack{component_root.get()};
  while (!stack.empty()) {
    CObjManNode* n = stack.back();
    stack.pop_back();
    for (auto& c : n->children) stack.push_back(c.get());
    auto* comp = dynamic_cast<CObjManComp*>(n);
    if (!comp) continue;
    double sum = 0;
    for (const CPlotComponent* pc : comp->components)
      if (const QuantityValueList* q = pc->GetFrameData(static_cast<std::size_t>(current_frame)))
        if (const QuantityValue* p = q->Find(24)) sum += p->value;
    if (std::fabs(sum) > 2.220446049250313e-16) comp->value = sum;
  }
}

void CPlot3DDoc::ComputeComponentExtremes(int frame) {
  const CSVarDescriptor* t = FindVariable("T");
  const CSVarDescriptor* p = FindVariable("p");
  for (const auto& c : components) {
    QuantityValueList* q = c->GetFrameData(static_cast<std::size_t>(frame));
    if (!q) continue;
    const std::pair<const CSVarDescriptor*, std::array<std::int32_t, 2>> pairs[] = {{t, {1, 2}}, {p, {8, 9}}};
    for (const auto& [var, codes] : pairs) {
      if (!var || !c->FindFieldValues(var)) continue;
      const Extremes e = c->FindExtremes(var);
      // The file's own values stay.
      if (e.min != DBL_MAX) q->SetByCode(quantities, codes[0], e.min, false);
      if (e.max != -DBL_MAX) q->SetByCode(quantities, codes[1], e.max, false);
    }
    c->DerivePressureGradient(static_cast<std::size_t>(frame), quantities);
    // Surface temperatures of a part would misstate a node made of several.
    if (c->node && c->node->components.size() == 1)
      c->DeriveSurfaceTemperatures(static_cast<std::size_t>(frame), t, quantities);
  }
}

void CPlot3DDoc::BuildModelStatistics() {
  parameters.resize(file_parameter_count);
  const CSVarDescriptor* t = FindVariable("T");
  if (t && GetPlotFileVersion() <= 9 && t->frame_range().IsSet()) {
    parameters.push_back(std::make_unique<CScalarModelParam>("Min Temperature", UnitCategoryIndex("Temperature"), t->frame_range().min));
    parameters.push_back(std::make_unique<CScalarModelParam>("Max Temperature", UnitCategoryIndex("Temperature"), t->frame_range().max));
  }
  if (const CSVarDescriptor* p = FindVariable("p"); p && p->frame_range().IsSet()) {
    parameters.push_back(std::make_unique<CScalarModelParam>("Min Pressure", UnitCategoryIndex("Pressure"), p->frame_range().min));
    parameters.push_back(std::make_unique<CScalarModelParam>("Max Pressure", UnitCategoryIndex("Pressure"), p->frame_range().max));
  }
  parameters.push_back(std::make_unique<CStringModelParam>("", ""));
  BuildDataCentreStatistics();
  AssignParameterCategories();
}

void CPlot3DDoc::AssignParameterCategories() {
  std::vector<const CModelParam*> list;
  for (const auto& p : parameters) list.push_back(p.get());
  parameter_categories.Assign(list);
}

const CModelParam* CPlot3DDoc::FindModelParameter(const std::string& name) const {
  return parameter_categories.Find(name);
}

std::string CPlot3DDoc::FormatModelParameters(bool rtf) const {
  static const common::CUnitsTable defaults = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  std::string text = parameter_categories.Format(rtf, units && units->CategoryCount() > 0 ? *units : defaults);
  if (!rtf)
    for (const CTableData* t : {static_cast<const CTableData*>(cracs.get()), static_cast<const CTableData*>(racks.get()),
                                static_cast<const CTableData*>(tiles.get())})
      if (t && !t->rows.empty()) text += t->WriteHtml();
  return text;
}

void CPlot3DDoc::BuildDataCentreStatistics() {
  cracs = std::make_unique<CCRACData>(*this, current_frame);
  racks = std::make_unique<CRackData>(*this, current_frame);
  tiles = std::make_unique<CTileData>(*this, current_frame);
  if (cracs->rows.empty() && racks->rows.empty() && tiles->rows.empty()) return;
  const int flow = std::max(UnitCategoryIndex("Volumetric Flow Rate"), -1);
  const int power = std::max(UnitCategoryIndex("Power"), -1);
  const auto add = [&](const char* name, int unit, double v) {
    parameters.push_back(std::make_unique<CScalarModelParam>(name, unit, v));
  };
  parameters.push_back(std::make_unique<CIntModelParam>("Number of CRACs", -1, cracs->GetRowCount()));
  add("Total CRACs Flow Rate", flow, cracs->total_flow);
  add("Total CRACs Cooling Capacity", power, cracs->total_capacity);
  parameters.push_back(std::make_unique<CIntModelParam>("Number of Racks", -1, racks->GetRowCount()));
  add("Total Racks Flow Rate", flow, racks->total_flow);
  add("Total Racks Heat Load", power, racks->total_heat);
  add("Total Cable Cutout Flow Rate", flow, racks->total_cutout_flow);
  parameters.push_back(std::make_unique<CIntModelParam>("Number of Tiles", -1, tiles->GetRowCount()));
  add("Total Tiles Flow Rate", flow, tiles->total_flow);
  add("Average Tiles Flow Rate", flow, tiles->average_flow);
  add("Maximum Tiles Flow Rate", flow, tiles->max_flow);
  add("Minimum Tiles Flow Rate", flow, tiles->min_flow);
  add("Floor Leakage Flow Rate", flow, tiles->floor_leakage);
  add("Ceiling Leakage Flow Rate", flow, tiles->ceiling_leakage);
}

common::CTexturesLibsContainer& CPlot3DDoc::Textures() {
  if (textures) return *textures;
  if (!own_textures) own_textures = std::make_unique<common::CTexturesLibsContainer>();
  return *own_textures;
}

void CPlot3DDoc::ComputeModelExtent() {
  if (!main_grid) return;
  extent_min = main_grid->GetMinCorner();
  extent_max = main_grid->GetMaxCorner();
  for (int a = 0; a < 3; ++a) extent_centre[a] = 0.5 * (extent_min[a] + extent_max[a]);
}

void CPlot3DDoc::BuildFlatComponentList() {
  component_root = std::make_unique<CObjManGroupComp>();
  component_root->name = "Components list";
  component_root->flags = kNodeComponent | kNodeCollapsed;
  component_root->display_mode = 3;
  component_root->type_code = 18;
  for (const auto& c : components) {
    auto n = std::make_unique<CObjManComp>();
    n->name = c->name();
    n->type_code = TypeCodeOfKind(c->kind());
    n->display_mode = 1;
    n->flags = kNodeComponent | kNodeCollapsed;
    if (c->kind() >= 1 && c->kind() <= 3) n->flags |= kNodeHidden;
    n->SetVisualProps(new common::CVisualProps(kDefaultComponentColour));
    n->components.push_back(c.get());
    c->node = n.get();
    component_root->Append(std::move(n));
  }
}

void CPlot3DDoc::ChooseDefaultVariables() {
  default_view_scalar = nullptr;
  default_scalar = nullptr;
  default_vector = nullptr;
  further_default_scalars = {};
  const CSVarDescriptor* s = FindVariable("T");
  if (!s) s = FindVariable("P");
  if (!s && !scalars.empty()) s = scalars.front().get();
  if (s && fields && fields->FindField(s)) default_scalar = s;
  const CSVarDescriptor* t = FindVariable("T");
  default_view_scalar = t ? t : default_scalar;
  further_default_scalars = {default_scalar, default_scalar};
  if (const CVVarDescriptor* v = FindVectorVariable("V"); v && fields) {
    bool all = true;
    for (int a = 0; a < 3; ++a) all = all && fields->FindComponentField(*v, a);
    if (all) default_vector = v;
  }
}

void CPlot3DDoc::FinishLoad() {
  ComputeModelExtent();
  if (component_root) {
    component_root->flags &= ~kNodeCollapsed;
    if (!component_root->children.empty()) {
      CObjManNode* first = component_root->children.front().get();
      first->flags &= ~kNodeCollapsed;
      if (first->name == "Enclosure") {
        if (component_root->children.size() > 1) component_root->children[1]->flags &= ~kNodeCollapsed;
        if (first->children.size() == 6)
          for (auto& c : first->children) c->flags &= ~kNodeCollapsed;
      }
    }
  } else {
    BuildFlatComponentList();
  }
  current_frame = 0;
  BeginUpdateBatch();
  SelectNode(component_root.get());
  ComputeComponentExtremes(0);
  BuildModelStatistics();
  ChooseDefaultVariables();
  xy_plots = std::make_unique<CXyPlotContainer>();
  xy_plots->name = "XY Plot";
  xy_plots->SetFlags(kNodeRenamable | kNodeCheckBox | kNodeCollapsed, 0);
  CreatePlotGroups();
  ready = 1;
  EndUpdateBatch(false);
}

void CPlot3DDoc::SelectNode(CObjManNode* node) {
  if (current_node == node) return;
  // A node inside a collapsed group is shown by the outermost collapsed group.
  if (node)
    for (CObjManNode* p = node->parent; p; p = p->parent)
      if (p->flags & kNodeCollapsed) node = p;
  if (current_node == node) return;
  if (current_node) current_node->SetFlags(kNodeCurrent, 0);
  current_node = node;
  current_kind = 0;
  if (node) {
    node->SetFlags(0, kNodeCurrent);
    if (dynamic_cast<CObjManComp*>(node)) {
      current_kind = 1;
      current_component_node = node;
    } else if (dynamic_cast<CObjManGroupComp*>(node)) {
      current_kind = 2;
      current_component_node = node;
    } else if (dynamic_cast<CXyPlotContainer*>(node)) {
      current_kind = 10;
    } else if (auto* graph = dynamic_cast<CXyPlotSingleGraph*>(node)) {
      current_kind = 8;
      last_single_graph = graph;
      SetCurrentXyPlot(graph);
    } else if (auto* graphs = dynamic_cast<CXyPlotMultipleGraphs*>(node)) {
      current_kind = 9;
      SetCurrentXyPlot(graphs);
    } else if (dynamic_cast<CXyPlotPoint*>(node)) {
      current_kind = 7;
    } else if (auto* section = dynamic_cast<CObjManSection*>(node)) {
      current_kind = 3;
      SetCurrentSection(section);
    } else if (dynamic_cast<CObjManGroupSection*>(node)) {
      current_kind = 4;
    } else if (auto* line = dynamic_cast<CObjManStreamtrace*>(node)) {
      current_kind = 5;
      current_streamtrace = line->streamtrace.get();
    } else if (dynamic_cast<CObjManGroupStreamtrace*>(node)) {
      current_kind = 6;
    } else if (dynamic_cast<CObjManGroupProbe*>(node)) {
      current_kind = 11;
    } else if (dynamic_cast<CObjManProbe*>(node)) {
      current_kind = 12;
    } else if (dynamic_cast<CObjManGroupLabel*>(node)) {
      current_kind = 13;
    } else if (dynamic_cast<CObjManLabel*>(node)) {
      current_kind = 14;
    } else if (dynamic_cast<CObjManGroupTable*>(node)) {
      current_kind = 15;
    } else if (dynamic_cast<CObjManTable*>(node)) {
      current_kind = 16;
    }
  }
  UpdateViews(hints::kCurrentNode);
}

void CPlot3DDoc::BeginUpdateBatch() {
  if (batches_.size() < kMaxUpdateBatches) batches_.push_back(0);
}

void CPlot3DDoc::EndUpdateBatch(bool send) {
  if (batches_.empty()) return;
  const std::uint64_t hints = batches_.back();
  batches_.pop_back();
  if (!send) return;
  if (batches_.empty())
    SendHints(hints);
  else
    batches_.back() |= hints;
}

void CPlot3DDoc::SendHints(std::uint64_t hints) {
  sent_hints |= hints;
  if (views_updated && hints != 0) views_updated(hints);
}

void CPlot3DDoc::UpdateViews(std::uint64_t hints) {
  if (!batches_.empty())
    batches_.back() |= hints;
  else
    SendHints(hints);
}

}  // namespace viewer
