#include "modeller/model/libraries/materials_lib.hpp"

namespace modeller {

void CMaterialsLib::SerializeContent(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeObject(content_.get());
    return;
  }
  bool is_new = false;
  CMaterialsContainer* list = ar.readObjectOf<CMaterialsContainer>(&is_new);
  if (list != nullptr && !is_new) ar.fail(common::ArchiveCause::BadIndex, "materials list");
  content_.reset(list);
}

}  // namespace modeller
