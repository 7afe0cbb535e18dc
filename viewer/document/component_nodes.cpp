#include "document/component_nodes.hpp"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "common/units/units_table.hpp"
#include "fields/variables.hpp"

#include "document/plot_document.hpp"

namespace viewer {

namespace {
// The first component's values start the list; the others add to it.
void MergeFrameData(QuantityValueList& list, const QuantityValueList& q, bool& first) {
  if (first) {
    list.volume = q.volume;
    list.measure = q.measure;
    list.CopyFrom(q);
    first = false;
  } else {
    list.Accumulate(q, false);
  }
}
}  // namespace

void GetResults(const CObjManComp& node, const CPlot3DDoc& doc, QuantityValueList& list, int frame) {
  if (frame < 0) frame = doc.current_frame;
  list.Clear();
  const std::int32_t kind = node.type_code;
  bool first = true;
  for (const CPlotComponent* c : node.components) {
    if (c->kind() == kHeatSource && kind != 3) continue;
    if (c->kind() == kSurface && (kind == 52 || kind == 58 || kind == 59)) continue;
    const QuantityValueList* q = frame >= 0 ? c->GetFrameData(static_cast<std::size_t>(frame)) : nullptr;
    if (!q) continue;
    MergeFrameData(list, *q, first);
  }
  if (node.HasPower()) list.SetByCode(doc.quantities, 24, node.value, false);
  if (kind == 50 && node.monitor_index >= 0 && static_cast<std::size_t>(node.monitor_index) < doc.monitors.size()) {
    const MonitorHistory& h = doc.monitors[static_cast<std::size_t>(node.monitor_index)];
    if (doc.current_frame >= 0 && static_cast<std::size_t>(doc.current_frame) < h.samples.size()) {
      const MonitorSample& s = h.samples[static_cast<std::size_t>(doc.current_frame)];
      list.SetByCode(doc.quantities, 56, s.values[0], true);
      list.SetByCode(doc.quantities, 57, s.values[1], true);
      list.SetByCode(doc.quantities, 58, s.values[2], true);
    }
  }
}

std::string GetPathName(const CObjManNode& node) {
  if (!node.parent) return {};
  return GetPathName(*node.parent) + "/" + node.name;
}

std::string GetModelPathName(const CObjManNode& node) {
  if (!node.parent) return {};
  const std::string above = GetModelPathName(*node.parent);
  // A result file names its top nodes by their whole paths ("/Interior/Hot").
  if (above.empty() && node.name.starts_with('/')) return node.name;
  return above + "/" + node.name;
}

CObjManNode* FindComponentByPath(CObjManNode* node, const std::string& path) {
  if (!node) return nullptr;
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return node->name == path ? node : nullptr;
  if (path.compare(0, slash, node->name) != 0 || slash != node->name.size() || !node->IsGroup()) return nullptr;
  const std::string rest = path.substr(slash + 1);
  for (const auto& c : node->children)
    if (CObjManNode* found = FindComponentByPath(c.get(), rest)) return found;
  return nullptr;
}

void GetVariableRange(const CObjManComp& node, const CSVarDescriptor* variable, double& min, double& max) {
  for (const CPlotComponent* c : node.components)
    if (const ComponentSummary* s = c->FindSummary(variable)) {
      min = std::min(min, s->min);
      max = std::max(max, s->max);
    }
}

bool GetMonitorRecord(const CObjManComp& node, const CPlot3DDoc& doc, MonitorHistory& out) {
  if (node.monitor_index < 0 || static_cast<std::size_t>(node.monitor_index) >= doc.monitors.size()) return false;
  out = doc.monitors[static_cast<std::size_t>(node.monitor_index)];
  return true;
}

bool CollectTableValues(const CObjManNode& group, int frame, QuantityValueList& list, const CPlot3DDoc& doc) {
  std::vector<double> v;
  if (ComputeCoolingUnitValues(group, doc, frame, v)) {
    const std::int32_t codes[] = {48, 50, 49, 51};
    for (std::size_t i = 0; i < 4; ++i) list.SetByCode(doc.quantities, codes[i], v[2 + i], false);
    return true;
  }
  if (ComputeRackValues(group, doc, frame, v)) {
    // A rack without a heat load has nothing to tabulate.
    if (v[2] > 0) {
      const std::pair<std::int32_t, std::size_t> items[] = {{52, 2}, {54, 4}, {55, 5}, {53, 6}};
      for (const auto& [code, at] : items) list.SetByCode(doc.quantities, code, v[at], false);
    }
    return true;
  }
  return false;
}

bool GetBounds(const CObjManNode& node, const CPlot3DDoc& doc, Point3& lo, Point3& hi) {
  const auto widen = [&](bool& any, const Point3& a, const Point3& b) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], a[k]) : a[k];
      hi[k] = any ? std::max(hi[k], b[k]) : b[k];
    }
    any = true;
  };
  bool any = false;
  if (const auto* c = dynamic_cast<const CObjManComp*>(&node)) {
    for (const CPlotComponent* pc : c->components) widen(any, pc->min_corner(), pc->max_corner());
    if (c->type_code == 50 && c->monitor_index >= 0 && static_cast<std::size_t>(c->monitor_index) < doc.monitors.size()) {
      const Point3& p = doc.monitors[static_cast<std::size_t>(c->monitor_index)].position;
      lo = hi = p;
      return true;
    }
    return any;
  }
  for (const auto& child : node.children) {
    Point3 a, b;
    if (GetBounds(*child, doc, a, b)) widen(any, a, b);
  }
  return any;
}

