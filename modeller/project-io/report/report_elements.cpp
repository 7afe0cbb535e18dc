#include "modeller/project-io/report/report_elements.hpp"

#include <algorithm>
#include <array>

#include "modeller/project-io/report/report_element_tables.hpp"

namespace modeller {

namespace {

using namespace report_tables;

constexpr std::array<const char*, 12> kSections{"",
                                                "Enclosure Objects",
                                                "Global Settings",
                                                "Grid",
                                                "Interior Objects",
                                                "Project Objects",
                                                "Solver Settings",
                                                "Summary",
                                                "Units Table",
                                                "Model Statistics",
                                                "3D Screenshot",
                                                "Section Screenshot"};

// The last table id that has columns.
constexpr std::int32_t kLastTableWithColumns = 451;

}  // namespace

void CProjReportElementsInfo::GetReportTitle(std::string& text) const { text = program_ + " Project Report"; }

bool CProjReportElementsInfo::GetSectionTitle(std::int32_t id, std::string& text) const {
  if (id < 0 || id >= static_cast<std::int32_t>(kSections.size())) return false;
  text = kSections[static_cast<std::size_t>(id)];
  return true;
}

bool CProjReportElementsInfo::GetGroupTitle(std::int32_t id, std::string& text) const {
  if (id == 12) {
    text.clear();
    return true;
  }
  const auto* end = kGroupTitles + kGroupTitleCount;
  const auto* it = std::find_if(kGroupTitles, end, [&](const GroupTitle& g) { return g.id == id; });
  if (it == end) return false;
  text = it->text;
  return true;
}

bool CProjReportElementsInfo::GetPropertyLabel(std::int32_t id, std::string& text, std::int32_t& kind,
                                               std::int32_t& unit, std::int32_t& set) const {
  unit = -1;
  set = -1;
  const auto* end = kProperties + kPropertyCount;
  const auto* it = std::lower_bound(kProperties, end, id, [](const PropertyEntry& p, std::int32_t v) { return p.id < v; });
  if (it == end || it->id != id) return false;
  text = it->text;
  kind = it->kind;
  unit = it->unit;
  set = it->set;
  return true;
}

bool CProjReportElementsInfo::GetEnumText(std::int32_t set, std::int32_t value, std::string& text) const {
  const auto* end = kEnumValues + kEnumValueCount;
  const auto* it =
      std::find_if(kEnumValues, end, [&](const EnumEntry& e) { return e.set == set && e.value == value; });
  if (it == end) return false;
  text = it->text;
  return true;
}

bool CProjReportElementsInfo::GetTableInfo(std::int32_t id, std::string& title, std::int32_t& columns) const {
  const auto* end = kTables + kTableCount;
  const auto* it = std::find_if(kTables, end, [&](const TableEntry& t) { return t.id == id; });
  if (it == end || it->title == nullptr) return false;
  title = it->title;
  columns = it->columns;
  return true;
}

bool CProjReportElementsInfo::GetColumnLabel(std::int32_t table, std::int32_t column, std::string& text,
                                             std::int32_t& kind, std::int32_t& unit, std::int32_t& set) const {
  unit = -1;
  set = -1;
  if (table < 418 || table > kLastTableWithColumns) return false;
  const auto* end = kColumns + kColumnCount;
  const auto* it =
      std::find_if(kColumns, end, [&](const ColumnEntry& c) { return c.table == table && c.column == column; });
  if (it == end) return false;
  text = it->text;
  kind = it->kind;
  unit = it->unit;
  set = it->set;
  return true;
}

}  // namespace modeller
