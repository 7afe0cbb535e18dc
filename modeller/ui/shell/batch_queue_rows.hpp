// Solve, Batch Processing: the queue window (its owner iconised while it is shown), the rows of
// the window's application buttons and the batch run they start on this computer, each item's
// end taken by a timer as a run started from the Solve menu.
#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>
#include <wx/timer.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/batch_run.hpp"
#include "platform/actions/action_table.hpp"

namespace modeller {
class CBatchProcDlg;
}

namespace modeller::ui {

class BatchQueueRows {
 public:
  // `rows`: the table the rows go into and the queue window's buttons ask; `send` runs a
  // command as its menu item would; `show_help` is read when the window opens.
  BatchQueueRows(CAppObj& app, wxFrame& owner, actions::ActionTable& rows, std::function<void(int)> send,
                 const std::function<void(int context)>& show_help);
  BatchQueueRows(const BatchQueueRows&) = delete;
  BatchQueueRows& operator=(const BatchQueueRows&) = delete;

  void AddRows();
  // Made, or brought up when it is shown.
  void ShowQueue();
  CBatchProcDlg* Window() const { return window_; }

 private:
  void Start(bool from_top);
  void TakeEnd();
  wxWindow& DialogOwner() const;

  CAppObj& app_;
  wxFrame& owner_;
  actions::ActionTable& rows_;
  std::function<void(int)> send_;
  const std::function<void(int)>& show_help_;
  CBatchProcDlg* window_ = nullptr;
  std::unique_ptr<BatchRun> run_;
  wxTimer timer_;  // looks for the end of a batch item's run
};

}  // namespace modeller::ui
