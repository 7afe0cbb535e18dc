#include "modeller/imports/rack-table/rack_table.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "common/text/text_helpers.hpp"

namespace modeller {
namespace {

constexpr double kInch = 0.0254;
constexpr double kRackUnit = 1.75 * kInch;
constexpr double kCfm = 0.000471947;  // m³/s
constexpr double kAirHeatCapacity = 1208.3999999999999;  // J/(m³ K)
constexpr double kDefaultRise = 11.11111111111111;       // K (20 °F)

std::string Trimmed(const std::string& s) { return common::Trimmed(s, " \t\r\n"); }

// A row's cells: the pieces between tabs, the text after the last tab included (a copied
// table's last column has no tab after it, empty or not); a row without a tab is one cell, or
// none when empty.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  if (row.empty()) return cells;
  std::size_t start = 0;
  for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', start)) {
    cells.push_back(row.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(row.substr(start));
  return cells;
}

std::optional<double> Number(const std::string& cell) {
  const std::string text = Trimmed(cell);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Message(const std::string& reference, const std::string& support) {
  std::string text = "Invalid file format" + reference +
                     ". The Windows Clipboard contains invalid format or data. Please check the contents of the "
                     "Clipboard by pasting it into MS-Excel.";
  if (!support.empty()) text += " If it still does not import, please send the spreadsheet to " + support + ".";
  return text;
}

std::string CellName(char column, std::size_t row) { return " at cell " + std::string(1, column) + std::to_string(row); }

// What each number of a row may be, in the table's own units, one row per column: far beyond
// any rack or server, yet inside what the room's grid and heat balance can take; the signs
// that have no physical meaning are refused.
struct CellRange {
  char column;
  const char* field;
  double low;
  bool lowIncluded;
  double high;  // included
};
constexpr CellRange kRackColumns[] = {
    {'B', "height", 0, false, 1200},                 // in (30 m)
    {'C', "width", 0, false, 1200},                  // in
    {'D', "depth", 0, false, 1200},                  // in
    {'F', "inlet temperature", -459.67, false, 1000},  // °F, above absolute zero
    {'G', "cable cutout", 0, true, 1e6},             // in²
};
constexpr CellRange kSetupColumns[] = {
    {'B', "height", 0, true, 1000},   // rack units
    {'C', "power", 0, true, 1e6},     // W
    {'D', "temperature rise", 0, false, 1000},  // °F
    {'E', "airflow", 0, true, 1e6},   // cfm
};

template <std::size_t N>
const CellRange& RangeOf(const CellRange (&table)[N], char column) {
  for (const CellRange& range : table)
    if (range.column == column) return range;
  return table[0];  // every column read has its row
}

std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// The reference for a value outside its range, or nothing when inside.
std::optional<std::string> OutOfRange(const CellRange& range, double v, std::size_t row) {
  const bool above = range.lowIncluded ? v >= range.low : v > range.low;
  if (above && v <= range.high) return std::nullopt;
  return CellName(range.column, row) + " (the " + range.field + " " + Shown(v) + " is outside " + Shown(range.low) +
         (range.lowIncluded ? " to " : " (excluded) to ") + Shown(range.high) + ")";
}

struct Reader {
  const std::string& support;
  RackTableResult result;
  bool Fail(const std::string& reference = {}) {
    result.racks.clear();
    result.error = Message(reference, support);
    return false;
  }
  // A cell that must hold a number within its column's range (from `ranges`); empty when
  // allowed gives `empty`.
  template <std::size_t N>
  bool Read(const std::vector<std::string>& cells, std::size_t column, std::size_t row, std::optional<double> empty,
            double& out, const CellRange (&ranges)[N]) {
    if (Trimmed(cells[column]).empty() && empty) {
      out = *empty;
      return true;
    }
    const char name = static_cast<char>('A' + column);
    const auto v = Number(cells[column]);
    if (!v) return Fail(CellName(name, row));
    if (const auto refused = OutOfRange(RangeOf(ranges, name), *v, row)) return Fail(*refused);
    out = *v;
    return true;
  }

  bool RackRow(const std::vector<std::string>& cells, std::size_t row) {
    if (cells.size() < 7) return Fail();
    if (result.racks.size() >= kMaxRacks) return Fail(CellName('A', row));
    RackRecord rack;
    rack.name = Trimmed(cells[0]);
    double* sizes[3] = {&rack.height, &rack.width, &rack.depth};
    for (std::size_t k = 0; k < 3; ++k) {
      if (!Read(cells, 1 + k, row, std::nullopt, *sizes[k], kRackColumns)) return false;
      *sizes[k] *= kInch;
    }
    rack.airflowText = Trimmed(cells[4]);
    rack.airflowFlags = RackAirflowFlags(rack.airflowText);
    double fahrenheit = 0, area = 0;
    if (!Read(cells, 5, row, 75.0, fahrenheit, kRackColumns) || !Read(cells, 6, row, 0.0, area, kRackColumns))
      return false;
    rack.maxInletTemperature = (fahrenheit - 32) * 5 / 9 + 273.15;
    if (area > 0) rack.cableCutoutArea = area * kInch * kInch;
    result.racks.push_back(std::move(rack));
    return true;
  }

  bool SetupRow(const std::vector<std::string>& cells, std::size_t row, RackRecord& rack) {
    if (cells.size() < 5) return Fail();
    static const char* kTypes[] = {"server", "open", "blanking panel", "whole rack"};
    const std::string type = common::LowerAscii(Trimmed(cells[0]));
    const auto* found = std::find(std::begin(kTypes), std::end(kTypes), type);
    if (found == std::end(kTypes)) return Fail(CellName('A', row));
    if (rack.equipment.size() >= kMaxRackEquipment) return Fail(CellName('A', row));
    RackEquipment e;
    e.type = static_cast<std::int32_t>(found - std::begin(kTypes));
    double units = 0;
    if (!Read(cells, 1, row, std::nullopt, units, kSetupColumns)) return false;
    e.height = units * kRackUnit;
    // Stacked from the rack's bottom, the equipment stays inside it (a rack unit's rounding
    // aside).
    double stacked = e.height;
    for (const RackEquipment& below : rack.equipment) stacked += below.height;
    if (stacked > rack.height + 1e-6) return Fail(CellName('B', row) + " (the equipment is taller than its rack)");
    if (e.type == RackEquipment::kServer || e.type == RackEquipment::kWholeRack) {
      if (!Read(cells, 2, row, 0.0, e.power, kSetupColumns)) return false;
      if (!Trimmed(cells[4]).empty()) {
        double cfm = 0;
        if (!Read(cells, 4, row, std::nullopt, cfm, kSetupColumns)) return false;
        e.flow = cfm * kCfm;
        e.flowGiven = 1;
        e.rise = e.flow > 0 ? e.power / (e.flow * kAirHeatCapacity) : 11.1111;
      } else if (!Trimmed(cells[3]).empty()) {
        double rise = 0;
        if (!Read(cells, 3, row, std::nullopt, rise, kSetupColumns)) return false;
        e.rise = rise * 5 / 9;
        e.flow = e.rise > 0 ? e.power / (e.rise * kAirHeatCapacity) : 0;
      } else {
        e.rise = kDefaultRise;
        e.flow = e.power / (kAirHeatCapacity * kDefaultRise);
      }
    }
    rack.equipment.push_back(e);
    return true;
  }
};

}  // namespace

std::uint32_t RackAirflowFlags(const std::string& text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return 0x21;
  static const char* kSides[] = {"front", "rear", "top", "bottom"};
  const std::string inlet = common::LowerAscii(Trimmed(text.substr(0, dash))), outlet = common::LowerAscii(Trimmed(text.substr(dash + 1)));
  std::uint32_t flags = 0;
  for (std::uint32_t k = 0; k < 4; ++k)
    if (inlet == kSides[k]) flags |= 1u << k;
  for (std::uint32_t k = 0; k < 4; ++k)
    if (outlet == kSides[k] && (flags & (1u << k)) == 0) flags |= 0x10u << k;
  return flags == 0 ? 0x21 : flags;
}

RackTableResult ReadRackTable(const std::string& text, const std::string& support_address) {
  Reader r{support_address, {}};
  if (text.empty() || text.size() > kMaxRackTableBytes) {
    r.Fail();
    return r.result;
  }
  bool in_racks = false, skip_next = false;
  // By index: more racks may follow a setup that was never ended.
  constexpr std::size_t kNoSetup = SIZE_MAX;
  std::size_t setup = kNoSetup;
  std::map<std::string, std::size_t> by_name;  // lower case; the first rack of a name
  std::size_t row_number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    start = end + 1;
    ++row_number;
    if (skip_next) {
      skip_next = false;
      continue;
    }
    const std::vector<std::string> cells = Cells(row);
    const std::string first = cells.empty() ? std::string() : common::LowerAscii(Trimmed(cells[0]));
    if (first == "end of racks") {
      in_racks = false;
    } else if (first == "end of setupforrack") {
      setup = kNoSetup;
    } else if (in_racks) {
      if (first.empty()) continue;
      if (!r.RackRow(cells, row_number)) return r.result;
      by_name.emplace(common::LowerAscii(r.result.racks.back().name), r.result.racks.size() - 1);
      continue;
    } else if (setup != kNoSetup) {
      if (!r.SetupRow(cells, row_number, r.result.racks[setup])) return r.result;
      continue;
    }
    if (first == "racks") {
      in_racks = true;
      skip_next = true;
    } else if (first == "setupforrack") {
      // A rack name in the second cell, or no setup at all.
      const std::string name = cells.size() > 1 ? common::LowerAscii(Trimmed(cells[1])) : std::string();
      setup = kNoSetup;
      if (const auto found = by_name.find(name); !name.empty() && found != by_name.end()) setup = found->second;
      if (setup != kNoSetup) skip_next = true;
    }
  }
  if (r.result.racks.empty()) r.Fail();
  return r.result;
}

}  // namespace modeller
