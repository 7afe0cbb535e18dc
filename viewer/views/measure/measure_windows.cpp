#include "views/measure/measure_windows.hpp"

#include <wx/weakref.h>

#include <memory>

#include "views/scene/scene_view.hpp"

namespace viewer {

void ConnectMeasure(CPlot3DViewScene& scene, std::function<CDistanceMeasureDlg*()> dialog, CDistanceMeasure& measure,
                    std::function<std::string(int item)> path_of_item, std::function<CExtremumInfoDlg*()> extremum,
                    std::function<const CSVarDescriptor*()> variable) {
  auto last_item = std::make_shared<int>(-1);
  auto previous = scene.on_item_picked;
  scene.on_item_picked = [last_item, previous](int item) {
    *last_item = item;
    if (previous) previous(item);
  };
  // Picks come only while the window shows, so it exists then.
  scene.on_vertex_picked = [dialog, &measure, &scene, last_item, path_of_item](const Point3& at) {
    measure.PickVertex(at, *last_item >= 0 && path_of_item ? path_of_item(*last_item) : std::string());
    if (CDistanceMeasureDlg* shown = dialog()) shown->ShowMeasure();
    scene.Refresh(false);
  };
  scene.measure_picking = false;
  if (CDistanceMeasureDlg* made = dialog()) FollowMeasureWindow(scene, *made);
  scene.on_marker_double_click = [extremum, variable](const SceneMarker& marker) {
    if (marker.kind != kMarkerMinimum && marker.kind != kMarkerMaximum) return;
    extremum()->ShowFor(variable ? variable() : nullptr, marker.kind == kMarkerMinimum ? 0 : 1);
  };
}

void FollowMeasureWindow(CPlot3DViewScene& scene, CDistanceMeasureDlg& dialog) {
  scene.measure_picking = dialog.IsShown();
  // The dialog outlives a scene whose frame closes: the scene is reached only while it lives.
  dialog.Bind(wxEVT_SHOW, [scene_ref = wxWeakRef<CPlot3DViewScene>(&scene)](wxShowEvent& e) {
    if (scene_ref) scene_ref->measure_picking = e.IsShown();
    e.Skip();
  });
}

}  // namespace viewer
