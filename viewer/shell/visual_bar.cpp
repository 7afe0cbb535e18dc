#include "shell/visual_bar.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "document/plot_document.hpp"
#include "controls/slider_exchange.hpp"
#include "document/update_hints.hpp"
#include "shell/button_pictures.hpp"
#include "shell/command_ids.hpp"
#include "shell/layout_records.hpp"
#include "views/scene/scene_view.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell {
namespace {

constexpr int kRotationTimer = 13125;
constexpr int kTypeButtons[] = {kVisualLine, kVisualRibbon, kVisualRod};
// The animation speed's track: 10 at the slow end, 0.1 at the fast one, 1 in the middle.
constexpr int kSpeedTrack = 100000;
constexpr double kSlowest = 10, kFastest = 0.1;
const double kSpeedExponent = controls::SliderExponentForMiddle(kSlowest, 1, kFastest);

// A button's new label: the toolkit lays the button out again at every label set, the same words
// too, and every hint of the document sets them.
// A start/stop button: its picture, and the tip that names what a press does.
wxButton* StartStopButton(wxWindow* parent, int id) {
  auto* button = new wxButton(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBU_NOTEXT);
  button->SetBitmap(NamedPicture("animation-start"));
  button->SetToolTip("Start");
  return button;
}

void ShowRunning(wxButton* button, bool running) {
  const char* tip = running ? "Stop" : "Start";
  if (button->GetToolTipText() == tip) return;
  button->SetBitmap(NamedPicture(running ? "animation-stop" : "animation-start"));
  button->SetToolTip(tip);
}

}  // namespace

int VisualMovieButtonId() { return Wx(command::kStreamlineMovie); }

std::int32_t& CVisualBar::StreamlineType(CStreamtraceSettings& s) { return s.nType; }
std::int32_t& CVisualBar::StreamlineOpacity(CStreamtraceSettings& s) { return s.nOpacity; }
std::int32_t& CVisualBar::StreamlineCount(CStreamtraceSettings& s) { return s.nStreamlineCount; }
double& CVisualBar::AnimationSpeed(CStreamtraceSettings& s) { return s.dAnimationSpeed; }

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
  group("Number of Streamlines")->Add(new wxSlider(this, kVisualStreamlineCount, 5, 1, 9), 1);
  auto* animation = group("Streamline Animation");
  auto* animate = StartStopButton(this, kVisualAnimate);
  animation->Add(animate, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 2);
  animation->Add(new wxStaticText(this, wxID_ANY, "Slow"), 0, wxALIGN_CENTRE_VERTICAL);
  animation->Add(new wxSlider(this, kVisualAnimationSpeed, kSpeedTrack / 2, 0, kSpeedTrack), 1);
  animation->Add(new wxStaticText(this, wxID_ANY, "Fast"), 0, wxALIGN_CENTRE_VERTICAL);
  auto* movie = new wxButton(this, VisualMovieButtonId(), "AVI", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  movie->SetToolTip("Export to AVI file");
  animation->Add(movie, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  auto* rotation = group("Domain Rotation");
  for (const auto& [id, text] : {std::pair{kVisualAxisX, "X"}, std::pair{kVisualAxisY, "Y"}, std::pair{kVisualAxisZ, "Z"}})
    rotation->Add(new wxCheckBox(this, id, text), 0, wxALIGN_CENTRE_VERTICAL);
  auto* go = StartStopButton(this, kVisualRotate);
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
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) {
    AnimationSpeed(context_.doc->streamline_settings) =
        controls::SliderExponentialValue(e.GetInt(), kSlowest, kFastest, kSpeedExponent, kSpeedTrack);
    context_.doc->UpdateViews(hints::kStreamlineLook);
  }, kVisualAnimationSpeed);
  // The fog follows the track bar only when a drag or a key's move ends: each step redraws the scene.
  const auto fog = [this](wxScrollEvent& e) {
    if (context_.fog_opacity != nullptr && *context_.fog_opacity != e.GetPosition()) {
      *context_.fog_opacity = e.GetPosition();
      context_.doc->UpdateViews(hints::kSceneViewSettings);
    }
  };
  // The number of streamlines likewise: each change makes the streamlines again.
  const auto count = [this](wxScrollEvent& e) { OnStreamlineCount(e.GetPosition()); };
  for (const auto& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM}) {
    Control<wxSlider>(kVisualFog)->Bind(type, fog);
    Control<wxSlider>(kVisualStreamlineCount)->Bind(type, count);
  }
  for (int id : {kVisualAxisX, kVisualAxisY, kVisualAxisZ, kVisualReverse})
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ReadRotationFlags();
      UpdateControls();
    }, id);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleRotation(); }, kVisualRotate);
  // The animation and its movie are the 3D view's: the bar hands their commands to the frame.
  const auto post = [this](int command) {
    return [this, command](wxCommandEvent&) {
      if (context_.post_command) context_.post_command(Wx(command));
    };
  };
  Bind(wxEVT_BUTTON, post(command::kStartAnimation), kVisualAnimate);
  Bind(wxEVT_BUTTON, post(command::kStreamlineMovie), VisualMovieButtonId());
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRotationTimer(); }, kRotationTimer);
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    OnShown(e.IsShown());
    e.Skip();
  });
  RestoreWindowPlace(*this, context_.placement);
  UpdateControls();
}

CVisualBar::~CVisualBar() { timer_.Stop(); }

void CVisualBar::OnDocUpdate(std::uint64_t) { UpdateControls(); }

void CVisualBar::UpdateControls() {
  ShowRunning(Control<wxButton>(kVisualRotate), rotating_);
  // The animation needs streamlines in a 3D view; their number changes only while it stands.
  const bool lines = context_.scene && context_.scene() != nullptr && context_.doc->streamlines != nullptr &&
                     context_.doc->streamlines->CountLeaves() > 0;
  const bool animating = context_.animation_running && context_.animation_running();
  auto* animate = Control<wxButton>(kVisualAnimate);
  animate->Enable(lines);
  Control<wxButton>(VisualMovieButtonId())->Enable(lines);
  ShowRunning(animate, animating);
  Control<wxSlider>(kVisualStreamlineCount)->Enable(!animating);
  CStreamtraceSettings& settings = context_.doc->streamline_settings;
  // A type no button shows is a line.
  std::int32_t& type = StreamlineType(settings);
  if (type < 0 || type > 2) type = 0;
  if (auto* radio = Control<wxRadioButton>(kTypeButtons[type]); !radio->GetValue()) radio->SetValue(true);
  Control<wxSlider>(kVisualOpacity)->SetValue(StreamlineOpacity(settings));
  Control<wxSlider>(kVisualStreamlineCount)->SetValue(StreamlineCount(settings));
  Control<wxSlider>(kVisualAnimationSpeed)
      ->SetValue(controls::SliderExponentialPosition(AnimationSpeed(settings), kSlowest, kFastest, kSpeedExponent, kSpeedTrack));
  if (context_.fog_opacity != nullptr) Control<wxSlider>(kVisualFog)->SetValue(*context_.fog_opacity);
}

void CVisualBar::OnStreamlineCount(int count) {
  std::int32_t& stored = StreamlineCount(context_.doc->streamline_settings);
  if (count == stored) return;
  stored = count;
  if (context_.post_command) context_.post_command(Wx(command::kAnimateRibbons));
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
  KeepWindowPlace(context_.placement, GetRect());
}

}  // namespace viewer::shell
