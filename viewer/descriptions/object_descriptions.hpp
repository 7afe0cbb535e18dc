// The current-object descriptions: one rich text per kind of objects-manager node (components
// and their groups, probes, sections, streamlines, XY plots and their points, results tables), with every unit written as
// a link ("{\v www.}" before its name) and every value in the current unit of its category.
// Names are escaped, so a "{", "\" or "}" in them cannot break the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/quantities.hpp"

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
class CObjManComp;
class CObjManGroupComp;
class CObjManProbe;
class CObjManSection;
class CObjManStreamtrace;
class CObjManTable;
class CXyPlotPoint;
class CXyPlotSingleGraph;
}  // namespace viewer

namespace viewer::descriptions {

// A component kind's name; "Unknown" for every code the table lacks.
const char* ComponentKindName(std::int32_t code);

class CObjectDescriber {
 public:
  // `text_colour`: colour 0 of every text (red in the low byte).
  CObjectDescriber(const CPlot3DDoc& doc, std::uint32_t text_colour) : doc_(doc), colour_(text_colour) {}

  // The description of the node's kind; empty for a node without one (groups of the plotting
  // state, mark-ups) and for none.
  std::string Describe(const CObjManNode* node) const;

  std::string FormatComponent(const CObjManNode& node, std::int32_t kind, const QuantityValueList& values) const;
  // The group's leaves merged by their group rules, its fans' operating points (kind 55) and its
  // own data-centre values.
  void CollectGroupValues(const CObjManNode& group, QuantityValueList& out) const;
  std::string FormatProbe(const CObjManProbe& probe) const;
  std::string FormatSection(const CObjManSection& section) const;
  std::string FormatStreamline(const CObjManStreamtrace& line) const;
  std::string FormatTable(const CObjManTable& table) const;
  std::string FormatXyPoint(const CXyPlotPoint& point) const;
  std::string FormatXyPlot(const CXyPlotSingleGraph& plot) const;

 private:
  std::string Header() const;
  // Pieces 6 to 10: the position-and-size table of the box (lo above hi on an axis: "N/A").
  std::string PositionTable(const double lo[3], const double hi[3]) const;
  std::string LengthUnit() const;
  double Shown(int category, double si) const;

  const CPlot3DDoc& doc_;
  std::uint32_t colour_;
};

// Every component node below the group, at any depth, appended; `longest` widened to the
// longest name.
void CollectTableComponents(const CObjManNode& group, std::vector<const CObjManComp*>& out, std::size_t& longest);

// The rule between the position table's rows: a picture of one thin line.
const std::string& DescriptionRule();

// The hint bits that make the description of the node's kind stale (0: none ever does).
std::uint64_t StaleHintMask(const CObjManNode* node);

}  // namespace viewer::descriptions
