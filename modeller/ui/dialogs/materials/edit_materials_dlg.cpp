#include "modeller/ui/dialogs/materials/edit_materials_dlg.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "common/text/user_prompt.hpp"
#include "common/ui/unit_label.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/ui/dialogs/materials/material_captions.hpp"
#include "modeller/ui/dialogs/materials/material_tree_images.hpp"
#include "modeller/ui/dialogs/materials/select_material_dlg.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace edit_materials_dlg {

namespace ids = edit_materials_controls;
constexpr int kGap = 4;

// What a tree item stands for.
struct ItemData : wxTreeItemData {
  ItemData(TreePlace p, CMaterialObj* m) : place(p), material(m) {}
  TreePlace place;
  CMaterialObj* material;
};

// A folder's or a material's pictures, normal and selected.
wxTreeItemId Append(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text, ItemData* data, int kind) {
  const int image = MaterialTreeImage(kind, data->material == nullptr);
  const wxTreeItemId item = tree.AppendItem(parent, text, image, image, data);
  tree.SetItemImage(item, image + 1, wxTreeItemIcon_Selected);
  tree.SetItemImage(item, image + 1, wxTreeItemIcon_SelectedExpanded);
  return item;
}

const ItemData* DataOf(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  return item.IsOk() ? static_cast<const ItemData*>(tree.GetItemData(item)) : nullptr;
}

}  // namespace edit_materials_dlg

