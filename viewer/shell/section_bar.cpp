#include "shell/section_bar.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "common/ui/numeric_fields.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/plot_nodes.hpp"
#include "document/update_hints.hpp"
#include "shell/command_ids.hpp"
#include "shell/layout_records.hpp"
#include "views/measure/distance_measure.hpp"  // the length category
#include "xyplots/bar_rules.hpp"

namespace viewer::shell {
namespace {

constexpr int kSweepTimer = 13123;
constexpr const char* kTitleFormat = "Section : %s";

// The controls the sweep leaves enabled; the others wait for its end.
constexpr struct {
  int id;
  bool while_sweeping;
} kSweepStates[] = {{kSectionPositionTrack, false}, {kSectionPositionField, false}, {kSectionNormalX, true},
                    {kSectionNormalY, true},        {kSectionNormalZ, true},        {kSectionByVariable, false},
                    {kSectionByObject, false},      {kSectionVariableMin, false},   {kSectionVariableMax, false},
                    {kSectionObjectMin, false},     {kSectionObjectMax, false},     {kSectionObjectCentre, false},
                    {kSectionVariables, false},     {kSectionSpeed, true},          {kSectionRepeat, true},
                    {kSectionMovie, false},         {kSectionClip, false},          {kSectionClipPlus, false},
                    {kSectionClipMinus, false}};

constexpr int kNormalButtons[] = {kSectionNormalX, kSectionNormalY, kSectionNormalZ};
constexpr int kVariableModeButtons[] = {kSectionVariableMin, kSectionVariableMax};
constexpr int kObjectModeButtons[] = {kSectionObjectMin, kSectionObjectCentre, kSectionObjectMax};
constexpr int kClipSideButtons[] = {kSectionClipPlus, kSectionClipMinus};
// The letter of the side buttons by the section's normal index (0 normal z, 1 y, 2 x).
constexpr const char* kClipAxisLetters[] = {"Z", "Y", "X"};

wxString Title(const std::string& name) { return wxString::Format(kTitleFormat, wxString::FromUTF8(name.c_str())); }

const std::string& LengthUnitName(const common::CUnitsTable& units) {
  static const std::string none;
  const common::CUnitsCategory& length = units.Category(kLengthCategory);
  return length.units.empty() ? none : length.CurrentUnit().name;
}

}  // namespace

CSectionInfoBar::CSectionInfoBar(wxWindow* parent, SectionBarContext context)
    : wxDialog(parent, wxID_ANY, Title("Not Selected"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      context_(std::move(context)),
      timer_(this, kSweepTimer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* position_row = new wxBoxSizer(wxHORIZONTAL);
  position_label_ = new common::CUnitLabel(this, kSectionPositionLabel, " Position (%s) :", *context_.units, kLengthCategory, this);
  auto* field = new wxTextCtrl(this, kSectionPositionField, "", wxDefaultPosition, wxSize(80, -1), wxTE_PROCESS_ENTER);
  position_row->Add(position_label_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  position_row->Add(field, 1);
  top->Add(position_row, 0, wxEXPAND | wxALL, 4);
  auto* track = new wxSlider(this, kSectionPositionTrack, 0, 0, kPositionTrackMax, wxDefaultPosition, wxSize(160, -1));
  track->SetPageSize(20);
  top->Add(track, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  auto* normal_row = new wxBoxSizer(wxHORIZONTAL);
  normal_row->Add(new wxStaticText(this, wxID_ANY, "Normal to :"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  normal_row->Add(new wxRadioButton(this, kSectionNormalX, "&X", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
  normal_row->Add(new wxRadioButton(this, kSectionNormalY, "&Y"));
  normal_row->Add(new wxRadioButton(this, kSectionNormalZ, "&Z"));
  top->Add(normal_row, 0, wxALL, 4);
  auto* clip_row = new wxBoxSizer(wxHORIZONTAL);
  clip_row->Add(new wxCheckBox(this, kSectionClip, "Clip"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  clip_row->Add(new wxRadioButton(this, kSectionClipPlus, "Z +", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
  clip_row->Add(new wxRadioButton(this, kSectionClipMinus, "Z -"));
  top->Add(clip_row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);

  top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(new wxStaticText(this, wxID_ANY, "Animation"), 0, wxLEFT | wxTOP, 4);
  auto* sweep_row = new wxBoxSizer(wxHORIZONTAL);
  sweep_row->Add(new wxButton(this, kSectionGo, "GO", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxALIGN_CENTRE_VERTICAL);
  auto* speed_column = new wxBoxSizer(wxVERTICAL);
  auto* speed = new wxSlider(this, kSectionSpeed, speed_, 0, kBarSpeedMax, wxDefaultPosition, wxSize(80, -1),
                             wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  speed->SetTickFreq(1);
  speed_column->Add(speed, 0, wxEXPAND);
  auto* ends = new wxBoxSizer(wxHORIZONTAL);
  ends->Add(new wxStaticText(this, wxID_ANY, "Slow"));
  ends->AddStretchSpacer();
  ends->Add(new wxStaticText(this, wxID_ANY, "Fast"));
  speed_column->Add(ends, 0, wxEXPAND);
  sweep_row->Add(speed_column, 1, wxLEFT | wxRIGHT, 2);
  auto* repeat = new wxCheckBox(this, kSectionRepeat, "R");
  repeat->SetValue(repeat_);
  sweep_row->Add(repeat, 0, wxALIGN_CENTRE_VERTICAL);
  sweep_row->Add(new wxButton(this, kSectionMovie, "AVI", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                 wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  top->Add(sweep_row, 0, wxEXPAND | wxALL, 4);

  top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(new wxStaticText(this, wxID_ANY, "Alignment"), 0, wxLEFT | wxTOP, 4);
  auto* align_row = new wxBoxSizer(wxHORIZONTAL);
  align_row->Add(new wxButton(this, kSectionAlign, "Align to"), 0, wxRIGHT, 4);
  align_row->Add(new wxRadioButton(this, kSectionByVariable, "Variable", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                 wxALIGN_CENTRE_VERTICAL);
  align_row->Add(new wxRadioButton(this, kSectionByObject, "Object"), 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(align_row, 0, wxALL, 4);
  auto* variable_row = new wxBoxSizer(wxHORIZONTAL);
  variable_row->Add(new wxChoice(this, kSectionVariables, wxDefaultPosition, wxSize(90, -1)), 1, wxRIGHT, 2);
  variable_row->Add(new wxRadioButton(this, kSectionVariableMin, "Min", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                    wxALIGN_CENTRE_VERTICAL);
  variable_row->Add(new wxRadioButton(this, kSectionVariableMax, "Max"), 0, wxALIGN_CENTRE_VERTICAL);
  no_variable_mode_ = new wxRadioButton(this, wxID_ANY, "");
  no_variable_mode_->Hide();
  top->Add(variable_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  auto* object_row = new wxBoxSizer(wxHORIZONTAL);
  object_row->Add(new wxTextCtrl(this, kSectionObjectName, "", wxDefaultPosition, wxSize(70, -1), wxTE_READONLY), 1, wxRIGHT, 2);
  object_row->Add(new wxButton(this, kSectionChooseObject, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxRIGHT, 2);
  object_row->Add(new wxRadioButton(this, kSectionObjectMin, "M&in", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                  wxALIGN_CENTRE_VERTICAL);
  object_row->Add(new wxRadioButton(this, kSectionObjectCentre, "&Center"), 0, wxALIGN_CENTRE_VERTICAL);
  object_row->Add(new wxRadioButton(this, kSectionObjectMax, "M&ax"), 0, wxALIGN_CENTRE_VERTICAL);
  no_object_mode_ = new wxRadioButton(this, wxID_ANY, "");
  no_object_mode_->Hide();
  top->Add(object_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  SetSizerAndFit(top);
  if (context_.made_heights != nullptr) (*context_.made_heights)[LengthUnitName(*context_.units)] = GetClientSize().y;
  no_variable_mode_->SetValue(true);
  no_object_mode_->SetValue(true);

  FindWindow(kSectionGo)->SetToolTip("Start");
  FindWindow(kSectionNormalX)->SetToolTip("X Normal (Alt+X)");
  FindWindow(kSectionNormalY)->SetToolTip("Y Normal (Alt+Y)");
  FindWindow(kSectionNormalZ)->SetToolTip("Z Normal (Alt+Z)");
  FindWindow(kSectionRepeat)->SetToolTip("Repeat");
  FindWindow(kSectionMovie)->SetToolTip("Export to AVI File");
  track->SetToolTip("Arrows-slow, PgUp/PgDn-fast");
  speed->SetToolTip("Speed");

  for (int a = 0; a < 3; ++a)
    Bind(wxEVT_RADIOBUTTON, [this, a](wxCommandEvent&) { SetAxis(a); }, kNormalButtons[a]);
  field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyPositionField(); });
  track->Bind(wxEVT_SLIDER, [this, track](wxCommandEvent&) { OnPositionTrack(track->GetValue()); });
  speed->Bind(wxEVT_SLIDER, [this, speed](wxCommandEvent&) { OnSpeed(speed->GetValue()); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); }, kSectionByVariable);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); }, kSectionByObject);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    auto* list = Control<wxChoice>(kSectionVariables);
    const int chosen = list->GetSelection();
    if (chosen == wxNOT_FOUND) return;
    align_variable_ = static_cast<const CSVarDescriptor*>(list->GetClientData(static_cast<unsigned>(chosen)));
    variable_mode_ = -1;
    UpdateControls();
  }, kSectionVariables);
  for (int m = 0; m < 2; ++m)
    Bind(wxEVT_RADIOBUTTON, [this, m](wxCommandEvent&) { AlignToVariable(m); }, kVariableModeButtons[m]);
  for (int m = 0; m < 3; ++m)
    Bind(wxEVT_RADIOBUTTON, [this, m](wxCommandEvent&) { AlignToObject(m); }, kObjectModeButtons[m]);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AlignTo(); }, kSectionAlign);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseObject(); }, kSectionChooseObject);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleSweep(); }, kSectionGo);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExportSweepMovie(); }, kSectionMovie);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { repeat_ = e.IsChecked(); }, kSectionRepeat);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyClip(); }, kSectionClip);
  for (int id : kClipSideButtons) Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ApplyClip(); }, id);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSweepTimer(); }, kSweepTimer);
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    OnShown(e.IsShown());
    e.Skip();
  });
  if (const CWndPlacement* stored = context_.placement;
      stored != nullptr && stored->normal[0] < stored->normal[2] && stored->normal[1] < stored->normal[3])
    Move(stored->normal[0], stored->normal[1]);
  Update(0x1F);
}

