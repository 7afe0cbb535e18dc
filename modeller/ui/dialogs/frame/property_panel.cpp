#include "modeller/ui/dialogs/frame/property_panel.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "common/text/user_prompt.hpp"
#include "common/ui/foo_button.hpp"
#include "common/ui/sketch_picture.hpp"
#include "common/ui/unit_label.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/frame/greyed_choice.hpp"
#include "modeller/ui/dialogs/frame/linear_func_dlg.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "platform/gui/button_pictures.hpp"
#include "platform/gui/cell_grid.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/radio_group.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {
constexpr int kGap = 4;
// A row editor's grid: at most this wide (its columns scroll), this low and high.
constexpr int kGridWidest = 720, kGridLowest = 120, kGridHighest = 240;

// The toolkit's window ids end below 32767; a larger control number (a value editor's table
// button, its edit's + 30000) gets a window id of the toolkit's and is reached by its window.
int WindowId(int id) { return id < 32767 ? id : wxID_ANY; }

const char* ButtonCaption(int id) {
  switch (id) {
    case form_buttons::kOk: return "OK";
    case form_buttons::kCancel: return "Cancel";
    case form_buttons::kApply: return "&Apply";
    case form_buttons::kUnits: return "&Units...";
    default: return "";
  }
}
}  // namespace

CPropertyPanel::CPropertyPanel(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                               const std::vector<FrameItem>& layout, int panels, common::IUserPrompt& prompt)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)),
      prompt_(prompt) {
  SetEscapeId(form_buttons::kCancel);
  SetAffirmativeId(form_buttons::kOk);
  form_->Open();  // a choice's items may follow the use, modal or modeless
  Build(layout, panels);
  ShowForm();
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Pressed(form_buttons::kCancel); });
}

CPropertyPanel::~CPropertyPanel() {
  // Gone without being closed (its owner went first): the document's edit ends as cancelled.
  if (form_->IsModeless() && !form_->Closed()) form_->Press(form_buttons::kCancel);
}

wxWindow* CPropertyPanel::Item(int id, int panel) const {
  const auto it = items_.find({panel, id});
  return it != items_.end() ? it->second : nullptr;
}

namespace {

// A list shows its items' words; their mnemonics belong to radio buttons.
wxString ListText(const std::string& text) { return wxStripMenuCodes(gui::ToWx(text), wxStrip_Mnemonics); }

bool HasMnemonics(const std::vector<std::string>& items) {
  for (const std::string& text : items)
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
      if (text[i] == '&' && text[i + 1] != '&' && text[i + 1] != ' ') return true;
  return false;
}

}  // namespace

