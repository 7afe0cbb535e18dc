// The rows of the Model Check window's finding pages without a window: what each page lists,
// what a double click on a row opens, and the limit the Fan Velocity and Thermal Conductivity
// pages edit. Rows keep the findings they show (shared), so a re-run never leaves a row on a
// freed finding.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/checks/model_error.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/checks/overlap_trim.hpp"

namespace modeller {

class CDocGrid;
class CKelviaDoc;

// Where a row's key leads.
struct RowTarget {
  enum Kind { kNothing, kGlobalConditions, kSolverSettings, kObject } kind = kNothing;
  std::string path;  // for kObject: the object's path in the active container
};
RowTarget TargetOfKey(const std::string& key);

struct ConflictRow {
  FindingPtr finding;
  std::string text, path1, path2;
};
std::vector<ConflictRow> ComponentConflictRows(CModelErrorSettings& settings);
// The Component Conflicts page's "&Trim" (the rows given: the selected one) and "Trim &All":
// the later part of each pair trimmed to the earlier's face as one undo step, then the checks
// run again by the caller. What was done and left, a line each.
TrimReport TrimConflictRows(CKelviaDoc& doc, CDocGrid& grid, const std::vector<ConflictRow>& rows);

struct KeyedRow {
  FindingPtr finding;
  std::string text;
  std::string key;
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB
};
std::vector<KeyedRow> PropertyConflictRows(CModelErrorSettings& settings, const std::string& support_address);
// Alternate light grey (the first line) and white.
std::vector<KeyedRow> MiscellaneousRows(CModelErrorSettings& settings);

// The Fan Velocity and Thermal Conductivity pages: rows of path and value in the current unit,
// and the limit with its lower bound.
struct LimitPage {
  std::int32_t category;      // finding category
  std::int32_t unitCategory;  // of the shown values and the limit
  double minimum;             // exclusive, SI
  const char* format;         // of the shown values
  double CModelErrorSettings::*limit;
};
extern const LimitPage kFanVelocityPage;
extern const LimitPage kConductivityPage;

struct ValueRow {
  FindingPtr finding;
  std::string path, value;
};
std::vector<ValueRow> LimitPageRows(const LimitPage& page, CModelErrorSettings& settings, const common::CUnitsTable& units);

// A limit entered in the current unit: stored (SI) when above the minimum; otherwise the message
// "Please enter a number greater than %g." with the minimum in the current unit, and nothing
// stored. True when the settings changed; with a document the change is one step of it.
bool ApplyLimit(const LimitPage& page, CModelErrorSettings& settings, const common::CUnitsTable& units, double shown,
                std::string& message, CKelviaDoc* doc = nullptr);

// A change of the project's check settings (a category switched, the automatic update) as one
// step of the document.
void ChangeCheckSettings(CKelviaDoc& doc, const std::function<void()>& change);

}  // namespace modeller