CEditMaterialsDlg::CEditMaterialsDlg(wxWindow* parent, CAppObj& app, const CMaterialObj* first)
    : wxDialog(parent, 4501, "Materials Library", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      app_(app),
      prompt_(app.Context().Prompt()) {
  namespace ids = edit_materials_dlg::ids;
  using edit_materials_dlg::kGap;
  MakeForm();
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxButton(this, ids::kLibraryMenu, " Materials &Library File >>"), 0, wxALL, kGap);
  tree_ = new wxTreeCtrl(this, ids::kTree, wxDefaultPosition, wxSize(260, 320),
                         wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
  tree_->SetIndent(15);
  tree_->AssignImageList(MakeMaterialTreeImages());
  left->Add(tree_, 1, wxEXPAND | wxALL, kGap);
  top->Add(left, 1, wxEXPAND);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxFlexGridSizer(2, kGap, kGap);
  head->Add(new wxStaticText(this, wxID_ANY, "Material &Name:"), 0, wxALIGN_CENTER_VERTICAL);
  widgets_[{kDialogItself, ids::kName}] = new wxTextCtrl(this, ids::kName);
  head->Add(widgets_[{kDialogItself, ids::kName}], 1, wxEXPAND);
  head->Add(new wxStaticText(this, wxID_ANY, "Material &Type:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* kind = new wxChoice(this, ids::kKind);
  for (const std::string& item : form_->Control(ids::kKind).items) kind->Append(gui::ToWx(item));
  widgets_[{kDialogItself, ids::kKind}] = kind;
  head->Add(kind, 1, wxEXPAND);
  head->AddGrowableCol(1);
  right->Add(head, 0, wxEXPAND | wxALL, kGap);

  // The pages share one place; the shown kind's is visible.
  common::CUnitsTable& units = app_.Context().Units();
  for (int k = 0; k < kMaterialKindCount; ++k) {
    auto* page = new wxPanel(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(3, kGap, kGap);
    for (const MaterialPageField& f : MaterialPageFields(k)) {
      wxWindow* box = f.optional_box ? static_cast<wxWindow*>(new wxCheckBox(page, f.optional_box, "")) : nullptr;
      if (box) widgets_[{k, f.optional_box}] = box;
      grid->Add(box != nullptr ? box : new wxStaticText(page, wxID_ANY, ""), 0, wxALIGN_CENTER_VERTICAL);
      const std::int32_t category = GetParamUnitType(f.param);
      if (category >= 0 && category < units.CategoryCount()) {
        auto* label = new common::CUnitLabel(page, wxID_ANY, gui::ToWx(MaterialValueTemplate(f.param)), units,
                                             category, this);
        labels_[{k, f.control}] = label;
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
      } else {
        grid->Add(new wxStaticText(page, wxID_ANY, gui::ToWx(MaterialValueCaption(f.param, units))), 0,
                  wxALIGN_CENTER_VERTICAL);
      }
      wxWindow* value = f.rule == FieldRule::kFlag ? static_cast<wxWindow*>(new wxCheckBox(page, f.control, ""))
                                                   : new wxTextCtrl(page, f.control);
      widgets_[{k, f.control}] = value;
      grid->Add(value, 1, wxEXPAND);
    }
    grid->AddGrowableCol(2);
    page->SetSizer(grid);
    pages_[static_cast<std::size_t>(k)] = page;
    right->Add(page, 0, wxEXPAND | wxALL, kGap);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& [id, label] : {std::pair{ids::kAdd, "&Add"}, std::pair{ids::kUpdate, "&Update"},
                                  std::pair{ids::kRemoveAll, "Remove &All"}, std::pair{ids::kRemove, "&Remove"}})
    buttons->Add(widgets_[{kDialogItself, id}] = new wxButton(this, id, label), 0, wxALL, kGap);
  right->AddStretchSpacer();
  right->Add(buttons, 0, wxALIGN_RIGHT);
  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  closing->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALL, kGap);
  auto* help = new wxButton(this, wxID_HELP, "Help");  // the help command's own id is beyond the toolkit's
  help->Disable();  // no help book page yet
  closing->Add(help, 0, wxALL, kGap);
  right->Add(closing, 0, wxALIGN_RIGHT);
  top->Add(right, 1, wxEXPAND);
  SetSizerAndFit(top);
  static_cast<wxButton*>(FindWindow(ids::kUpdate))->SetDefault();
  SetEscapeId(wxID_CANCEL);

  BuildTree();
  if (first != nullptr) form_->SelectMaterial(const_cast<CMaterialObj*>(first));
  SelectItemOf(form_->Current());
  Push();
  // Sized with only the shown kind's page in it.
  gui::FitDialogToScreen(*this, nullptr);

  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelChanged(); });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE) OnButton(edit_materials_dlg::ids::kRemove);
    else e.Skip();
  });
  tree_->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) {
    const auto* data = edit_materials_dlg::DataOf(*tree_, e.GetItem());
    if (data == nullptr || data->material == nullptr) return;
    dragged_ = e.GetItem();
    e.Allow();
    drag_timer_.Start(50);
  });
  tree_->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragged_.IsOk()) DragOver(e.GetPosition(), e.ControlDown());
    e.Skip();
  });
  // The capture went elsewhere: the drag ends without a drop.
  tree_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent& e) {
    EndDragState();
    e.Skip();
  });
  drag_timer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnDragTimer(); });
  tree_->Bind(wxEVT_TREE_END_DRAG, [this](wxTreeEvent& e) { OnEndDrag(e); });
  kind->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    Pull();
    form_->ChooseKind(e.GetSelection());
    Push();
  });
  for (int k = 0; k < kMaterialKindCount; ++k)
    for (const MaterialPageField& f : MaterialPageFields(k))
      if (f.optional_box)
        widgets_[{k, f.optional_box}]->Bind(wxEVT_CHECKBOX, [this, box = f.optional_box](wxCommandEvent& e) {
          Pull();
          form_->SetBox(box, e.IsChecked());
          Push();
        });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == wxID_CANCEL || e.GetId() == wxID_HELP) {
      e.Skip();
      return;
    }
    OnButton(e.GetId());
  });
  tree_->SetFocus();
}

CEditMaterialsDlg::~CEditMaterialsDlg() { drag_timer_.Stop(); }

common::CUnitLabel* CEditMaterialsDlg::UnitLabel(int page, int id) const {
  const auto found = labels_.find({page, id});
  return found != labels_.end() ? found->second : nullptr;
}

void CEditMaterialsDlg::OnUnitsChanging() {
  Pull();
  // A text that is no number keeps the page's last value; the new unit shows that one.
  form_->UnitsChanging();
}

void CEditMaterialsDlg::OnUnitsChanged() {
  for (auto& [place, label] : labels_) label->UpdateUnit();
  form_->UnitsChanged();
  Push();
  app_.OnUnitsTableChanged();
  Layout();
}

