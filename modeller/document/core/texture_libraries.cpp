// Before a project is closed: the texture libraries whose textures the model uses and that were
// changed are offered for saving.
#include <algorithm>

#include "common/appearance/textures.hpp"
#include "common/appearance/textures_lib.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {

void AddLibraryOf(const common::CTexture* texture, std::vector<common::CTexturesLib*>& out) {
  if (texture == nullptr) return;
  common::CTexturesLib* library = texture->library();
  if (library != nullptr && std::find(out.begin(), out.end(), library) == out.end()) out.push_back(library);
}

void CollectTextureLibraries(CNodeObj* node, std::vector<common::CTexturesLib*>& out) {
  if (node == nullptr) return;
  if (CCompObj* comp = node->AsCompObj(); comp != nullptr && comp->GetVisualProps() != nullptr) {
    common::CVisualProps* visual = comp->GetVisualProps();
    if (common::CVisualPropsFaced* faced = visual->AsFaced()) {
      for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
          if (faced->GetFace(axis, side).textured != 0) AddLibraryOf(faced->GetFace(axis, side).texture.get(), out);
    } else if (common::CVisualPropsSolid* solid = visual->AsTextured()) {
      AddLibraryOf(solid->GetTexture(), out);
    }
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectTextureLibraries(group->GetChildAt(i), out);
}

}  // namespace

bool CKelviaDoc::SaveModifiedTextureLibraries() {
  std::vector<common::CTexturesLib*> libraries;
  CollectTextureLibraries(root_.get(), libraries);
  std::erase_if(libraries, [](common::CTexturesLib* library) { return !library->modified(); });
  if (libraries.empty()) return true;
  switch (app_.Prompt().Ask("Texture Libraries were modified.\nDo you want to save changes?",
                            common::PromptButtons::YesNoCancel, common::PromptIcon::Question)) {
    case common::PromptAnswer::Yes: break;
    case common::PromptAnswer::No: return true;
    default: return false;
  }
  for (common::CTexturesLib* library : libraries)
    if (!app_.Textures().SaveLibrary(library)) return false;
  return true;
}

}  // namespace modeller
