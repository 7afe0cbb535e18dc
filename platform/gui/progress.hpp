#pragma once
// The progress window of long operations on the GUI thread (loading a result file, making
// streamlines, writing a movie): a text, a bar and "Cancel". The working loop reports its
// position and pumps the window's events, at most every 50 ms so that a fast reader is not
// slowed by repainting.
#include <wx/dialog.h>

#include <chrono>
#include <cstdint>

class wxActivateEvent;
class wxGauge;
class wxStaticText;

namespace gui {

// position * 100 / total in 64 bits (files past 2 GB and positions past 21 MB multiply
// beyond 32 bits), 0 for a total of 0 or less, kept within 0..100.
int ProgressPercent(std::int64_t position, std::int64_t total);

class ProgressWindow : public wxDialog {
 public:
  static constexpr std::chrono::milliseconds kPumpInterval{50};

  ProgressWindow(wxWindow* parent, const wxString& title, const wxString& text);
  ~ProgressWindow() override;
  void SetText(const wxString& text);
  void SetLoadProgress(std::int64_t position, std::int64_t total);
  int Percent() const;
  // Handles the pending events (once the interval has passed since the last time); false once
  // after the user pressed Cancel.
  bool Pump();
  // Cancel as the button does.
  void RequestCancel() { cancelled_ = true; }

 private:
  void OnOwnerActivated(wxActivateEvent& e);

  wxStaticText* text_;
  wxGauge* bar_;
  // The window it stands over (the toolkit makes it its transient), held while this lives.
  wxWindow* owner_ = nullptr;
  bool cancelled_ = false;
  std::chrono::steady_clock::time_point last_pump_{};
};

}  // namespace gui
