// What the 3D view draws, built on the CPU: the blocks' outlines and each shown component by its
// display mode as coloured triangles and lines (uploaded as vertex buffers by the renderer), and
// the triangles of every shown component for picking by rays.
#pragma once

#include <array>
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
  bool wireframe = true;  // the blocks' outlines
  bool edges = false;     // filled components outlined in the outline colour
};

// A plane drawn with a texture (rows of RGBA texels, the first row at corner 0 to corner 1);
// texel centres sit at the corners' samples, so the outer texels reach half a texel beyond.
struct SceneTexturedPlane {
  std::array<Point3, 4> corners;  // (u0, v0), (u1, v0), (u1, v1), (u0, v1)
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  bool opaque = true;
  bool fog = false;  // a slice of the fog
};

struct SceneMarker {
  Point3 at;
  int kind = 0;   // SceneMarkerKind
  int index = 0;  // of the probe
};

struct SceneMesh {
  std::vector<float> triangles;               // 9 per triangle
  std::vector<std::uint8_t> triangle_colours;  // 3 per vertex
  std::vector<float> lines;                   // 6 per segment
  std::vector<std::uint8_t> line_colours;
  std::vector<double> pick_triangles;         // 9 per triangle, shown items in every mode
  std::vector<int> pick_owner;                // the item index of each picking triangle
  Point3 box_min, box_max;                    // of the main block
  std::size_t block_line_floats = 0;          // the leading lines: the blocks' outlines, never clipped
  std::vector<float> translucent;             // 9 per triangle, drawn blended after the rest
  std::vector<std::uint8_t> translucent_colours;  // 4 per vertex (RGBA)
  // Faces of display mode 3 whose corners all have values: each corner's place in the palette
  // texture (256 texels, looked up nearest), so that every pixel takes exactly the entry of the
  // value interpolated there, as the legend shows it.
  std::vector<float> palette_triangles;       // 9 per triangle
  std::vector<float> palette_coords;          // 1 per vertex
  std::array<PaletteColour, CPalette::kSize> palette_colours{};
  std::vector<SceneTexturedPlane> planes;     // never clipped
  std::vector<SceneMarker> markers;
  bool clip_on = false;
  std::array<double, 4> clip_plane{0, 0, 0, 0};  // kept where a x + b y + c z + d >= 0
};

PaletteColour KindColour(int kind);

// The palette texture coordinate of a value: texel floor(256 s) is the value's colour index
// (CPalette::Index) wherever the value is interpolated linearly between corners.
float PaletteTextureCoord(double value, double min, double max);

void BuildSceneMesh(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings, SceneMesh& mesh);

// The item nearest the eye under the pixel, or -1.
int PickSceneItem(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height);
// The model point under the pixel nearest the eye on a shown component or a section plane;
// false over neither.
bool PickScenePoint(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                    Point3& at);

}  // namespace viewer
