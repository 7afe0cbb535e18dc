// What the viewer computes for the component nodes of the objects-manager tree: a node's merged
// results, its path and range, the lookup by path, the data-centre values as a quantity list,
// and the results-table nodes' columns and rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/objman_nodes.hpp"
#include "grids/grid.hpp"

namespace viewer {

class CObjManNode;
class CObjManComp;
class CObjManTable;
class CPlot3DDoc;
class CSVarDescriptor;
class QuantityValueList;
struct MonitorHistory;

// The quantity lists of the node's parts for a frame (-1: the frame shown) merged by each
// quantity's part rule; heat-source parts count only for a heat-source node, surface parts not
// for kinds 52, 58 and 59; the node's power and a monitor point's sample are added.
void GetResults(const CObjManComp& node, const CPlot3DDoc& doc, QuantityValueList& list, int frame);

// "" for a node without a parent, else the parent's path, "/" and the name (the root's name is
// never part of a path).
std::string GetPathName(const CObjManNode& node);
// The path as the modeller names the object (its report markers, its report list): a top node
// named by its whole path ("/Interior/Hot", as result files name them) takes no separator
// before it, where GetPathName gives "//Interior/Hot"; otherwise the same as GetPathName.
std::string GetModelPathName(const CObjManNode& node);
// The node itself for a one-name path, else down through the groups by name; null when none.
CObjManNode* FindComponentByPath(CObjManNode* node, const std::string& path);
// Widens min and max to the ranges of the node's parts for the variable.
void GetVariableRange(const CObjManComp& node, const CSVarDescriptor* variable, double& min, double& max);
// A monitor point's history; false when its index names none.
bool GetMonitorRecord(const CObjManComp& node, const CPlot3DDoc& doc, MonitorHistory& out);

// A cooling unit's or rack's values as quantities (replacing none the list has); false for a
// group of another kind.
bool CollectTableValues(const CObjManNode& group, int frame, QuantityValueList& list, const CPlot3DDoc& doc);

// The union of the node's parts' boxes (a group: of its members'); a monitor point with a
// history: the history's position. False when there is nothing to bound.
bool GetBounds(const CObjManNode& node, const CPlot3DDoc& doc, Point3& lo, Point3& hi);

// A circuit board's components for the report: every board-component leaf (image 47) below the
// group, and the box and orientation of the component named "Board".
struct BoardComponents {
  std::vector<const CObjManComp*> components;
  bool has_board = false;
  Point3 board_lo, board_hi;
  TAxisRotation board_orientation;
};
void CollectBoardComponents(const CObjManNode& group, const CPlot3DDoc& doc, BoardComponents& out);
// A board component's values of the frame shown: its parts' lists merged, heat-source parts left
// out unless it has only the one part.
QuantityValueList BoardValues(const CObjManComp& c, const CPlot3DDoc& doc);
// The "PCB Components" table; empty without components.
std::string FormatBoardComponentsHtml(const BoardComponents& board, const CPlot3DDoc& doc);

// The component types the Find Object dialog offers, in the table's order.
struct ObjectTypeName {
  std::int32_t code;
  const char* name;
};
const std::vector<ObjectTypeName>& ObjectTypeNames();
// The same sorted by name, as the dialog's list shows them, with the position it selects first
// ("Solid Block").
std::vector<ObjectTypeName> SortedObjectTypeNames(std::size_t& initial);
// The component nodes below `root` whose type code is `code`, depth first.
std::vector<const CObjManComp*> FindComponentsOfType(const CObjManNode& root, std::int32_t code);

// A new results table named "Table-n" with the first n from 1 free among the group's children:
// no objects, Max Temperature, grouped by object.
std::unique_ptr<CObjManTable> MakeResultsTable(const CObjManNode& tables);

}  // namespace viewer
