// Placing new objects from the memory of how the previous ones were placed (the document's
// history settings), and that memory kept: where they go in the model, on the remembered side, among the project
// objects or in the library in edit, how large, and under a name no other object bears.
#pragma once

#include <cstdint>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/settings/doc_history.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

class IDataCentreRole;

// What a placement reads and changes of the document, for one placement.
struct PlacementScene {
  CDocHistory& memory;                 // the remembered placements, sizes and name
  CPackageObj& root;
  CContainerObj* project_objects;
  CGroupObj* library_top;              // the library's root group while its objects are edited
  CGroupObj* active;                   // the active container
  CNodeObj* current;                   // the current object (a new package lies on its board)
  std::int32_t edit_mode;              // 0 build, 1 components
  const CGlobalSettings* global;       // gravity: the floor a package lies on
  const CRoomSettings* room;           // a data-centre unit's floor, ceiling and tiles
  common::IUserPrompt& prompt;
};

class ObjectPlacer {
 public:
  explicit ObjectPlacer(const PlacementScene& scene) : s_(scene) {}

  // Placed where and how the previous one ended (size, properties of its kind, the next free
  // name).
  bool PlaceNew(CNodeObj* node);
  // Kept where it was (back into its former group at `parent_path` from the active container
  // when that is in the model) or placed as a new one; named after the remembered name.
  bool PlacePasted(CNodeObj* node, bool keep, const std::string& parent_path);
  // A grid zone of the kind at the model's origin; only in build mode.
  bool PlaceGridZone(CGroupObj* group, std::int32_t kind);
  // The memory of where the node now is (`placement`: its transform in the active container)
  // and how large, for the next new object beside it.
  void RememberPlacement(CNodeObj* node, const common::CTransform& placement);
  void RememberSize(CNodeObj* node);

 private:
  bool PlaceNode(CNodeObj* node, bool keep, CGroupObj* former_parent, CGroupObj*& parent);
  // A new package's place in the interior: lying flat on the board under the current object, else
  // on the enclosure's floor.
  CTransform PlaceNewPackage(CNodeObj* node, const double model[3]);
  void PlaceDataCentreUnit(CNodeObj* node, const IDataCentreRole& unit, const double model[3],
                           common::CTransform& placement);

  PlacementScene s_;
};

}  // namespace modeller
