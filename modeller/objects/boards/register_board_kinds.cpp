#include "modeller/objects/boards/register_board_kinds.hpp"

#include "common/archive/class_registry.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/document/core/project_component_types.hpp"
#include "modeller/objects/boards/board_layer.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layer_drawing.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

void RegisterBoardKinds() {
  for (const ClassInfo* info :
       {&CPcbBoardOutline_Rect::kClass, &CPcbBoardCutout_Rect::kClass, &CPcbBoardGeom::kClass, &CPcbBoardLayer::kClass,
        &CPcbBoardProps::kClass, &CPcbBoard::kClass, &CPcbComp_Box::kClass, &CPcbCompInterface::kClass,
        &CPcbCompInstance::kClass, &CPcbCompsContainer::kClass, &CPcbLayout::kClass, &CPcbObj::kClass,
        &CNewPcbLayerEntity::kClass, &CNewPcbLayerEntity_Line::kClass, &CNewPcbLayerEntity_Polygon::kClass,
        &CNewPcbLayer::kClass, &CNewPcbBoard::kClass, &CNewPcbBoardGrp::kClass, &CNewPcbObj::kClass})
    common::ClassRegistry::add(*info);
  SetProjectComponentTypesClass(&CPcbCompsContainer::kClass);
  SetLayeredBoardLookup([](const CNodeObj* component) -> ILayeredBoard* { return FindEnclosingBoardGroup(component); });
  SetBoardLayerShapesLookup(&BoardLayerShapesOf);
  SetBoardViasLookup(&BoardViasOf);
  RegisterModelStrings({{CPcbObj::kTypeStringId, "PCB"}});
}

}  // namespace modeller