void CEditMaterialsDlg::MakeForm() {
  EditMaterialsHost host;
  host.builtin = &app_.BuiltInMaterials();
  host.library = app_.MaterialsLibraryOpen();
  host.units = &app_.Context().Units();
  host.confirm = [this](int message) { return common::AskYesNo(prompt_, EditMaterialsMessageText(message)); };
  // host.rename stays empty: the program's name-conflict dialog answers.
  form_ = std::make_unique<CEditMaterialsDlgForm>(std::move(host));
}

wxWindow* CEditMaterialsDlg::Widget(int id, int panel) {
  const auto found = widgets_.find({panel, id});
  return found != widgets_.end() ? found->second : nullptr;
}

void CEditMaterialsDlg::BuildTree() {
  using edit_materials_dlg::ItemData;
  ++lock_;
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot("");
  using edit_materials_dlg::Append;
  standard_root_ = Append(*tree_, root, "Standard Materials", new ItemData(TreePlace::kStandardRoot, nullptr), -1);
  tree_->SetItemBold(standard_root_);
  std::vector<wxTreeItemId> folders;
  for (std::int32_t c = 0; c < GetSolidCategoryCount(); ++c)
    folders.push_back(Append(*tree_, standard_root_, gui::ToWx(GetSolidCategoryName(c)),
                             new ItemData(TreePlace::kStandardFolder, nullptr), -1));
  // Liquids, gases, surfaces, PCMs in the kind combo's order after the solids.
  std::array<wxTreeItemId, kMaterialKindCount> kind_folders{};
  for (const auto& [kind, name] : {std::pair{kKindLiquid, "Liquids"}, std::pair{kKindGas, "Gases"},
                                   std::pair{kKindSurface, "Surfaces"}, std::pair{kKindPCM, "PCM"}})
    kind_folders[static_cast<std::size_t>(kind)] =
        Append(*tree_, standard_root_, name, new ItemData(TreePlace::kStandardFolder, nullptr), -1);
  for (const wxTreeItemId& folder : folders) tree_->SetItemBold(folder);
  const CMaterialsContainer& builtin = app_.BuiltInMaterials();
  for (std::int32_t i = 0; i < builtin.GetCount(); ++i) {
    CMaterialObj* m = builtin.GetAt(i);
    const int kind = MaterialKindOf(m);
    wxTreeItemId folder;
    if (kind == kKindSolid) {
      const std::int32_t c = static_cast<const CMaterialSolid*>(m)->category;
      folder = folders[static_cast<std::size_t>(c >= 0 && c < GetSolidCategoryCount() ? c : kSolidOthers)];
    } else {
      folder = kind > 0 ? kind_folders[static_cast<std::size_t>(kind)] : folders[kSolidOthers];
    }
    Append(*tree_, folder, gui::ToWx(m->name), new ItemData(TreePlace::kStandardMaterial, m), kind);
  }
  BuildLibraryBranch();
  --lock_;
}

void CEditMaterialsDlg::BuildLibraryBranch() {
  using edit_materials_dlg::ItemData;
  ++lock_;
  if (library_root_.IsOk()) tree_->Delete(library_root_);
  library_root_ = wxTreeItemId();
  CMaterialsContainer* list = form_->LibraryList();
  if (list != nullptr) {
    const CKelviaLibUi& manager = app_.MaterialsLibrary();
    const std::string label = common::FormatMessage("Library-[%s]", manager.PathName());
    library_root_ = edit_materials_dlg::Append(*tree_, tree_->GetRootItem(), gui::ToWx(label),
                                               new ItemData(TreePlace::kLibraryRoot, nullptr), -1);
    tree_->SetItemBold(library_root_);
    for (std::int32_t i = 0; i < list->GetCount(); ++i)
      edit_materials_dlg::Append(*tree_, library_root_, gui::ToWx(list->GetAt(i)->name),
                                 new ItemData(TreePlace::kLibraryMaterial, list->GetAt(i)),
                                 MaterialKindOf(list->GetAt(i)));
    tree_->Expand(library_root_);
  }
  --lock_;
}

