// The application's material services: the catalogue, the open materials library, and the
// selection dialog that remembers the last choices.
#include <algorithm>

#include "modeller/app/app_obj.hpp"
#include "modeller/model/libraries/materials_lib.hpp"

namespace modeller {

const CMaterialsContainer& CAppObj::BuiltInMaterials() {
  if (!builtin_materials_) builtin_materials_.reset(CMaterialsContainer::CreateDefault());
  return *builtin_materials_;
}

CMaterialsLib* CAppObj::MaterialsLibraryOpen() const {
  return dynamic_cast<CMaterialsLib*>(materials_library_->Library());
}

bool CAppObj::KnowsMaterial(const std::string& name) {
  const auto holds = [&name](const CMaterialsContainer& list) {
    for (std::int32_t k = 0; k < list.GetCount(); ++k)
      if (list.GetAt(k)->name == name) return true;
    return false;
  };
  const CMaterialsLib* library = MaterialsLibraryOpen();
  return holds(BuiltInMaterials()) || (library != nullptr && library->GetContent() != nullptr && holds(*library->GetContent()));
}

std::optional<MaterialChoice> CAppObj::SelectMaterial(const SelectMaterialRequest& request) {
  const bool scripted = !scripted_materials_.empty();
  if (!runSelectMaterial && !scripted) return std::nullopt;
  SelectMaterialHost host;
  host.builtin = &BuiltInMaterials();
  host.library = [this]() -> const CMaterialsContainer* {
    const CMaterialsLib* library = MaterialsLibraryOpen();
    return library != nullptr ? library->GetContent() : nullptr;
  };
  host.units = &context_.Units();
  host.editLibrary = [this](const CMaterialObj* first) { return runMaterialsEditor ? runMaterialsEditor(first) : first; };
  CSelectMaterialDlgForm form(std::move(host), request, last_material_, last_surface_);
  if (scripted) {
    const std::string name = std::move(scripted_materials_.front());
    scripted_materials_.pop_front();
    const auto& listed = form.Materials();
    const auto it = std::find_if(listed.begin(), listed.end(), [&name](const CMaterialObj* m) { return m->name == name; });
    if (it == listed.end()) {
      scriptLineFailure = "the material " + name + " is not among the materials offered here";
      return std::nullopt;
    }
    form.ChooseMaterial(static_cast<int>(it - listed.begin()));
  } else if (!runSelectMaterial(form)) {
    return std::nullopt;
  }
  if (form.Chosen() == nullptr) return std::nullopt;
  MaterialChoice choice{form.Chosen(), form.ChosenSurface()};
  last_material_ = choice.material->name;
  if (choice.surface != nullptr) last_surface_ = choice.surface->name;
  return choice;
}

}  // namespace modeller
