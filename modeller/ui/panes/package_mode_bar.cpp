#include "modeller/ui/panes/package_mode_bar.hpp"

#include <wx/sizer.h>
#include <wx/statline.h>

#include "modeller/commands/command_ids.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

wxTextCtrl* Field(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
}

// A label and its edit on one row.
void Row(wxWindow* parent, wxSizer& into, wxStaticText*& label, int label_id, wxTextCtrl*& field, int field_id) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  label = new wxStaticText(parent, label_id, "");
  field = Field(parent, field_id);
  row->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  row->Add(field, 1, wxEXPAND);
  into.Add(row, 0, wxEXPAND | wxALL, 1);
}

}  // namespace

CPckgModeBar::CPckgModeBar(wxWindow* parent, std::function<void(int)> send,
                           std::function<void(const std::string&)> message, std::function<void()> focus_main)
    : CModeBarBase(parent, 182, std::move(send), std::move(message), std::move(focus_main)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, "&Name"), 0, wxLEFT | wxTOP, 4);
  name_ = Field(this, 10293);
  column->Add(name_, 0, wxEXPAND | wxALL, 2);
  column->Add(new wxStaticText(this, wxID_ANY, "Name&plate"), 0, wxLEFT | wxTOP, 4);
  nameplate_ = Field(this, 11309);
  column->Add(nameplate_, 0, wxEXPAND | wxALL, 2);

  // The size page: its rows shown as the object's geometry needs them.
  page_ = new wxPanel(this, wxID_ANY);
  auto* page = new wxBoxSizer(wxVERTICAL);
  size_title_ = new wxStaticText(page_, 10310, "Size");
  page->Add(size_title_, 0, wxALL, 2);
  const int size_ids[3][2] = {{10287, 10286}, {10289, 10288}, {10291, 10290}};
  for (std::size_t i = 0; i < 3; ++i) Row(page_, *page, size_labels_[i], size_ids[i][0], sizes_[i], size_ids[i][1]);
  page_->SetSizer(page);
  column->Add(page_, 0, wxEXPAND);

  column->Add(new wxStaticLine(this, 10295), 0, wxEXPAND | wxALL, 2);
  position_label_ = new wxStaticText(this, 10294, "Position");
  column->Add(position_label_, 0, wxALL, 2);
  const char* const axis_texts[3] = {"&X     =", "&Y     =", "&Z     ="};
  const int position_ids[3][2] = {{10314, 10313}, {10316, 10315}, {10318, 10317}};
  for (std::size_t i = 0; i < 3; ++i) {
    Row(this, *column, position_labels_[i], position_ids[i][0], position_[i], position_ids[i][1]);
    position_labels_[i]->SetLabel(axis_texts[i]);
  }
  auto* side = new wxBoxSizer(wxHORIZONTAL);
  side_label_ = new wxStaticText(this, 10309, "Side:");
  const wxString sides[] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
  side_ = new wxChoice(this, 10308, wxDefaultPosition, wxDefaultSize, 6, sides);
  side->Add(side_label_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  side->Add(side_, 1);
  column->Add(side, 0, wxEXPAND | wxALL, 2);
  apply_ = new wxButton(this, wxID_ANY, "&Apply");
  column->Add(apply_, 0, wxALIGN_CENTER | wxALL, 4);

  column->Add(new wxStaticText(this, wxID_ANY, "Rotate"), 0, wxALL, 2);
  const char* const axes[3] = {"X:", "Y:", "Z:"};
  const int turn_ids[3][3] = {{10298, 10296, 10297}, {10301, 10299, 10300}, {10304, 10302, 10303}};
  for (int axis = 0; axis < 3; ++axis) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    axis_labels_[static_cast<std::size_t>(axis)] = new wxStaticText(this, 10305 + axis, axes[axis]);
    row->Add(axis_labels_[static_cast<std::size_t>(axis)], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    const char* const texts[3] = {"90\u00b0", "180\u00b0", "270\u00b0"};
    for (int q = 1; q <= 3; ++q) {
      wxButton* b = new wxButton(this, turn_ids[axis][q - 1], wxString::FromUTF8(texts[q - 1]), wxDefaultPosition,
                                 wxDefaultSize, wxBU_EXACTFIT);
      turns_[static_cast<std::size_t>(axis)][static_cast<std::size_t>(q - 1)] = b;
      row->Add(b, 1);
      b->Bind(wxEVT_BUTTON, [this, axis, q](wxCommandEvent&) {
        if (fields_) fields_->Rotate(axis, q);
        ShowFields();
      });
    }
    column->Add(row, 0, wxEXPAND | wxALL, 1);
  }
  // The property and painting dialogs are the document's commands.
  for (const auto& [id, text] :
       {std::pair{cmd::kObjectProperties, "&Properties..."}, std::pair{cmd::kPainting, "Pain&ting..."}}) {
    auto* b = new wxButton(this, wxID_ANY, text);
    const int command = id;
    b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) {
      Send(command);
    });
    // A button whose command is refused (or not built yet) shows so, as its menu row does.
    b->Bind(wxEVT_UPDATE_UI, [this, command](wxUpdateUIEvent& e) { e.Enable(command_enabled_ && command_enabled_(command)); });
    command_buttons_.emplace_back(command, b);
    column->Add(b, 0, wxEXPAND | wxALL, 2);
  }
  SetSizer(column);

  apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
  for (wxTextCtrl* field :
       {name_, nameplate_, sizes_[0], sizes_[1], sizes_[2], position_[0], position_[1], position_[2]})
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Apply(); });
  side_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    if (fields_) fields_->ChooseSide(e.GetSelection());
    ShowFields();
  });
  for (wxTextCtrl* field : {sizes_[1], sizes_[2]}) field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SizesTyped(); });
}

