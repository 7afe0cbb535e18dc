#include "modeller/model/tree/tree_classes.hpp"

#include <array>

#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/boundary_data.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

std::span<const common::ClassInfo* const> TreeClasses() {
  static const std::array<const common::ClassInfo*, 12> classes{
      &CNodeObj::kClass,         &CNodeNotes::kClass,      &CGroupObj::kClass,      &CContainerObj::kClass,
      &CMateObj::kClass,         &CMateAnchor::kClass,     &CSmBoundaryData::kClass, &CObjectGrid::kClass,
      &CObjectGridAxis::kClass,  &CObjectGridNode::kClass, &CGridGenSettings::kClass, &CPieceLinearFunc::kClass};
  return classes;
}

}  // namespace modeller
