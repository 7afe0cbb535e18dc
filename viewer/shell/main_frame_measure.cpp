// What the measure window and the extremum box would do on a change of units before they are
// made (the windows themselves are MeasureTools').
#include "shell/main_frame.hpp"

#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"

namespace viewer::shell {

CMainFrame::UnmadeToolWindowsUnits::UnmadeToolWindowsUnits(CMainFrame& frame) : frame_(frame) {
  common::RegisterUnitListener(this);
}

CMainFrame::UnmadeToolWindowsUnits::~UnmadeToolWindowsUnits() { common::UnregisterUnitListener(this); }

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanging() {
  frame_.measure_.OnUnitsChanging();
}

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanged() {
  // The extremum box and the bars each tell the views of new units; for those not made one hint
  // does, as the views show the same after it as after several.
  const bool unmade = !frame_.measure_.IsExtremumBoxMade() || frame_.section_tools_.MadeSectionBar() == nullptr ||
                      frame_.section_tools_.MadeInfoBar() == nullptr || frame_.section_tools_.MadeTransientBar() == nullptr;
  if (frame_.measure_.MadeWindow() == nullptr) frame_.app_.Doc().UpdateViews(hints::kMeasure);
  if (unmade) frame_.app_.Doc().UpdateViews(hints::kUnits);
}

}  // namespace viewer::shell