wxButton* CPckgModeBar::CommandButton(int command) const {
  for (const auto& [id, button] : command_buttons_)
    if (id == command) return button;
  return nullptr;
}

void CPckgModeBar::MakeOptionalRows() {
  if (thickness_ != nullptr) return;
  // Last on the size page and in its tab order, as if made with it; hidden, they take no room.
  wxSizer& page = *page_->GetSizer();
  Row(page_, page, thickness_label_, 10312, thickness_, 10311);
  thickness_label_->SetLabel("Thick. =");
  Row(page_, page, length_label_, wxID_ANY, length_, 10292);
  length_label_->SetLabel("Length:");
  Row(page_, page, angle_label_, 10285, angle_, 10284);
  for (wxTextCtrl* field : {thickness_, length_, angle_})
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Apply(); });
  for (wxTextCtrl* field : {length_, angle_}) field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SlopeTyped(); });
  ++typing_;
  ShowOptionalRows();
  --typing_;
  page_->Layout();
}

void CPckgModeBar::ShowOptionalRows() {
  if (thickness_ == nullptr) return;
  const SizePageView& view = page_view_;
  thickness_label_->Show(view.has_thickness);
  thickness_->Show(view.has_thickness);
  thickness_->ChangeValue(gui::ToWx(view.thickness));
  thickness_->Enable(view.enabled);
  const bool slope = view.kind == kInclinedBlockPage;
  for (wxWindow* w : {static_cast<wxWindow*>(length_label_), static_cast<wxWindow*>(length_),
                      static_cast<wxWindow*>(angle_label_), static_cast<wxWindow*>(angle_)})
    w->Show(slope);
  length_->ChangeValue(gui::ToWx(view.length));
  angle_->ChangeValue(gui::ToWx(view.angle));
  angle_label_->SetLabel(gui::ToWx("Angle (" + angle_unit_ + "):"));
}

void CPckgModeBar::MakeMatesGroup() {
  if (mates_group_ != nullptr) return;
  // Last in the column and in the tab order, as if made with the bar; hidden, it takes no room.
  mates_group_ = new wxPanel(this, wxID_ANY);
  auto* mates = new wxBoxSizer(wxVERTICAL);
  mates->Add(new wxStaticLine(mates_group_, 11467), 0, wxEXPAND | wxALL, 2);
  mates->Add(new wxStaticText(mates_group_, 11468, " &Mates "), 0, wxALL, 2);
  mates->Add(new wxStaticText(mates_group_, 11469, "Anchor Mate"), 0, wxALL, 1);
  anchor_ = new wxTextCtrl(mates_group_, 11470, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  mates->Add(anchor_, 0, wxEXPAND | wxALL, 1);
  mates->Add(new wxStaticText(mates_group_, 11474, "Mates"), 0, wxALL, 1);
  mates_ = new wxListBox(mates_group_, 11471);
  mates->Add(mates_, 1, wxEXPAND | wxALL, 1);
  auto* mate_buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* mate = new wxButton(mates_group_, 11472, "Mate");
  auto* remove = new wxButton(mates_group_, 11473, "Delete");
  mate_buttons->Add(mate, 1);
  mate_buttons->Add(remove, 1);
  mates->Add(mate_buttons, 0, wxEXPAND | wxALL, 1);
  mates_group_->SetSizer(mates);
  mates_group_->Hide();
  GetSizer()->Add(mates_group_, 0, wxEXPAND);
  mate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (fields_) fields_->ApplyMates();
    ShowFields();
  });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (fields_) fields_->DeleteMate(mates_->GetSelection());
    ShowFields();
  });
  ShowMateFields();
}

