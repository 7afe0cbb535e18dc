#include "modeller/ui/panes/grid_mode_bar.hpp"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "modeller/commands/command_ids.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

struct Command {
  int id;
  const char* text;
};
// Routed to the document; the toolkit takes ids below 32768.
constexpr Command kCommands[] = {{cmd::kGridClear, "Clea&r"},   {cmd::kGridCheck, "C&heck"},
                                 {cmd::kGridSmooth, "Smooth"},  {cmd::kGridRefine, "Refine"},
                                 {cmd::kGridDefault, "De&fault"}, {cmd::kGridSettings, "Settings..."}};

}  // namespace

CGridModeBar::CGridModeBar(wxWindow* parent, std::function<void(int)> send,
                           std::function<void(const std::string&)> message, std::function<void()> focus_main)
    : CModeBarBase(parent, 181, std::move(send), std::move(message), std::move(focus_main)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  automatic_ = new wxCheckBox(this, 11306, "&Automatic Grid");
  column->Add(automatic_, 0, wxALL, 4);
  auto* position = new wxStaticBoxSizer(wxVERTICAL, this, " &Position ");
  line_ = new wxStaticText(position->GetStaticBox(), 10132, "");
  position_ = new wxTextCtrl(position->GetStaticBox(), 10131, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  position->Add(line_, 0, wxALL, 2);
  position->Add(position_, 0, wxEXPAND | wxALL, 2);
  column->Add(position, 0, wxEXPAND | wxALL, 2);
  auto* modes = new wxStaticBoxSizer(wxVERTICAL, this, " Edit Mode ");
  const char* const mode_texts[6] = {"&Select", "&Delete", "Add  |  &Line", "Add --- L&ine", "&Multiple  |  Lines",
                                     "M&ultiple --- Lines"};
  const int mode_ids[6] = {10146, 10145, 10143, 10141, 10144, 10142};
  for (int i = 0; i < 6; ++i) {
    edit_[static_cast<std::size_t>(i)] = new wxRadioButton(modes->GetStaticBox(), mode_ids[i], mode_texts[i], wxDefaultPosition,
                                                           wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    modes->Add(edit_[static_cast<std::size_t>(i)], 0, wxALL, 1);
    edit_[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      if (fields_) fields_->ChooseEditRadio(i);
      ShowFields(false);
    });
  }
  column->Add(modes, 0, wxEXPAND | wxALL, 2);
  auto* add = new wxStaticBoxSizer(wxVERTICAL, this, " Add Parameters ");
  const char* const kind_texts[3] = {"Symm&etric", "Expa&nsion", "C&ontraction"};
  const int kind_ids[3] = {10140, 10139, 10138};
  for (int i = 0; i < 3; ++i) {
    kinds_[static_cast<std::size_t>(i)] = new wxRadioButton(add->GetStaticBox(), kind_ids[i], kind_texts[i], wxDefaultPosition,
                                                            wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    add->Add(kinds_[static_cast<std::size_t>(i)], 0, wxALL, 1);
    kinds_[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      if (fields_) fields_->ChooseAddKind(i);
    });
  }
  add->Add(new wxStaticText(add->GetStaticBox(), 10135, "Amoun&t"), 0, wxALL, 1);
  amount_ = new wxTextCtrl(add->GetStaticBox(), 10133, "1");
  add->Add(amount_, 0, wxEXPAND | wxALL, 1);
  add->Add(new wxStaticText(add->GetStaticBox(), 10137, "Chan&ge"), 0, wxALL, 1);
  change_ = new wxTextCtrl(add->GetStaticBox(), 10136, "1");
  add->Add(change_, 0, wxEXPAND | wxALL, 1);
  column->Add(add, 0, wxEXPAND | wxALL, 2);
  auto* commands = new wxStaticBoxSizer(wxVERTICAL, this, " &Commands ");
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    commands_[i] = new wxButton(commands->GetStaticBox(), wxID_ANY, kCommands[i].text);
    commands->Add(commands_[i], 0, wxEXPAND | wxALL, 1);
    const int id = kCommands[i].id;
    commands_[i]->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
      Send(id);
      ShowFields(false);
    });
  }
  column->Add(commands, 0, wxEXPAND | wxALL, 2);
  auto* axes = new wxBoxSizer(wxHORIZONTAL);
  const char* const axis_texts[3] = {"&X", "&Y", "&Z"};
  for (int i = 0; i < 3; ++i) {
    axes_[static_cast<std::size_t>(i)] = new wxCheckBox(this, 11010 + i, axis_texts[i]);
    axes->Add(axes_[static_cast<std::size_t>(i)], 0, wxALL, 2);
    axes_[static_cast<std::size_t>(i)]->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent& e) {
      if (fields_) fields_->SetAxis(i, e.IsChecked());
    });
  }
  column->Add(axes, 0, wxALL, 2);
  SetSizer(column);

  automatic_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
    if (fields_) fields_->SetAutomatic(e.IsChecked());
    ShowFields(false);
  });
  amount_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Only the user's typing (not a refresh) stores the amount.
    if (fields_ && amount_->HasFocus()) fields_->SetAmountText(gui::FromWx(amount_->GetValue()));
  });
  change_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    TakeChangeFactor();
    e.Skip();
  });
  position_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyPosition(); });
}