CSectionInfoBar::~CSectionInfoBar() { timer_.Stop(); }

std::optional<int> CSectionInfoBar::MadeClientHeight(const std::map<std::string, int>& made,
                                                     const common::CUnitsTable& units) {
  const auto found = made.find(LengthUnitName(units));
  if (found == made.end()) return std::nullopt;
  return found->second;
}

void CSectionInfoBar::OnDocUpdate(std::uint64_t h) {
  int flags = 0;
  if ((h & (hints::kCurrentSection | hints::kDocument | hints::kCurrentNode)) != 0) {
    const CPlot3DDoc& doc = *context_.doc;
    auto* node = dynamic_cast<CObjManSection*>(doc.current_node);
    section_ = node != nullptr ? node->section.get() : nullptr;
    if ((h & hints::kDocument) != 0) align_object_ = nullptr;  // the old tree is gone
    if (animating_) StopSweep();
    flags = 0x1F;
  }
  if ((h & hints::kSectionVariables) != 0) flags |= 4;
  if ((h & (hints::kSectionMoved | hints::kSectionNormal)) != 0) flags |= 2;
  if ((h & hints::kUnits) != 0) flags |= 8;
  Update(flags);
}

void CSectionInfoBar::Update(int flags) {
  if (flags == 0) return;
  const CPlot3DDoc& doc = *context_.doc;
  auto* field = Control<wxTextCtrl>(kSectionPositionField);
  if (section_ == nullptr) {
    SetTitle(Title("Not Selected"));
    for (const auto& c : kSweepStates) FindWindow(c.id)->Disable();
    field->ChangeValue(" 0");
    UpdateControls();
    Refresh();
    return;
  }
  EnableControls(animating_);
  SetTitle(Title(section_->node != nullptr ? section_->node->name : std::string()));
  if ((flags & 2) != 0) {
    axis_ = AxisOfSectionNormal(section_->normal());
    CheckRadio(kNormalButtons[axis_]);
    position_ = section_->position();
    doc.GetAxisRange(section_->normal(), min_, max_);
    Control<wxSlider>(kSectionPositionTrack)->SetValue(PositionToTrack(position_, min_, max_));
    flags |= 8;
  }
  if ((flags & 8) != 0) ShowPosition();
  if ((flags & 4) != 0) {
    const CSVarDescriptor* shown = context_.range_variable ? context_.range_variable() : nullptr;
    align_variable_ = shown != nullptr ? shown : doc.default_scalar;
    auto* list = Control<wxChoice>(kSectionVariables);
    list->Freeze();
    list->Clear();
    for (const auto& v : doc.scalars) {
      const int at = list->Append(wxString::FromUTF8(v->name().c_str()), v.get());
      if (v.get() == align_variable_) list->SetSelection(at);
    }
    list->Thaw();
  }
  if ((flags & 0x10) != 0) {
    CObjManNode* found = nullptr;
    if (!object_path_.empty() && doc.component_root) found = FindComponentByPath(doc.component_root.get(), object_path_);
    if (found == nullptr && align_object_ == nullptr) found = doc.current_component_node;
    if (found != nullptr) align_object_ = found;
    object_path_ = align_object_ != nullptr ? GetPathName(*align_object_) : std::string();
    auto* name = Control<wxTextCtrl>(kSectionObjectName);
    name->ChangeValue(" " + wxString::FromUTF8(align_object_ != nullptr ? align_object_->name.c_str() : ""));
    name->SetToolTip(wxString::FromUTF8(object_path_.c_str()));
  }
  if (flags == 0x1F) Control<wxCheckBox>(kSectionClip)->SetValue(section_->clip);
  UpdateControls();
  position_label_->UpdateUnit();
}

