#include "modeller/forms/boards/board_form_registry.hpp"

#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

void RegisterBoardForms(ModelServices& services) {
  RegisterParametricKindForm(services, CPcbObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* board = dynamic_cast<CPcbObj*>(&object);
    if (board == nullptr || board->Layout() == nullptr) return nullptr;
    return std::make_unique<CPcbLayoutDlgForm>(std::move(host), *board);
  });
}

std::unique_ptr<CPropDlgBaseForm> MakeNewPcbForm(CNewPcbObj& board, FormHost host) {
  if (board.GetBoardGroup() == nullptr) return nullptr;
  return std::make_unique<CNewPcbPropsDlgForm>(std::move(host), board);
}

}  // namespace modeller
