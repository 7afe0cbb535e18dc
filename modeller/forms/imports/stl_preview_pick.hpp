// What the import window's preview picks, without GL: the visible part whose facet the ray under a
// client pixel meets first, and the visible parts with a facet corner inside a rubber band.
// Coordinates are the parts' own (the file's unit); hidden parts are never picked.
#pragma once

#include <vector>

#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/views/camera_3d.hpp"

namespace modeller {

// The camera fitted to the session's parts (the assembly item's bounds); false when there is no
// part to fit.
bool FitStlCamera(const CStlImportSession& session, C3DCamera& camera);

// The nearest visible part under client pixel (x, y) (rows downwards), or null.
const CStlObject* PickStlPart(const CStlImportSession& session, const C3DCamera& camera, int x, int y);

// The visible parts with a corner inside the band between two client corners in any order; a band
// without width or height holds nothing.
std::vector<const CStlObject*> StlPartsInBand(const CStlImportSession& session, const C3DCamera& camera, int x0,
                                              int y0, int x1, int y1);

}  // namespace modeller