const std::array<int, 6>& CGridModeBar::CommandIds() {
  static const std::array<int, 6> ids = {kCommands[0].id, kCommands[1].id, kCommands[2].id,
                                         kCommands[3].id, kCommands[4].id, kCommands[5].id};
  return ids;
}

wxButton* CGridModeBar::CommandButton(int id) const {
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (kCommands[i].id == id) return commands_[i];
  return nullptr;
}

void CGridModeBar::SetFields(std::unique_ptr<GridModeBarFields> fields) {
  fields_ = std::move(fields);
  ShowFields(true);
}

void CGridModeBar::ShowFields(bool values_too) {
  const GridModeBarView view = fields_ ? fields_->Refresh() : GridModeBarView{};
  automatic_->Enable(view.grid_group);
  automatic_->SetValue(view.automatic);
  line_->SetLabel(gui::ToWx(view.line_label));
  position_->ChangeValue(gui::ToWx(view.position));
  position_->Enable(view.position_enabled);
  for (std::size_t i = 0; i < edit_.size(); ++i) {
    edit_[i]->Enable(view.grid_group && view.manual_group);
    if (static_cast<int>(i) == view.edit_radio) edit_[i]->SetValue(true);
  }
  for (wxRadioButton* kind : kinds_) kind->Enable(view.add_group);
  amount_->Enable(view.add_group);
  change_->Enable(view.add_group);
  // The command buttons follow their rows' rules (the main frame asks them when idle).
  for (wxCheckBox* axis : axes_) axis->Enable(view.grid_group && view.manual_group);
  if (values_too) {
    change_->ChangeValue(gui::ToWx(view.change));
    amount_->ChangeValue(gui::ToWx(view.amount));
    if (view.add_kind >= 0 && view.add_kind < 3) kinds_[static_cast<std::size_t>(view.add_kind)]->SetValue(true);
    for (std::size_t i = 0; i < axes_.size(); ++i) axes_[i]->SetValue(view.axes[i]);
  }
}

void CGridModeBar::ApplyPosition() {
  if (!fields_) return;
  if (const auto refused = fields_->Apply(gui::FromWx(position_->GetValue()))) {
    Tell(*refused);
    position_->SetFocus();
  }
  ShowFields(false);
}

void CGridModeBar::TakeChangeFactor() {
  if (!fields_) return;
  const auto result = fields_->SetChangeFactorText(gui::FromWx(change_->GetValue()));
  if (!result) return;
  if (result->message) Tell(*result->message);
  change_->ChangeValue(gui::ToWx(result->shown));
}

}  // namespace modeller::ui
