// The "Measure" window and the extremum box of the 3D views' markers: each made when first asked
// for (few sessions show them), what the measure window is to show meanwhile, and the 3D views'
// picks joined to them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/toplevel.h>

#include "platform/gui/frame_list.hpp"
#include "shell/floating_frames.hpp"
#include "views/measure/distance_measure.hpp"

namespace viewer {
class CDistanceMeasureDlg;
class CExtremumInfoDlg;
}  // namespace viewer

namespace viewer::shell {

class CAppObj;

class MeasureTools {
 public:
  // `owner`: the windows' parent; `keep_on_screen` moves a window made inside the screen (true:
  // placed by default); `frames`: the floating frames whose 3D views pick for the window.
  MeasureTools(CAppObj& app, wxWindow& owner, std::function<void(wxTopLevelWindow&, bool)> keep_on_screen,
               const gui::FrameList<CFloatingFrame>& frames);
  MeasureTools(const MeasureTools&) = delete;
  MeasureTools& operator=(const MeasureTools&) = delete;

  bool IsWindowVisible() const;
  CDistanceMeasureDlg* Window();
  // Null while not made.
  CDistanceMeasureDlg* MadeWindow() const { return window_; }
  CExtremumInfoDlg* ExtremumBox();
  bool IsExtremumBoxMade() const { return extremum_ != nullptr; }
  CDistanceMeasure& Measure() { return measure_; }
  void ToggleWindow();
  // A new document hides the window and starts an empty measure; new units and a changed
  // measure show it again.
  void OnHints(std::uint64_t hints);
  // Before a change of units: a window not made but with a measure is made to read its base
  // point in the old unit.
  void OnUnitsChanging();
  // The 3D view of `frame` picks for the window and the extremum box; `surface_of_model` names
  // the variable the model frame shows on its surfaces.
  void ConnectScene(CFloatingFrame& frame, std::function<const CSVarDescriptor*()> surface_of_model);

 private:
  // The "/"-path of the component node the scene's item belongs to (empty for none).
  std::string PathOfSceneItem(int item) const;

  CAppObj& app_;
  wxWindow& owner_;
  std::function<void(wxTopLevelWindow&, bool)> keep_on_screen_;
  const gui::FrameList<CFloatingFrame>& frames_;
  CDistanceMeasureDlg* window_ = nullptr;
  CExtremumInfoDlg* extremum_ = nullptr;
  CDistanceMeasure measure_;
  // What the window is to show once made: the measure (none without a grid) and the domain a
  // typed base point is clamped into.
  bool attached_ = false;
  Point3 domain_min_, domain_max_;
};

}  // namespace viewer::shell
