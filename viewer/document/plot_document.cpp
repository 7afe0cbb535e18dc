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

namespace {
void StampOf(const struct stat& st, FileStamp& out) {
  out.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.inode = static_cast<std::uint64_t>(st.st_ino);
}
}  // namespace

bool TakeFileStamp(const std::string& path, FileStamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  StampOf(st, out);
  return true;
}

bool TakeFileStamp(int fd, FileStamp& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  StampOf(st, out);
  return true;
}

void MonitorHistory::InsertSample(long index, const MonitorSample& s) {
  if (index < 0) index = 0;
  if (static_cast<std::size_t>(index) >= samples.size())
    samples.push_back(s);
  else
    samples.insert(samples.begin() + index, s);
}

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
  parameters.clear();
  file_parameter_count = 0;
  fields.reset();
  components.clear();
  link_map.clear();
  component_block.clear();
  pcb = false;
  vectors.clear();
  scalars.clear();
  monitors.clear();
  vertices.reset();
  header.reset();
  frames.clear();
  current_frame = -1;
  report.reset();
  main_grid.reset();
  default_scalar = nullptr;
  default_view_scalar = nullptr;
  default_vector = nullptr;
  further_default_scalars = {};
  ready = 0;
}

const FrameRecord* CPlot3DDoc::GetFrame(int index) const {
  if (index < 0 || index >= frame_count()) return nullptr;
  return &frames[static_cast<std::size_t>(index)];
}

CSVarDescriptor* CPlot3DDoc::FindVariable(const std::string& name) const {
  for (const auto& v : scalars)
    if (v->name() == name) return v.get();
  return nullptr;
}

CVVarDescriptor* CPlot3DDoc::FindVectorVariable(const std::string& name) const {
  for (const auto& v : vectors)
    if (v->name() == name) return v.get();
  return nullptr;
}

void CPlot3DDoc::AddMagnitudeVariables() {
  for (const auto& v : vectors) {
    const std::string name = "| " + v->name() + " |";
    CSVarDescriptor* m = FindVariable(name);
    if (!m) {  // a second read of the file updates the one made before
      scalars.push_back(std::make_unique<CSVarDescriptor>());
      m = scalars.back().get();
    }
    m->SetName(name, GetPlotFileVersion());
    m->set_caption(v->caption() + " Magnitude");
    m->set_unit_category(v->unit_category());
    m->set_kind(v->kind());
    v->magnitude = m;
  }
}

void CPlot3DDoc::BuildMagnitudeFields(CScalarFieldContainer& f) const {
  for (const auto& v : vectors) f.BuildMagnitudeField(*v, v->magnitude);
}

void CPlot3DDoc::BuildMagnitudeComponentValues() {
  for (const auto& v : vectors)
    if (v->magnitude)
      for (const auto& c : components) c->AddMagnitudeValues(*v, v->magnitude);
}

void CPlot3DDoc::ComputeComponentRanges() {
  for (const auto& c : components)
    for (const auto& v : scalars) c->ComputeSummary(v.get(), fields.get());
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

void CPlot3DDoc::ComputeVariableRange(bool first_load) {
  const bool reset = first_load && current_frame == 0 && frame_count() == 1;
  for (const auto& v : scalars) {
    // The overall range starts with the first frame of a load.
    if (reset) v->ResetOverallRange();
    ComputeVariableRange(v.get(), reset);
  }
  for (const auto& v : vectors)
    if (v->magnitude) {
      v->min = v->magnitude->frame_range().min;
      v->max = v->magnitude->frame_range().max;
    }
}

void CPlot3DDoc::ComputeVariableRange(CSVarDescriptor* v, bool reset) {
  double min = DBL_MAX, max = -DBL_MAX;
  Point3 min_at, max_at;
  if (const CScalarField* f = fields ? fields->FindField(v) : nullptr; f && f->has_valid()) {
    min = f->min();
    min_at = f->min_at();
    max = f->max();
    max_at = f->max_at();
  }
  for (const auto& c : components)
    if (const ComponentSummary* s = c->FindSummary(v)) {
      if (s->min < min) {
        min = s->min;
        min_at = s->min_at;
      }
      if (s->max > max) {
        max = s->max;
        max_at = s->max_at;
      }
    }
  if (v->name() == "T" && GetPlotFileVersion() > 9) {
    // The solver's own extremes of the temperature, over every cell, hold over the nodes'.
    const auto param = [&](const char* name, double& out) {
      for (const auto& p : parameters)
        if (const auto* s = dynamic_cast<const CScalarModelParam*>(p.get()); s && s->name() == name) {
          out = s->value;
          return;
        }
    };
    param("x Min Temperature", min_at.x);
    param("y Min Temperature", min_at.y);
    param("z Min Temperature", min_at.z);
    param("x Max Temperature", max_at.x);
    param("y Max Temperature", max_at.y);
    param("z Max Temperature", max_at.z);
    param("Min Temperature", min);
    param("Max Temperature", max);
  }
  v->SetRawRange(min, max);
  if (max == -DBL_MAX) {
    if (min == DBL_MAX) {
      min = -1;
      max = 1;
      min_at = max_at = Point3{};
    } else {
      max = 0;
    }
  }
  // A range too narrow to colour is widened around its values.
  const double m = std::max(std::fabs(min), std::fabs(max));
  if (m <= 1e-5) {
    min = -0.01;
    max = 0.01;
  } else if (max - min <= m * 1e-5) {
    min -= m * 0.01;
    max += m * 0.01;
  }
  v->SetFrameRange(min, min_at, max, max_at);
  if (reset) {
    v->domain_min = v->palette_min = v->overall_range().min;
    v->domain_max = v->palette_max = v->overall_range().max;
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
