#include "modeller/forms/materials/edit_materials_form.hpp"

#include <utility>

#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {

namespace edit_materials_form {

namespace ids = edit_materials_controls;

// The program's name-conflict dialog asks a node checker; this one answers for a material list.
class MaterialListChecker : public CNodeNameChecker {
 public:
  explicit MaterialListChecker(const CMaterialNameChecker& names) : CNodeNameChecker(nullptr, nullptr), names_(names) {}
  bool IsValidName(const std::string& name) const override { return names_.IsValidName(name); }
  bool IsUnique(const std::string& name) const override { return names_.IsUnique(name); }

 private:
  const CMaterialNameChecker& names_;
};

bool IsFree(const CMaterialNameChecker& checker, const std::string& name) {
  return checker.IsValidName(name) && checker.IsUnique(name);
}

}  // namespace edit_materials_form

std::string EditMaterialsMessageText(int id) {
  switch (id) {
    case edit_materials_messages::kDefaultsFixed: return "You cannot delete default materials or folders.";
    case edit_materials_messages::kLibraryFolderFixed:
      return "You cannot delete a library folder. Use Close Library command.";
    case edit_materials_messages::kAskRemove: return "Are you sure you want to delete this material?";
    case edit_materials_messages::kAskRemoveAll: return "Are you sure you want to delete all materials from this library?";
    default: return {};
  }
}

CEditMaterialsDlgForm::CEditMaterialsDlgForm(EditMaterialsHost host) : host_(std::move(host)) {
  namespace ids = edit_materials_controls;
  controls_.Add(ids::kName, ControlKind::kEdit);
  FormControl& kind = controls_.Add(ids::kKind, ControlKind::kChoice);
  for (int k = 0; k < kMaterialKindCount; ++k) kind.items.emplace_back(MaterialKindName(k));
  for (int id : {ids::kAdd, ids::kUpdate, ids::kRemoveAll, ids::kRemove}) controls_.Add(id, ControlKind::kButton);
  for (int k = 0; k < kMaterialKindCount; ++k)
    pages_[static_cast<std::size_t>(k)] = std::make_unique<CMaterialPageForm>(k, controls_, host_.units);
  ChooseKind(kKindSolid);
  Select(TreePlace::kStandardRoot);
}

CMaterialsContainer* CEditMaterialsDlgForm::LibraryList() const {
  return host_.library != nullptr ? host_.library->GetContent() : nullptr;
}

bool CEditMaterialsDlgForm::InLibrary(const CMaterialObj* material) const {
  const CMaterialsContainer* list = LibraryList();
  return material != nullptr && list != nullptr && list->IndexOf(material) >= 0;
}

void CEditMaterialsDlgForm::ChooseKind(int kind) {
  if (kind < 0 || kind >= kMaterialKindCount) return;
  shown_kind_ = kind;
  Control(edit_materials_controls::kKind).value = kind;
}

void CEditMaterialsDlgForm::Select(TreePlace place, CMaterialObj* material) {
  namespace ids = edit_materials_controls;
  const bool has_material = place == TreePlace::kStandardMaterial || place == TreePlace::kLibraryMaterial;
  place_ = place;
  current_ = has_material ? material : nullptr;
  const bool editable = place == TreePlace::kLibraryMaterial || place == TreePlace::kLibraryRoot;
  if (current_ != nullptr) {
    Control(ids::kName).text = current_->name;
    ChooseKind(MaterialKindOf(current_));
  }
  Control(ids::kName).enabled = editable;
  Control(ids::kKind).enabled = editable;
  if (shown_kind_ >= 0) {
    page(shown_kind_).SetReadOnly(!editable);
    if (current_ != nullptr) page(shown_kind_).LoadFromMaterial(*current_);
  }
  Enable();
}

void CEditMaterialsDlgForm::SelectMaterial(CMaterialObj* material) {
  if (InLibrary(material))
    Select(TreePlace::kLibraryMaterial, material);
  else if (material != nullptr && host_.builtin != nullptr && host_.builtin->IndexOf(material) >= 0)
    Select(TreePlace::kStandardMaterial, material);
  else
    Select(TreePlace::kStandardRoot);
}

void CEditMaterialsDlgForm::Enable() {
  namespace ids = edit_materials_controls;
  const bool in_library = place_ == TreePlace::kLibraryRoot || place_ == TreePlace::kLibraryMaterial;
  Control(ids::kRemoveAll).enabled = in_library;
  Control(ids::kUpdate).enabled = Control(ids::kRemove).enabled = place_ == TreePlace::kLibraryMaterial;
}

void CEditMaterialsDlgForm::SetBox(int id, bool on) {
  FormControl* box = controls_.FindIn(id, shown_kind_);
  if (box == nullptr || box->kind != ControlKind::kCheck || !box->enabled) return;
  box->value = on ? 1 : 0;
  page(shown_kind_).SetReadOnly(page(shown_kind_).ReadOnly());
}

bool CEditMaterialsDlgForm::ResolveName(const CMaterialObj* edited, std::string& name) const {
  const CMaterialNameChecker checker(LibraryList(), edited);
  if (edit_materials_form::IsFree(checker, name)) return true;
  std::string other;
  bool answered = false;
  if (host_.rename) {
    answered = host_.rename(checker, name, other);
  } else if (const NameConflictHook& dialog = GetNameConflictHook()) {
    const edit_materials_form::MaterialListChecker adapted(checker);
    answered = dialog(adapted, name, other, nullptr);
  }
  // Two materials of one name would make the library's choice by name ambiguous.
  if (!answered || !edit_materials_form::IsFree(checker, other)) return false;
  name = std::move(other);
  return true;
}

