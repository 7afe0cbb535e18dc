#include "window/editor_dialog.hpp"
#include "window/help_key.hpp"

#include <algorithm>

#include <wx/statbox.h>

#include "conversion/unit_names.hpp"
#include "editor/field_text.hpp"
#include "platform/gui/wx_text.hpp"
#include "window/unitra_app.hpp"
#include "window/window_ids.hpp"

namespace unitra::window {

namespace {

// A list refilled keeps its scroll position; the selection is the editor's.
void Fill(wxListBox* list, const std::vector<std::pair<std::string, int>>& items, int selected,
          std::vector<int>& data) {
  const int top = list->GetTopItem();
  list->Freeze();
  list->Clear();
  data.clear();
  for (const auto& [text, value] : items) {
    list->Append(gui::ToWx(text));
    data.push_back(value);
  }
  const auto found = std::find(data.begin(), data.end(), selected);
  if (found != data.end()) list->SetSelection(static_cast<int>(found - data.begin()));
  if (top > 0 && top < static_cast<int>(data.size())) list->SetFirstItem(top);
  list->Thaw();
}

int DataAt(const std::vector<int>& data, int item) {
  return item >= 0 && item < static_cast<int>(data.size()) ? data[static_cast<std::size_t>(item)] : -1;
}

}  // namespace

EditorDialog::EditorDialog(wxWindow* parent, UnitraApp& app)
    : wxDialog(parent, wxID_ANY, "Edit Variables", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      app_(app),
      editor_(app.Units()) {
  Build();
  ShowAll();
  CentreOnParent();
}

void EditorDialog::Build() {
  SetClientSize(ConvertDialogToPixels(wxSize(342, 165)));
  auto at = [&](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [&](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  auto button = [&](int id, const char* text, int x, int y) { new wxButton(this, id, text, at(x, y), size(44, 14)); };

  new wxStaticBox(this, wxID_ANY, "&Variables", at(7, 4), size(160, 132));
  quantities_ = new wxListBox(this, kQuantityListBox, at(14, 16), size(146, 82), 0, nullptr, wxLB_SINGLE);
  quantity_name_ = new wxTextCtrl(this, kQuantityName, "", at(14, 101), size(146, 12));
  quantity_name_->SetMaxLength(255);
  button(kAddQuantity, "A&dd", 14, 117);
  button(kRemoveQuantity, "R&emove", 65, 117);
  button(kRenameQuantity, "Upda&te", 116, 117);

  new wxStaticBox(this, wxID_ANY, "&Units", at(175, 4), size(160, 132));
  units_ = new wxListBox(this, kUnitList, at(182, 16), size(146, 50), 0, nullptr, wxLB_SINGLE);
  new wxStaticText(this, kUnitNameLabel, "&Name:", at(182, 71), size(30, 10));
  unit_name_ = new wxTextCtrl(this, kUnitName, "", at(214, 69), size(114, 12));
  unit_name_->SetMaxLength(255);
  new wxStaticText(this, kUnitScaleLabel, "&Scale:", at(182, 86), size(30, 10));
  unit_scale_ = new wxTextCtrl(this, kUnitScale, "", at(214, 84), size(114, 12));
  new wxStaticText(this, kUnitOffsetLabel, "&Offset:", at(182, 101), size(30, 10));
  unit_offset_ = new wxTextCtrl(this, kUnitOffset, "", at(214, 99), size(114, 12));
  button(kAddUnit, "&Add", 182, 117);
  button(kRemoveUnit, "&Remove", 233, 117);
  button(kUpdateUnit, "U&pdate", 284, 117);

  new wxStaticText(this, wxID_ANY, "Variables File:", at(7, 139), size(52, 10));
  path_ = new wxStaticText(this, kFileLabel, "default.var", at(60, 139), size(275, 10), wxST_ELLIPSIZE_START);
  button(kOpenFile, "Open...", 7, 150);
  button(kSaveFile, "Save", 54, 150);
  button(kSaveFileAs, "Save As...", 101, 150);
  button(kDefaultTable, "Default", 148, 150);
  button(wxID_OK, "OK", 195, 150);
  button(wxID_CANCEL, "Cancel", 242, 150);
  button(kHelpButton, "Help", 289, 150);

  Bind(wxEVT_BUTTON, &EditorDialog::OnCommand, this);
  HelpOnF1(*this);
  quantities_->Bind(wxEVT_LISTBOX, &EditorDialog::OnQuantitySelected, this);
  units_->Bind(wxEVT_LISTBOX, &EditorDialog::OnUnitSelected, this);
}

void EditorDialog::FillQuantities() {
  std::vector<std::pair<std::string, int>> items;
  for (int q : editor_.QuantityList()) items.emplace_back(ShownName(editor_.Table().Quantity(q).Name()), q);
  Fill(quantities_, items, editor_.SelectedQuantity(), quantity_data_);
}

void EditorDialog::FillUnits() {
  std::vector<std::pair<std::string, int>> items;
  const int q = editor_.SelectedQuantity();
  if (q >= 0) {
    const TUnitQuantity& quantity = editor_.Table().Quantity(q);
    for (int u = 0; u < quantity.UnitCount(); ++u) items.emplace_back(ShownName(quantity.Unit(u).name), u);
    quantity_name_->ChangeValue(gui::ToWx(ShownName(quantity.Name())));
  }
  Fill(units_, items, editor_.SelectedUnit(), unit_data_);
  ShowUnitFields();
}

void EditorDialog::ShowUnitFields() {
  const int q = editor_.SelectedQuantity();
  const int u = editor_.SelectedUnit();
  if (q < 0 || u < 0) return;
  const TUnitEntry& unit = editor_.Table().Quantity(q).Unit(u);
  unit_name_->ChangeValue(gui::ToWx(ShownName(unit.name)));
  unit_scale_->ChangeValue(gui::ToWx(FormatUnitNumber(unit.scale)));
  unit_offset_->ChangeValue(gui::ToWx(FormatUnitNumber(unit.offset)));
}

void EditorDialog::ShowPath() { path_->SetLabel(gui::ToWx(editor_.Path())); }

void EditorDialog::UpdateEnabled() {
  const EditorEnabled enabled = editor_.Enabled();
  auto enable = [&](int id, bool on) {
    if (wxWindow* w = FindWindow(id)) w->Enable(on);
  };
  enable(kRemoveQuantity, enabled.remove_quantity);
  enable(kRenameQuantity, enabled.rename_quantity);
  enable(kAddUnit, enabled.add_unit);
  for (int id : {kUnitName, kUnitScale, kUnitOffset, kUnitNameLabel, kUnitScaleLabel, kUnitOffsetLabel})
    enable(id, enabled.unit_fields);
  enable(kRemoveUnit, enabled.remove_unit);
  enable(kUpdateUnit, enabled.update_unit);
  enable(kSaveFile, enabled.save);
}

void EditorDialog::ShowAll() {
  ShowPath();
  FillQuantities();
  FillUnits();
  UpdateEnabled();
}

void EditorDialog::ReadUnitFields(std::string& name, double& scale, double& offset) const {
  name = StoredName(gui::FromWx(unit_name_->GetValue().Left(255)));
  scale = ReadUnitNumber(gui::FromWx(unit_scale_->GetValue()));
  offset = ReadUnitNumber(gui::FromWx(unit_offset_->GetValue()));
}

std::optional<std::string> EditorDialog::ChooseFile(bool save) {
  gui::FileRequest request;
  request.filter = kUnitsFilter;
  request.save = save;
  request.default_extension = kUnitsExtension;
  request.initial_path = editor_.Path();
  request.overwrite_prompt = save;
  request.must_exist = !save;
  request.owner = this;
  return app_.GetPrompt().ChooseFile(request);
}

void EditorDialog::SayNotSaved(const std::string& path) {
  app_.MessageBox("The units table could not be saved to\n" + path, gui::Buttons::ok, gui::Icon::error);
}

void EditorDialog::OnQuantitySelected(wxCommandEvent& event) {
  editor_.SelectQuantity(DataAt(quantity_data_, event.GetSelection()));
  FillUnits();
  UpdateEnabled();
}

void EditorDialog::OnUnitSelected(wxCommandEvent& event) {
  editor_.SelectUnit(DataAt(unit_data_, event.GetSelection()));
  ShowUnitFields();
  UpdateEnabled();
}

void EditorDialog::OnCommand(wxCommandEvent& event) {
  std::string name;
  double scale = 1.0, offset = 0.0;
  switch (event.GetId()) {
    case wxID_OK:
      editor_.CommitTo(app_.Units());
      EndModal(wxID_OK);
      return;
    case wxID_CANCEL:
      EndModal(wxID_CANCEL);
      return;
    case kHelpButton:
      app_.ShowHelpTopic(kEditorHelpTopic);
      return;
    case kAddQuantity:
      editor_.AddQuantity(StoredName(gui::FromWx(quantity_name_->GetValue().Left(255))));
      break;
    case kRemoveQuantity:
      editor_.RemoveQuantity();
      break;
    case kRenameQuantity:
      editor_.RenameQuantity(StoredName(gui::FromWx(quantity_name_->GetValue().Left(255))));
      break;
    case kAddUnit:
      ReadUnitFields(name, scale, offset);
      editor_.AddUnit(name, scale, offset);
      break;
    case kRemoveUnit:
      editor_.RemoveUnit();
      break;
    case kUpdateUnit:
      ReadUnitFields(name, scale, offset);
      editor_.UpdateUnit(name, scale, offset);
      break;
    case kOpenFile:
      if (const std::optional<std::string> path = ChooseFile(false)) {
        std::string problem;
        if (!editor_.Open(*path, &problem)) {
          app_.MessageBox("The units table could not be read from\n" + *path + (problem.empty() ? "" : ":\n" + problem),
                          gui::Buttons::ok, gui::Icon::error);
        }
      }
      break;
    case kSaveFile:
      if (editor_.Save() == SaveOutcome::kFailed) {
        SayNotSaved(editor_.Path());
        break;
      }
      if (!editor_.Path().empty()) break;
      [[fallthrough]];  // no file yet: Save As
    case kSaveFileAs:
      if (const std::optional<std::string> path = ChooseFile(true)) {
        if (!editor_.SaveAs(*path)) SayNotSaved(*path);
      }
      break;
    case kDefaultTable:
      editor_.Default();
      break;
    default:
      event.Skip();
      return;
  }
  ShowAll();
}

bool OpenUnitsDialog(wxWindow* parent, UnitraApp& app) {
  EditorDialog dialog(parent, app);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace unitra::window
