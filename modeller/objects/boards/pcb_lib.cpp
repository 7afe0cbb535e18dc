#include "modeller/objects/boards/pcb_lib.hpp"

namespace modeller {

void CPcbLib::SerializeContent(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(content_.get());
    return;
  }
  // Anything but a new list of types (another library's content, a back reference) is damage.
  bool is_new = false;
  CPcbCompsContainer* list = ar.readObjectOf<CPcbCompsContainer>(&is_new);
  if (list != nullptr && !is_new) ar.fail(common::ArchiveCause::BadIndex, "component types");
  content_.reset(list);
}

}  // namespace modeller
