#include "views/measure/measure_windows.hpp"

#include <wx/weakref.h>

#include <memory>

#include "views/scene/scene_view.hpp"

namespace viewer {

void ConnectMeasure(CPlot3DViewScene& scene, CDistanceMeasureDlg& dialog, CDistanceMeasure& measure,
                    std::function<std::string(int item)> path_of_item, CExtremumInfoDlg& extremum,
                    std::function<const CSVarDescriptor*()> variable) {
  auto last_item = std::make_shared<int>(-1);
  auto previous = scene.on_item_picked;
  scene.on_item_picked = [last_item, previous](int item) {
    *last_item = item;
    if (previous) previous(item);
  };
  scene.on_vertex_picked = [&dialog, &measure, &scene, last_item, path_of_item](const Point3& at) {
    measure.PickVertex(at, *last_item >= 0 && path_of_item ? path_of_item(*last_item) : std::string());
    dialog.ShowMeasure();
    scene.Refresh(false);
  };
  // The dialog outlives a scene whose frame closes: the scene is reached only while it lives.
  scene.measure_picking = dialog.IsShown();
  dialog.Bind(wxEVT_SHOW, [scene_ref = wxWeakRef<CPlot3DViewScene>(&scene)](wxShowEvent& e) {
    if (scene_ref) scene_ref->measure_picking = e.IsShown();
    e.Skip();
  });
  scene.on_marker_double_click = [&extremum, variable](const SceneMarker& marker) {
    if (marker.kind != kMarkerMinimum && marker.kind != kMarkerMaximum) return;
    extremum.ShowFor(variable ? variable() : nullptr, marker.kind == kMarkerMinimum ? 0 : 1);
  };
}

}  // namespace viewer
