#include "modeller/forms/packages/chips_lib_dlg_form.hpp"

#include <algorithm>

#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/forms/packages/package_working_copy.hpp"
#include "modeller/objects/packages/chips_library.hpp"

namespace modeller {

namespace chips_lib_dlg_form {
constexpr std::int32_t kKindOfPage[] = {package_kinds::kResistor, package_kinds::kBga, package_kinds::kDip,
                                        package_kinds::kQfp,      package_kinds::kTO,  package_kinds::kDelphi};
// The IC package libraries' own numbering, kept in the program's dialog memory.
struct ChipsLibraryNameCounts : LibraryNameCounts {};
}  // namespace chips_lib_dlg_form

namespace cl = chips_lib_controls;

int LibraryPageOfKind(std::int32_t kind) {
  for (int page = 0; page < 6; ++page)
    if (chips_lib_dlg_form::kKindOfPage[page] == kind) return page;
  return -1;
}

std::int32_t KindOfLibraryPage(int page) { return page >= 0 && page < 6 ? chips_lib_dlg_form::kKindOfPage[page] : -1; }

CChipsLibDlgForm::CChipsLibDlgForm(FormHost host, CChipsManager& manager, bool selection_mode, NameResolver resolve)
    : CPropDlgBaseForm(LibraryFormHost(std::move(host))),
      manager_(manager),
      selectionMode_(selection_mode),
      resolve_(std::move(resolve)),
      tree_([&manager] { return ChipsLibraryRoots(manager); }) {
  Controls().Add(cl::kTree, ControlKind::kChoice);
  Controls().Add(cl::kName, ControlKind::kEdit);
  Controls().Add(cl::kType, ControlKind::kChoice).items = {"Resistor Model",
                                                          "BGA (Ball Grid Array)",
                                                          "DIP (Dual In-line Package)",
                                                          "QFP (Quad Flat Package)",
                                                          "TO-220, -252, -263 (Transistor Outline)",
                                                          "DELPHI Model"};
  Controls().Add(cl::kSearch, ControlKind::kEdit);
  for (int id : {cl::kNewFolder, cl::kAddPackage, cl::kDelete, cl::kClear, cl::kFindNext, cl::kUpdate, cl::kSelect, cl::kClose,
                 cl::kNewLibrary, cl::kOpenLibrary, cl::kCloseLibrary, cl::kSaveLibrary, cl::kSaveLibraryAs})
    Controls().Add(id, ControlKind::kButton);
  Controls().FindIn(cl::kSelect, kDialogItself)->shown = selection_mode;
  ownControls_ = Controls().All().size();
  for (std::int32_t kind = 0; kind < 6; ++kind) {
    sheets_[static_cast<std::size_t>(kind)] = MakeChipSheet(kind);
    sheets_[static_cast<std::size_t>(kind)]->AddControls(Controls(), kind * kPanelsPerSheet);
  }
  SetCaption("IC Packages Library");
}

PageContext CChipsLibDlgForm::ContextOf(std::int32_t kind) const {
  PageContext context;
  context.controls = const_cast<FormControls*>(&Controls());
  context.units = Host().units;
  context.physics = Physics();
  context.library = true;
  context.readOnly = kind == kind_ && readOnly_;
  context.base = kind * kPanelsPerSheet;
  return context;
}

int CChipsLibDlgForm::PageIndexOf(int id) const {
  const FormControl* control = Controls().Find(id, ShownPanel());
  if (control == nullptr || control->panel < 0) return kDialogItself;
  return control->panel - kind_ * kPanelsPerSheet;
}

PageContext CChipsLibDlgForm::PageOf(int id) {
  PageContext page = ContextOf(kind_);
  page.panel = PageIndexOf(id);
  CChipPropsTabs* sheet = sheets_[static_cast<std::size_t>(kind_)].get();
  const int shown = sheet->CurrentPage();
  (void)sheet->Read(page);
  sheet->SelectPage(page.panel >= 0 ? page.panel : shown);
  return page;
}

void CChipsLibDlgForm::ShowKind(std::int32_t kind) {
  if (kind < 0 || kind >= 6) return;
  kind_ = kind;
  Controls().FindIn(cl::kType, kDialogItself)->value = LibraryPageOfKind(kind);
  auto& all = Controls().All();
  std::stable_partition(all.begin() + static_cast<std::ptrdiff_t>(ownControls_), all.end(),
                        [kind](const FormControl& control) { return control.panel / kPanelsPerSheet == kind; });
}

void CChipsLibDlgForm::FollowPage() {
  const CChipPropsTabs& sheet = *sheets_[static_cast<std::size_t>(kind_)];
  ShowPanel(kind_ * kPanelsPerSheet + sheet.CurrentPage());
  for (int p = 0; p < sheet.PageCount(); ++p)
    if (FormControl* tabs = Controls().FindIn(kSheetTabs, kind_ * kPanelsPerSheet + p)) tabs->value = sheet.CurrentPage();
}

void CChipsLibDlgForm::OnOpen() {
  tree_.Fill();
  ShowKind(KindOfLibraryPage(0));
}

void CChipsLibDlgForm::AfterLoad() {
  for (std::int32_t kind = 0; kind < 6; ++kind) sheets_[static_cast<std::size_t>(kind)]->Show(ContextOf(kind));
  ShowTree();
}

void CChipsLibDlgForm::ShowTree() {
  ShowTreeInChoice(tree_, *Controls().FindIn(cl::kTree, kDialogItself));
  ApplySelection();
}

void CChipsLibDlgForm::ApplySelection() {
  if (tree_.Filling()) return;
  TreeItem* selected = tree_.Selected();
  CChipsBrowserNode_Chip* chip = selected != nullptr ? ChipsItemOf(*selected->node) : nullptr;
  if (chip != nullptr && chip->GetLayout() != nullptr) {
    selectedItem_ = selected->node->Key();
    readOnly_ = selected->node->ReadOnly();
    Controls().FindIn(cl::kName, kDialogItself)->text = chip->GetName();
    ShowKind(chip->GetPackageKind());
    sheets_[static_cast<std::size_t>(kind_)]->Load(*chip->GetLayout());
  } else if (selected == nullptr) {
    selectedItem_ = nullptr;
    readOnly_ = false;
  }
  if (selected != nullptr && chip == nullptr) readOnly_ = false;  // a folder: the pages describe a new package
  sheets_[static_cast<std::size_t>(kind_)]->Show(ContextOf(kind_));
  Enable(cl::kName, !readOnly_);
  Enable(cl::kType, !readOnly_);
  const bool writable = selected != nullptr && !selected->node->ReadOnly();
  for (int id : {cl::kNewFolder, cl::kAddPackage, cl::kDelete, cl::kClear}) Enable(id, writable);
  Enable(cl::kUpdate, chip != nullptr && writable);
  const TreeItem* library = CLibraryTree::LibraryOf(selected);
  const bool file = library != nullptr && !library->node->ReadOnly();
  for (int id : {cl::kCloseLibrary, cl::kSaveLibrary, cl::kSaveLibraryAs}) Enable(id, file);
  FollowPage();
}

CChipObjLayout* CChipsLibDlgForm::GetSelectedLayout() const {
  const TreeItem* item = selectedItem_ != nullptr ? tree_.FindKey(selectedItem_) : nullptr;
  const CChipsBrowserNode_Chip* chip = item != nullptr ? ChipsItemOf(*item->node) : nullptr;
  return chip != nullptr ? chip->GetLayout() : nullptr;
}

PressOutcome CChipsLibDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  CChipPropsTabs& shown = *sheets_[static_cast<std::size_t>(kind_)];
  if (event.Typed()) {
    TreePresses().Typed(id);
    return std::nullopt;
  }
  if (event.TableChanged()) {
    shown.OnTableChanged(PageIndexOf(id), id);
    shown.Show(ContextOf(kind_));
    return std::nullopt;
  }
  if (event.Checked() || event.Chosen()) {
    if (id == cl::kTree) {
      SelectByChoice(tree_, *Controls().FindIn(cl::kTree, kDialogItself));
      ShowTree();
      return std::nullopt;
    }
    if (id == cl::kType) ShowKind(KindOfLibraryPage(Controls().FindIn(cl::kType, kDialogItself)->value));
    else if (id == kSheetTabs) shown.SelectPage(Control(kSheetTabs)->value);
    else shown.OnControl(PageOf(id), id);
    FollowPage();
    return std::nullopt;
  }
  if (std::optional<PressOutcome> shared = TreePresses().Press(id)) return *shared;
  if (std::optional<PressOutcome> file = FilePresses().Press(id)) return *file;
  switch (id) {
    case cl::kAddPackage: return AddPackage();
    case cl::kUpdate: return UpdatePackage();
    default: {
      CChipPropsTabs& sheet = *sheets_[static_cast<std::size_t>(kind_)];
      PageActions actions{Host(), [this](int table) { return OpenTable(table); },
                          [this] { sheets_[static_cast<std::size_t>(kind_)]->Show(ContextOf(kind_)); }};
      PressOutcome out = sheet.OnButton(PageOf(id), id, actions);
      if (out.known) sheet.Show(ContextOf(kind_));
      return out;
    }
  }
}