void CollectBoardComponents(const CObjManNode& group, const CPlot3DDoc& doc, BoardComponents& out) {
  for (const auto& child : group.children) {
    if (child->IsGroup()) {
      CollectBoardComponents(*child, doc, out);
      continue;
    }
    const auto* c = dynamic_cast<const CObjManComp*>(child.get());
    if (!c) continue;
    if (c->name == "Board") {
      out.has_board = GetBounds(*c, doc, out.board_lo, out.board_hi);
      out.board_orientation = c->orientation;
    }
    if (c->GetImageIndex() == 47) out.components.push_back(c);
  }
}

QuantityValueList BoardValues(const CObjManComp& c, const CPlot3DDoc& doc) {
  QuantityValueList list;
  if (doc.current_frame < 0) return list;
  bool first = true;
  for (const CPlotComponent* pc : c.components) {
    if (pc->kind() == kHeatSource && c.components.size() > 1) continue;
    const QuantityValueList* q = pc->GetFrameData(static_cast<std::size_t>(doc.current_frame));
    if (!q) continue;
    MergeFrameData(list, *q, first);
  }
  return list;
}

namespace {

struct BoardColumn {
  const char* caption;
  const char* unit;  // unit category name; none for text columns
};
constexpr BoardColumn kBoardColumns[] = {
    {"Name", nullptr},
    {"Power (<span class=\"unit\">%s</span>)", "Power"},
    {"x_pcb (<span class=\"unit\">%s</span>)", "Length"},
    {"y_pcb (<span class=\"unit\">%s</span>)", "Length"},
    {"Length (<span class=\"unit\">%s</span>)", "Length"},
    {"Width (<span class=\"unit\">%s</span>)", "Length"},
    {"Height (<span class=\"unit\">%s</span>)", "Length"},
    {"Resistor Type", nullptr},
    {"Rjb (<span class=\"unit\">%s</span>)", "Thermal Resistance"},
    {"Rjc (<span class=\"unit\">%s</span>)", "Thermal Resistance"},
    {"T min (<span class=\"unit\">%s</span>)", "Temperature"},
    {"T max (<span class=\"unit\">%s</span>)", "Temperature"},
    {"T avg (<span class=\"unit\">%s</span>)", "Temperature"},
    {"T case (<span class=\"unit\">%s</span>)", "Temperature"},
    {"T junction (<span class=\"unit\">%s</span>)", "Temperature"},
    {"T bottom/leads (<span class=\"unit\">%s</span>)", "Temperature"},
};

std::string Number(const CPlot3DDoc& doc, const char* unit, double si) {
  const int category = unit ? UnitCategoryIndex(unit) : -1;
  const double shown = doc.units && category >= 0 && doc.units->CategoryCount() > category
                           ? doc.units->FromSICurrent(category, si, false)
                           : si;
  char text[64];
  std::snprintf(text, sizeof text, "%g", shown);
  return text;
}

std::string UnitName(const CPlot3DDoc& doc, const char* unit) {
  const int category = UnitCategoryIndex(unit);
  if (doc.units && category >= 0 && doc.units->CategoryCount() > category)
    return doc.units->Category(category).CurrentUnit().name;
  return "SI";
}

// Offset of the component's box from the board's along one of the board's axes: from the
// board's low side for a positive axis, from its high side for a negative one.
double BoardOffset(const BoardComponents& b, const Point3& lo, const Point3& hi, int row) {
  const int axis = b.board_orientation.axis[static_cast<std::size_t>(row)];
  return b.board_orientation.sign[static_cast<std::size_t>(row)] >= 0 ? lo[axis] - b.board_lo[axis]
                                                                      : b.board_hi[axis] - hi[axis];
}

}  // namespace

