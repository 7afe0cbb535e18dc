#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"

#include <functional>

#include "common/text/text_helpers.hpp"
#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/dc_library_nodes.hpp"
#include "modeller/forms/datacentre/rack_dlg_form.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {

namespace dc_lib_dlg_form {
// New folders and libraries are both named "User Library %d", each counted apart and
// kept in the program's dialog memory.
struct DcLibraryNameCounts : LibraryNameCounts {};

// One row a kind: its New Item command, a new unit, and the unit's own dialog.
struct KindRow {
  int command;
  std::int32_t kind;
  std::function<CCoolMdl*()> make;
  std::function<std::shared_ptr<CPropDlgBaseForm>(FormHost, CCoolMdl&, bool view_only)> dialog;
};
template <class Unit, class Form>
KindRow Row(int command, std::int32_t kind) {
  return {command, kind, [] { return new Unit; },
          [](FormHost host, CCoolMdl& unit, bool view_only) -> std::shared_ptr<CPropDlgBaseForm> {
            auto* own = dynamic_cast<Unit*>(&unit);
            if (own == nullptr || own->GetLayout() == nullptr) return nullptr;
            return std::make_shared<Form>(std::move(host), *own, view_only);
          }};
}
const std::vector<KindRow>& Kinds() {
  namespace c = dc_lib_controls;
  static const std::vector<KindRow> rows{Row<CCRAC, CCRACDlgForm>(c::kNewCrac, dc_kinds::kCrac),
                                         Row<CCoolDevice, CCoolDeviceDlgForm>(c::kNewCoolingDevice, dc_kinds::kCoolingDevice),
                                         Row<CRack, CRackDlgForm>(c::kNewRack, dc_kinds::kRack),
                                         Row<CTile, CTileDlgForm>(c::kNewTile, dc_kinds::kTile)};
  return rows;
}
}  // namespace dc_lib_dlg_form

namespace dl = dc_lib_controls;

CDCLibDlgForm::CDCLibDlgForm(FormHost host, CDCManager& manager, bool selection_mode, std::int32_t kind, NameResolver resolve)
    : CPropDlgBaseForm(LibraryFormHost(std::move(host))),
      manager_(manager),
      selectionMode_(selection_mode),
      resolve_(std::move(resolve)),
      tree_([&manager, kind] { return DCLibraryRoots(manager, kind); }) {
  Controls().Add(dl::kTree, ControlKind::kChoice);
  Controls().Add(dl::kSearch, ControlKind::kEdit);
  for (int id : {dl::kLibraryFile, dl::kNewFolder, dl::kNewItem, dl::kProperties, dl::kDelete, dl::kClear, dl::kFindNext,
                 dl::kSelect, dl::kClose, dl::kNewLibrary, dl::kOpenLibrary, dl::kCloseLibrary, dl::kSaveLibrary,
                 dl::kSaveLibraryAs, dl::kNewCrac, dl::kNewCoolingDevice, dl::kNewRack, dl::kNewTile})
    Controls().Add(id, ControlKind::kButton);
  Controls().FindIn(dl::kSelect, kDialogItself)->shown = selection_mode;
  SetCaption("DC Library");
}

void CDCLibDlgForm::OnOpen() { tree_.Fill(); }

void CDCLibDlgForm::AfterLoad() {
  TakePropertiesResult();  // a window shows the dialog again when the unit's dialog closed
  ShowTree();
}

void CDCLibDlgForm::ShowTree() {
  ShowTreeInChoice(tree_, *Controls().FindIn(dl::kTree, kDialogItself));
  ApplySelection();
}

void CDCLibDlgForm::ApplySelection() {
  if (tree_.Filling()) return;
  const TreeItem* selected = tree_.Selected();
  const CDCLibItem* item = selected != nullptr ? DCItemOf(*selected->node) : nullptr;
  if (item != nullptr) selectedItem_ = selected->node->Key();
  if (selected == nullptr) selectedItem_ = nullptr;
  Enable(dl::kProperties, item != nullptr && !selectionMode_);
  const bool writable = selected != nullptr && !selected->node->ReadOnly();
  for (int id : {dl::kNewFolder, dl::kNewItem, dl::kDelete, dl::kClear, dl::kNewCrac, dl::kNewCoolingDevice, dl::kNewRack,
                 dl::kNewTile})
    Enable(id, writable);
  const TreeItem* library = CLibraryTree::LibraryOf(tree_.Selected());
  const bool file = library != nullptr && !library->node->ReadOnly();
  for (int id : {dl::kCloseLibrary, dl::kSaveLibrary, dl::kSaveLibraryAs}) Enable(id, file);
}

const CCoolMdl* CDCLibDlgForm::GetSelectedObject() const {
  const TreeItem* item = selectedItem_ != nullptr ? tree_.FindKey(selectedItem_) : nullptr;
  const CDCLibItem* unit = item != nullptr ? DCItemOf(*item->node) : nullptr;
  return unit != nullptr ? unit->GetUnit() : nullptr;
}

