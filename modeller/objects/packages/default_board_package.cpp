#include "modeller/objects/packages/default_board_package.hpp"

#include "common/units/number_text.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/chip_obj.hpp"

namespace modeller {

CChipObj* CreateDefaultChipObj(CNewPcbObj& board, IModelDocument* document) {
  Ref<CChipObj> chip(new CChipObj(package_kinds::kResistor));
  const auto free = [&](const std::string& n) { return IsUniqueAmongSiblings(&board, n, chip.get()); };
  chip->SetName(common::MakeUniqueName("U1", free, "%d", 0).first);
  chip->ResetLayout(document);
  chip->SetTransform(BoardTopPlacement(board));
  board.AddChild(chip.get());
  return chip.get();
}

}  // namespace modeller
