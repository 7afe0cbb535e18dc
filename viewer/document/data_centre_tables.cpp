#include "document/data_centre_tables.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/units/units_table.hpp"
#include "components/plot_component.hpp"
#include "components/quantities.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "fields/variables.hpp"

namespace viewer {
namespace {

constexpr double kAirDensity = 1.2;        // kg/m3
constexpr double kAirHeatCapacity = 1007;  // J/(kg K)

int Category(const char* name) {
  const int c = UnitCategoryIndex(name);
  return c < 0 ? -1 : c;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (std::size_t n = 0; prefix[n]; ++n)
    if (n >= s.size() || std::tolower(static_cast<unsigned char>(s[n])) != std::tolower(static_cast<unsigned char>(prefix[n])))
      return false;
  return true;
}

bool EqualNoCase(const std::string& s, const char* text) {
  return StartsWithNoCase(s, text) && s.size() == std::char_traits<char>::length(text);
}

// A leaf's merged results (a group or a node without parts: an empty list).
QuantityValueList Results(const CObjManNode& leaf, const CPlot3DDoc& doc, int frame) {
  QuantityValueList list;
  if (const auto* c = dynamic_cast<const CObjManComp*>(&leaf)) GetResults(*c, doc, list, frame);
  return list;
}

const double* Find(const QuantityValueList& list, std::int32_t code) {
  const QuantityValue* v = list.Find(code);
  return v ? &v->value : nullptr;
}

template <class F>
void ForLeaves(const CObjManNode& group, F f) {
  auto& g = const_cast<CObjManNode&>(group);
  for (auto it = CObjManIterator::Begin(g); !(it == CObjManIterator::End(g)); ++it) f(**it);
}

// The group box's minimum x and minimum z, from the corners of its plot components.
void Position(const CObjManNode& group, std::vector<double>& values) {
  double x = DBL_MAX, z = DBL_MAX;
  ForLeaves(group, [&](const CObjManNode& leaf) {
    if (const auto* c = dynamic_cast<const CObjManComp*>(&leaf))
      for (const CPlotComponent* pc : c->components) {
        x = std::min(x, pc->min_corner().x);
        z = std::min(z, pc->min_corner().z);
      }
  });
  values = {x == DBL_MAX ? 0 : x, z == DBL_MAX ? 0 : z};
}

struct Openings {
  double in_flow = 0, out_flow_signed = 0, out_flow_abs = 0;
  double in_t = 0, in_measure = 0, out_t = 0, out_measure = 0;
  double in_max = 0, out_max = 0, cutout = 0;
  double InAverage() const { return in_measure > 0 ? in_t / in_measure : in_t; }
  double OutAverage() const { return out_measure > 0 ? out_t / out_measure : out_t; }
};

Openings Walk(const CObjManNode& group, const CPlot3DDoc& doc, int frame) {
  Openings o;
  ForLeaves(group, [&](const CObjManNode& leaf) {
    const QuantityValueList r = Results(leaf, doc, frame);
    const double* flow = Find(r, 13);
    const double* t = Find(r, 3);
    const double* t_max = Find(r, 2);
    const double m = r.measure;
    if (StartsWithNoCase(leaf.name, "Inlet-")) {
      if (flow) o.in_flow += *flow;
      if (t) o.in_t += *t * m, o.in_measure += m;
      if (t_max) o.in_max = std::max(o.in_max, *t_max);
    } else if (StartsWithNoCase(leaf.name, "Outlet-")) {
      if (flow) o.out_flow_signed += *flow, o.out_flow_abs += std::fabs(*flow);
      if (t) o.out_t += *t * m, o.out_measure += m;
      if (t_max) o.out_max = std::max(o.out_max, *t_max);
    }
    if (EqualNoCase(leaf.name, "Cable Cutout") && flow) o.cutout += *flow;
  });
  return o;
}

std::string Format1(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

int IconOfJexKind(int kind) {
  if (kind >= 1 && kind <= 14) return kind;
  if (kind >= 18 && kind <= 26) return kind - 3;
  if (kind >= 35 && kind <= 43) return kind + 9;
  static const std::map<int, int> others = {{15, 24}, {16, 4},  {17, 26}, {27, 27}, {28, 33}, {29, 34}, {30, 35},
                                            {31, 43}, {32, 36}, {33, 37}, {34, 42}, {44, 60}, {45, 53}, {46, 54},
                                            {47, 55}, {48, 56}, {49, 57}, {50, 58}, {51, 59}, {53, 61}, {54, 62},
                                            {55, 67}, {56, 70}, {57, 71}, {58, 74}, {59, 6}};
  const auto it = others.find(kind);
  return it == others.end() ? 0 : it->second;
}

bool ComputeCoolingUnitValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values) {
  const int image = IconOfJexKind(group.type_code);
  if (!group.IsGroup() || (image != 54 && image != 55)) return false;
  Position(group, values);
  const Openings o = Walk(group, doc, frame);
  const double m = std::fabs(o.out_flow_signed);
  values.insert(values.end(), {m / kAirDensity, o.InAverage(), o.OutAverage(),
                               (o.OutAverage() - o.InAverage()) * m * kAirHeatCapacity});
  return true;
}

bool ComputeRackValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values) {
  if (!group.IsGroup() || IconOfJexKind(group.type_code) != 56) return false;
  Position(group, values);
  const Openings o = Walk(group, doc, frame);
  const double m = o.out_flow_abs;
  values.insert(values.end(), {m * kAirHeatCapacity * (o.OutAverage() - o.InAverage()), m / kAirDensity, o.in_max,
                               o.out_max, group.max_temperature, o.cutout / kAirDensity});
  return true;
}

bool ComputeTileValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values) {
  if (!group.IsGroup() || IconOfJexKind(group.type_code) != 57) return false;
  Position(group, values);
  double flow = 0, t = 0, p = 0, drop = 0;
  ForLeaves(group, [&](const CObjManNode& leaf) {
    const QuantityValueList r = Results(leaf, doc, frame);
    if (const double* v = Find(r, 13)) flow = std::fabs(*v);
    if (const double* v = Find(r, 3)) t = *v;
    if (const double* v = Find(r, 10)) p = *v;
    if (const double* v = Find(r, 11)) drop = *v;
  });
  values.insert(values.end(), {flow / kAirDensity, t, p, drop});
  return true;
}

