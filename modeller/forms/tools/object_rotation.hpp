// Turning an object by any angle about one of its own axes. A model box stays axis-aligned, so the
// object is rebuilt: its surface, as triangles, is turned about the local axis through the local
// origin; the result is an imported-geometry object of the turned triangles, or a box component
// again when the turned shape is an axis-aligned box (a quarter turn).
#pragma once

#include <array>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

class CCommit;
class CKelviaDoc;
class CNodeObj;

// The twelve triangles of a box of this size with one corner at the origin, outward normals.
std::vector<ImportedMesh::Facet> BoxFacets(const double size[3]);
// Every corner turned by `angle` (radians) about local axis 0, 1 or 2 (normals as they were);
// the turned corners' bounds.
common::TBox3D TurnFacets(std::vector<ImportedMesh::Facet>& facets, int axis, double angle);
// Every triangle lies in a face of the bounds (within 1e-6): the shape is an axis-aligned box.
bool FacetsFormBox(const std::vector<ImportedMesh::Facet>& facets, const common::TBox3D& bounds);

// The smallest angle that turns anything: 0.1 degree.
inline constexpr double kSmallestTurn = 3.14159265358979323846 * 0.1 / 180.0;

// Turns a box component or an imported-geometry object in one commit of the document; the
// result (now the current object), or null when the object is neither kind or the angle is below
// the smallest turn (nothing changed then).
CNodeObj* RotateObject(CKelviaDoc& doc, CNodeObj& object, int axis, double angle);

}  // namespace modeller
