// The batch queue window (178, "Batch Queue - %s"): the queue's rows with their start and state
// images, the selected item's two status lines, the window's own editing buttons over its form
// and the application's batch buttons, enabled by their rows' rules at each status refresh.
// Modeless; the main window stays iconised while it is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cursor.h>
#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/timer.h>

#include "common/ui/layered_icons.hpp"
#include "common/ui/probe_tip.hpp"
#include "modeller/forms/batch/batch_proc_dlg_form.hpp"

class wxCheckBox;
class wxListCtrl;
class wxListEvent;

namespace modeller {

class CTippedStatic;

struct BatchWindowHost {
  CBatchList* list = nullptr;
  common::IUserPrompt* prompt = nullptr;
  // The application's buttons: run the command, and whether its row enables it.
  std::function<void(int)> runCommand;
  std::function<bool(int)> commandEnabled;
  std::function<bool(int)> commandChecked;  // the solver's push-like switches
  std::function<bool()> batchActive;
  std::function<void()> save;    // 32774 through the application, for Close's Yes
  std::function<void()> closed;  // the window is gone
  std::function<void()> showHelp;  // the window's help page; none: Help is disabled
};

class CBatchProcDlg : public wxDialog {
 public:
  CBatchProcDlg(wxWindow* parent, BatchWindowHost host);
  ~CBatchProcDlg() override;

  // The application's hints (whole list, states, title).
  void OnUpdate(std::uint32_t hint);
  bool NetworkChecked() const;
  CBatchProcDlgForm& Form() { return *form_; }
  wxListCtrl* List() const { return list_; }
  // The button of a command (the application's above 32767 have toolkit ids of their own).
  wxWindow* Button(int command) const;
  // Close as the "Close" button does: false when the window stays.
  bool TryClose();
  // The tip of the rows that show a shortened path.
  const common::CMonitorProbeTip& RowTip() const { return *row_tip_; }
  // The tip of status line 0 or 1.
  const common::CMonitorProbeTip& LineTip(int line) const;
  // While a row is dragged: the row it would be dropped on (-1: none).
  int DropTarget() const { return drop_target_; }
  // The list's window of rows (below its header), where hit tests and the pointer's moves are.
  wxWindow* RowsArea() const;

 private:
  void BuildImages();
  void ShowRows();
  int ImageOf(const BatchRow& row) const;
  void ShowStatus();
  void OnButton(int id);
  void OnKey(wxListEvent& e);
  void EndDrag();
  wxPoint ScreenPointOf(const wxMouseEvent& e) const;
  // The drop target under the pointer, highlighted, and the cursor for it.
  void DragOver(const wxPoint& screen);
  // Near the list's top or bottom edge while dragging, the rows move on by one.
  void ScrollWhileDragging();
  // The whole path of a shortened row under the screen point, 14 pixels right and down of it;
  // false when the point is on no such row.
  bool ShowItemTip(const wxPoint& screen);
  void HideRowTip();

  BatchWindowHost host_;
  std::unique_ptr<CBatchProcDlgForm> form_;
  wxListCtrl* list_ = nullptr;
  CTippedStatic* line1_ = nullptr;
  CTippedStatic* line2_ = nullptr;
  wxCheckBox* network_ = nullptr;
  wxImageList small_images_{18, 16, true};
  wxImageList state_images_{28, 16, true};
  common::TLayeredIcons layered_;
  bool filling_ = false;
  int drag_source_ = -1;
  int drop_target_ = -1;
  std::vector<std::pair<int, wxWindow*>> buttons_;
  common::CMonitorProbeTip* row_tip_ = nullptr;
  // The toolkit has no hover notice: one is made 400 ms after the last move over the rows.
  wxTimer hover_timer_;
  wxTimer tip_timer_;  // while a tip shows, whether the pointer is still on its row
  wxTimer drag_timer_;
  wxCursor drag_cursor_;
};

}  // namespace modeller
