#include "modeller/grid/file/grid_file.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <locale.h>

#include "modeller/document/app/program_version.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"

namespace modeller {
namespace {

constexpr double kDblEpsilon = 2.220446049250313e-16;

void Line(std::ostream& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(std::ostream& out, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out << buffer;
}

// A nested block takes the parent's line beyond its faces unless it is an HTC zone's or a
// package's.
bool IsExtended(const CSolverGrid& grid) {
  if (grid.GetParent() == nullptr || grid.GetParent()->GetParent() == nullptr) return false;
  const CObjectGrid* og = grid.GetObjectGrid();
  if (og != nullptr && og->GetGrdType() != 0) return false;
  const CApproxFragmentZone* zone = grid.GetZone();
  return !(zone != nullptr && zone->GetGridZone()->IsPackage());
}

void SnapNestedGridLine(int axis, double x, CSolvElemsContainer& nested, double min_size) {
  CGridNodesArray& nodes = nested.GetGrid()->Nodes(axis);
  const std::int32_t i = nodes.FindNearestNode(x, node_kinds::kAnchor);
  if (i >= 0) {
    const double b = nodes.Coord(i), c = std::fabs(x - b);
    const bool below_ok = i == 0 || !(x < b - (b - nodes.Coord(i - 1)) / 2);
    const bool above_ok = i == nodes.Count() - 1 || !(x > b + (nodes.Coord(i + 1) - b) / 2);
    if (c < min_size && c > kDblEpsilon && below_ok && above_ok) {
      nodes.MoveNode(i, x, 0.0);
      nodes.Renumber();
    }
  }
  for (const auto& inner : nested.Children()) SnapNestedGridLine(axis, x, *inner, min_size);
}

}  // namespace

std::string RunTimeText(std::time_t when) {
  std::string result;
  std::tm local{};
  char text[128] = "";
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (c_locale != locale_t{}) {
    if (localtime_r(&when, &local) != nullptr && strftime_l(text, sizeof text, "%c", &local, c_locale) > 0)
      result = text;
    freelocale(c_locale);
  }
  return result;
}

bool WriteFileHeader(const CKelviaDoc& doc, std::ostream& out, SolverRunStamp& stamp) {
  out << "# Project: \"" << doc.GetPathName() << "\"\n";
  out << "# OnGoSave: \"" << stamp.on_go_save << "\"\n";
  if (stamp.run_time.empty()) stamp.run_time = RunTimeText(std::time(nullptr));
  // Ten columns: the solver takes the run time from column 24 of this line.
  char version[16];
  std::snprintf(version, sizeof version, "%10.10s", FormatVersion(kProgramVersion).c_str());
  out << "# Version: " << version << "; " << stamp.run_time << "\n";
  return static_cast<bool>(out);
}

bool WriteGridBlocks(std::ostream& out, const CSolvElemsContainer& container, bool is_tree_root) {
  if (!is_tree_root && container.GetGrid() != nullptr) {
    const CSolverGrid& grid = *container.GetGrid();
    const bool extended = IsExtended(grid);
    Line(out, "%8d               %s\n", container.number, "Number of Grid Block");
    bool low[3] = {false, false, false}, high[3] = {false, false, false};
    double low_x[3] = {0, 0, 0}, high_x[3] = {0, 0, 0};
    std::int32_t count[3];
    for (int a = 0; a < 3; ++a) {
      if (extended) {
        low[a] = grid.HasLineBeyond(a, 0, low_x[a]);
        high[a] = grid.HasLineBeyond(a, 1, high_x[a]);
      }
      count[a] = grid.Nodes(a).Count() + (low[a] ? 1 : 0) + (high[a] ? 1 : 0);
    }
    Line(out, "# Grid {X:%d, Y:%d, Z:%d}\n", count[0], count[1], count[2]);
    for (int a = 0; a < 3; ++a) {
      Line(out, "#-%c---------------------\n", "XYZ"[a]);
      Line(out, "%8d\n", count[a] - 1);
      if (low[a]) Line(out, "%17.9E\n", low_x[a]);
      const CGridNodesArray& nodes = grid.Nodes(a);
      for (std::int32_t i = 0; i < nodes.Count(); ++i) {
        const double x = nodes.Coord(i);
        Line(out, "%17.9E\n", i == 0 && std::fabs(x) <= 1e-10 ? 0.0 : x);
      }
      if (high[a]) Line(out, "%17.9E\n", high_x[a]);
    }
    if (!out) return false;
  }
  for (const auto& nested : container.Children())
    if (!WriteGridBlocks(out, *nested, false)) return false;
  return static_cast<bool>(out);
}

void AlignNestedGridLines(CSolvElemsContainer& container, double min_object_size) {
  if (container.GetGrid() == nullptr) return;
  for (int a = 0; a < 3; ++a) {
    const std::vector<double> xs = container.GetGrid()->Nodes(a).GetCoordinates();
    for (double x : xs)
      for (const auto& nested : container.Children()) SnapNestedGridLine(a, x, *nested, min_object_size);
  }
  for (const auto& nested : container.Children()) AlignNestedGridLines(*nested, min_object_size);
}

bool WriteGridFile(const CKelviaDoc& doc, std::ostream& out, CSolvElemsContainer& root, SolverRunStamp& stamp) {
  const double min_size = doc.GetProjectSettings() != nullptr ? doc.GetProjectSettings()->minObjectSize : 1e-6;
  for (const auto& top : root.Children()) AlignNestedGridLines(*top, min_size);
  out << "# Grid File \n";
  if (!WriteFileHeader(doc, out, stamp)) return false;
  Line(out, "%8d               %s\n", root.CountGrids(), "Total Number of Grids");
  return WriteGridBlocks(out, root, true) && static_cast<bool>(out.flush());
}

bool WriteGridFile(const CKelviaDoc& doc, const std::string& path, CSolvElemsContainer& root, SolverRunStamp& stamp) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (!WriteGridFile(doc, out, root, stamp)) return false;
  out.close();
  return !out.fail();
}

}  // namespace modeller
