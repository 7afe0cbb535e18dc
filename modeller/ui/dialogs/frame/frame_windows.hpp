// The modeless windows a main window keeps one of (Global Settings, the optimisation centre, the
// measuring tools) and where each measuring window stood when it closed. The main window owns
// them (its second window shares its first's: both show one document) and hands them to the
// commands that open the windows, so that another main window keeps its own.
#pragma once

#include <map>

#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "modeller/forms/tools/tool_window_set.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

struct MeasureWindows {
  MeasureWindows() = default;
  MeasureWindows(const MeasureWindows&) = delete;
  MeasureWindows& operator=(const MeasureWindows&) = delete;
  // Windows still open let go of this record before it goes.
  ~MeasureWindows() { open.DismissAll(); }

  CToolWindowSet open;
  std::map<int, wxPoint> places;  // by the window's dialog, for its next opening in this session
};

struct FrameWindows {
  wxWeakRef<CPropertyPanel> globalSettings;
  wxWeakRef<CPropertyPanel> optCentre;
  MeasureWindows measuring;
};

}  // namespace modeller
