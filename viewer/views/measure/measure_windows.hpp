// The scene's measuring: its vertex picks go to the "Measure" window, its double clicks on the
// minimum or maximum marker open the extremum box.
#pragma once

#include <functional>
#include <string>

#include "views/measure/extremum_box.hpp"
#include "views/measure/measure_window.hpp"

namespace viewer {

class CPlot3DViewScene;

// Connects the scene to the two windows, which the host may make after the scene: `dialog()`
// gives the measure window (none while it is not made), `extremum()` the box (made on demand).
// While the measure window is shown a picked vertex (with the object of the item picked just
// before it, by `path_of_item`) becomes the measure's vertex; a double click on the minimum or
// maximum marker opens the box for `variable()`.
void ConnectMeasure(CPlot3DViewScene& scene, std::function<CDistanceMeasureDlg*()> dialog, CDistanceMeasure& measure,
                    std::function<std::string(int item)> path_of_item, std::function<CExtremumInfoDlg*()> extremum,
                    std::function<const CSVarDescriptor*()> variable);
// The scene picks vertices only while the window shows: for a window made after the scene was
// connected (ConnectMeasure does it for one made before).
void FollowMeasureWindow(CPlot3DViewScene& scene, CDistanceMeasureDlg& dialog);

}  // namespace viewer
