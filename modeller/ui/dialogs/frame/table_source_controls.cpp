#include "modeller/ui/dialogs/frame/table_source_controls.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/units/units_table.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace table_source_controls {
constexpr int kSourceGap = 4;
}  // namespace table_source_controls

namespace lfc = linear_func_controls;

CTableSourceControls::CTableSourceControls(wxWindow* dialog, CTableDlgForm& form, wxSizer* group_place,
                                           wxSizer* box_place, std::function<void()> changed)
    : dialog_(dialog), form_(form), changed_(std::move(changed)) {
  if (form_.Control(lfc::kT1) != nullptr) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, dialog, "Temperature Source");
    wxWindow* box = group->GetStaticBox();
    box->SetId(lfc::kSourceGroup);
    auto* grid = new wxFlexGridSizer(3, table_source_controls::kSourceGap, table_source_controls::kSourceGap);
    grid->AddGrowableCol(1);
    const auto edit = [&](int id) {
      auto* text = new wxTextCtrl(box, id, gui::ToWx(form_.Control(id)->text), wxDefaultPosition, wxSize(200, -1));
      text->Bind(wxEVT_TEXT, [this, id, text](wxCommandEvent&) {
        if (!showing_) form_.SetText(id, gui::FromWx(text->GetValue()));
      });
      controls_[id] = text;
      return text;
    };
    const auto select = [&](int id) {
      auto* button = new wxButton(box, id, "Select...");
      button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Pressed(id); });
      controls_[id] = button;
      return button;
    };
    grid->Add(new wxStaticText(box, lfc::kT1Label, "T&1 from"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit(lfc::kT1), 1, wxEXPAND);
    grid->Add(select(lfc::kT1Select));
    // The two radio buttons of the T2 mode as one choice, in their order.
    const common::CUnitsTable* units = form_.Host().units;
    const std::string unit =
        units != nullptr ? units->Category(unit_categories::kTemperature).CurrentUnit().name : std::string();
    auto* mode = new wxChoice(box, lfc::kT2Mode);
    mode->Append("T&2 from");
    mode->Append(gui::ToWx("Constant &T2 (" + unit + ")"));
    mode->Bind(wxEVT_CHOICE, [this, mode](wxCommandEvent&) {
      if (showing_) return;
      form_.Choose(lfc::kT2Mode, mode->GetSelection());
      Show();
    });
    controls_[lfc::kT2Mode] = mode;
    grid->Add(mode, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit(lfc::kT2), 1, wxEXPAND);
    grid->Add(select(lfc::kT2Select));
    grid->AddSpacer(0);
    grid->Add(edit(lfc::kConstantT2), 1, wxEXPAND);
    group->Add(grid, 1, wxEXPAND | wxALL, table_source_controls::kSourceGap);
    group_place->Add(group, 0, wxEXPAND | wxALL, table_source_controls::kSourceGap * 2);
  }
  if (form_.Control(lfc::kAltitude) != nullptr) {
    // A push-like box in the original; a check box here.
    auto* altitude = new wxCheckBox(dialog, lfc::kAltitude, "Altit&ude Adjust");
    altitude->Bind(wxEVT_CHECKBOX, [this, altitude](wxCommandEvent&) {
      if (showing_) return;
      form_.SetCheck(lfc::kAltitude, altitude->GetValue());
      Show();
      if (changed_) changed_();
    });
    controls_[lfc::kAltitude] = altitude;
    box_place->Add(altitude, 0, wxTOP, table_source_controls::kSourceGap);
  }
  Show();
}

void CTableSourceControls::Pressed(int id) {
  form_.Press(id);
  Show();
  if (changed_) changed_();
}

void CTableSourceControls::Show() {
  showing_ = true;
  for (const auto& [id, window] : controls_) {
    const FormControl* c = form_.Control(id);
    if (c == nullptr) continue;
    window->Enable(c->enabled);
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
      if (gui::FromWx(text->GetValue()) != c->text) text->ChangeValue(gui::ToWx(c->text));
    } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
      choice->SetSelection(c->value);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
      check->SetValue(c->value != 0);
    }
  }
  showing_ = false;
}

wxWindow* CTableSourceControls::Control(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() ? found->second : nullptr;
}

}  // namespace modeller
