// The modeless windows a main window keeps one of (Global Settings, the optimisation centre, the
// measuring tools), where each measuring window stood when it closed, and the windows of the
// dialogs that areas above the dialogs' own make for buttons of the property dialogs over it. The
// main window owns them (its second window shares its first's: both show one document) and hands
// them to the commands that open the windows, so that another main window keeps its own.
#pragma once

#include <map>

class wxWindow;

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
  // By key, tried in its order after the table and set windows (the drawing layer import).
  std::map<int, ChildWindowRunner> childRunners;
};

// The main window, which owns its record.
class IFrameWindowsOwner {
 public:
  virtual FrameWindows& Windows() = 0;

 protected:
  ~IFrameWindowsOwner() = default;
};

// The record of the main window `window` is (or stands over, as its parents' chain says); null
// over none (a dialog of a test without a main window).
FrameWindows* FrameWindowsOf(wxWindow* window);

}  // namespace modeller
