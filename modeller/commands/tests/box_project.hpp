// Test support: the small project the main window's tests open ("box"): two groups of which one
// holds another, a locked group, a disabled and a hidden one, a project object, two mates.
#pragma once

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller::testing {

inline CGroupObj* AddGroup(CGroupObj& parent, const char* name, std::uint32_t flags = 0) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  group->SetFlags(flags, 0);
  parent.AddChild(group.get());
  return group.get();
}

inline void MakeBoxProject(CKelviaDoc& doc) {
  doc.InitNewDocument();
  CGroupObj& interior = *doc.GetRoot()->GetInterior();
  CGroupObj* rack = AddGroup(interior, "Rack");
  CGroupObj* board = AddGroup(*rack, "Board");
  CGroupObj* locked = AddGroup(interior, "Locked", node_flags::kPositionLocked);
  AddGroup(interior, "Off", node_flags::kDisabled);
  AddGroup(interior, "Hidden", node_flags::kHidden);
  AddGroup(*doc.GetProjectObjects(), "Spare");
  for (auto [node, other] : {std::pair{board, locked}, std::pair{locked, rack}}) {
    Ref<CMateAnchor> anchor(new CMateAnchor);
    anchor->Init(node, 0, 1, 0.0);
    Ref<CMateObj> mate(new CMateObj);
    mate->Init(other, 0, -1, 0.0);
    anchor->AddMate(mate.get());
    doc.Mates().push_back(anchor);
  }
}

// A heat-source box "Block" at (10, 20, 5) mm in `parent` (which holds it): what the clipboard
// and library tests copy and drop.
inline CCompObj* AddHeatSourceBlock(CGroupObj& parent) {
  Ref<CCompObj> made(CreateCompObj(kPropsHS3, kGeomBox));
  made->SetName("Block");
  made->Release();
  CTransform t = made->GetTransform();
  t.Trans = {0.01, 0.02, 0.005};
  made->SetTransform(t);
  parent.AddChild(made.get());
  return made.get();
}

}  // namespace modeller::testing