std::string FormatBoardComponentsHtml(const BoardComponents& board, const CPlot3DDoc& doc) {
  if (board.components.empty()) return "";
  std::string out = "<h3>PCB Components</h3>";
  out += "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"2\">\n";
  out += "<tr bgcolor=\"#EEEEDD\">";
  for (const BoardColumn& c : kBoardColumns) {
    std::string caption = c.caption;
    if (const auto at = caption.find("%s"); c.unit && at != std::string::npos) caption.replace(at, 2, UnitName(doc, c.unit));
    out += "<td>" + caption + "</td>";
  }
  out += "</tr>\n";
  for (const CObjManComp* c : board.components) {
    const QuantityValueList q = BoardValues(*c, doc);
    Point3 lo, hi;
    const bool boxed = GetBounds(*c, doc, lo, hi);
    std::vector<std::string> cells;
    cells.push_back(c->name);
    cells.push_back(c->HasPower() ? Number(doc, "Power", c->value) : "Table defined");
    for (int row = 0; row < 2; ++row)
      cells.push_back(boxed && board.has_board ? Number(doc, "Length", BoardOffset(board, lo, hi, row)) : "");
    for (int row = 0; row < 3; ++row) {
      const int axis = c->orientation.axis[static_cast<std::size_t>(row)];
      cells.push_back(boxed ? Number(doc, "Length", hi[axis] - lo[axis]) : "");
    }
    const bool has_case = q.Find(31) != nullptr, has_junction = q.Find(32) != nullptr;
    cells.push_back(!has_case ? "0-Resistor" : !has_junction ? "3-Resistor" : "Vornholt-Resistor");
    const std::pair<std::int32_t, const char*> quantities[] = {{34, "Thermal Resistance"}, {35, "Thermal Resistance"},
                                                               {1, "Temperature"},         {2, "Temperature"},
                                                               {3, "Temperature"},         {31, "Temperature"},
                                                               {32, "Temperature"},        {63, "Temperature"}};
    for (const auto& [code, unit] : quantities) {
      const QuantityValue* v = q.Find(code);
      cells.push_back(v ? Number(doc, unit, v->value) : "");
    }
    out += "<tr bgcolor=\"#FFFFFF\">";
    for (const std::string& cell : cells)
      out += cell.empty() ? std::string("<td> </td>") : "<td> <span class=\"value\">" + cell + "</span></td>";
    out += "</tr>\n";
  }
  return out + "</table><br>\n";
}

const std::vector<ObjectTypeName>& ObjectTypeNames() {
  static const std::vector<ObjectTypeName> names = {
      {1, "Solid Block"},        {2, "Porous Volume Resistance"}, {3, "Heat Source 3D"},
      {4, "Plate"},              {5, "Planar Porous Resistance"}, {6, "Fan"},
      {14, "Gauge"},             {50, "Monitor Probe"},           {33, "Flow Source"},
      {35, "Contact Resistance"}, {37, "Thermoelectric Cooler"},  {38, "Resistor"},
      {43, "Fluid Region"},      {8, "Enclosure Wall Patch"},     {9, "Enclosure Vent"},
      {10, "Enclosure Fan"},     {11, "Enclosure Open"},          {16, "Baffle"},
      {17, "Cylinder"},          {28, "Prism"},                   {29, "Tetrahedron"},
      {30, "Pyramid"},           {34, "Cap"},                     {44, "Inclined Block"},
      {51, "CAD Import Object"},
  };
  return names;
}

std::vector<ObjectTypeName> SortedObjectTypeNames(std::size_t& initial) {
  std::vector<ObjectTypeName> sorted = ObjectTypeNames();
  std::sort(sorted.begin(), sorted.end(),
            [](const ObjectTypeName& a, const ObjectTypeName& b) { return std::string(a.name) < b.name; });
  initial = 0;
  for (std::size_t n = 0; n < sorted.size(); ++n)
    if (sorted[n].code == 1) initial = n;
  return sorted;
}

std::vector<const CObjManComp*> FindComponentsOfType(const CObjManNode& root, std::int32_t code) {
  std::vector<const CObjManComp*> out;
  for (const auto& child : root.children) {
    if (const auto* c = dynamic_cast<const CObjManComp*>(child.get()); c && c->type_code == code) out.push_back(c);
    const auto below = FindComponentsOfType(*child, code);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

std::unique_ptr<CObjManTable> MakeResultsTable(const CObjManNode& tables) {
  auto t = std::make_unique<CObjManTable>();
  for (int n = 1;; ++n) {
    const std::string name = "Table-" + std::to_string(n);
    if (std::none_of(tables.children.begin(), tables.children.end(), [&](const auto& c) { return c->name == name; })) {
      t->name = name;
      break;
    }
  }
  t->codes = {2};
  t->grouping = 0;
  return t;
}

}  // namespace viewer
