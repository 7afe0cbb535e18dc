// The application's batch rows: Solve, Batch Processing opens the queue window (the main
// window iconised while it is shown) and the window's application buttons run here: the queue's
// file, Start and Continue of a batch on this computer (each item's end taken by a timer, as a
// run started from the Solve menu), Stop's question and Abort.
#include <chrono>

#include "modeller/forms/batch/batch_queue_commands.hpp"
#include "modeller/forms/batch/stop_batch_dlg_form.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/ui/dialogs/batch/batch_proc_dlg.hpp"
#include "modeller/ui/dialogs/batch/select_server_dlg.hpp"
#include "modeller/ui/dialogs/batch/stop_batch_dlg.hpp"
#include "modeller/ui/shell/main_frame.hpp"

namespace modeller::ui {
namespace {

namespace b = batch_ids;
constexpr int kBatchEndPeriodMs = 250;

}  // namespace

void CMainFrameWnd::BuildBatchActions() {
  using actions::Action;
  actions::ActionTable& t = frame_actions_;
  batch_run_ = std::make_unique<BatchRun>(app_);
  const auto state = [this] {
    BatchCommandState s;
    s.batchActive = batch_run_->IsActive();
    s.queueShown = batch_window_ != nullptr;
    return s;
  };
  const auto enabled = [this, state](int id) { return BatchCommandEnabled(id, app_.Batch(), state()); };
  const auto tell = [this](std::uint32_t hint) {
    if (batch_window_ != nullptr && hint != batch_hints::kNone) batch_window_->OnUpdate(hint);
  };
  t.Add(Action(b::kBatchProcessing, "&Batch Processing...").EnabledWhen([enabled] { return enabled(b::kBatchProcessing); })
            .Does([this] { ShowBatchQueue(); }));
  t.Add(Action(b::kNew, "&New").Uncounted().EnabledWhen([enabled] { return enabled(b::kNew); }).Does([this, tell] {
    tell(NewBatch(app_.Batch()));
  }));
  t.Add(Action(b::kOpen, "&Open...").Uncounted().EnabledWhen([enabled] { return enabled(b::kOpen); }).Does([this, tell] {
    tell(OpenBatch(app_.Batch(), app_.Context().Prompt()));
  }));
  t.Add(Action(b::kSave, "&Save").Uncounted().EnabledWhen([enabled] { return enabled(b::kSave); }).Does([this, tell] {
    if (SaveBatch(app_.Batch(), app_.Context().Prompt())) tell(batch_hints::kTitle);
  }));
  t.Add(Action(b::kSaveAs, "Save &As...").Uncounted().Does([this, tell] {
    if (SaveBatchAs(app_.Batch(), app_.Context().Prompt())) tell(batch_hints::kTitle);
  }));
  t.Add(Action(b::kStart, "S&tart").Uncounted().EnabledWhen([enabled] { return enabled(b::kStart); }).Does([this] {
    StartBatch(true);
  }));
  t.Add(Action(b::kContinue, "&Continue").Uncounted().EnabledWhen([enabled] { return enabled(b::kContinue); })
            .Does([this] { StartBatch(false); }));
  // Stop asks; the solver's end is then taken by the batch's timer like any other.
  t.Add(Action(b::kStop, "Sto&p").Uncounted().EnabledWhen([enabled] { return enabled(b::kStop); }).Does([this] {
    wxWindow* owner = batch_window_ != nullptr ? static_cast<wxWindow*>(batch_window_) : this;
    CStopBatchDlg dialog(owner);
    const StopBatchAction action = StopBatchActionFor(dialog.ShowModal());
    if (action.stopSolver && batch_run_->IsActive()) batch_run_->StopRunning(action.endBatch);
  }));
  t.Add(Action(b::kAbort, "&Abort").Uncounted().EnabledWhen([enabled] { return enabled(b::kAbort); }).Does([this] {
    batch_run_->Abort();
    TakeBatchEnd();
  }));
  // The servers a network batch may use and their key file: OK keeps the user's choice in the
  // profile.
  t.Add(Action(b::kServers, "Ser&vers...").EnabledWhen([enabled] { return enabled(b::kServers); }).Does([this] {
    CAppProfile& profile = app_.Profile();
    CSelectServerDlgForm form(profile.networkExcluded, profile.networkIncluded, RegisteredSolverServers(),
                              app_.Context().Prompt(), &profile.serverKeyFile);
    wxWindow* owner = batch_window_ != nullptr ? static_cast<wxWindow*>(batch_window_) : this;
    CSelectServerDlg dialog(owner, form);
    dialog.ShowModal();
  }));
  batch_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeBatchEnd(); });
}

void CMainFrameWnd::ShowBatchQueue() {
  if (batch_window_ != nullptr) {
    batch_window_->Raise();
    return;
  }
  BatchWindowHost host;
  host.list = &app_.Batch();
  host.prompt = &app_.Context().Prompt();
  host.runCommand = [this](int id) { SendCommand(id); };
  host.commandEnabled = [this](int id) {
    const actions::Action* row = frame_actions_.Find(id);
    if (row != nullptr) return row->IsEnabled();
    return BatchCommandEnabled(id, app_.Batch(), {batch_run_->IsActive(), true, false, false});
  };
  host.commandChecked = [this](int id) {
    const actions::Action* row = frame_actions_.Find(id);
    return row != nullptr && row->IsChecked();
  };
  host.batchActive = [this] { return batch_run_->IsActive(); };
  host.save = [this] { SendCommand(b::kSave); };
  // Help is there only when the program has its help book to show.
  if (show_help) host.showHelp = [this] {
    if (show_help) show_help(kBatchQueueHelpContext);
  };
  host.closed = [this] {
    batch_window_ = nullptr;
    if (IsBeingDeleted()) return;
    Iconize(false);
    Show();
    Raise();
  };
  Iconize(true);
  batch_window_ = new CBatchProcDlg(this, std::move(host));
  batch_window_->Show();
}

void CMainFrameWnd::StartBatch(bool from_top) {
  batch_run_->SetNetworkMode(batch_window_ != nullptr && batch_window_->NetworkChecked());
  const bool started = from_top ? batch_run_->Start() : batch_run_->Continue();
  if (batch_window_ != nullptr) batch_window_->OnUpdate(batch_hints::kStates);
  if (started) batch_timer_.Start(kBatchEndPeriodMs);
}

void CMainFrameWnd::TakeBatchEnd() {
  // A network batch's items end on their servers: their sinks' posts are taken here.
  if (batch_run_->TakeRemoteEnds() && batch_window_ != nullptr) batch_window_->OnUpdate(batch_hints::kStates);
  if (batch_run_->IsActive() && app_.HasSession() && app_.Session().WaitForEnd(std::chrono::milliseconds(0))) {
    const auto& outcome = app_.Session().LastOutcome();
    batch_run_->OnBatchRunFinished(app_.Batch().CurrentIndex(), BatchItemSucceeded(outcome),
                                   outcome ? outcome->lastLine : std::string());
    if (batch_window_ != nullptr) batch_window_->OnUpdate(batch_hints::kStates);
  }
  if (!batch_run_->IsActive()) {
    batch_timer_.Stop();
    if (batch_window_ != nullptr) batch_window_->OnUpdate(batch_hints::kStates);
  }
}

}  // namespace modeller::ui