void CPropertyPanel::Build(const std::vector<FrameItem>& layout, int panels) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The panels' place, owned by the top sizer once the layout names it; a layout without panels
  // has none.
  wxBoxSizer* slot = panels > 0 ? new wxBoxSizer(wxVERTICAL) : nullptr;
  std::vector<wxFlexGridSizer*> grids;
  for (int p = 0; p < panels; ++p) {
    auto* panel = new wxPanel(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    // A picture of the panel's lengths may stand beside its fields.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 1, wxEXPAND);
    panel->SetSizer(row);
    panels_.push_back(panel);
    rows_.push_back(row);
    grids.push_back(grid);
    slot->Add(panel, 0, wxEXPAND);
  }
  auto* own = new wxFlexGridSizer(2, kGap, kGap);
  own->AddGrowableCol(1);
  ownRow_ = new wxBoxSizer(wxHORIZONTAL);
  ownRow_->Add(own, 1, wxEXPAND);
  top->Add(ownRow_, 0, wxEXPAND | wxALL, kGap * 2);
  wxFlexGridSizer* after_slot = nullptr;
  bool slot_added = false;
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons_ = buttons;
  wxFlexGridSizer* own_grid = own;
  // The row of each grid's last edit, which buttons laid out beside it join.
  std::map<wxFlexGridSizer*, wxBoxSizer*> row_of;
  // A row editor's cells and button stand in its grid: their lines give its columns' labels.
  std::map<std::pair<int, int>, const FrameItem*> in_grid;
  for (const FrameItem& item : layout)
    if (const FormControl* c = form_->Controls().FindIn(item.id, item.panel); c != nullptr && !c->cells.empty()) {
      for (int cell : c->cells) in_grid[{item.panel, cell}] = nullptr;
      in_grid[{item.panel, c->enter}] = nullptr;
    }
  for (const FrameItem& item : layout)
    if (auto at = in_grid.find({item.panel, item.id}); at != in_grid.end()) at->second = &item;
  int last_group = 0;  // the group of the last radio button: a button of another starts its own
  for (const FrameItem& item : layout) {
    const bool starts_group = item.radioGroup != 0 && item.radioGroup != last_group;
    if (item.radioGroup != 0) last_group = item.radioGroup;
    if (in_grid.count({item.panel, item.id}) != 0) continue;
    if (item.id == kPanelSlot) {
      if (slot == nullptr) continue;
      top->Add(slot, 0, wxEXPAND | wxLEFT | wxRIGHT, kGap * 2);
      slot_added = true;
      after_slot = new wxFlexGridSizer(2, kGap, kGap);
      after_slot->AddGrowableCol(1);
      top->Add(after_slot, 0, wxEXPAND | wxALL, kGap * 2);
      own_grid = after_slot;
      continue;
    }
    const FormControl* control = form_->Controls().FindIn(item.id, item.panel);
    if (control == nullptr) continue;
    wxWindow* parent = item.panel == kDialogItself ? static_cast<wxWindow*>(this) : panels_.at(item.panel);
    wxFlexGridSizer* grid = item.panel == kDialogItself ? own_grid : grids.at(item.panel);
    wxWindow* window = nullptr;
    wxWindow* caption = nullptr;  // the label beside the field, shown and hidden with it
    const auto label = [&] {
      if (item.category >= 0 && form_->Host().units != nullptr) {
        auto* unit = new common::CUnitLabel(parent, item.label, gui::ToWx(item.caption), *form_->Host().units,
                                            item.category, this);
        labels_.push_back(unit);
        caption = unit;
      } else {
        caption = new wxStaticText(parent, item.label, gui::ToWx(item.caption));
      }
      grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    };
    switch (control->kind) {
      case ControlKind::kEdit:
        label();
        if (item.readOnlyText)
          window = new wxTextCtrl(parent, item.id, wxEmptyString, wxDefaultPosition, wxSize(480, 320),
                                  wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
        else if (item.multiLine)
          window = new wxTextCtrl(parent, item.id, "", wxDefaultPosition, wxSize(-1, 72), wxTE_MULTILINE);
        else
          window = new wxTextCtrl(parent, item.id);
        row_of[grid] = new wxBoxSizer(wxHORIZONTAL);
        row_of[grid]->Add(window, 1, wxEXPAND);
        grid->Add(row_of[grid], 1, wxEXPAND);
        break;
      case ControlKind::kChoice: {
        if (!control->cells.empty()) {
          label();
          std::vector<GridColumn> columns;
          for (int cell : control->cells) {
            const FrameItem* line = in_grid[{item.panel, cell}];
            columns.push_back(line != nullptr ? GridColumn{line->caption, line->category} : GridColumn{});
          }
          window = BuildRowGrid(parent, item, *control, std::move(columns));
          grid->Add(window, 1, wxEXPAND);
          break;
        }
        // Items that carry their mnemonics are a radio group's buttons: a drop-down would show the "&".
        const bool radio = item.radio || (!item.listBox && HasMnemonics(control->items));
        wxArrayString items;
        for (const std::string& text : control->items) items.Add(radio ? gui::ToWx(text) : ListText(text));
        if (radio) {
          // A few short choices side by side, more in a column.
          const bool row = control->items.size() <= 3;
          window = new gui::RadioGroup(parent, item.id, item.caption, control->items, row);
          grid->Add(window, 1, wxEXPAND);
          grid->AddSpacer(0);
          break;
        }
        label();
        if (item.listBox)
          window = new wxListBox(parent, item.id, wxDefaultPosition, wxSize(-1, 150), items, wxLB_SINGLE);
        else if (item.greyable)
          window = new CGreyedChoice(parent, item.id, items);
        else
          window = new wxChoice(parent, item.id, wxDefaultPosition, wxDefaultSize, items);
        grid->Add(window, 1, wxEXPAND);
        break;
      }
      case ControlKind::kCheck:
        if (item.radioGroup != 0)
          window = new wxRadioButton(parent, item.id, gui::ToWx(item.caption), wxDefaultPosition, wxDefaultSize,
                                     starts_group ? wxRB_GROUP : 0);
        else
          window = new wxCheckBox(parent, item.id, gui::ToWx(item.caption));
        grid->Add(window, 0);
        grid->AddSpacer(0);
        break;
      case ControlKind::kButton:
        if (item.dropDown) {
          window = new common::FooButton(parent, item.id);
          if (item.beside && row_of[grid] != nullptr) {
            row_of[grid]->Add(window, 0, wxLEFT, kGap);
          } else {
            grid->Add(window, 0);
            grid->AddSpacer(0);
          }
          break;
        }
        if (item.picture != nullptr) {
          // A picture button names its action in its tip.
          const wxSize size(16, 16);
          window = new wxBitmapButton(parent, WindowId(item.id),
                                      gui::PictureAt(gui::SvgButtonPicture(ui::PictureSvg(item.picture), size), size));
          window->SetToolTip(wxStripMenuCodes(gui::ToWx(item.caption), wxStrip_Mnemonics));
        } else if (item.toggle) {
          window = new wxToggleButton(parent, WindowId(item.id), gui::ToWx(item.caption));
        } else {
          // Without a caption of the layout's: the form's own words, or the standard button's.
          const std::string caption = *item.caption != '\0' ? item.caption : !control->text.empty() ? control->text : ButtonCaption(item.id);
          window = new wxButton(parent, WindowId(item.id), gui::ToWx(caption));
        }
        if (item.panel == kDialogItself && (item.id == form_buttons::kOk || item.id == form_buttons::kCancel ||
                                            item.id == form_buttons::kApply || item.id == form_buttons::kUnits))
          buttons->Add(window, 0, wxLEFT, kGap);
        else if (item.beside && row_of[grid] != nullptr)
          row_of[grid]->Add(window, 0, wxLEFT, kGap);
        else
          grid->Add(window, 0), grid->AddSpacer(0);
        break;
    }
    items_[{item.panel, item.id}] = window;
    if (caption != nullptr) captions_[window] = caption;
    BindControl(window, *control);
  }
  // Panels without a place in the layout still stand in the dialog, below its own controls.
  if (slot != nullptr && !slot_added) top->Add(slot, 0, wxEXPAND | wxLEFT | wxRIGHT, kGap * 2);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, kGap * 2);
  SetSizerAndFit(top);
}