void CSectionInfoBar::UpdateControls() {
  CheckRadio(variable_mode_ >= 0 ? kVariableModeButtons[variable_mode_] : no_variable_mode_->GetId());
  CheckRadio(object_mode_ >= 0 ? kObjectModeButtons[object_mode_] : no_object_mode_->GetId());
  const bool has = section_ != nullptr;
  for (int id : kVariableModeButtons) FindWindow(id)->Enable(has && align_variable_ != nullptr && (!animating_));
  for (int id : kObjectModeButtons) FindWindow(id)->Enable(has && align_object_ != nullptr && (!animating_));
  const bool by_object = Control<wxRadioButton>(kSectionByObject)->GetValue();
  for (int id : {kSectionVariables, kSectionVariableMin, kSectionVariableMax}) FindWindow(id)->Show(!by_object);
  for (int id : {kSectionObjectName, kSectionChooseObject, kSectionObjectMin, kSectionObjectCentre, kSectionObjectMax})
    FindWindow(id)->Show(by_object);
  FindWindow(kSectionChooseObject)->Enable(has);
  FindWindow(kSectionAlign)->Enable(has && (by_object ? object_mode_ >= 0 : variable_mode_ >= 0));
  FindWindow(kSectionGo)->Enable(has);
  // Only new words: the toolkit lays a control out again at every label set, and every hint of
  // the document comes here.
  const auto relabel = [](wxControl* control, const wxString& label) {
    if (control->GetLabel() != label) control->SetLabel(label);
  };
  auto* go = Control<wxButton>(kSectionGo);
  relabel(go, animating_ ? "STOP" : "GO");
  go->SetToolTip(animating_ ? "Stop" : "Start");
  // The side buttons follow the section's side and normal, usable while it clips.
  if (has) {
    CheckRadio(kClipSideButtons[section_->clip_side == 0 ? 0 : 1]);
    const char* letter = kClipAxisLetters[std::clamp(section_->normal(), 0, 2)];
    relabel(Control<wxRadioButton>(kSectionClipPlus), wxString::Format("%s +", letter));
    relabel(Control<wxRadioButton>(kSectionClipMinus), wxString::Format("%s -", letter));
  }
  for (int id : kClipSideButtons) FindWindow(id)->Enable(has && section_->clip && !animating_);
  Layout();
}