void CPckgModeBar::ShowMateFields() {
  if (mates_group_ == nullptr) return;
  anchor_->ChangeValue(gui::ToWx(anchor_text_));
  wxArrayString mated;
  for (const std::string& name : mate_names_) mated.Add(gui::ToWx(name));
  if (mates_->GetStrings() != mated) mates_->Set(mated);
}

void CPckgModeBar::SetFields(std::unique_ptr<PackageModeBarFields> fields) {
  fields_ = std::move(fields);
  ShowFields();
}

void CPckgModeBar::ShowPage(const SizePageView& view) {
  const bool rows3 = view.kind == kBoxPage || view.kind == kInclinedBlockPage;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool shown = i < 2 || rows3;
    size_labels_[i]->Show(shown);
    sizes_[i]->Show(shown);
    size_labels_[i]->SetLabel(gui::ToWx(view.labels[i]));
    sizes_[i]->ChangeValue(gui::ToWx(view.values[i]));
    sizes_[i]->Enable(view.enabled);
  }
  page_view_ = view;
  if (view.has_thickness || view.kind == kInclinedBlockPage) MakeOptionalRows();
  ShowOptionalRows();

  second_height_ = view.second_height;
  page_kind_ = view.kind;
  // Without a page the rows below move up into its place.
  page_->Show(view.kind != kNoSizePage);
}

void CPckgModeBar::ShowFields() {
  const PackageModeBarView view = fields_ ? fields_->Refresh() : PackageModeBarView{};
  ++typing_;
  name_->ChangeValue(gui::ToWx(view.name));
  name_->Enable(view.name_enabled);
  nameplate_->ChangeValue(gui::ToWx(view.nameplate));
  nameplate_->Enable(view.nameplate_enabled);
  angle_unit_ = view.angle_unit;
  ShowPage(view.page);
  position_label_->SetLabel(gui::ToWx("Position (" + view.length_unit + ")"));
  size_title_->SetLabel(gui::ToWx("Size (" + view.length_unit + ")"));
  for (std::size_t i = 0; i < 3; ++i) {
    const int state = view.position_state[i];
    position_[i]->ChangeValue(state == 2 ? wxString() : gui::ToWx(view.position[i]));
    position_[i]->Enable(state == 0);
    position_labels_[i]->Enable(state != 2);
    axis_labels_[i]->Enable(view.axis_label[i]);
    for (std::size_t q = 0; q < 3; ++q) turns_[i][q]->Enable(view.turns[i][q]);
  }
  if (view.side >= 0) side_->SetSelection(view.side);
  else side_->SetSelection(wxNOT_FOUND);
  side_->Enable(view.side_state == 0);
  side_label_->Enable(view.side_state != 2);
  apply_->Enable(view.apply_enabled);
  anchor_text_ = view.anchor;
  mate_names_ = view.mates;
  ShowMateFields();
  --typing_;
  Layout();
}

void CPckgModeBar::ShowMates(bool show) {
  if (mates_group_ == nullptr && !show) return;
  MakeMatesGroup();
  if (mates_group_->IsShown() == show) return;
  mates_group_->Show(show);
  Layout();
}

void CPckgModeBar::Apply() {
  if (!fields_) return;
  PackageModeBarInput input;
  input.name = gui::FromWx(name_->GetValue());
  input.nameplate = gui::FromWx(nameplate_->GetValue());
  for (std::size_t i = 0; i < 3; ++i) {
    input.position[i] = gui::FromWx(position_[i]->GetValue());
    input.size[i] = gui::FromWx(sizes_[i]->GetValue());
  }
  input.thickness = thickness_ != nullptr ? gui::FromWx(thickness_->GetValue()) : page_view_.thickness;
  if (const std::optional<std::string> refused = fields_->Apply(input); refused) Tell(*refused);
  ShowFields();
}

void CPckgModeBar::SlopeTyped() {
  if (typing_ > 0 || page_kind_ != kInclinedBlockPage || !fields_) return;
  const auto sizes = fields_->SizesOfSlopeTexts(gui::FromWx(length_->GetValue()), gui::FromWx(angle_->GetValue()), second_height_);
  if (!sizes) return;
  ++typing_;
  sizes_[1]->ChangeValue(gui::ToWx((*sizes)[0]));
  sizes_[2]->ChangeValue(gui::ToWx((*sizes)[1]));
  --typing_;
}

void CPckgModeBar::SizesTyped() {
  if (typing_ > 0 || page_kind_ != kInclinedBlockPage || !fields_ || length_ == nullptr) return;
  const auto slope = fields_->SlopeOfSizeTexts(gui::FromWx(sizes_[1]->GetValue()), gui::FromWx(sizes_[2]->GetValue()), second_height_);
  if (!slope) return;
  ++typing_;
  length_->ChangeValue(gui::ToWx((*slope)[0]));
  angle_->ChangeValue(gui::ToWx((*slope)[1]));
  --typing_;
}

}  // namespace modeller::ui