PressOutcome CDCLibDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    TreePresses().Typed(id);
    return std::nullopt;
  }
  if (id == dl::kTree) {
    SelectByChoice(tree_, *Controls().FindIn(dl::kTree, kDialogItself));
    ShowTree();
    return std::nullopt;
  }
  if (!event.Pressed()) return PressOutcome::Unknown();
  if (std::optional<PressOutcome> shared = TreePresses().Press(id)) return *shared;
  if (std::optional<PressOutcome> file = FilePresses().Press(id)) return *file;
  switch (id) {
    case dl::kNewCrac:
    case dl::kNewCoolingDevice:
    case dl::kNewRack:
    case dl::kNewTile: return NewItem(id);
    case dl::kProperties: return Properties();
    case dl::kLibraryFile:
    case dl::kNewItem: return PressOutcome::Done(false);  // the window pops up their menus
    default: return PressOutcome::Unknown();
  }
}

PressOutcome CDCLibDlgForm::NewItem(int command) {
  TreeItem* dest = tree_.Destination();
  if (dest == nullptr || dest->node->ReadOnly()) return PressOutcome::Done(false);
  CDCLibDir* folder = DCFolderOf(*dest->node);
  if (folder == nullptr) return PressOutcome::Done(false);
  const std::optional<std::string> name = resolve_ ? resolve_(*dest->node, "New Item")
                                          : dest->node->NameIsFree("New Item") ? std::optional<std::string>("New Item")
                                                                              : std::nullopt;
  if (!name) return PressOutcome::Done(false);  // the user cancelled the name
  for (const dc_lib_dlg_form::KindRow& row : dc_lib_dlg_form::Kinds()) {
    if (row.command != command) continue;
    CCoolMdl* unit = row.make();
    unit->SetName(*name);
    CDCLibItem* added = folder->AddItem(unit);
    if (added == nullptr) break;
    dest->node->MarkModified();
    tree_.Fill();
    tree_.Select(tree_.FindKey(added));
    break;
  }
  ShowTree();
  return PressOutcome::Done(false);
}

PressOutcome CDCLibDlgForm::Properties() {
  const TreeItem* selected = tree_.Selected();
  CDCLibItem* item = selected != nullptr ? DCItemOf(*selected->node) : nullptr;
  if (item == nullptr || item->GetUnit() == nullptr) return PressOutcome::Done(false);
  // The built-in library's units are shown, never changed.
  const bool view_only = common::LowerAscii(CurrentLibraryPath()) == common::LowerAscii(kBuiltInDCLibraryTitle) ||
                         selected->node->ReadOnly();
  for (const dc_lib_dlg_form::KindRow& row : dc_lib_dlg_form::Kinds()) {
    if (row.kind != item->GetObjectKind()) continue;
    properties_ = row.dialog(Host(), *item->GetUnit(), view_only);
    if (!properties_) break;
    propertiesLibrary_ = view_only ? nullptr : DCLibraryOf(*selected->node);
    return PressOutcome::Opens(properties_);
  }
  return PressOutcome::Done(false);
}

void CDCLibDlgForm::TakePropertiesResult() {
  if (!properties_ || !properties_->Closed()) return;
  if (properties_->Accepted() && propertiesLibrary_ != nullptr) propertiesLibrary_->modified = true;
  properties_.reset();
  propertiesLibrary_ = nullptr;
  tree_.Fill();  // a renamed unit shows its new name
}

bool CDCLibDlgForm::OnChildClosed(CPropDlgBaseForm&) {
  TakePropertiesResult();
  ShowTree();
  return false;
}

LibraryFilePresses CDCLibDlgForm::FilePresses() {
  return {manager_,
          tree_,
          {dl::kNewLibrary, dl::kOpenLibrary, dl::kCloseLibrary, dl::kSaveLibrary, dl::kSaveLibraryAs},
          Remembered<dc_lib_dlg_form::DcLibraryNameCounts>().library,
          [](const ILibraryNode& node) -> ILibrary* { return DCLibraryOf(node); },
          [this] { ShowTree(); },
          nullptr};
}

std::string CDCLibDlgForm::CurrentLibraryPath() { return FilePresses().SelectedPath(); }

LibraryTreePresses CDCLibDlgForm::TreePresses() {
  return {*this,
          tree_,
          {dl::kNewFolder, dl::kSearch, dl::kDelete, dl::kClear, dl::kFindNext, dl::kSelect},
          selectionMode_,
          [this] { ShowTree(); },
          [this] { return *FilePresses().Press(dl::kCloseLibrary); },
          "User Library ",
          Remembered<dc_lib_dlg_form::DcLibraryNameCounts>().folder};
}

}  // namespace modeller