wxTreeItemId CEditMaterialsDlg::ItemOf(const CMaterialObj* material) const {
  if (material == nullptr) return {};
  // Library first: a material is in one list only.
  for (const wxTreeItemId& root : {library_root_, standard_root_}) {
    if (!root.IsOk()) continue;
    std::vector<wxTreeItemId> open{root};
    while (!open.empty()) {
      const wxTreeItemId at = open.back();
      open.pop_back();
      const auto* data = edit_materials_dlg::DataOf(*tree_, at);
      if (data != nullptr && data->material == material) return at;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree_->GetFirstChild(at, cookie); c.IsOk(); c = tree_->GetNextChild(at, cookie))
        open.push_back(c);
    }
  }
  return {};
}

void CEditMaterialsDlg::SelectItemOf(const CMaterialObj* material) {
  wxTreeItemId item = ItemOf(material);
  if (!item.IsOk()) {
    const TreePlace place = form_->Place();
    item = place == TreePlace::kLibraryRoot && library_root_.IsOk() ? library_root_ : standard_root_;
  }
  ++lock_;
  tree_->EnsureVisible(item);
  tree_->SelectItem(item);
  --lock_;
}

void CEditMaterialsDlg::Push() {
  for (FormControl& c : form_->Controls().All()) {
    wxWindow* w = Widget(c.id, c.panel);
    if (w == nullptr) continue;
    w->Enable(c.enabled);
    w->Show(c.shown);
    if (auto* text = dynamic_cast<wxTextCtrl*>(w)) text->ChangeValue(gui::ToWx(c.text));
    else if (auto* box = dynamic_cast<wxCheckBox*>(w)) box->SetValue(c.value != 0);
    else if (auto* choice = dynamic_cast<wxChoice*>(w)) choice->SetSelection(c.value);
  }
  for (int k = 0; k < kMaterialKindCount; ++k) pages_[static_cast<std::size_t>(k)]->Show(k == form_->ShownKind());
  Layout();
}

void CEditMaterialsDlg::Pull() {
  for (FormControl& c : form_->Controls().All()) {
    wxWindow* w = Widget(c.id, c.panel);
    if (auto* text = dynamic_cast<wxTextCtrl*>(w)) c.text = gui::FromWx(text->GetValue());
    else if (auto* box = dynamic_cast<wxCheckBox*>(w)) c.value = box->GetValue() ? 1 : 0;
  }
}

void CEditMaterialsDlg::Refuse(const Refusal& refusal) {
  common::ShowErrorMessage(prompt_, refusal.text);
  wxWindow* w = Widget(refusal.control, form_->ShownKind());
  if (w == nullptr) w = Widget(refusal.control, kDialogItself);
  if (w == nullptr) w = FindWindow(refusal.control);
  if (w == nullptr) return;
  w->SetFocus();
  if (auto* text = dynamic_cast<wxTextCtrl*>(w)) text->SelectAll();
}

void CEditMaterialsDlg::OnSelChanged() {
  if (lock_ > 0) return;
  Pull();
  const auto* data = edit_materials_dlg::DataOf(*tree_, tree_->GetSelection());
  form_->Select(data != nullptr ? data->place : TreePlace::kNothing, data != nullptr ? data->material : nullptr);
  Push();
}

void CEditMaterialsDlg::OnButton(int id) {
  namespace ids = edit_materials_dlg::ids;
  if (id == ids::kLibraryMenu) {
    OnLibraryMenu();
    return;
  }
  Pull();
  Check refusal;
  if (id == ids::kAdd) refusal = form_->Add().refusal;
  else if (id == ids::kUpdate) refusal = form_->Update().refusal;
  else if (id == ids::kRemove) refusal = form_->Remove();
  else if (id == ids::kRemoveAll) form_->RemoveAll();
  else return;
  BuildLibraryBranch();
  SelectItemOf(form_->Current());
  Push();
  if (refusal) Refuse(*refusal);
}

void CEditMaterialsDlg::DragOver(wxPoint at, bool ctrl) {
  int flags = 0;
  const wxTreeItemId target = tree_->HitTest(at, flags);
  const auto* from = edit_materials_dlg::DataOf(*tree_, dragged_);
  const auto* to = edit_materials_dlg::DataOf(*tree_, target);
  drag_cursor_ = from != nullptr && to != nullptr && target != dragged_
                     ? form_->DragCursor(from->material, to->place, to->material, ctrl)
                     : material_drag_cursors::kNoDrop;
  if (drop_target_.IsOk() && drop_target_ != target) tree_->SetItemDropHighlight(drop_target_, false);
  drop_target_ = drag_cursor_ != material_drag_cursors::kNoDrop ? target : wxTreeItemId();
  if (drop_target_.IsOk()) tree_->SetItemDropHighlight(drop_target_, true);
  tree_->SetCursor(drag_cursor_ == material_drag_cursors::kNoDrop ? wxCursor(wxCURSOR_NO_ENTRY)
                                                                   : MakeMaterialDragCursor(drag_cursor_ == 120));
}