namespace {

template <class Compute>
void CollectRows(const CObjManNode& group, const CPlot3DDoc& doc, int frame, Compute compute,
                 std::vector<CTableData::Row>& rows, CTileData* tiles) {
  for (const auto& child : group.children) {
    if (!child->IsGroup()) {
      if (tiles) {
        const auto* c = dynamic_cast<const CObjManComp*>(child.get());
        if (c && !c->components.empty()) {
          if (c->name == "Floor") tiles->floor = c->components.front();
          if (c->name == "Ceiling") tiles->ceiling = c->components.front();
        }
      }
      continue;
    }
    std::vector<double> values;
    if (compute(*child, doc, frame, values))
      rows.push_back({child.get(), values});
    else
      CollectRows(*child, doc, frame, compute, rows, tiles);
  }
}

double Sum(const std::vector<CTableData::Row>& rows, std::size_t item) {
  double s = 0;
  for (const auto& r : rows) s += r.values[item];
  return s;
}

}  // namespace

std::string CTableData::Value(int row, std::size_t item, int unit, bool dash_below_one_si, bool dash_below_one_shown) const {
  const double si = rows[static_cast<std::size_t>(row)].values[item];
  const double shown = units && unit >= 0 ? units->FromSICurrent(unit, si, false) : si;
  if ((dash_below_one_si && si < 1) || (dash_below_one_shown && shown < 1)) return "-";
  return Format1(shown);
}

std::string CTableData::WriteHtml() const {
  if (GetColumnCount() < 1 || rows.empty()) return "";
  std::string out = "<h3>" + GetTitle() + "</h3>";
  out += "<table class='pcb' bgcolor='#000000' border='0' cellspacing='1' cellpadding='2'><tr bgcolor='#EEEEDD'>";
  for (int c = 0; c < GetColumnCount(); ++c) {
    std::string caption = GetColumnCaption(c);
    const int unit = GetColumnUnit(c);
    const auto at = caption.find("%s");
    if (unit >= 0 && at != std::string::npos)
      caption.replace(at, 2, units ? units->Category(unit).CurrentUnit().name : std::string("SI"));
    out += "<td>" + caption + "</td>";
  }
  out += "</tr>";
  for (int r = 0; r < GetRowCount(); ++r) {
    out += "<tr bgcolor='#FFFFFF'>";
    for (int c = 0; c < GetColumnCount(); ++c) {
      std::string text;
      std::uint32_t colour = 0;
      GetCell(r, c, text, colour);
      char cell[512];
      std::snprintf(cell, sizeof cell, "<td> <span class='value' style='color:rgb(%d,%d,%d)'>%s</span></td>",
                    static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF), text.c_str());
      out += cell;
    }
    out += "</tr>";
  }
  return out + "</table><br>\n";
}

CCRACData::CCRACData(const CPlot3DDoc& doc, int frame) {
  units = doc.units;
  if (doc.component_root) CollectRows(*doc.component_root, doc, frame, ComputeCoolingUnitValues, rows, nullptr);
  total_flow = Sum(rows, 2);
  total_capacity = Sum(rows, 5);
}

int CCRACData::GetColumnUnit(int c) const {
  switch (c) {
    case 2: case 3: return Category("Length");
    case 4: return Category("Volumetric Flow Rate");
    case 5: case 6: return Category("Temperature");
    case 7: return Category("Power");
    default: return -1;
  }
}

