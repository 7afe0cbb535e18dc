// A status line of the batch queue window: its text fitted by the form, drawn in a window of its
// own (the toolkit's label has none and hears no pointer), and, while the pointer is over a
// shortened line, the whole text in a tip 14 pixels right of and below the pointer, gone when the
// pointer leaves.
#pragma once

#include <wx/generic/stattextg.h>

#include "common/ui/probe_tip.hpp"

namespace modeller {

class CTippedStatic : public wxGenericStaticText {
 public:
  // The tip is made in `parent` (the window), hidden.
  CTippedStatic(wxWindow* parent, int id, const wxSize& size);
  // The text shown and the whole one; a line showing the whole text has no tip.
  void SetTexts(const wxString& shown, const wxString& whole);
  const common::CMonitorProbeTip& Tip() const { return *tip_; }

 private:
  void OnMotion(wxMouseEvent& e);
  void OnLeave(wxMouseEvent& e);
  void HideTip();

  common::CMonitorProbeTip* tip_ = nullptr;
  wxString whole_;
  bool shortened_ = false;
  bool tip_shown_ = false;
};

}  // namespace modeller
