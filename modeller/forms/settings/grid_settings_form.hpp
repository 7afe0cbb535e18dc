// The modal "Grid Settings" sheet without a window: the grid generator's settings of one grid
// zone (the zone list above the pages switches it) and two count lines, the zone's cells and the
// model's. OK stores the made pages in one step; Reset writes the active page's defaults at once
// (its own step, kept by Cancel); Apply, in grid mode only, stores and regenerates the grid and
// goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "modeller/forms/settings/grs_distrib_page_form.hpp"
#include "modeller/forms/settings/grs_params_page_form.hpp"

namespace modeller {

namespace grid_sheet_controls {
inline constexpr int kZoneList = 22207;
// The count lines, numbered after their captions "Grid Zone Number of Cells" and "Total Number
// of Cells".
inline constexpr int kZoneCells = 1963, kTotalCells = 1962;
inline constexpr int kApply = 12321;
}  // namespace grid_sheet_controls

struct GridCellCounts {
  std::int32_t axis[3] = {0, 0, 0};  // the edited zone's grid
  std::int64_t zone = 0;
  std::int64_t total = 0;  // every zone's grid
};

// What the sheet reaches of the project's grid.
struct GridSheetModel {
  std::vector<std::string> zoneNames;  // the groups holding a grid zone, in tree order
  int zone = -1;                       // the one edited (-1: none of them)
  CGridGenSettings* settings = nullptr;  // the edited zone's, required
  double modelSize = 1.0;              // the model's largest extent (m)
  std::function<GridCellCounts()> counts;
  // Makes zone `index` the edited one: its settings, or null when it has none.
  std::function<CGridGenSettings*(int index)> switchZone;
  // The grid regenerated from the stored settings; set only in grid mode (the Apply button).
  std::function<void()> apply;
};

// The user's locale for numbers: the environment's, "C" when it names one this system lacks.
std::locale UserNumberLocale();
// A count with the locale's digit grouping.
std::string GroupedCount(std::int64_t count, const std::locale& locale = UserNumberLocale());
// "12,000 (X:20; Y:30; Z:20)"
std::string ZoneCountLine(const GridCellCounts& counts, const std::locale& locale = UserNumberLocale());

class CGridSettingsDlgForm : public CSettingsSheetForm {
 public:
  CGridSettingsDlgForm(CKelviaDoc& doc, SheetHost host, GridSheetModel model);

  // The program remembers the page active when a sheet last closed by this name (the next one
  // opens on it).
  static constexpr const char* kMemoryName = "Grid Settings";
  CGridGenSettings& Settings() { return *model_.settings; }
  void RefreshStatistics();

 protected:
  void OnOpen() override;
  void StoreProperties() override;
  void NotifyModified(bool accepted) override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void StoreInOneStep(const char* label);
  void SwitchZone(int index);

  CKelviaDoc& doc_;
  GridSheetModel model_;
  CGRSDistribPageForm* size_;
  CGRSParamsPageForm* params_;
};

}  // namespace modeller