void CSectionInfoBar::ApplyClip() {
  if (section_ == nullptr) return;
  // The document tells the views (the 3D picture redraws clipped or whole).
  context_.doc->SetSectionClip(section_, Control<wxCheckBox>(kSectionClip)->GetValue(),
                               Control<wxRadioButton>(kSectionClipMinus)->GetValue() ? 1 : 0);
  UpdateControls();
}

void CSectionInfoBar::EnableControls(bool sweeping) {
  for (const auto& c : kSweepStates) FindWindow(c.id)->Enable(!sweeping || c.while_sweeping);
}

void CSectionInfoBar::CheckRadio(int id) {
  if (auto* radio = Control<wxRadioButton>(id); radio != nullptr && !radio->GetValue()) radio->SetValue(true);
}

void CSectionInfoBar::ShowPosition() {
  common::SetDlgItemDoubleUnit(Control<wxTextCtrl>(kSectionPositionField), position_, *context_.units, kLengthCategory);
}

bool CSectionInfoBar::ReadPositionField() {
  double value = 0;
  if (!common::GetDlgItemDoubleUnit(Control<wxTextCtrl>(kSectionPositionField), value, *context_.units, kLengthCategory)) {
    // Not a number: the field shows the plane's position again, which the plane keeps.
    ShowPosition();
    return false;
  }
  position_ = value;
  return true;
}

void CSectionInfoBar::MovePlane() {
  if (section_ == nullptr || axis_ < 0) return;
  context_.doc->MoveSectionPlane(SectionNormalOfAxis(axis_), position_, section_);
}

void CSectionInfoBar::SetAxis(int axis) {
  axis_ = axis;
  ReadPositionField();
  object_mode_ = variable_mode_ = -1;
  MovePlane();
  UpdateControls();
}

