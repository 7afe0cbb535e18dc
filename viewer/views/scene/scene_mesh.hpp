// What the 3D view draws, built on the CPU: the blocks' outlines and each shown component by its
// display mode as coloured triangles and lines (uploaded as vertex buffers by the renderer), and
// the triangles of every shown component for picking by rays.
#pragma once

#include <cstdint>
#include <vector>

#include "components/plot_component.hpp"
#include "fields/scalar_field.hpp"
#include "views/palette/palette.hpp"
#include "views/scene/scene_camera.hpp"

namespace viewer {

// Display modes of a component.
enum SceneDisplayMode : int { kModeEdges = 0, kModeKindColour = 1, kModeCustomColour = 2, kModeVariable = 3, kModeMaximum = 4 };

struct SceneItem {
  const CPlotComponent* component = nullptr;
  int mode = kModeKindColour;
  PaletteColour custom{128, 128, 128};
  bool hidden = false;
};

struct SceneSettings {
  const CScalarFieldContainer* fields = nullptr;
  const CSVarDescriptor* variable = nullptr;  // the scene variable of modes 3 and 4
  double min = 0, max = 1;                    // its palette range
  const CPalette* palette = &CPalette::BuiltIn(0);
  const CPlotComponent* current = nullptr;
  PaletteColour selection{255, 0, 255};
  PaletteColour outline{0, 0, 0};
  PaletteColour no_value{160, 160, 160};  // a vertex where the variable has no valid value
};

struct SceneMesh {
  std::vector<float> triangles;               // 9 per triangle
  std::vector<std::uint8_t> triangle_colours;  // 3 per vertex
  std::vector<float> lines;                   // 6 per segment
  std::vector<std::uint8_t> line_colours;
  std::vector<double> pick_triangles;         // 9 per triangle, shown items in every mode
  std::vector<int> pick_owner;                // the item index of each picking triangle
  Point3 box_min, box_max;                    // of the main block
};

PaletteColour KindColour(int kind);

void BuildSceneMesh(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings, SceneMesh& mesh);

// The item nearest the eye under the pixel, or -1.
int PickSceneItem(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height);

}  // namespace viewer
