// The Solve menu's run rows on the open project's run, called as the scripted run calls them:
// Start/Stop (a second press while its run goes stops it), Stop after its question, Abort after
// its own; Output Plotting File, Start/Stop T and Yield on the running solver; and the run's end taken on the GUI thread once the solver has gone.
#pragma once

#include <functional>

#include "modeller/app/app_obj.hpp"
#include "platform/actions/action_table.hpp"

namespace modeller::ui {

class SolveCommands {
 public:
  // `send`: a command to the main window, as its menu item would run it.
  SolveCommands(CAppObj& app, std::function<void(int)> send) : app_(app), send_(std::move(send)) {}

  void AddRows(actions::ActionTable& table);
  // Called when a run has started (the window then looks for its end).
  std::function<void()> started;
  // A run was started here and its end has not been taken yet.
  bool RunPending() const { return pending_; }
  // After the solver has gone: the project takes the end (monitor data, outcome told). True
  // when a run ended now.
  bool TakeEnd();
  // The command whose Main bar button shows a stop picture in run-button slot 0 (the button
  // that started the running solver) and slot 1 (Start/Stop T while the solver computes
  // temperatures); -1 when the slot's button shows its own.
  int RunButtonCommand(int slot) const;

 private:
  bool HasDocument() const { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; }
  bool Running() const { return HasDocument() && app_.Session().IsSolverRunning(); }
  void Start(int command);
  void Stop();
  void Abort();
  bool HeatTransferOn() const;
  // A request the solver could not be given: 536.
  void Tell(bool written);

  CAppObj& app_;
  std::function<void(int)> send_;
  bool pending_ = false;
  int started_by_ = -1;  // the command whose run goes: only it is enabled meanwhile
};

}  // namespace modeller::ui