void CSectionInfoBar::ApplyPositionField() {
  ReadPositionField();
  MovePlane();
}

void CSectionInfoBar::OnPositionTrack(int track) {
  position_ = TrackToPosition(track, min_, max_);
  MovePlane();
}

void CSectionInfoBar::OnSpeed(int speed) {
  speed_ = speed;
  if (animating_) timer_.Start(BarTimerPeriod(speed_));
}

void CSectionInfoBar::ToggleSweep() {
  if (animating_) {
    StopSweep();
    return;
  }
  if (section_ == nullptr) return;
  animating_ = true;
  EnableControls(true);
  timer_.Start(BarTimerPeriod(speed_));
  UpdateControls();
}

void CSectionInfoBar::StopSweep() {
  animating_ = false;
  timer_.Stop();
  EnableControls(false);
  UpdateControls();
}

void CSectionInfoBar::OnSweepTimer() {
  if (section_ == nullptr || !animating_ || in_timer_) return;
  const std::optional<double> next = NextSweepPosition(position_, min_, max_, speed_, repeat_);
  if (!next) {
    StopSweep();
    return;
  }
  in_timer_ = true;
  position_ = *next;
  MovePlane();
  in_timer_ = false;
}

void CSectionInfoBar::AlignToVariable(int mode) {
  if (align_variable_ == nullptr || axis_ < 0) return;
  variable_mode_ = mode;
  const ValueRange& range = align_variable_->frame_range();
  position_ = (mode == 0 ? range.min_at : range.max_at)[axis_];
  object_mode_ = -1;
  ShowPosition();
  UpdateControls();
}

bool CSectionInfoBar::ObjectBox(double& lo, double& hi) const {
  if (align_object_ == nullptr || axis_ < 0) return false;
  Point3 a, b;
  if (!GetBounds(*align_object_, *context_.doc, a, b) || a[axis_] > b[axis_]) return false;
  lo = a[axis_], hi = b[axis_];
  return true;
}

void CSectionInfoBar::AlignToObject(int mode) {
  double lo = 0, hi = 0;
  if (!ObjectBox(lo, hi)) {
    // Nothing to align with: the modes and the position stay.
    UpdateControls();
    return;
  }
  object_mode_ = mode;
  position_ = AlignToBox(lo, hi, mode);
  variable_mode_ = -1;
  ShowPosition();
  UpdateControls();
}

void CSectionInfoBar::AlignTo() {
  const bool by_object = Control<wxRadioButton>(kSectionByObject)->GetValue();
  if (by_object) {
    double lo = 0, hi = 0;
    if (object_mode_ < 0 || !ObjectBox(lo, hi)) {
      UpdateControls();
      return;
    }
    position_ = AlignToBox(lo, hi, object_mode_);
  } else {
    if (variable_mode_ < 0 || align_variable_ == nullptr || axis_ < 0) {
      UpdateControls();
      return;
    }
    const ValueRange& range = align_variable_->frame_range();
    position_ = (variable_mode_ == 0 ? range.min_at : range.max_at)[axis_];
  }
  ShowPosition();
  ReadPositionField();
  MovePlane();
}

void CSectionInfoBar::ChooseObject() {
  if (!context_.choose_object) return;
  CObjManNode* chosen = context_.choose_object(align_object_);
  if (chosen == nullptr) return;
  align_object_ = chosen;
  object_path_ = GetPathName(*chosen);
  object_mode_ = -1;
  Update(0x10);
}

void CSectionInfoBar::ExportSweepMovie() {
  if (section_ == nullptr) return;
  if (animating_) StopSweep();
  CPlot3DDoc& doc = *context_.doc;
  doc.ResetAnimationTimes();
  for (double p : SweepMoviePositions(min_, max_, speed_)) doc.AddAnimationTime(p);
  doc.animation_rate = BarMovieFrameRate(speed_);
  if (context_.post_command) context_.post_command(Wx(command::kSectionMovie));
}

void CSectionInfoBar::FocusPosition() {
  if (!IsShown()) Show();
  Raise();
  FindWindow(kSectionPositionField)->SetFocus();
}

void CSectionInfoBar::OnUnitsChanged() { context_.doc->UpdateViews(hints::kUnits); }

void CSectionInfoBar::OnShown(bool shown) {
  if (shown) return;
  if (animating_) StopSweep();
  if (CWndPlacement* stored = context_.placement) {
    stored->Reset();
    const wxRect r = GetRect();
    stored->state = 0;
    stored->normal = {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
  }
}

}  // namespace viewer::shell