std::vector<std::string> CPropertyPanel::ColumnLabels(const std::vector<GridColumn>& columns) const {
  std::vector<std::string> labels;
  for (const GridColumn& column : columns) {
    std::string text = gui::FromWx(wxStripMenuCodes(gui::ToWx(column.caption), wxStrip_Mnemonics));
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
      std::string unit;
      if (column.category >= 0 && form_->Host().units != nullptr) {
        const common::CUnitsCategory& c = form_->Host().units->Category(column.category);
        if (!c.units.empty()) unit = c.CurrentUnit().name;
      }
      text.replace(at, 2, unit);
    }
    labels.push_back(text);
  }
  return labels;
}

wxWindow* CPropertyPanel::BuildRowGrid(wxWindow* parent, const FrameItem& item, const FormControl& control,
                                       std::vector<GridColumn> columns) {
  auto* grid = new gui::CellGrid(parent, item.id, ColumnLabels(columns));
  const int id = control.id, panel = control.panel;
  grids_.push_back({grid, std::move(columns)});
  grid->OnAccept([this, id, panel](int row, int column, const std::string& text) -> std::optional<std::string> {
    const Check refused = form_->EditRowCell(id, panel, row, column, text);
    if (!refused) return std::nullopt;
    return refused->text;
  });
  grid->OnRefused([this](const std::string& words) { common::ShowWarningMessage(prompt_, words); });
  grid->OnEdited([this] { ShowForm(); });
  grid->OnRowChosen([this, id](int row) {
    (void)form_->Choose(id, row);
    CallAfter([this] { ShowForm(); });
  });
  return grid;
}

void CPropertyPanel::ShowRowGrid(gui::CellGrid& grid, const FormControl& control) {
  std::vector<std::vector<gui::GridCell>> rows;
  for (const std::vector<RowCell>& cells : form_->RowEditorCells(control.id, control.panel)) {
    std::vector<gui::GridCell>& row = rows.emplace_back();
    for (const RowCell& cell : cells) row.push_back({cell.text, cell.enabled && control.enabled, cell.items});
  }
  for (const auto& [window, columns] : grids_)
    if (window == &grid) grid.SetColumnLabels(ColumnLabels(columns));
  grid.SetRows(rows, control.itemsNameRows ? control.items : std::vector<std::string>{});
  grid.SetCurrentRow(control.value);
  // The grid's best width is all its columns: a narrower grid scrolls them.
  const wxSize best = grid.GetBestSize();
  grid.SetMinSize(wxSize(std::min(best.x, kGridWidest), std::clamp(best.y, kGridLowest, kGridHighest)));
}

