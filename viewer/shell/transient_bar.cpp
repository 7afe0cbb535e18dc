#include "shell/transient_bar.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "reader/time_steps.hpp"
#include "shell/command_ids.hpp"
#include "shell/layout_records.hpp"
#include "views/measure/measure_window.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell {
namespace {

constexpr int kTimeCategory = 23;
constexpr int kPlaybackTimer = 13124, kTipTimer = 16708, kHoverTimer = 16709;
constexpr int kHoverMilliseconds = 400, kTipMilliseconds = 1500;
// The controls that stay enabled while the frames play; the others wait for the end.
constexpr struct {
  int id;
  bool while_playing;
} kPlayingStates[] = {{kTransientTimeLabel, false}, {kTransientTimes, false}, {kTransientSpeed, true},
                      {kTransientRepeat, true},     {kTransientMovie, false}};

}  // namespace

CTransientInfoBar::CTransientInfoBar(wxWindow* parent, TransientBarContext context)
    : wxDialog(parent, wxID_ANY, "Transient Options", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      context_(std::move(context)),
      playback_timer_(this, kPlaybackTimer),
      tip_timer_(this, kTipTimer),
      hover_timer_(this, kHoverTimer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Current Model Time"), 0, wxLEFT | wxTOP | wxRIGHT, 4);
  auto* time_row = new wxBoxSizer(wxHORIZONTAL);
  time_label_ = new common::CUnitLabel(this, kTransientTimeLabel, "Time (%s) :", *context_.units, kTimeCategory, this);
  times_ = new wxChoice(this, kTransientTimes);
  times_->SetMinSize(wxSize(90, -1));
  time_row->Add(time_label_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  time_row->Add(times_, 1);
  top->Add(time_row, 0, wxEXPAND | wxALL, 4);
  top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(new wxStaticText(this, wxID_ANY, "Animation"), 0, wxLEFT | wxTOP | wxRIGHT, 4);
  auto* play_row = new wxBoxSizer(wxHORIZONTAL);
  // GO and PAUS share one place: one shows at a time.
  go_ = new wxButton(this, kTransientGo, "GO", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  pause_ = new wxButton(this, kTransientPause, "PAUS", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  stop_ = new wxButton(this, kTransientStop, "STOP", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  speed_slider_ = new wxSlider(this, kTransientSpeed, speed_, 0, kBarSpeedMax, wxDefaultPosition, wxSize(80, -1),
                               wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  speed_slider_->SetTickFreq(1);
  repeat_box_ = new wxCheckBox(this, kTransientRepeat, "R");
  repeat_box_->SetValue(repeat_);
  movie_ = new wxButton(this, kTransientMovie, "AVI", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  play_row->Add(go_, 0, wxALIGN_CENTRE_VERTICAL);
  play_row->Add(pause_, 0, wxALIGN_CENTRE_VERTICAL);
  play_row->Add(stop_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  play_row->Add(speed_slider_, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  play_row->Add(repeat_box_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  play_row->Add(movie_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  top->Add(play_row, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
  pause_->Hide();
  tip_ = new CMonitorProbeTip(this, kHoverTipBackground);

  go_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Play(); });
  pause_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopPlayback(true); });
  stop_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopPlayback(false); });
  movie_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExportMovie(); });
  repeat_box_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { repeat_ = e.IsChecked(); });
  times_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTimeChosen(); });
  speed_slider_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSpeed(); });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnPlaybackTimer(); }, kPlaybackTimer);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    tip_->Hide();
    tip_timer_.Stop();
  }, kTipTimer);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowHoverTip(hover_control_); }, kHoverTimer);
  // Each control asks for the hover notice as the mouse moves on it (the system's hover time).
  for (wxWindow* control : std::initializer_list<wxWindow*>{go_, pause_, stop_, repeat_box_, movie_, times_, speed_slider_}) {
    const int id = control->GetId();
    control->Bind(wxEVT_MOTION, [this, id](wxMouseEvent& e) {
      hover_control_ = id;
      hover_timer_.StartOnce(kHoverMilliseconds);
      e.Skip();
    });
    control->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
      hover_timer_.Stop();
      e.Skip();
    });
  }
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    OnShown(e.IsShown());
    e.Skip();
  });
  UpdateButtons();
  RestoreWindowPlace(*this, context_.placement);
}

CTransientInfoBar::~CTransientInfoBar() {
  playback_timer_.Stop();
  tip_timer_.Stop();
  hover_timer_.Stop();
}

wxButton* CTransientInfoBar::button(int id) const {
  for (wxButton* b : {go_, pause_, stop_, movie_})
    if (b->GetId() == id) return b;
  return nullptr;
}

void CTransientInfoBar::OnDocUpdate(std::uint64_t h) {
  if ((h & hints::kDocument) == 0) {
    Update(((h & hints::kFrame) != 0 ? 2 : 0) | ((h & hints::kUnits) != 0 ? 1 : 0));
    return;
  }
  if (playing_) StopPlayback(true);
  Update((h & hints::kFrame) != 0 ? 7 : 5);
}

