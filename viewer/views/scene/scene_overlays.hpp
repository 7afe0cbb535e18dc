// What the 3D view shows besides the model: sections as planes textured through the palette,
// their vectors, streamlines (line, ribbon or rod, arrowheads), probes and the markers of the
// scene variable's minimum and maximum; the current section can clip the scene on one side. All
// built on the CPU into the scene mesh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sections/plot_section.hpp"
#include "tracing/velocity_interpolator.hpp"
#include "views/scene/scene_mesh.hpp"

namespace viewer {

struct SceneSectionShow {
  const CPlotSection* section = nullptr;
  const CPalette* palette = &CPalette::BuiltIn(0);
  double min = 0, max = 1;  // the palette range of the section's scalar
  int opacity = 255;        // 0..255
  int resolution = 256;     // texels along the longer side
  bool plane = true;
  // Vectors at count_u x count_v places over the section, each `size` times the spacing of the
  // places long at the largest magnitude (or all that long with equal_size); coloured by the
  // section's painting variable over [paint_min, paint_max], else in vector_colour.
  bool vectors = false;
  int count_u = 20, count_v = 20;
  double size = 1;
  bool equal_size = false;
  bool arrowheads = true;
  PaletteColour vector_colour{0, 0, 0};
  double paint_min = 0, paint_max = 1;
};

enum SceneStreamlineKind : int { kStreamLine = 0, kStreamRibbon = 1, kStreamRod = 2 };

struct SceneStreamlineShow {
  const std::vector<StreamPoint>* points = nullptr;
  int kind = kStreamLine;
  bool variable_colour = false;  // the points' values through the palette, else `colour`
  PaletteColour colour{0, 0, 0};
  const CPalette* palette = &CPalette::BuiltIn(0);
  double min = 0, max = 1;
  int opacity = 255;
  double width = 0.2;       // the ribbon's width, the rod's diameter
  double arrow_size = 0.2;  // 0: no arrowheads; else one every four sizes along the line
};

// Keeps the side of an axis-aligned plane where the coordinate is at most (or, with keep_above,
// at least) the position.
struct SceneClip {
  bool on = false;
  int axis = 2;
  double position = 0;
  bool keep_above = false;
  bool Keeps(const Point3& p) const { return !on || (keep_above ? p[axis] >= position : p[axis] <= position); }
};

enum SceneMarkerKind : int { kMarkerProbe = 0, kMarkerMinimum = 1, kMarkerMaximum = 2 };

struct SceneOverlays {
  std::vector<SceneSectionShow> sections;
  std::vector<SceneStreamlineShow> streamlines;
  std::vector<Point3> probes;
  PaletteColour probe_colour{255, 128, 0};
  bool extremes = false;  // markers at min_at (palette's first colour) and max_at (its last)
  Point3 min_at, max_at;
  const CPalette* palette = &CPalette::BuiltIn(0);
  double marker_size = 0;  // across a marker; 0: a sixtieth of the box's diagonal
  SceneClip clip;          // usually from the current section (ClipOfSection)
};

// The clip of a section: its plane, keeping the lower side unless keep_above.
SceneClip ClipOfSection(const CPlotSection& section, bool keep_above);

// Adds the overlays to a mesh built by BuildSceneMesh (the clip also drops picking triangles on
// the far side).
void AddSceneOverlays(const SceneOverlays& overlays, SceneMesh& mesh);

// Fog: `count` translucent slices across the main block normal to the axis (0..2), each a
// plane textured with the field through the palette at `resolution` texels along its longer
// side, every texel with a value `alpha` opaque and the others clear. Fog planes are marked so
// that RemoveFog takes them out again.
void AddFog(const CGrid& main, const CScalarField& field, const CPalette& palette, double min, double max, int axis,
            int count, int resolution, std::uint8_t alpha, SceneMesh& mesh);
void RemoveFog(SceneMesh& mesh);

// The marker (index into mesh.markers) whose centre lies within `radius` pixels of the pixel,
// the one nearest the eye first; -1 when none.
int PickSceneMarker(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                    double radius = 6);

// The corner of a shown component's triangles whose pixel lies within `radius` of the pixel,
// the one nearest the eye first (the clip's far side left out); false when none.
bool PickSceneVertex(const SceneMesh& mesh, const CSceneCamera& camera, double px, double py, int width, int height,
                     Point3& vertex, double radius = 6);

}  // namespace viewer
