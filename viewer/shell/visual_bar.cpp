#include "shell/visual_bar.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "shell/layout_records.hpp"
#include "views/scene/scene_view.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell {
namespace {

constexpr int kRotationTimer = 13125;
constexpr int kTypeButtons[] = {kVisualLine, kVisualRibbon, kVisualRod};

}  // namespace

std::int32_t& CVisualBar::StreamlineType(CStreamtraceSettings& s) { return s.nType; }
std::int32_t& CVisualBar::StreamlineOpacity(CStreamtraceSettings& s) { return s.nOpacity; }

CVisualBar::CVisualBar(wxWindow* parent, VisualBarContext context)
    : wxDialog(parent, wxID_ANY, "Visualization Bar", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      context_(std::move(context)),
      timer_(this, kRotationTimer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  const auto group = [&](const char* caption) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, caption);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    return box;
  };
  auto* type = group("Streamline Type");
  type->Add(new wxRadioButton(this, kVisualLine, "Line", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
  type->Add(new wxRadioButton(this, kVisualRibbon, "Ribbon"));
  type->Add(new wxRadioButton(this, kVisualRod, "Rod"));
  group("Streamline Opacity")->Add(new wxSlider(this, kVisualOpacity, 255, 0, 255), 1);
  auto* rotation = group("Domain Rotation");
  for (const auto& [id, text] : {std::pair{kVisualAxisX, "X"}, std::pair{kVisualAxisY, "Y"}, std::pair{kVisualAxisZ, "Z"}})
    rotation->Add(new wxCheckBox(this, id, text), 0, wxALIGN_CENTRE_VERTICAL);
  auto* go = new wxButton(this, kVisualRotate, "GO", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  go->SetToolTip("Start");
  rotation->Add(go, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  rotation->Add(new wxSlider(this, kVisualRotationSpeed, speed_, 1, 100, wxDefaultPosition, wxSize(70, -1)), 1);
  auto* reverse = new wxCheckBox(this, kVisualReverse, "R");
  reverse->SetToolTip("Reverse");
  rotation->Add(reverse, 0, wxALIGN_CENTRE_VERTICAL);
  group("Fog Opacity")->Add(new wxSlider(this, kVisualFog, 8, 0, 20), 1);
  top->AddSpacer(4);
  SetSizerAndFit(top);
  Control<wxCheckBox>(kVisualAxisX)->SetValue(about_x_);

  for (int t = 0; t < 3; ++t)
    Bind(wxEVT_RADIOBUTTON, [this, t](wxCommandEvent&) { SetType(t); }, kTypeButtons[t]);
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) {
    StreamlineOpacity(context_.doc->streamline_settings) = e.GetInt();
    context_.doc->UpdateViews(hints::kStreamlineLook);
  }, kVisualOpacity);
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { speed_ = e.GetInt(); }, kVisualRotationSpeed);
  // The fog follows the track bar only when a drag or a key's move ends: each step redraws the scene.
  const auto fog = [this](wxScrollEvent& e) {
    if (context_.fog_opacity != nullptr && *context_.fog_opacity != e.GetPosition()) {
      *context_.fog_opacity = e.GetPosition();
      context_.doc->UpdateViews(hints::kSceneViewSettings);
    }
  };
  for (const auto& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM})
    Control<wxSlider>(kVisualFog)->Bind(type, fog);
  for (int id : {kVisualAxisX, kVisualAxisY, kVisualAxisZ, kVisualReverse})
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ReadRotationFlags();
      UpdateControls();
    }, id);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleRotation(); }, kVisualRotate);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRotationTimer(); }, kRotationTimer);
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    OnShown(e.IsShown());
    e.Skip();
  });
  if (const CWndPlacement* stored = context_.placement;
      stored != nullptr && stored->normal[0] < stored->normal[2] && stored->normal[1] < stored->normal[3])
    Move(stored->normal[0], stored->normal[1]);
  UpdateControls();
}

CVisualBar::~CVisualBar() { timer_.Stop(); }

void CVisualBar::OnDocUpdate(std::uint64_t) { UpdateControls(); }

void CVisualBar::UpdateControls() {
  auto* go = Control<wxButton>(kVisualRotate);
  go->SetLabel(rotating_ ? "STOP" : "GO");
  go->SetToolTip(rotating_ ? "Stop" : "Start");
  CStreamtraceSettings& settings = context_.doc->streamline_settings;
  // A type no button shows is a line.
  std::int32_t& type = StreamlineType(settings);
  if (type < 0 || type > 2) type = 0;
  if (auto* radio = Control<wxRadioButton>(kTypeButtons[type]); !radio->GetValue()) radio->SetValue(true);
  Control<wxSlider>(kVisualOpacity)->SetValue(StreamlineOpacity(settings));
  if (context_.fog_opacity != nullptr) Control<wxSlider>(kVisualFog)->SetValue(*context_.fog_opacity);
}

void CVisualBar::SetType(int type) {
  StreamlineType(context_.doc->streamline_settings) = type;
  context_.doc->UpdateViews(hints::kStreamlineLook);
}

void CVisualBar::ReadRotationFlags() {
  about_x_ = Control<wxCheckBox>(kVisualAxisX)->GetValue();
  about_y_ = Control<wxCheckBox>(kVisualAxisY)->GetValue();
  about_z_ = Control<wxCheckBox>(kVisualAxisZ)->GetValue();
  reverse_ = Control<wxCheckBox>(kVisualReverse)->GetValue();
}

void CVisualBar::ToggleRotation() {
  rotating_ = !rotating_;
  if (rotating_)
    timer_.Start(kRotationPeriodMs);
  else
    timer_.Stop();
  UpdateControls();
}

void CVisualBar::OnRotationTimer() {
  // Running without an axis turns nothing.
  if (!rotating_ || in_timer_ || !(about_x_ || about_y_ || about_z_)) return;
  CPlot3DViewScene* scene = context_.scene ? context_.scene() : nullptr;
  if (scene == nullptr) return;
  in_timer_ = true;
  const CSceneViewState state = scene->CaptureViewState();
  scene->AnimationStep(RotationAxis(state.matrix, about_x_, about_y_, about_z_), RotationStepRadians(speed_, reverse_));
  in_timer_ = false;
}

void CVisualBar::OnShown(bool shown) {
  if (shown) return;
  if (CWndPlacement* stored = context_.placement) {
    stored->Reset();
    const wxRect r = GetRect();
    stored->state = 0;
    stored->normal = {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
  }
}

}  // namespace viewer::shell
