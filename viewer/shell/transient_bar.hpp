// "Transient Options": the tool window of a transient result (two or more frames). It lists the
// frames' times, plays them one after another at its speed (again from the first with repeat,
// else ending on the first), pauses or stops, and hands the frames to the time-step movie. Its
// controls show a hover tip after the mouse rests 400 ms, for 1.5 s. Its rules are those of
// xyplots/bar_rules.hpp; the main frame makes it, tells it every document hint, and keeps where it
// stood in the frame layout.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>

#include "common/ui/unit_label.hpp"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxSlider;

namespace common {
class CMonitorProbeTip;
}  // namespace common
namespace viewer {
class CPlot3DDoc;
using common::CMonitorProbeTip;
}  // namespace viewer

namespace viewer::shell {

class CWndPlacement;

struct TransientBarContext {
  CPlot3DDoc* doc = nullptr;
  common::CUnitsTable* units = nullptr;
  CWndPlacement* placement = nullptr;  // where the bar stood, kept as it hides
  double* movie_frame_rate = nullptr;  // the time-step movie's frames per second
  // Posts a command to the main frame (the time-step movie).
  std::function<void(int command)> post_command;
};

class CTransientInfoBar : public wxDialog, public common::IUnitLabelListener {
 public:
  CTransientInfoBar(wxWindow* parent, TransientBarContext context);
  ~CTransientInfoBar() override;

  void OnDocUpdate(std::uint64_t hints);
  // 1 refills the time list, 2 selects the current frame, 4 shows the bar (two or more frames) or
  // hides it.
  void Update(int flags);
  using wxDialog::Update;  // the window's own repaint stays reachable
  // The buttons.
  void Play();
  void StopPlayback(bool keep_frame);
  void ExportMovie();
  // Before the main frame hides the bar: the playback ends where it is, nothing else changes.
  void Halt();
  // The mouse rested on the control: its tip, unless one shows, the control is disabled or the
  // pointer has not moved since the last one.
  void ShowHoverTip(int control_id);

  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;

  bool playing() const { return playing_; }
  bool repeat() const { return repeat_; }
  int speed() const { return speed_; }
  wxChoice* times() const { return times_; }
  wxSlider* speed_slider() const { return speed_slider_; }
  wxCheckBox* repeat_box() const { return repeat_box_; }
  wxButton* button(int id) const;
  CMonitorProbeTip* tip() const { return tip_; }
  wxTimer& playback_timer() { return playback_timer_; }
  wxTimer& tip_timer() { return tip_timer_; }
  wxTimer& hover_timer() { return hover_timer_; }

 private:
  void OnPlaybackTimer();
  void OnTimeChosen();
  void OnSpeed();
  void EnableWhilePlaying();
  void UpdateButtons();
  void OnShown(bool shown);
  void LoadFrame(int frame);

  TransientBarContext context_;
  CMonitorProbeTip* tip_ = nullptr;
  bool playing_ = false;
  bool repeat_ = true;
  bool in_timer_ = false;  // a frame still loading when the next tick comes
  int speed_ = 5;
  wxTimer playback_timer_, tip_timer_, hover_timer_;
  int hover_control_ = 0;
  wxPoint last_hover_{-1, -1};
  common::CUnitLabel* time_label_ = nullptr;
  wxChoice* times_ = nullptr;
  wxSlider* speed_slider_ = nullptr;
  wxCheckBox* repeat_box_ = nullptr;
  wxButton *go_ = nullptr, *pause_ = nullptr, *stop_ = nullptr, *movie_ = nullptr;
};

}  // namespace viewer::shell
