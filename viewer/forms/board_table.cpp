#include "forms/board_table.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/units/units_table.hpp"
#include "components/quantities.hpp"
#include "document/component_nodes.hpp"
#include "document/data_centre_tables.hpp"
#include "document/plot_document.hpp"
#include "fields/variables.hpp"

namespace viewer::forms {

namespace {

struct Column {
  const char* caption;
  const char* category;  // none for text
};
constexpr Column kColumns[kBoardColumns] = {
    {"Name", nullptr},           {"Power (%s)", "Power"},  {"x_pcb (%s)", "Length"},
    {"y_pcb (%s)", "Length"},     {"Length (%s)", "Length"}, {"Width (%s)", "Length"},
    {"Height (%s)", "Length"},    {"Resistor Type", nullptr}, {"Rjb (%s)", "Thermal Resistance"},
    {"Rjc (%s)", "Thermal Resistance"}, {"T min (%s)", "Temperature"}, {"T max (%s)", "Temperature"},
    {"T avg (%s)", "Temperature"}, {"T case (%s)", "Temperature"}, {"T junction (%s)", "Temperature"},
    {"T bottom/leads (%s)", "Temperature"}};
constexpr int kQuantityCodes[8] = {34, 35, 1, 2, 3, 31, 32, 63};

int Category(const common::CUnitsTable* units, const char* name) {
  const int c = name != nullptr ? UnitCategoryIndex(name) : -1;
  return units != nullptr && c >= 0 && c < units->CategoryCount() ? c : -1;
}

std::string Number(const common::CUnitsTable* units, const char* category, double si) {
  const int c = Category(units, category);
  char text[64];
  std::snprintf(text, sizeof text, "%g", c >= 0 ? units->FromSICurrent(c, si, false) : si);
  return text;
}

struct Board {
  TAxisRotation rotation;
  std::array<double, 3> corner{0, 0, 0};
};

std::array<double, 3> Of(const Point3& p) { return {p.x, p.y, p.z}; }

void CollectComponents(const CObjManNode& group, const CPlot3DDoc& doc, std::vector<CObjManComp*>& rows, Board& board) {
  for (const auto& child : group.children) {
    if (child->IsGroup()) {
      CollectComponents(*child, doc, rows, board);
      continue;
    }
    auto* c = dynamic_cast<CObjManComp*>(child.get());
    if (c == nullptr) continue;
    if (c->GetImageIndex() == 47) {
      rows.push_back(c);
    } else if (c->GetImageIndex() == 1) {
      // A block without parts writes no power (0); one without a power value is listed as
      // "Table defined"; a power of exactly 0 dissipates nothing and is left out.
      const double power = c->components.empty() ? 0 : c->value;
      if (std::fabs(power) > DBL_EPSILON) rows.push_back(c);
    }
    if (c->name == "Board") {
      Point3 lo, hi;
      board.rotation = c->orientation;
      if (GetBounds(*c, doc, lo, hi)) board.corner = AxisRotationTransform(c->orientation, Of(lo), Of(hi));
    }
  }
}

int CompareNumbers(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

int AxisRotationInverseIndex(const TAxisRotation& rotation, int axis) {
  for (int k = 0; k < 3; ++k)
    if (rotation.axis[static_cast<std::size_t>(k)] == axis) return k;
  return 0;
}

std::array<double, 3> AxisRotationTransform(const TAxisRotation& rotation, const std::array<double, 3>& lo,
                                            const std::array<double, 3>& hi) {
  std::array<double, 3> corner{};
  for (std::size_t k = 0; k < 3; ++k) corner[k] = rotation.sign[k] > 0 ? lo[k] : hi[k];
  return corner;
}

std::vector<std::string> BoardTableCaptions(const common::CUnitsTable* units) {
  std::vector<std::string> out;
  for (const Column& c : kColumns) {
    std::string caption = c.caption;
    if (const auto at = caption.find("%s"); at != std::string::npos) {
      const int category = Category(units, c.category);
      caption.replace(at, 2, category >= 0 ? units->Category(category).CurrentUnit().name : std::string("SI"));
    }
    out.push_back(std::move(caption));
  }
  return out;
}

std::vector<CObjManGroupComp*> CollectBoards(CObjManNode& root) {
  std::vector<CObjManGroupComp*> out;
  for (const auto& child : root.children) {
    auto* group = dynamic_cast<CObjManGroupComp*>(child.get());
    if (group == nullptr) continue;
    if (group->circuit_board)
      out.push_back(group);
    else
      for (CObjManGroupComp* inner : CollectBoards(*group)) out.push_back(inner);
  }
  return out;
}

CBoardTable::CBoardTable(const CPlot3DDoc& doc, const CObjManGroupComp* board) {
  if (board == nullptr) return;
  std::vector<CObjManComp*> nodes;
  Board b;
  CollectComponents(*board, doc, nodes, b);
  const int a = AxisRotationInverseIndex(b.rotation, 0), bb = AxisRotationInverseIndex(b.rotation, 1);
  const double sa = b.rotation.sign[static_cast<std::size_t>(a)], sb = b.rotation.sign[static_cast<std::size_t>(bb)];
  const common::CUnitsTable* units = doc.units;
  for (CObjManComp* c : nodes) {
    BoardRow row;
    row.node = c;
    row.cells[0] = c->name;
    double watts = 0;
    row.power = c->components.empty() ? 0 : c->value;
    row.cells[1] = c->GetPower(watts) ? Number(units, "Power", watts) : "Table defined";
    Point3 lo, hi;
    if (GetBounds(*c, doc, lo, hi)) {
      const std::array<double, 3> r = AxisRotationTransform(c->orientation, Of(lo), Of(hi));
      row.cells[2] = Number(units, "Length", (r[static_cast<std::size_t>(a)] - b.corner[static_cast<std::size_t>(a)]) * sa);
      row.cells[3] = Number(units, "Length", (r[static_cast<std::size_t>(bb)] - b.corner[static_cast<std::size_t>(bb)]) * sb);
      for (int j = 0; j < 3; ++j) {
        const int k = AxisRotationInverseIndex(c->orientation, j);
        row.cells[static_cast<std::size_t>(4 + j)] = Number(units, "Length", Of(hi)[static_cast<std::size_t>(k)] - Of(lo)[static_cast<std::size_t>(k)]);
      }
    }
    const QuantityValueList q = BoardValues(*c, doc);
    for (int i = 0; i < 8; ++i) {
      const QuantityValue* v = q.Find(kQuantityCodes[i]);
      row.quantities[static_cast<std::size_t>(i)] = v != nullptr ? v->value : -DBL_MAX;
      if (v != nullptr) row.cells[static_cast<std::size_t>(8 + i)] = Number(units, kColumns[8 + i].category, v->value);
    }
    row.cells[7] = q.Find(31) == nullptr ? "0-Resistor" : q.Find(34) != nullptr ? "3-Resistor" : "Vornholt-Resistor";
    rows_.push_back(std::move(row));
  }
}

int CBoardTable::Compare(const BoardRow& a, const BoardRow& b, int column, bool ascending) {
  int order = 0;
  if (column == 0)
    order = a.cells[0] < b.cells[0] ? -1 : a.cells[0] > b.cells[0] ? 1 : 0;
  else if (column == 1)
    order = CompareNumbers(a.power, b.power);
  else if (column >= 8 && column < kBoardColumns)
    order = CompareNumbers(a.quantities[static_cast<std::size_t>(column - 8)], b.quantities[static_cast<std::size_t>(column - 8)]);
  return ascending ? order : -order;
}

std::vector<std::string> DataCentreCaptions(const CTableData& table) {
  std::vector<std::string> out;
  for (int c = 0; c < table.GetColumnCount(); ++c) {
    std::string caption = table.GetColumnCaption(c);
    const int unit = table.GetColumnUnit(c);
    if (const auto at = caption.find("%s"); unit >= 0 && at != std::string::npos)
      caption.replace(at, 2, table.units != nullptr && unit < table.units->CategoryCount() ? table.units->Category(unit).CurrentUnit().name
                                                                                          : std::string("SI"));
    out.push_back(std::move(caption));
  }
  return out;
}

std::string TableText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return {};
  std::string out;
  for (std::size_t c = 0; c < captions.size(); ++c) {
    std::string caption = captions[c];
    for (char& ch : caption)
      if (ch == '\n') ch = '-';
    out += (c ? "\t" : "") + caption;
  }
  out += "\r\n";
  // Every cell whole, however long (the old copy cut each at 255 characters).
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) out += (c ? "\t" : "") + row[c];
    out += "\r\n";
  }
  return out;
}

}  // namespace viewer::forms