void CPropertyPanel::AddSketch(int panel, int id, common::Sketch sketch, const wxSize& size) {
  const bool own = panel == kDialogItself;
  wxWindow* parent = own ? static_cast<wxWindow*>(this) : panels_.at(static_cast<std::size_t>(panel));
  wxBoxSizer* row = own ? ownRow_ : rows_.at(static_cast<std::size_t>(panel));
  row->Add(new common::CSketchPicture(parent, id, std::move(sketch), size), 0, wxLEFT | wxALIGN_TOP, kGap * 2);
  if (!own) parent->Layout();
  GetSizer()->SetSizeHints(this);
}

void CPropertyPanel::BindControl(wxWindow* window, const FormControl& control) {
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::kEdit:
      window->Bind(wxEVT_TEXT, [this, id, window](wxCommandEvent&) {
        if (showing_) return;
        form_->SetText(id, gui::FromWx(static_cast<wxTextCtrl*>(window)->GetValue()));
        ShowForm();
      });
      break;
    case ControlKind::kCheck:
      // A radio button's click turns it on; the form turns the others of its group off.
      if (dynamic_cast<wxRadioButton*>(window) != nullptr)
        window->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
          const Check refused = form_->SetCheck(id, true);
          ShowForm();
          if (refused) Refuse(*refused);
        });
      window->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent& e) {
        const Check refused = form_->SetCheck(id, e.IsChecked());
        ShowForm();
        if (refused) Refuse(*refused);
        if (std::shared_ptr<CPropDlgBaseForm> opened = form_->TakeOpenedDialog()) {
          RunAbove(std::move(opened));
          ShowForm();
        }
      });
      break;
    case ControlKind::kChoice:
      if (dynamic_cast<gui::CellGrid*>(window) != nullptr) break;  // its edits reach the form itself
      // A list box's double click is its dialog's OK.
      if (dynamic_cast<wxListBox*>(window) != nullptr)
        window->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Pressed(form_buttons::kOk); });
      if (auto* group = dynamic_cast<gui::RadioGroup*>(window)) {
        group->OnChosen([this, id](int row) {
          const Check refused = form_->Choose(id, row);
          ShowForm();
          if (refused) Refuse(*refused);
        });
        break;
      }
      window->Bind(dynamic_cast<CGreyedChoice*>(window) != nullptr ? wxEVT_COMBOBOX
                   : dynamic_cast<wxListBox*>(window) != nullptr   ? wxEVT_LISTBOX
                                                                   : wxEVT_CHOICE,
                   [this, id](wxCommandEvent& e) {
                     const Check refused = form_->Choose(id, e.GetSelection());
                     ShowForm();
                     if (refused) Refuse(*refused);
                   });
      break;
    case ControlKind::kButton:
      // On the dialog: a press reaches it from the button as any command does.
      if (WindowId(id) != id) {
        window->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Pressed(id); });
        break;
      }
      Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Pressed(id); }, id);
      Bind(wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) { Pressed(id); }, id);
      break;
  }
}

