#include "modeller/app/batch_run.hpp"


#include "common/files/file_ops.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/app/network_solver_servers.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/solver-run/control/run_messages.hpp"

namespace modeller {

bool BatchItemSucceeded(const std::optional<RunOutcome>& outcome) { return outcome && outcome->converged; }

std::vector<std::string> SolverServerList(std::vector<std::string> found, const std::vector<std::string>& excluded,
                                          const std::vector<std::string>& included) {
  for (const std::string& name : excluded) std::erase(found, name);
  found.insert(found.end(), included.begin(), included.end());
  return found;
}

void BatchRun::SetNetworkMode(bool on) {
  network_ = on;
  if (!on) return;
  std::vector<std::string> found;
  if (ISolverServers* servers = app_.SolverServers()) servers->FindSolverServers(found);
  servers_ = SolverServerList(found, app_.Profile().networkExcluded, app_.Profile().networkIncluded);
}

bool BatchRun::StartOnServers() {
  if (!remote_) remote_ = std::make_unique<RemoteTasks>(app_);
  auto taken = remote::AcquireSolverServers(servers_, collected_.size(), RemoteAccessOf(app_.Profile()));
  if (taken.empty()) {
    if (remote_->Running() > 0) return true;  // the waiting items go to the next server freed
    collected_.clear();
    // The window's user hears it, as the batch's other questions (a script's run: the log).
    common::ShowErrorMessage(app_.Context().Prompt(), kMsgNoFreeServers);
    return false;
  }
  CBatchList& list = app_.Batch();
  for (remote::AcquiredServer& server : taken) {
    while (!collected_.empty()) {
      const std::int32_t index = collected_.front();
      collected_.erase(collected_.begin());
      CBatchItem& item = list.Item(index);
      if (!app_.Session().Open(item.modelFile)) {
        item.state = CBatchItem::kFailed;
        item.statusText = kMsgUnableToLoad;
        continue;
      }
      const std::string name = server.name;
      std::string failure;
      if (remote_->Start(index, std::move(server), item.restart != 0, item.restart ? item.GetFullPath() : std::string(),
                         failure)) {
        item.state = CBatchItem::kRunning;
        item.serverName = name;
        item.statusText.clear();
      } else {
        item.state = CBatchItem::kFailed;
        item.statusText = common::FormatMessage(common::FormatMessage("[%s]%s", "Start"), failure);
      }
      break;
    }
  }
  // Servers taken beyond the items left are freed as `taken` goes.
  return remote_->Running() > 0;
}

bool BatchRun::TakeRemoteEnds(std::chrono::milliseconds wait) {
  if (!remote_) return false;
  bool any = false;
  while (auto ended = remote_->TakeEnd(any ? std::chrono::milliseconds(0) : wait)) {
    any = true;
    CBatchList& list = app_.Batch();
    if (ended->index >= 0 && ended->index < list.Count()) {
      CBatchItem& item = list.Item(ended->index);
      item.state = ended->success ? CBatchItem::kCompleted : CBatchItem::kFailed;
      item.finishValue = 0;
      item.statusText = ended->success       ? std::string()
                        : ended->startFailed ? common::FormatMessage(common::FormatMessage("[%s]%s", "Start"), ended->lastLine)
                                             : ended->lastLine;
      if (ended->resultsTaken) KeepRemoteHistory(item, *ended);
    }
    if (!stop_after_current_ && !collected_.empty()) StartOnServers();
  }
  if (any) EndWhenIdle();
  return any;
}

void BatchRun::KeepRemoteHistory(const CBatchItem& item, const RemoteTasks::Ended& ended) {
  // The item's project keeps its run's history as after a local run: its server's monitor file
  // read into the project's monitor data, and the project saved.
  ProjectSession& session = app_.Session();
  if (!session.Open(item.modelFile)) return;
  if (session.Run().TakeRemoteMonitorFile(ended.folder + "residuals.dat", ended.restart) &&
      !session.Save(item.modelFile))
    app_.AppendLog("Batch item " + item.modelFile + ": its run's history was not saved");
}

void BatchRun::EndWhenIdle() {
  if (!active_ || (remote_ && remote_->Running() > 0) || (!collected_.empty() && !stop_after_current_)) return;
  collected_.clear();
  SetActive(false);
  app_.Context().Prompt().Ask(kMsgBatchCompleted, common::PromptButtons::Ok, common::PromptIcon::Information);
}

void BatchRun::SetActive(bool on) {
  active_ = on;
  app_.Host().batchRunning = on;
}

bool BatchRun::Start() { return Begin(true); }
bool BatchRun::Continue() { return Begin(false); }

bool BatchRun::Begin(bool from_top) {
  if (active_) return false;
  if (from_top) app_.Batch().ResetStates();
  if (!PrepareBatch(false)) return false;
  return RunNextBatchItem();
}

bool BatchRun::PrepareBatch(bool silent) {
  CBatchList& list = app_.Batch();
  common::IUserPrompt& prompt = app_.Context().Prompt();
  bool restart_missing = false;
  for (std::int32_t k = 0; k < list.Count(); ++k) {
    const CBatchItem& item = list.Item(k);
    if (!common::IsWritableFile(item.modelFile)) {
      if (!silent) common::ShowErrorMessage(prompt, common::FormatMessage(kMsgProjectMissing, item.modelFile));
      return false;
    }
    if (!restart_missing && item.restart && !common::IsWritableFile(item.GetFullPath())) restart_missing = true;
  }
  if (restart_missing && !silent &&
      prompt.Ask(kMsgRestartMissing, common::PromptButtons::YesNo, common::PromptIcon::Question) !=
          common::PromptAnswer::Yes)
    return false;
  for (std::int32_t k = 0; k < list.Count(); ++k) {
    CBatchItem& item = list.Item(k);
    item.prepared = 0;
    ProjectSession& session = app_.Session();
    if (session.Open(item.modelFile)) {
      session.Grid().UpdateEmissivities();
      item.prepared = 1;
    }
  }
  return true;
}

bool BatchRun::RunNextBatchItem() {
  CBatchList& list = app_.Batch();
  for (;;) {
    const std::int32_t index = list.CurrentIndex() + 1;
    if (index >= list.Count()) {
      if (network_ && !collected_.empty() && StartOnServers()) return true;
      if (list.CountInState1() == 0) SetActive(false);
      return false;
    }
    list.SetCurrentIndex(index);
    SetActive(true);
    CBatchItem& item = list.Item(index);
    if (!item.prepared) continue;
    if (network_) {
      collected_.push_back(index);
      continue;
    }
    ProjectSession& session = app_.Session();
    if (!session.Open(item.modelFile)) {
      item.state = CBatchItem::kFailed;
      item.statusText = kMsgUnableToLoad;
      continue;
    }
    if (session.Start(item.restart != 0, item.restart ? item.GetFullPath() : std::string())) {
      stop_after_current_ = false;
      item.serverName.clear();
      item.state = CBatchItem::kRunning;
      return true;
    }
    item.state = CBatchItem::kFailed;
    item.statusText = kMsgUnableToStart;
    const std::string why = session.RefusalText();
    if (!why.empty()) item.statusText += " - " + why;
  }
}

void BatchRun::OnBatchRunFinished(std::int32_t index, bool success, const std::string& last_line) {
  CBatchList& list = app_.Batch();
  ProjectSession& session = app_.Session();
  CKelviaDoc& doc = session.Document();
  if (doc.IsModified() && !doc.GetPathName().empty()) session.Save(doc.GetPathName());
  if (index >= 0 && index < list.Count()) {
    CBatchItem& item = list.Item(index);
    if (success) {
      item.finishValue = 0;
      item.state = CBatchItem::kCompleted;
    } else {
      item.state = CBatchItem::kFailed;
      item.statusText = last_line;
    }
  }
  if (!stop_after_current_ && RunNextBatchItem()) return;
  if (list.CountInState1() > 0) return;
  SetActive(false);
  app_.Context().Prompt().Ask(kMsgBatchCompleted, common::PromptButtons::Ok, common::PromptIcon::Information);
}

void BatchRun::StopRunning(bool end_batch) {
  if (end_batch) stop_after_current_ = true;
  if (remote_) remote_->StopAll();
  if (app_.HasSession()) app_.Session().Stop();
}

void BatchRun::Abort() {
  stop_after_current_ = true;
  if (remote_) {
    // The items on servers end now, with no results: their tasks end on their servers as their
    // connections go, and no end of theirs comes to be taken.
    CBatchList& list = app_.Batch();
    for (std::int32_t k = 0; k < list.Count(); ++k)
      if (remote_->Holds(k)) {
        list.Item(k).state = CBatchItem::kFailed;
        list.Item(k).statusText = kMsgTerminated;
      }
    remote_.reset();
  }
  collected_.clear();
  if (!app_.HasSession()) {
    // A network batch has no solver here whose end would end it.
    if (network_ && active_) SetActive(false);
    return;
  }
  ProjectSession& session = app_.Session();
  const bool item_running = active_ && session.RunPending();
  session.Abort();
  if (network_ && active_) SetActive(false);
  // The session took the killed run's end at once, so no later wait sees it: the item's end is
  // handed on here (the item failed, and the batch ends, as after Stop batch processing).
  if (!item_running) return;
  const auto& outcome = session.LastOutcome();
  OnBatchRunFinished(app_.Batch().CurrentIndex(), BatchItemSucceeded(outcome), outcome ? outcome->lastLine : std::string());
}

void BatchRun::RunToEnd(std::chrono::milliseconds per_item, const std::function<void()>& while_running) {
  if (network_) {
    auto last_end = std::chrono::steady_clock::now();
    while (active_) {
      if (while_running) while_running();
      if (InterruptRequested() || std::chrono::steady_clock::now() - last_end > per_item) {
        Abort();
        SetActive(false);
        return;
      }
      if (TakeRemoteEnds(std::chrono::milliseconds(100))) last_end = std::chrono::steady_clock::now();
      if (active_ && (!remote_ || remote_->Running() == 0) && collected_.empty()) SetActive(false);
    }
    return;
  }
  while (active_) {
    if (while_running) while_running();
    ProjectSession& session = app_.Session();
    if (InterruptRequested()) {
      Abort();
      SetActive(false);
      return;
    }
    if (!session.WaitForEnd(per_item)) {
      // Out of time: the item is ended as a failed run and the batch goes on.
      session.Abort();
    }
    const auto& outcome = session.LastOutcome();
    OnBatchRunFinished(app_.Batch().CurrentIndex(), BatchItemSucceeded(outcome),
                       outcome ? outcome->lastLine : std::string());
  }
}

}  // namespace modeller