void CTransientInfoBar::Update(int flags) {
  if (flags == 0) return;
  const CPlot3DDoc& doc = *context_.doc;
  if ((flags & 4) != 0) {
    const bool transient = doc.frame_count() >= 2;
    if (transient) {
      go_->Show();
      pause_->Hide();
      Layout();
    }
    Show(transient);
  }
  if ((flags & 1) != 0) {
    times_->Freeze();
    times_->Clear();
    for (int f = 0; f < doc.frame_count(); ++f) {
      const double t = context_.units->FromSICurrent(kTimeCategory, doc.GetFrame(f)->time, false);
      times_->Append(wxString::Format("%g", t));
    }
    times_->Thaw();
    time_label_->UpdateUnit();
  }
  if ((flags & 3) != 0) times_->SetSelection(doc.current_frame >= 0 && doc.current_frame < doc.frame_count() ? doc.current_frame : wxNOT_FOUND);
  UpdateButtons();
}

void CTransientInfoBar::UpdateButtons() {
  go_->Enable(!playing_);
  pause_->Enable(playing_);
  stop_->Enable(playing_);
}

void CTransientInfoBar::EnableWhilePlaying() {
  for (const auto& c : kPlayingStates)
    if (wxWindow* w = FindWindow(c.id)) w->Enable(!playing_ || c.while_playing);
}

void CTransientInfoBar::Play() {
  if (playing_) return;
  in_timer_ = false;
  playing_ = true;
  EnableWhilePlaying();
  playback_timer_.Start(BarTimerPeriod(speed_));
  go_->Hide();
  pause_->Show();
  Layout();
  UpdateButtons();
}

void CTransientInfoBar::StopPlayback(bool keep_frame) {
  playing_ = false;
  playback_timer_.Stop();
  EnableWhilePlaying();
  if (!keep_frame) LoadFrame(0);
  go_->Show();
  pause_->Hide();
  Layout();
  UpdateButtons();
}

void CTransientInfoBar::Halt() {
  if (!playing_) return;
  playback_timer_.Stop();
  playing_ = false;
  EnableWhilePlaying();
}

void CTransientInfoBar::LoadFrame(int frame) {
  // Told after every load asked for, whether or not it took: the list shows the frame there is.
  in_timer_ = true;
  LoadTimeStep(*context_.doc, frame);
  in_timer_ = false;
  context_.doc->UpdateViews(hints::kFrame);
}

void CTransientInfoBar::OnPlaybackTimer() {
  if (!playing_ || in_timer_) return;
  const PlaybackStep step = NextPlaybackStep(times_->GetSelection(), context_.doc->frame_count(), repeat_);
  switch (step.kind) {
    case PlaybackStep::kNothing:
      return;
    case PlaybackStep::kStopAtFirst:
      StopPlayback(false);
      return;
    case PlaybackStep::kLoad:
      LoadFrame(step.frame);
      return;
  }
}

void CTransientInfoBar::OnTimeChosen() {
  const int chosen = times_->GetSelection();
  if (chosen == wxNOT_FOUND || chosen == context_.doc->current_frame) return;
  // A frame that could not be loaded is not told: the list keeps the choice until the next hint.
  if (LoadTimeStep(*context_.doc, chosen)) context_.doc->UpdateViews(hints::kFrame);
}

void CTransientInfoBar::OnSpeed() {
  speed_ = speed_slider_->GetValue();
  if (playing_) playback_timer_.Start(BarTimerPeriod(speed_));
}

void CTransientInfoBar::ExportMovie() {
  if (context_.doc->frame_count() == 0) return;
  if (playing_) StopPlayback(true);
  if (context_.movie_frame_rate != nullptr) *context_.movie_frame_rate = BarMovieFrameRate(speed_);
  if (context_.post_command) context_.post_command(Wx(command::kTimeStepMovie));
}

void CTransientInfoBar::ShowHoverTip(int control_id) {
  if (tip_timer_.IsRunning()) return;
  const wxPoint at = wxGetMousePosition();
  if (at == last_hover_) return;
  wxWindow* control = FindWindow(control_id);
  const std::string text = TransientBarTip(control_id);
  if (control == nullptr || !control->IsEnabled() || text.empty()) return;
  tip_->SetText(wxString::FromUTF8(text.c_str()));
  tip_->SetTopLeft({at.x - 15, at.y + 15});
  last_hover_ = at;
  tip_->Show();
  tip_->Refresh();
  tip_timer_.StartOnce(kTipMilliseconds);
}

void CTransientInfoBar::OnUnitsChanged() { context_.doc->UpdateViews(hints::kUnits); }

void CTransientInfoBar::OnShown(bool shown) {
  if (shown) return;
  if (playing_) StopPlayback(true);
  tip_->Hide();
  tip_timer_.Stop();
  KeepWindowPlace(context_.placement, GetRect());
}

}  // namespace viewer::shell
