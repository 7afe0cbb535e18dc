#include "modeller/ui/shell/solve_commands.hpp"

#include <chrono>

#include "common/text/user_prompt.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/solver-run/control/run_messages.hpp"

namespace modeller::ui {

void SolveCommands::AddRows(actions::ActionTable& table) {
  using actions::Action;
  table.Add(Action(cmd::kSolverStart, "&Start/Stop").Tip("Start/Stop")
                .EnabledWhen([this] {
                  if (!HasDocument() || !app_.Session().Run().HasSolverPrograms()) return false;
                  return !Running() || started_by_ == cmd::kSolverStart;
                })
                .Does([this] { Start(cmd::kSolverStart); }));
  table.Add(Action(cmd::kSolverRestart, "&Restart/Stop").Tip("Restart/Stop")
                .EnabledWhen([this] {
                  if (!HasDocument() || !app_.Session().Run().HasSolverPrograms()) return false;
                  return !Running() || started_by_ == cmd::kSolverRestart;
                })
                .Does([this] { Start(cmd::kSolverRestart); }));
  table.Add(Action(cmd::kSolverStop, "S&top").Tip("Save results and stop solver")
                .EnabledWhen([this] { return Running(); })
                .Does([this] { Stop(); }));
  table.Add(Action(cmd::kSolverAbort, "&Abort").Tip("Abort Solver")
                .EnabledWhen([this] { return Running(); })
                .Does([this] { Abort(); }));
  table.Add(Action(cmd::kSolverOutputPlotFile, "&Output Plotting File").Tip("Output Plot File")
                .EnabledWhen([this] { return Running(); })
                .Does([this] { Tell(app_.Session().SaveNow()); }));
  // The input set (and its run-file list) under a chosen base name, for a run elsewhere.
  table.Add(Action(cmd::kExportSolverInput, "E&xport Solver Input...").Key("Ctrl+Shift+F").Tip("Export Solver Input")
                .EnabledWhen([this] { return HasDocument() && !Running(); })
                .Does([this] {
                  if (HasDocument()) app_.Session().Run().ExportSolverInput();
                }));
  table.Add(Action(cmd::kSolverToggleHeat, "&Start/Stop T").Tip("Start T/Stop T").Uncounted()
                .EnabledWhen([this] { return Running() && HeatTransferOn(); })
                .CheckedWhen([this] { return Running() && app_.Session().HeatOn(); })
                .Does([this] {
                  if (Running()) Tell(app_.Session().ToggleHeat());
                }));
  table.Add(Action(cmd::kSolverSetPriority, "&Yield").Tip("Reduce Solver priority")
                .EnabledWhen([this] { return HasDocument(); })
                .CheckedWhen([this] { return HasDocument() && app_.Session().YieldShown(); })
                .Does([this] {
                  if (HasDocument()) app_.Session().ToggleYield();
                }));
}

int SolveCommands::RunButtonCommand(int slot) const {
  if (!Running()) return -1;
  if (slot == 0) return started_by_;
  return slot == 1 && app_.Session().HeatOn() ? cmd::kSolverToggleHeat : -1;
}

bool SolveCommands::HeatTransferOn() const {
  const CGlobalSettings* gs = app_.Session().OpenDocument()->GetGlobalSettings();
  return gs != nullptr && gs->bEnableHeatTransfer != 0;
}

void SolveCommands::Tell(bool written) {
  if (!written) common::ShowErrorMessage(app_.Context().Prompt(), kMsgUnableToRunSolver);
}

void SolveCommands::Start(int command) {
  if (!HasDocument()) return;
  if (Running()) {
    send_(cmd::kSolverStop);
    return;
  }
  // A run that ended before its end was taken is taken first, as the session does.
  TakeEnd();
  started_by_ = command;
  // Restart asks for the fields file to continue from; a cancel starts nothing.
  if (app_.Session().Start(command == cmd::kSolverRestart)) {
    pending_ = true;
    if (started) started();
  } else {
    started_by_ = -1;  // the checks have told the user why
  }
}

void SolveCommands::Stop() {
  if (!Running()) return;
  common::IUserPrompt& prompt = app_.Context().Prompt();
  if (common::AskYesNo(prompt, kMsgTerminateQuestion) && !app_.Session().Stop())
    common::ShowErrorMessage(prompt, kMsgUnableToRunSolver);
}

void SolveCommands::Abort() {
  if (!Running()) return;
  if (!common::AskYesNo(app_.Context().Prompt(), kMsgAbortQuestion)) return;
  // The killed solver is reaped and its end taken at once.
  app_.Session().Abort();
  pending_ = false;
  started_by_ = -1;
}

bool SolveCommands::TakeEnd() {
  if (!pending_) return false;
  if (!HasDocument()) {
    // The project went (and its solver with it) before the end was taken.
    pending_ = false;
    started_by_ = -1;
    return false;
  }
  const bool ended = app_.Session().WaitForEnd(std::chrono::milliseconds(0));
  if (ended && app_.Session().RunPending()) {
    // Continued from its fields at the user's word: the restart runs on as Restart's own.
    pending_ = true;
    started_by_ = cmd::kSolverRestart;
    if (started) started();
  } else if (ended || !app_.Session().IsSolverRunning()) {
    pending_ = false;
    started_by_ = -1;
  }
  return ended;
}

}  // namespace modeller::ui
