// What the 3D view asks of the document: the box of a node for ZoomToObject, the current and
// the display variable, and the keys that move through and edit the objects tree.
#pragma once

#include <string>

#include "document/plot_document.hpp"
#include "views/scene/scene_overlays.hpp"

namespace viewer {

// The box of what the node shows: a component node its components' boxes, a section its plane
// over the model, a streamline its points (or its start), a probe its point, a group the union
// of its children's. False for a node with none.
bool SceneNodeBox(const CObjManNode* node, const CPlot3DDoc& doc, Point3& min, Point3& max);

// The variable named by the 3D view's surface variable setting, else the document's default.
const CSVarDescriptor* SceneDisplayVariable(const CPlot3DDoc& doc, const std::string& surface_variable);
// By the current node: components and their groups the display variable; sections and their
// group the current section's scalar; streamlines and their group the streamline variable
// (else the display variable); anything else none.
const CSVarDescriptor* SceneCurrentVariable(const CPlot3DDoc& doc, const std::string& surface_variable);

// A streamline's ribbon width or rod diameter and its arrowhead size in the scene's units, from
// the streamline settings, which give them as fractions of the model: 1 stands for a tenth of
// the diagonal of the model's box, so that a 0.2 m box and a 20 m room show alike.
void SetStreamlineSizes(const CPlot3DDoc& doc, SceneStreamlineShow& show);

enum class SceneKey { kNext, kPrevious, kParent, kFirstChild, kClear, kInsert, kDelete };
// Tab, Shift+Tab, Page Up, Page Down and Escape move through the tree; Insert adds a section or
// a streamline after the current one of that kind; Delete deletes the current section,
// streamline, probe or label (or their group). False when the key did nothing.
bool ApplySceneKey(CPlot3DDoc& doc, SceneKey key);

}  // namespace viewer