void CPropertyPanel::ShowForm() {
  showing_ = true;
  for (const FormControl& c : form_->Controls().All()) {
    wxWindow* window = Item(c.id, c.panel);
    if (window == nullptr) continue;
    window->Enable(c.enabled);
    window->Show(c.shown);
    if (const auto caption = captions_.find(window); caption != captions_.end()) caption->second->Show(c.shown);
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
      // Only a text that differs: the caret of the field being typed in stays where it is.
      if (gui::FromWx(text->GetValue()) != c.text) text->ChangeValue(gui::ToWx(c.text));
    } else if (auto* button = dynamic_cast<wxRadioButton*>(window)) {
      // The group's button that is on (one turned off follows the one turned on).
      if (c.value != 0 && !button->GetValue()) button->SetValue(true);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
      check->SetValue(c.value != 0);
      if (!c.text.empty() && gui::FromWx(check->GetLabel()) != c.text) check->SetLabel(gui::ToWx(c.text));
    } else if (auto* greyable = dynamic_cast<CGreyedChoice*>(window)) {
      bool same = greyable->GetCount() == c.items.size();
      for (unsigned i = 0; same && i < greyable->GetCount(); ++i) same = greyable->GetString(i) == ListText(c.items[i]);
      if (!same) {
        greyable->Clear();
        for (const std::string& item : c.items) greyable->Append(ListText(item));
      }
      greyable->SetGreyed(c.greyed);
      greyable->SetSelection(c.value);
    } else if (auto* cells = dynamic_cast<gui::CellGrid*>(window)) {
      ShowRowGrid(*cells, c);
    } else if (auto* radio = dynamic_cast<gui::RadioGroup*>(window)) {
      for (int i = 0; i < radio->Count(); ++i)
        radio->EnableRow(i, std::find(c.greyed.begin(), c.greyed.end(), i) == c.greyed.end());
      radio->SetSelection(c.value);
    } else if (auto* choice = dynamic_cast<wxControlWithItems*>(window)) {
      // A list the form changed (a sheet's tab row gaining its expert pages, a row's text).
      bool same = choice->GetCount() == c.items.size();
      for (unsigned i = 0; same && i < choice->GetCount(); ++i) same = choice->GetString(i) == ListText(c.items[i]);
      if (!same) {
        choice->Clear();
        for (const std::string& item : c.items) choice->Append(ListText(item));
      }
      choice->SetSelection(c.value);
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(window)) {
      toggle->SetValue(c.value != 0);
    }
  }
  for (std::size_t p = 0; p < panels_.size(); ++p) panels_[p]->Show(static_cast<int>(p) == form_->ShownPanel());
  showing_ = false;
  AfterShowForm();
  Layout();
  if (body_ != nullptr) gui::RefitBody(*body_);
}

bool CPropertyPanel::Show(bool show) {
  if (show && !fitted_) {
    fitted_ = true;
    body_ = gui::FitDialogToScreen(*this, buttons_, placed_);
  }
  return wxDialog::Show(show);
}

void CPropertyPanel::Refuse(const Refusal& refusal) {
  // A refusal without a text (a question the user cancelled) only puts him back at the control.
  if (!refusal.text.empty()) common::ShowWarningMessage(prompt_, refusal.text);
  wxWindow* window = Item(refusal.control, kDialogItself);
  if (window == nullptr && form_->ShownPanel() >= 0) window = Item(refusal.control, form_->ShownPanel());
  for (int p = 0; window == nullptr && p < static_cast<int>(panels_.size()); ++p) window = Item(refusal.control, p);
  if (window == nullptr) return;
  window->SetFocus();
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) text->SelectAll();
}

void CPropertyPanel::Pressed(int id) {
  const PressOutcome out = form_->Press(id);
  ShowForm();
  for (common::CUnitLabel* label : labels_) label->UpdateUnit();
  if (out.refusal) Refuse(*out.refusal);
  if (out.child) {
    RunAbove(out.child);
    ShowForm();
  }
  Finish(out.closed);
}

void CPropertyPanel::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (auto table = std::dynamic_pointer_cast<CTableDlgForm>(form)) {
    CLinearFuncDlg dialog(this, std::move(table), prompt_);
    dialog.ShowModal();
    return;
  }
  if (RunChildSetWindow(this, form, prompt_)) return;
  if (FrameWindows* windows = FrameWindowsOf(this))
    for (const auto& [key, run] : windows->childRunners)
      if (run(this, form, prompt_)) return;
}

void CPropertyPanel::Finish(bool closed) {
  if (!closed) return;
  if (IsModal()) {
    EndModal(form_->Accepted() ? wxID_OK : wxID_CANCEL);
  } else {
    Destroy();
  }
}

void CPropertyPanel::ShowModeless() {
  if (CKelviaDoc* doc = form_->Host().doc) doc->SetObjectDialogCancel([this] { Pressed(form_buttons::kCancel); });
  Show();
}

void CPropertyPanel::OnUnitsChanging() { form_->OnUnitsChanging(); }

void CPropertyPanel::OnUnitsChanged() {
  form_->OnUnitsChanged();
  for (common::CUnitLabel* label : labels_) label->UpdateUnit();
  ShowForm();
}

}  // namespace modeller
