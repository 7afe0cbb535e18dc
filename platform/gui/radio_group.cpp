#include "platform/gui/radio_group.hpp"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/gui/wx_text.hpp"

namespace gui {

namespace {
constexpr int kGap = 4;
}

RadioGroup::RadioGroup(wxWindow* parent, wxWindowID id, const std::string& caption,
                       const std::vector<std::string>& items, bool across)
    : wxPanel(parent, id) {
  auto* box = new wxStaticBoxSizer(across ? wxHORIZONTAL : wxVERTICAL, this,
                                   wxStripMenuCodes(ToWx(caption), wxStrip_Mnemonics));
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* button = new wxRadioButton(box->GetStaticBox(), wxID_ANY, ToWx(items[i]), wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    const int row = static_cast<int>(i);
    button->Bind(wxEVT_RADIOBUTTON, [this, row](wxCommandEvent&) {
      if (chosen_) chosen_(row);
    });
    box->Add(button, 0, (across ? wxRIGHT : wxBOTTOM) | wxALIGN_LEFT, kGap);
    buttons_.push_back(button);
  }
  SetSizer(box);
}

int RadioGroup::Selection() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->GetValue()) return static_cast<int>(i);
  return -1;
}

void RadioGroup::SetSelection(int row) {
  // A group always shows one button chosen: "none" keeps the one shown.
  if (wxRadioButton* b = Button(row); b != nullptr && !b->GetValue()) b->SetValue(true);
}

void RadioGroup::EnableRow(int row, bool enable) {
  if (wxRadioButton* b = Button(row)) b->Enable(enable);
}

wxRadioButton* RadioGroup::Button(int row) const {
  return row >= 0 && row < Count() ? buttons_[static_cast<std::size_t>(row)] : nullptr;
}

}  // namespace gui