CChipObjLayout* CChipsLibDlgForm::ApplyPackage(CChipObjLayout* layout, const ILibraryNode& folder, Check& refused) {
  FormControl& name_control = *Controls().FindIn(cl::kName, kDialogItself);
  std::string name = name_control.text;
  if ((layout == nullptr || name != layout->name) && !folder.NameIsFree(name)) {
    const std::optional<std::string> free = resolve_ ? resolve_(folder, name) : std::nullopt;
    if (!free) return nullptr;
    name = *free;
    name_control.text = name;
  }
  if (kind_ < 0) return nullptr;
  // The sheet's checks first, as the package's own dialog runs them: a library never holds a
  // package that builds wrong.
  CChipPropsTabs& sheet = *sheets_[static_cast<std::size_t>(kind_)];
  refused = sheet.Read(ContextOf(kind_));
  if (!refused) refused = sheet.Validate(Host().units);
  if (refused) {
    FollowPage();
    return nullptr;
  }
  const bool in_place = layout != nullptr && layout->GetPackageKind() == kind_;
  // A new layout is unreferenced until the library's node takes it.
  std::unique_ptr<CChipObjLayout> made(in_place ? nullptr : NewPackageLayout(kind_));
  CChipObjLayout* target = in_place ? layout : made.get();
  if (target == nullptr || !sheet.Store(*target)) return nullptr;
  target->name = name;
  (void)made.release();
  return target;
}