CEditMaterialsDlgForm::Built CEditMaterialsDlgForm::BuildMaterial(CMaterialObj* edited) {
  std::string name = Control(edit_materials_controls::kName).text;
  if (!ResolveName(edited, name)) return {};
  if (shown_kind_ < 0) return {};
  Built built;
  built.fresh = MaterialKindOf(edited) != shown_kind_;
  built.material = built.fresh ? MakeMaterialOfKind(shown_kind_) : edited;
  if (Check refusal = page(shown_kind_).StoreToMaterial(*built.material)) {
    if (built.fresh) delete built.material;
    return {nullptr, false, refusal};
  }
  built.material->name = name;
  Control(edit_materials_controls::kName).text = name;
  return built;
}

void CEditMaterialsDlgForm::Modified() {
  if (host_.library != nullptr) host_.library->modified = 1;
}

CEditMaterialsDlgForm::Outcome CEditMaterialsDlgForm::Add() {
  CMaterialsContainer* list = LibraryList();
  if (list == nullptr) return {};
  const CMaterialObj* after = place_ == TreePlace::kLibraryMaterial ? current_ : nullptr;
  Built built = BuildMaterial(nullptr);
  if (built.material == nullptr) return {nullptr, built.refusal};
  list->InsertNear(built.material, after, false);
  Modified();
  Select(TreePlace::kLibraryMaterial, built.material);
  return {built.material, std::nullopt};
}

CEditMaterialsDlgForm::Outcome CEditMaterialsDlgForm::Update() {
  CMaterialsContainer* list = LibraryList();
  if (place_ != TreePlace::kLibraryMaterial || !InLibrary(current_)) return {};
  CMaterialObj* old = current_;
  Built built = BuildMaterial(old);
  if (built.material == nullptr) return {nullptr, built.refusal};
  if (built.fresh) {
    list->InsertNear(built.material, old, true);
    list->Delete(old);
  }
  Modified();
  Select(TreePlace::kLibraryMaterial, built.material);
  return {built.material, std::nullopt};
}

Check CEditMaterialsDlgForm::Remove() {
  namespace msg = edit_materials_messages;
  const auto refuse = [](int message) {
    return Refusal{message, EditMaterialsMessageText(message), edit_materials_controls::kTree};
  };
  if (place_ == TreePlace::kLibraryRoot) return refuse(msg::kLibraryFolderFixed);
  if (place_ != TreePlace::kLibraryMaterial || !InLibrary(current_)) return refuse(msg::kDefaultsFixed);
  if (!host_.confirm || !host_.confirm(msg::kAskRemove)) return std::nullopt;
  CMaterialsContainer* list = LibraryList();
  const std::int32_t at = list->IndexOf(current_);
  list->DeleteAt(at);
  Modified();
  if (at < list->GetCount())
    Select(TreePlace::kLibraryMaterial, list->GetAt(at));
  else
    Select(TreePlace::kLibraryRoot);
  return std::nullopt;
}

void CEditMaterialsDlgForm::RemoveAll() {
  CMaterialsContainer* list = LibraryList();
  if (list == nullptr || (place_ != TreePlace::kLibraryRoot && place_ != TreePlace::kLibraryMaterial)) return;
  if (!host_.confirm || !host_.confirm(edit_materials_messages::kAskRemoveAll)) return;
  list->DeleteAll();
  Modified();
  Select(TreePlace::kLibraryRoot);
}

bool CEditMaterialsDlgForm::CanDrop(const CMaterialObj* dragged, TreePlace target_place, const CMaterialObj* target) const {
  if (dragged == nullptr || dragged == target || LibraryList() == nullptr) return false;
  return target_place == TreePlace::kLibraryRoot || (target_place == TreePlace::kLibraryMaterial && InLibrary(target));
}

int CEditMaterialsDlgForm::DragCursor(const CMaterialObj* dragged, TreePlace target_place, const CMaterialObj* target,
                                      bool ctrl) const {
  namespace c = material_drag_cursors;
  if (!CanDrop(dragged, target_place, target)) return c::kNoDrop;
  return ctrl ? c::kDropWithCtrl : c::kDrop;
}

int DragScrollStep(int y, int height, int margin) {
  if (y < 0 || y >= height) return 0;
  if (y < margin) return -1;
  return y >= height - margin ? 1 : 0;
}

CMaterialObj* CEditMaterialsDlgForm::Drop(CMaterialObj* dragged, CMaterialObj* target, bool ctrl) {
  if (!CanDrop(dragged, target != nullptr ? TreePlace::kLibraryMaterial : TreePlace::kLibraryRoot, target)) return nullptr;
  CMaterialsContainer* list = LibraryList();
  // Only a library material moves: the built-in catalogue stays whole whatever the keys.
  const bool move = ctrl && InLibrary(dragged);
  std::string name = dragged->name;
  if (!ResolveName(move ? dragged : nullptr, name)) return nullptr;
  CMaterialObj* placed = move ? dragged : dragged->Clone();
  if (move) list->Remove(dragged);
  placed->name = name;
  list->InsertNear(placed, target, false);
  Modified();
  Select(TreePlace::kLibraryMaterial, placed);
  return placed;
}

}  // namespace modeller
