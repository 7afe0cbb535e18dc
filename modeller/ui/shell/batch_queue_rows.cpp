// The batch queue's rows: the queue's file, Start and Continue of a batch on this computer, Stop's
// question and Abort, the servers of a network batch.
#include <chrono>

#include "modeller/forms/batch/batch_queue_commands.hpp"
#include "modeller/forms/batch/stop_batch_dlg_form.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/ui/dialogs/batch/batch_proc_dlg.hpp"
#include "modeller/ui/dialogs/batch/select_server_dlg.hpp"
#include "modeller/ui/dialogs/batch/stop_batch_dlg.hpp"
#include "modeller/ui/shell/batch_queue_rows.hpp"
#include "modeller/ui/shell/main_frame.hpp"

namespace modeller::ui {
namespace {

namespace b = batch_ids;
constexpr int kBatchEndPeriodMs = 250;

}  // namespace

BatchQueueRows::BatchQueueRows(CAppObj& app, wxFrame& owner, actions::ActionTable& rows, std::function<void(int)> send,
                               const std::function<void(int context)>& show_help)
    : app_(app), owner_(owner), rows_(rows), send_(std::move(send)), show_help_(show_help) {}

wxWindow& BatchQueueRows::DialogOwner() const {
  return window_ != nullptr ? static_cast<wxWindow&>(*window_) : static_cast<wxWindow&>(owner_);
}

void BatchQueueRows::AddRows() {
  using actions::Action;
  actions::ActionTable& t = rows_;
  run_ = std::make_unique<BatchRun>(app_);
  const auto state = [this] {
    BatchCommandState s;
    s.batchActive = run_->IsActive();
    s.queueShown = window_ != nullptr;
    return s;
  };
  const auto enabled = [this, state](int id) { return BatchCommandEnabled(id, app_.Batch(), state()); };
  const auto tell = [this](std::uint32_t hint) {
    if (window_ != nullptr && hint != batch_hints::kNone) window_->OnUpdate(hint);
  };
  t.Add(Action(b::kBatchProcessing, "&Batch Processing...").EnabledWhen([enabled] { return enabled(b::kBatchProcessing); })
            .Does([this] { ShowQueue(); }));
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
    Start(true);
  }));
  t.Add(Action(b::kContinue, "&Continue").Uncounted().EnabledWhen([enabled] { return enabled(b::kContinue); })
            .Does([this] { Start(false); }));
  // Stop asks; the solver's end is then taken by the batch's timer like any other.
  t.Add(Action(b::kStop, "Sto&p").Uncounted().EnabledWhen([enabled] { return enabled(b::kStop); }).Does([this] {
    CStopBatchDlg dialog(&DialogOwner());
    const StopBatchAction action = StopBatchActionFor(dialog.ShowModal());
    if (action.stopSolver && run_->IsActive()) run_->StopRunning(action.endBatch);
  }));
  t.Add(Action(b::kAbort, "&Abort").Uncounted().EnabledWhen([enabled] { return enabled(b::kAbort); }).Does([this] {
    run_->Abort();
    TakeEnd();
  }));
  // The servers a network batch may use and their key file: OK keeps the user's choice in the
  // profile.
  t.Add(Action(b::kServers, "Ser&vers...").EnabledWhen([enabled] { return enabled(b::kServers); }).Does([this] {
    CAppProfile& profile = app_.Profile();
    CSelectServerDlgForm form(profile.networkExcluded, profile.networkIncluded, app_.SolverServers(),
                              app_.Context().Prompt(), &profile.serverKeyFile);
    CSelectServerDlg dialog(&DialogOwner(), form);
    dialog.ShowModal();
  }));
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeEnd(); });
}

void BatchQueueRows::ShowQueue() {
  if (window_ != nullptr) {
    window_->Raise();
    return;
  }
  BatchWindowHost host;
  host.list = &app_.Batch();
  host.prompt = &app_.Context().Prompt();
  host.runCommand = [this](int id) { send_(id); };
  host.commandEnabled = [this](int id) {
    const actions::Action* row = rows_.Find(id);
    if (row != nullptr) return row->IsEnabled();
    return BatchCommandEnabled(id, app_.Batch(), {run_->IsActive(), true, false, false});
  };
  host.commandChecked = [this](int id) {
    const actions::Action* row = rows_.Find(id);
    return row != nullptr && row->IsChecked();
  };
  host.batchActive = [this] { return run_->IsActive(); };
  host.save = [this] { send_(b::kSave); };
  // Help is there only when the program has its help book to show.
  if (show_help_) host.showHelp = [this] {
    if (show_help_) show_help_(kBatchQueueHelpContext);
  };
  host.closed = [this] {
    window_ = nullptr;
    if (owner_.IsBeingDeleted()) return;
    owner_.Iconize(false);
    owner_.Show();
    owner_.Raise();
  };
  owner_.Iconize(true);
  window_ = new CBatchProcDlg(&owner_, std::move(host));
  window_->Show();
}

void BatchQueueRows::Start(bool from_top) {
  run_->SetNetworkMode(window_ != nullptr && window_->NetworkChecked());
  const bool started = from_top ? run_->Start() : run_->Continue();
  if (window_ != nullptr) window_->OnUpdate(batch_hints::kStates);
  if (started) timer_.Start(kBatchEndPeriodMs);
}

void BatchQueueRows::TakeEnd() {
  // A network batch's items end on their servers: their sinks' posts are taken here.
  if (run_->TakeRemoteEnds() && window_ != nullptr) window_->OnUpdate(batch_hints::kStates);
  if (run_->IsActive() && app_.HasSession() && app_.Session().WaitForEnd(std::chrono::milliseconds(0))) {
    const auto& outcome = app_.Session().LastOutcome();
    run_->OnBatchRunFinished(app_.Batch().CurrentIndex(), BatchItemSucceeded(outcome),
                                   outcome ? outcome->lastLine : std::string());
    if (window_ != nullptr) window_->OnUpdate(batch_hints::kStates);
  }
  if (!run_->IsActive()) {
    timer_.Stop();
    if (window_ != nullptr) window_->OnUpdate(batch_hints::kStates);
  }
}

}  // namespace modeller::ui