std::string CCRACData::GetColumnCaption(int c) const {
  static const char* captions[] = {"Name", "Type", "X Position (%s)", "Y Position (%s)", "Airflow (%s)",
                                   "T Return (%s)", "T Supply (%s)", "Cooling Capacity (%s)"};
  return c >= 0 && c < 8 ? captions[c] : "";
}

bool CCRACData::GetCell(int row, int c, std::string& text, std::uint32_t& colour) const {
  if (row < 0 || row >= GetRowCount() || c < 0 || c >= 8) return false;
  colour = 0;
  const CObjManNode* node = rows[static_cast<std::size_t>(row)].node;
  if (c == 0) text = node->name;
  else if (c == 1) {
    const int image = IconOfJexKind(node->type_code);
    text = image == 54 ? "CRAC" : image == 55 ? "Cooling Device" : "Unknown";
  } else {
    const std::size_t item = static_cast<std::size_t>(c - 2);
    text = Value(row, item, GetColumnUnit(c), item == 3 || item == 4, false);
  }
  return true;
}

CRackData::CRackData(const CPlot3DDoc& doc, int frame) {
  units = doc.units;
  if (doc.component_root) CollectRows(*doc.component_root, doc, frame, ComputeRackValues, rows, nullptr);
  total_flow = Sum(rows, 3);
  total_heat = Sum(rows, 2);
  total_cutout_flow = Sum(rows, 7);
}

namespace {
// Column -> row value of the rack table.
constexpr std::size_t kRackItem[9] = {0, 0, 1, 2, 3, 7, 4, 6, 5};
}  // namespace

int CRackData::GetColumnUnit(int c) const {
  switch (c) {
    case 1: case 2: return Category("Length");
    case 3: return Category("Power");
    case 4: case 5: return Category("Volumetric Flow Rate");
    case 6: case 7: case 8: return Category("Temperature");
    default: return -1;
  }
}

std::string CRackData::GetColumnCaption(int c) const {
  static const char* captions[] = {"Name", "X Position (%s)", "Y Position (%s)", "Heat Load (%s)", "Airflow (%s)",
                                   "Cable Cutout Airflow (%s)", "T Max Inlet (%s)", "T Max Inlet Allowed (%s)",
                                   "T Max Outlet (%s)"};
  return c >= 0 && c < 9 ? captions[c] : "";
}

bool CRackData::GetCell(int row, int c, std::string& text, std::uint32_t& colour) const {
  if (row < 0 || row >= GetRowCount() || c < 0 || c >= 9) return false;
  colour = 0;
  const Row& r = rows[static_cast<std::size_t>(row)];
  if (c == 0) {
    text = r.node->name;
    return true;
  }
  text = Value(row, kRackItem[c], GetColumnUnit(c), false, c >= 6);
  if (c == 6 && r.values[4] > r.values[6]) colour = 255;
  return true;
}

CTileData::CTileData(const CPlot3DDoc& doc, int frame) {
  units = doc.units;
  if (doc.component_root) CollectRows(*doc.component_root, doc, frame, ComputeTileValues, rows, this);
  total_flow = Sum(rows, 2);
  average_flow = rows.empty() ? 0 : total_flow / static_cast<double>(rows.size());
  double lo = DBL_MAX, hi = -DBL_MAX;
  for (const Row& r : rows) {
    if (r.values[2] < lo) lo = r.values[2], min_x = r.values[0], min_y = r.values[1];
    if (r.values[2] > hi) hi = r.values[2], max_x = r.values[0], max_y = r.values[1];
  }
  min_flow = lo == DBL_MAX ? 0 : lo;
  max_flow = hi == -DBL_MAX ? 0 : hi;
  const auto leakage = [&](const CPlotComponent* c) {
    const QuantityValueList* q = c ? c->GetFrameData(static_cast<std::size_t>(frame)) : nullptr;
    const QuantityValue* v = q ? q->Find(14) : nullptr;
    return v ? v->value : 0.0;
  };
  floor_leakage = leakage(floor);
  ceiling_leakage = leakage(ceiling);
}

int CTileData::GetColumnUnit(int c) const {
  switch (c) {
    case 1: case 2: return Category("Length");
    case 3: return Category("Volumetric Flow Rate");
    case 4: return Category("Temperature");
    case 5: return Category("Pressure");
    default: return -1;
  }
}

std::string CTileData::GetColumnCaption(int c) const {
  static const char* captions[] = {"Name", "X Position (%s)", "Y Position (%s)", "Airflow (%s)", "T Average (%s)",
                                   "P Average (%s)"};
  return c >= 0 && c < 6 ? captions[c] : "";
}

bool CTileData::GetCell(int row, int c, std::string& text, std::uint32_t& colour) const {
  if (row < 0 || row >= GetRowCount() || c < 0 || c >= 6) return false;
  colour = 0;
  text = c == 0 ? rows[static_cast<std::size_t>(row)].node->name
                : Value(row, static_cast<std::size_t>(c - 1), GetColumnUnit(c), false, false);
  return true;
}

}  // namespace viewer