void CEditMaterialsDlg::OnDragTimer() {
  if (!dragged_.IsOk()) {
    drag_timer_.Stop();
    return;
  }
  const wxPoint at = tree_->ScreenToClient(wxGetMousePosition());
  const int margin = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree_);
  if (const int step = DragScrollStep(at.y, tree_->GetClientSize().y, margin > 0 ? margin : 16); step != 0)
    tree_->ScrollLines(step);
  DragOver(at, wxGetKeyState(WXK_CONTROL));
}

void CEditMaterialsDlg::EndDragState() {
  dragged_ = wxTreeItemId();
  drag_timer_.Stop();
  if (drop_target_.IsOk()) tree_->SetItemDropHighlight(drop_target_, false);
  drop_target_ = wxTreeItemId();
  drag_cursor_ = material_drag_cursors::kNoDrop;
  tree_->SetCursor(wxNullCursor);
}

void CEditMaterialsDlg::OnEndDrag(wxTreeEvent& event) {
  const wxTreeItemId source = dragged_;
  EndDragState();
  const auto* from = edit_materials_dlg::DataOf(*tree_, source);
  const auto* to = edit_materials_dlg::DataOf(*tree_, event.GetItem());
  if (from == nullptr || to == nullptr || !form_->CanDrop(from->material, to->place, to->material)) return;
  form_->Drop(from->material, to->material, wxGetKeyState(WXK_CONTROL));
  BuildLibraryBranch();
  SelectItemOf(form_->Current());
  Push();
}

int LibraryMenuItemId(int index) { return wxID_HIGHEST + 101 + index; }

void CEditMaterialsDlg::OnLibraryMenu() {
  // The rows of the library's commands; the menu's items carry numbers of the toolkit's range.
  static constexpr std::pair<int, const char*> kRows[] = {{cmd::kNewMaterialsLibrary, "New Library"},
                                                          {cmd::kOpenMaterialsLibrary, "Open Library..."},
                                                          {cmd::kSaveMaterialsLibrary, "Save Library"},
                                                          {cmd::kSaveMaterialsLibraryAs, "Save Library As..."}};
  wxMenu menu;
  for (int i = 0; i < 4; ++i) menu.Append(LibraryMenuItemId(i), kRows[i].second);
  menu.Enable(LibraryMenuItemId(2), app_.MaterialsLibrary().IsModified());
  wxWindow* button = FindWindow(edit_materials_dlg::ids::kLibraryMenu);
  const int item = gui::TheApp().GetPrompt().ChooseMenuItem(button, menu, wxPoint(0, button->GetSize().y));
  int chosen = 0;
  for (int i = 0; i < 4; ++i)
    if (item == LibraryMenuItemId(i) && menu.IsEnabled(item)) chosen = kRows[i].first;
  if (chosen == 0 || !app_.runCommand) return;
  app_.runCommand(chosen);
  // The manager may have replaced the library: the form and its branch follow it.
  MakeForm();
  BuildLibraryBranch();
  SelectItemOf(nullptr);
  Push();
}

void EditMaterials(wxWindow* parent, CAppObj& app) {
  CEditMaterialsDlg dialog(parent, app, nullptr);
  dialog.ShowModal();
}

void RegisterMaterialDialogs(CAppObj& app) {
  app.runMaterialsEditor = [&app](const CMaterialObj* first) -> const CMaterialObj* {
    CEditMaterialsDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, app, first);
    dialog.ShowModal();
    return dialog.Current();
  };
  app.runSelectMaterial = [](CSelectMaterialDlgForm& form) {
    CSelectMaterialDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, form);
    return dialog.ShowModal() == wxID_OK;
  };
}

}  // namespace modeller
