#include "modeller/commands/object_info.hpp"

#include "modeller/model/context/model_strings.hpp"

#include "modeller/project-io/report/report_writer_to_file.hpp"
#include "modeller/project-io/run-files/run_files.hpp"

#include "modeller/commands/tree_clicks.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/reports/object_sections.hpp"
#include "modeller/reports/pcb_report.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/views/object_tip.hpp"

namespace modeller {
namespace {

constexpr const char* kLinkPrefix = "www.";

// The vocabulary's ids the page uses.
namespace element {
constexpr std::int32_t kObjectName = 153, kObjectPosition = 154, kObjectSize = 156, kObjectType = 157;
constexpr std::int32_t kGridCells = 187, kMinCellSize = 188, kMaxCellSize = 189;
constexpr std::int32_t kTotalPower = 210, kVolume = 339, kObjectLabel = 353, kPoweredObjects = 354;
constexpr std::int32_t kChangeFactor = 376, kAnchorTolerance = 379, kEditableTolerance = 380, kDoNotJoin = 381;
constexpr std::int32_t kMinCellsChannels = 382, kMinCellsSolids = 383, kMaxStretch = 384, kMaxAspect = 385;
constexpr std::int32_t kAutomaticGrid = 400;
constexpr std::int32_t kGridSizeGroup = 30, kParametersGroup = 78, kCellsDistributionGroup = 74, kXAxisGroup = 75;
}  // namespace element

std::string Number(double value) {
  const std::string text = common::FormatDouble(value);
  return text.empty() ? "-" : text;
}

// The groups below `node` that carry a grid zone, the node itself first, depth first.
void CollectZones(CNodeObj* node, std::vector<CGroupObj*>& out) {
  CGroupObj* group = node != nullptr ? node->AsGroupObj() : nullptr;
  if (group == nullptr) return;
  if (group->GetObjectGrid() != nullptr) out.push_back(group);
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectZones(group->GetChildAt(i), out);
}

const CSolverGrid* FindZoneGrid(const CSolverGrid* grid, const CObjectGrid* zone) {
  if (grid == nullptr) return nullptr;
  if (grid->GetObjectGrid() == zone) return grid;
  for (const auto& child : grid->Children())
    if (const CSolverGrid* found = FindZoneGrid(child.get(), zone)) return found;
  return nullptr;
}

void WriteZoneSize(CReportWriter& w, const CSolverGrid& grid) {
  std::int64_t cells = 1;
  double smallest = HUGE_VAL, largest = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const CGridNodesArray& nodes = grid.Nodes(axis);
    cells *= std::max<std::int64_t>(nodes.Count() - 1, 0);
    // The cell of an inner node reaches half-way to each neighbour; an axis without inner
    // nodes has none.
    for (std::int32_t i = 1; i + 1 < nodes.Count(); ++i) {
      const double size = 0.5 * (nodes.Coord(i + 1) - nodes.Coord(i - 1));
      smallest = std::min(smallest, size);
      largest = std::max(largest, size);
    }
  }
  w.WriteLabel(element::kGridCells);
  w.WriteInt(cells);
  if (largest > 0.0) {
    w.WriteLabel(element::kMinCellSize);
    w.WriteDouble(smallest);
    w.WriteLabel(element::kMaxCellSize);
    w.WriteDouble(largest);
  }
}

void WriteZone(CReportWriter& w, CKelviaDoc& doc, CGroupObj& zone, int page, const InfoPageSources& sources) {
  const CGridGenSettings* settings = zone.GetObjectGrid()->GetSettings();
  w.BeginTitledGroup("Grid Zone - \"" + GetNodePath(&zone, doc.GetRoot(), true) + "\"");
  if (page < 0) {
    if (const CSolverGrid* grid = FindZoneGrid(sources.grid, zone.GetObjectGrid())) WriteZoneSize(w, *grid);
  } else if (settings != nullptr && page == 0) {
    w.WriteLabel(element::kAutomaticGrid);
    w.WriteBool(settings->AutomaticGrid != 0);
    if (settings->AutomaticGrid != 0) {
      w.BeginGroup(element::kCellsDistributionGroup);
      for (int axis = 0; axis < 3; ++axis) {
        w.BeginGroup(element::kXAxisGroup + axis);
        w.WriteLabel(element::kChangeFactor);
        w.WriteDouble(settings->NodesDistrib.Data[static_cast<std::size_t>(axis)].ChangeFactor);
        w.EndGroup();
      }
      w.EndGroup();
    }
  } else if (settings != nullptr && page == 1) {
    w.BeginGroup(element::kParametersGroup);
    for (const auto& [label, tolerance] : {std::pair{element::kAnchorTolerance, &settings->ATolerance},
                                           std::pair{element::kEditableTolerance, &settings->ETolerance}}) {
      w.WriteLabel(label);
      w.WriteVector(tolerance->Data.data());
    }
    w.WriteLabel(element::kDoNotJoin);
    w.WriteBool(settings->PreserveChannels != 0);
    w.WriteLabel(element::kMinCellsChannels);
    w.WriteInt(settings->MinCellsInChannels);
    w.WriteLabel(element::kMinCellsSolids);
    w.WriteInt(settings->MinCellsInSolids);
    w.WriteLabel(element::kMaxStretch);
    w.WriteDouble(settings->MaxStretchRatio);
    w.WriteLabel(element::kMaxAspect);
    w.WriteDouble(settings->MaxAspectRatio);
    w.EndGroup();
  }
  w.EndGroup();
}

void WriteModelObject(CReportWriter& w, CKelviaDoc& doc, CNodeObj& node, const InfoPageSources& sources) {
  w.WriteLabel(element::kObjectName);
  w.WriteText(node.GetName());
  w.WriteLabel(element::kObjectType);
  // The type's own text where the program has one (its string table, else the model's kind
  // texts), else the kind the view's tip names.
  const std::int32_t type = node.GetTypeStringId();
  std::string type_text = type != -1 && sources.type_text ? sources.type_text(type) : std::string();
  if (type_text.empty() && type != -1) type_text = LoadModelString(type);
  w.WriteText(type_text.empty() ? ObjectKindName(node) : type_text);
  // The box in the frame of the container being edited (else of the node's own tree); the
  // bounds take the frame of the node's parent.
  CTransform frame;
  CNodeObj* parent = node.GetParent();
  CNodeObj* container = doc.GetActiveContainer();
  if (parent != nullptr && (container == nullptr || !GetRelativeTransform(frame, parent, container)))
    GetRelativeTransform(frame, parent, node.GetRoot());
  TBox3D box;
  node.GetBounds(box, frame);
  if (!box.IsEmpty()) {
    const double corner[3] = {box.xmin, box.ymin, box.zmin};
    const double extent[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
    w.WriteLabel(element::kObjectPosition);
    w.WriteVector(corner);
    w.WriteLabel(element::kObjectSize);
    w.WriteVector(extent);
  }
  if (sources.model != nullptr) {
    ModelStatistics stats;
    sources.model->CollectModelStatistics(stats, &node, false);
    w.WriteLabel(element::kVolume);
    w.WriteDouble(stats.volume);
    if (node.AsGroupObj() != nullptr) {
      w.WriteLabel(element::kTotalPower);
      w.WriteDouble(stats.power);
      w.WriteLabel(element::kPoweredObjects);
      w.WriteInt(stats.powered);
    }
  }
  if (dynamic_cast<CPackageObj*>(&node) != nullptr && sources.grid != nullptr) {
    // The package: every cell of the solver grid, nested grids included.
    GridCellStats stats;
    CGridAndElements::CountCells(sources.grid, stats);
    w.WriteLabel(element::kGridCells);
    w.WriteInt(stats.total);
  } else if (CGroupObj* group = node.AsGroupObj(); group != nullptr && group->GetObjectGrid() != nullptr)
    if (const CSolverGrid* grid = FindZoneGrid(sources.grid, group->GetObjectGrid())) {
      std::int64_t cells = 1;
      for (int axis = 0; axis < 3; ++axis) cells *= std::max<std::int64_t>(grid->Nodes(axis).Count() - 1, 0);
      w.WriteLabel(element::kGridCells);
      w.WriteInt(cells);
    }
  if (CCompObj* comp = node.AsCompObj(); comp != nullptr && comp->GetProps() != nullptr) {
    CTransform placement;
    GetRelativeTransform(placement, &node, node.GetRoot());
    comp->GetProps()->WriteReport(w, placement, comp, &doc);
    WritePropertyFields(w, *comp->GetProps(), GetPropsKindName(comp->GetProps()->GetKind()));
  }
  // A parametric object: its parameters as its layout reports them.
  if (CParametricObj* object = node.AsParametric(); object != nullptr && object->GetLayout() != nullptr)
    object->GetLayout()->WriteReport(w, *object, &doc);
  if (auto* board = dynamic_cast<CNewPcbObj*>(&node)) WritePcbReport(*board, w, &doc);
}

}  // namespace

void InfoPageWriter::Title(const std::string& text) {
  CloseRows();
  const int level = std::min(depth_ + 3, 6);
  body_ += "<h" + std::to_string(level) + ">" + EscapeMarkup(text) + "</h" + std::to_string(level) + ">\n";
}

void InfoPageWriter::CloseRows() {
  if (value_due_) Value("");
  if (row_open_) body_ += "</tr>\n";
  row_open_ = false;
  if (rows_open_) body_ += "</table>\n";
  rows_open_ = false;
}

void InfoPageWriter::NextCell() {
  if (table_ < 0) return;
  std::string text;
  std::int32_t kind = 0;
  unit_ = set_ = -1;
  Info().GetColumnLabel(table_, column_, text, kind, unit_, set_);
}

void InfoPageWriter::BeginGroup(std::int32_t group) {
  std::string title;
  Info().GetGroupTitle(group, title);
  Title(title);
  ++depth_;
}

void InfoPageWriter::BeginTitledGroup(const std::string& title) {
  Title(title);
  ++depth_;
}

void InfoPageWriter::EndGroup() {
  CloseRows();
  depth_ = std::max(depth_ - 1, 0);
}

void InfoPageWriter::WriteLabel(std::int32_t property) {
  if (value_due_) Value("");
  std::string text;
  std::int32_t kind = 0;
  unit_ = set_ = -1;
  Info().GetPropertyLabel(property, text, kind, unit_, set_);
  if (!rows_open_) body_ += "<table>\n";
  rows_open_ = true;
  body_ += "<tr><td>" + EscapeMarkup(text) + "</td><td>";
  value_due_ = true;
}

void InfoPageWriter::WriteFieldLabel(const std::string& name, std::int32_t unit) {
  if (value_due_) Value("");
  unit_ = unit;
  set_ = -1;
  if (!rows_open_) body_ += "<table>\n";
  rows_open_ = true;
  body_ += "<tr><td>" + EscapeMarkup(name) + "</td><td>";
  value_due_ = true;
}

void InfoPageWriter::Value(const std::string& html) {
  if (table_ >= 0) {
    if (!row_open_) body_ += "<tr>";
    row_open_ = true;
    body_ += "<td>" + html + "</td>";
    ++column_;
    return;
  }
  if (!value_due_) {
    // A value without a label (a table's cell or loose text) gets a row of its own.
    if (!rows_open_) body_ += "<table>\n";
    rows_open_ = true;
    body_ += "<tr><td></td><td>";
  }
  body_ += html + "</td></tr>\n";
  value_due_ = false;
}

void InfoPageWriter::WriteBool(bool value) {
  NextCell();
  Value(value ? "Yes" : "No");
}

void InfoPageWriter::WriteEnum(std::int32_t value) {
  NextCell();
  std::string text = std::to_string(value);
  Info().GetEnumText(set_, value, text);
  Value(EscapeMarkup(text));
}

void InfoPageWriter::WriteInt(std::int64_t value) {
  NextCell();
  Value(std::to_string(value));
}

void InfoPageWriter::WriteDouble(double value_si) {
  NextCell();
  if (unit_ < 0 || unit_ >= units_.CategoryCount()) {
    Value(Number(value_si));
    return;
  }
  const common::CUnitDef& unit = units_.Category(unit_).CurrentUnit();
  std::string link = unit.name;
  std::replace(link.begin(), link.end(), ' ', '_');
  Value(Number(unit.FromSI(value_si, false)) + " <a href=\"" + kLinkPrefix + EscapeMarkup(link) + "\">" +
        EscapeMarkup(unit.name) + "</a>");
}

void InfoPageWriter::WriteVector(const double v[3]) {
  NextCell();
  const bool with_unit = unit_ >= 0 && unit_ < units_.CategoryCount();
  const common::CUnitDef* unit = with_unit ? &units_.Category(unit_).CurrentUnit() : nullptr;
  std::string text = "(";
  for (int i = 0; i < 3; ++i) text += (i > 0 ? ", " : "") + Number(unit != nullptr ? unit->FromSI(v[i], false) : v[i]);
  text += ")";
  if (unit != nullptr) {
    std::string link = unit->name;
    std::replace(link.begin(), link.end(), ' ', '_');
    text += " <a href=\"" + std::string(kLinkPrefix) + EscapeMarkup(link) + "\">" + EscapeMarkup(unit->name) + "</a>";
  }
  Value(text);
}

void InfoPageWriter::WriteText(const std::string& text) {
  NextCell();
  Value(EscapeMarkup(text));
}

void InfoPageWriter::WriteQuotedText(const std::string& text) {
  NextCell();
  Value("&quot;" + EscapeMarkup(text) + "&quot;");
}

void InfoPageWriter::BeginTable(std::int32_t table) {
  std::string title;
  std::int32_t columns = 0;
  Info().GetTableInfo(table, title, columns);
  Title(title);
  unit_ = set_ = -1;
  body_ += "<table>\n<tr>";
  for (std::int32_t c = 1; c <= columns; ++c) {
    std::string label;
    std::int32_t kind = 0, unit = -1, set = -1;
    Info().GetColumnLabel(table, c, label, kind, unit, set);
    body_ += "<th>" + EscapeMarkup(label) + "</th>";
  }
  body_ += "</tr>\n";
  rows_open_ = true;
  table_ = table;
  column_ = 1;
}

void InfoPageWriter::NextRow() {
  if (row_open_) body_ += "</tr>\n";
  row_open_ = false;
  column_ = 1;
}

void InfoPageWriter::EndTable() {
  table_ = -1;
  CloseRows();
  unit_ = set_ = -1;
}

std::string InfoPageWriter::Page() const {
  std::string page = "<html><body>\n" + body_;
  if (value_due_ || row_open_) page += table_ >= 0 ? "</tr>\n" : "</td></tr>\n";
  if (rows_open_) page += "</table>\n";
  return page + "</body></html>\n";
}

std::int32_t SolverReportPartOf(int leaf) {
  // The leaves are the dialog's pages; the report has a listing part between them.
  switch (leaf) {
    case 0: return kSolverReportRun;
    case 1: return kSolverReportSolvers;
    case 2: return kSolverReportPlot;
    case 3: return kSolverReportRestart;
    default: return kSolverReportAll;
  }
}

namespace {

// The page's body in any format: the page and its copy write the same items.
void WriteInformation(CReportWriter& w, CKelviaDoc& doc, const ObjectsTreeItem* entry, const InfoPageSources& sources) {
  CNodeObj* current = doc.GetCurrentObject();
  if (current == nullptr && entry != nullptr && entry->kind == kModelObject) current = entry->node;
  if (current != nullptr) {
    WriteModelObject(w, doc, *current, sources);
  } else if (entry != nullptr && (entry->kind == kMatingEntry || entry->kind == kMatedAnchor)) {
    w.WriteLabel(element::kObjectLabel);
    w.WriteText(MatesPathOf(doc, *entry));
  } else if (entry != nullptr && entry->kind == kEnclosureEntry) {
    if (const CGlobalSettings* settings = doc.GetGlobalSettings()) WriteGlobalSettingsReport(*settings, &w, &doc);
  } else if (entry != nullptr && entry->kind == kSolverEntry) {
    if (const CSolverSettings* settings = doc.GetSolverSettings())
      WriteSolverSettingsReport(*settings, &w, &doc, SolverReportPartOf(entry->second));
  } else if (entry != nullptr && entry->kind == kGridEntry) {
    std::vector<CGroupObj*> zones;
    CollectZones(doc.GetRoot(), zones);
    if (entry->second < 0) w.BeginGroup(element::kGridSizeGroup);
    for (CGroupObj* zone : zones) WriteZone(w, doc, *zone, entry->second, sources);
    if (entry->second < 0) w.EndGroup();
  }
}

}  // namespace

std::string ObjectInformationHtml(CKelviaDoc& doc, const ObjectsTreeItem* entry, const InfoPageSources& sources) {
  CProjReportElementsInfo vocabulary;
  InfoPageWriter w(vocabulary, sources.units);
  w.SetDetails(sources.details);
  WriteInformation(w, doc, entry, sources);
  return w.Page();
}

std::string ObjectInformationRtf(CKelviaDoc& doc, const ObjectsTreeItem* entry, const InfoPageSources& sources,
                                 std::locale numbers) {
  CProjReportElementsInfo vocabulary;
  CReportWriterRtf w(vocabulary, &sources.units, sources.details, std::move(numbers));
  w.Open();
  WriteInformation(w, doc, entry, sources);
  w.Close();
  return w.Text();
}

std::string UnitOfLink(const std::string& link) {
  const std::string prefix = kLinkPrefix;
  if (link.size() <= prefix.size() || link.compare(0, prefix.size(), prefix) != 0) return "";
  return link.substr(prefix.size());
}

}  // namespace modeller
