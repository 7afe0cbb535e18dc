// What the 2D views' wheel, zoom and pan drags do to the mapping, the snap grid's lattice on
// screen, and the floor-tile label of a data-centre room seen from above.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/views/draw_context_2d.hpp"

namespace modeller {

// One notch (120) forward shows 2^-0.1 of the extent about the cursor; part of a notch nothing.
void WheelZoom2D(C2DDrawContext& context, int delta, bool invert, std::int32_t px, std::int32_t py);
// From the drag start: 50 pixels down double the extent, the start point stays under its pixel.
void ZoomDrag2D(C2DDrawContext& context, double start_zoom, const common::TPoint2D& start_world,
                std::int32_t start_px, std::int32_t start_py, std::int32_t y);
// The grabbed world point follows the cursor.
void PanDrag2D(C2DDrawContext& context, const common::TPoint2D& grabbed, std::int32_t px, std::int32_t py);

// A snap step below `min_step` (8 pixels in world units) widened by a power of ten to cover it,
// then halved when half of it still does; other steps stay as they are.
double SnapScreenStep(double step, double min_step);
// The lattice values origin + i step within [lo, hi].
std::vector<double> SnapLattice(double origin, double step, double lo, double hi);

// The floor tile under view-plane (x, y) for tiles of size s: columns A .. Z, AA .. ZZ, then
// single letters again; rows from 1. False (no label) without a positive tile size.
bool FloorTileLabel(double x, double y, double tile_size, std::string& out);

}  // namespace modeller
