// Shared by the board dialogs' tests: a layered board of 100 x 80 x 1.6 mm with no layers yet,
// in the model's interior (which holds it), its board part made of the layers.
#pragma once

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller::doc_testing {

inline CNewPcbObj* AddBareBoard(CKelviaDoc& doc) {
  Ref<CNewPcbObj> made(new CNewPcbObj);
  made->DeleteAllLayers();
  doc.GetRoot()->GetInterior()->AddChild(made.get());
  const double size[3] = {0.1, 0.08, 0.0016};
  made->SetSize(size);
  made->GetBoardGroup()->mode = CNewPcbBoardGrp::kLayers;
  made->RecomputeBoard();
  return made.get();
}

}  // namespace modeller::doc_testing