PressOutcome CChipsLibDlgForm::AddPackage() {
  TreeItem* dest = tree_.Destination();
  if (dest == nullptr || dest->node->ReadOnly()) return PressOutcome::Done(false);
  Check refused;
  CChipObjLayout* layout = ApplyPackage(nullptr, *dest->node, refused);
  if (refused) return PressOutcome::Refused(*refused);
  CChipsBrowserNode_Dir* folder = ChipsFolderOf(*dest->node);
  if (layout == nullptr || folder == nullptr) return PressOutcome::Done(false);
  CChipsBrowserNode_Chip* added = folder->AddItem(layout);
  dest->node->MarkModified();
  tree_.Fill();
  tree_.Select(tree_.FindKey(added));
  ShowTree();
  return PressOutcome::Done(false);
}

PressOutcome CChipsLibDlgForm::UpdatePackage() {
  TreeItem* item = tree_.Selected();
  CChipsBrowserNode_Chip* chip = item != nullptr ? ChipsItemOf(*item->node) : nullptr;
  if (chip == nullptr || item->node->ReadOnly() || item->parent == nullptr) return PressOutcome::Done(false);
  Check refused;
  CChipObjLayout* layout = ApplyPackage(chip->GetLayout(), *item->parent->node, refused);
  if (refused) return PressOutcome::Refused(*refused);
  if (layout == nullptr) return PressOutcome::Done(false);
  if (layout != chip->GetLayout()) chip->SetLayout(layout);
  item->node->MarkModified();
  tree_.Fill();
  ShowTree();
  return PressOutcome::Done(false);
}

LibraryFilePresses CChipsLibDlgForm::FilePresses() {
  return {manager_,
          tree_,
          {cl::kNewLibrary, cl::kOpenLibrary, cl::kCloseLibrary, cl::kSaveLibrary, cl::kSaveLibraryAs},
          Remembered<chips_lib_dlg_form::ChipsLibraryNameCounts>().library,
          [](const ILibraryNode& node) -> ILibrary* { return ChipsLibraryOf(node); },
          [this] { ShowTree(); },
          [this] { return UpdatePackage(); }};  // the package being edited goes in first
}

LibraryTreePresses CChipsLibDlgForm::TreePresses() {
  return {*this,
          tree_,
          {cl::kNewFolder, cl::kSearch, cl::kDelete, cl::kClear, cl::kFindNext, cl::kSelect},
          selectionMode_,
          [this] { ShowTree(); },
          [this] { return *FilePresses().Press(cl::kCloseLibrary); },
          "IC Packages ",
          Remembered<chips_lib_dlg_form::ChipsLibraryNameCounts>().folder};
}

void CChipsLibDlgForm::StoreProperties() {
  // Select: the caller takes the package chosen.
  if (const CChipObjLayout* layout = GetSelectedLayout(); layout != nullptr && chosen_) chosen_(*layout);
}

std::optional<ValueTable> CChipsLibDlgForm::TableOf(int id) {
  return sheets_[static_cast<std::size_t>(kind_)]->TableOf(PageIndexOf(id), id);
}

void CChipsLibDlgForm::OnUnitsChanging() {
  for (std::int32_t kind = 0; kind < 6; ++kind) {
    CChipPropsTabs& sheet = *sheets_[static_cast<std::size_t>(kind)];
    const int page = sheet.CurrentPage();
    (void)sheet.Read(ContextOf(kind));
    sheet.SelectPage(page);
  }
  CPropDlgBaseForm::OnUnitsChanging();
}

}  // namespace modeller
