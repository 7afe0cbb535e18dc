// The Closely Spaced page without a window: its rows, what lies on the two lines of a finding,
// the threshold it edits, and its repairs (deleting one of two close editable grid lines,
// widening the zones' anchor tolerances) as plans carried out through the document.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/checks/model_findings.hpp"

namespace modeller {

class CDocGrid;
class CGridNodesArray;
class CGridUi;
class CGroupObj;
class CKelviaDoc;

using CloseSpacingPtr = std::shared_ptr<const CCloseSpcWarning>;

struct CloseSpacingRow {
  CloseSpacingPtr finding;
  std::array<std::string, 6> columns;  // zone, axis, min line, max line, distance, owner path
};
// One row per finding in the current length unit ("%.10g"; a distance below 0.1 mm "%.2g").
std::vector<CloseSpacingRow> CloseSpacingRows(CModelErrorSettings& settings, const common::CUnitsTable& units);
// Ordered by a column (0 to 4): the zone names ignoring case, the axes, the lines, the distances.
void SortCloseSpacingRows(std::vector<CloseSpacingRow>& rows, int column, bool ascending);

// A zone to repair and the largest close distance found in it along each axis (m; 0: none).
struct ZoneFixRecord {
  std::string name, path;
  std::array<double, 3> distance{0.0, 0.0, 0.0};
};
// The zones of the findings on object boundaries (not on solver grid lines), each once.
std::vector<ZoneFixRecord> AllZoneFixRecords(const std::vector<CloseSpacingRow>& rows);
// The record "&Selected" fixes: the finding's zone and its distance on its own axis; none when
// the zone is gone.
std::vector<ZoneFixRecord> SelectedZoneFixRecord(CKelviaDoc& doc, const CCloseSpcWarning& finding);
// "(dx, dy, dz) unit" of a record in the current length unit, as the fix dialog lists it.
std::string AnchorToleranceText(const ZoneFixRecord& record, const common::CUnitsTable& units);

// The threshold is a fraction of a zone's extent.
inline constexpr double kLeastCloseThreshold = 1e-7;
inline constexpr double kMostCloseThreshold = 0.1;
// Empty when the threshold may be stored, else the message that refuses it.
std::string ThresholdMessage(double threshold);
// Stores a valid threshold that differs (one step of the document); true when it changed.
bool ApplyCloseThreshold(CKelviaDoc& doc, double threshold);

// What lies on one of a finding's two lines.
struct LinePanel {
  std::string title;               // the panel's format filled with the axis and the coordinate
  std::vector<std::string> lines;  // object and zone paths, or "Editable Grid Line"
  std::int32_t count = 0;          // objects and zones found, before equal paths merged
  bool editableLine = false;       // the last line is the solver grid's editable line
  double coordinate = 0.0;         // m
};
inline constexpr const char* kEditableGridLine = "Editable Grid Line";
struct LineDetails {
  std::array<LinePanel, 2> panels;
  std::string zonePath;  // of the zone the editable line belongs to
  std::int32_t axis = 0;
};
// `formats` hold "%s" for the axis letter and "%.10g" for the coordinate.
LineDetails FindLineDetails(CKelviaDoc& doc, CDocGrid& grid, const CCloseSpcWarning& finding,
                            const common::CUnitsTable& units, const std::array<std::string, 2>& formats);

// The Editable Grid Line of a panel: its zone's grid made the current one and the line nearest
// the coordinate selected in the grid editor; false when the zone or the line is gone.
bool SelectZoneGridLine(CKelviaDoc& doc, CDocGrid& grid, CGridUi& editor, const std::string& zone_path, int axis,
                        double coordinate);

// The index of the one editable line of a close pair to delete: the one beside the narrower
// outer gap, so that the cells left are the more even; at an axis end (no outer gap on one
// side) the inner line. -1 when neither line is editable.
std::int32_t EditableLineToDelete(const CGridNodesArray& nodes, const CCloseSpcWarning& finding);
// "&Editable Lines": of each pair of close lines on the solver grid one editable line goes (the
// one beside the narrower outer gap; at an axis end the inner one). One undo step; true when a
// line went.
bool DeleteEditableLines(CKelviaDoc& doc, CDocGrid& grid, const std::vector<CloseSpacingPtr>& findings);

// The tolerance repair's check phase: per zone the suggested anchor tolerance of each axis,
// min(d / S, S / 10) with S the model size. Zones that need neither a larger tolerance nor a
// change of their do-not-join flag are left out.
struct ZoneToleranceFix {
  ZoneFixRecord record;
  std::array<double, 3> suggested{0.0, 0.0, 0.0};
  bool raise = false;      // a suggestion exceeds the zone's anchor tolerance
  bool doNotJoin = false;  // the zone keeps its components apart now
};
struct TolerancePlan {
  std::vector<ZoneToleranceFix> zones;
  bool raise = false, doNotJoin = false;
  bool NeedsDialog() const { return raise || doNotJoin; }
};
TolerancePlan PlanToleranceFix(CKelviaDoc& doc, CDocGrid& grid, const std::vector<ZoneFixRecord>& records);
// The apply phase: larger tolerances where suggested and the do-not-join flag as chosen, one
// undo step, then the grid and elements rebuilt; true when something changed.
bool ApplyToleranceFix(CKelviaDoc& doc, CDocGrid& grid, const TolerancePlan& plan, bool do_not_join);
// What the page says after a confirmed fix while findings remain.
std::string RemainingWarningsMessage(bool do_not_join);

}  // namespace modeller
