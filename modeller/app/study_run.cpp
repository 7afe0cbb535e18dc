#include "modeller/app/study_run.hpp"

#include "modeller/app/app_obj.hpp"
#include <cmath>

#include "modeller/app/batch_run.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/app/network_solver_servers.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/checks/model_error.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace modeller {

StudyRun::~StudyRun() {
  if (!IsRunning()) return;
  center_->RequestStop();
  held_.clear();
  remote_.reset();  // every remote case's task ended on its server
  if (app_.HasSession()) app_.Session().Abort();
  center_->StopStudy();
}

void StudyRun::ProjectClosing(CKelviaDoc& doc) {
  if (center_ != &GetOptCenter(doc)) return;
  if (center_->IsStudyRunning()) {
    center_->RequestStop();
    held_.clear();
    remote_.reset();  // every remote case's task ended on its server
    center_->StopStudy();
  }
  center_ = nullptr;
}

bool StudyRun::Start(std::string& why) {
  if (IsRunning()) return why = "a study runs already", false;
  ProjectSession& session = app_.Session();
  if (session.IsSolverRunning()) return why = "a solver runs already", false;
  center_ = &GetOptCenter(session.Document());
  servers_.clear();
  if (center_->runOnNetwork != 0) {
    std::vector<std::string> found;
    if (ISolverServers* servers = app_.SolverServers()) servers->FindSolverServers(found);
    servers_ = SolverServerList(found, app_.Profile().networkExcluded, app_.Profile().networkIncluded);
    if (!remote_) remote_ = std::make_unique<RemoteTasks>(app_, "case-");
  }
  const std::string shown = app_.Prompt().LastShown();
  if (center_->StartStudy(session.Document(), *this)) return true;
  why = app_.Prompt().LastShown() != shown ? app_.Prompt().LastShown() : "no case started";
  return false;
}

bool StudyRun::WaitForEnd(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (IsRunning()) {
    if (InterruptRequested()) {
      Stop();
      app_.Session().Abort();
    }
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (spent >= limit && !InterruptRequested()) return false;
    if (remote_ && remote_->Running() > 0) {
      const auto left = limit - std::min(spent, limit);
      if (auto ended = remote_->TakeEnd(std::min(left, std::chrono::milliseconds(100)))) FinishRemoteCase(*ended);
      continue;
    }
    ProjectSession& session = app_.Session();
    if (!session.WaitForEnd(limit - std::min(spent, limit)) && session.IsSolverRunning()) {
      if (!InterruptRequested()) return false;
      continue;
    }
    const auto& outcome = session.LastOutcome();
    center_->FinishCase(outcome && outcome->converged, false, 0, false, -1);
  }
  return true;
}

bool StudyRun::Poll() {
  if (!IsRunning()) return false;
  ProjectSession& session = app_.Session();
  if (!session.WaitForEnd(std::chrono::milliseconds(0)) && session.IsSolverRunning()) return true;
  const auto& outcome = session.LastOutcome();
  center_->FinishCase(outcome && outcome->converged, false, 0, false, -1);
  return IsRunning();
}

void StudyRun::Stop() {
  if (!IsRunning()) return;
  center_->RequestStop();
  if (remote_) remote_->StopAll();
  if (app_.Session().IsSolverRunning()) app_.Session().Stop();
}

std::size_t StudyRun::AcquireCaseServers(std::size_t wanted) {
  if (!remote_) return 0;
  auto taken = remote::AcquireSolverServers(servers_, wanted, RemoteAccessOf(app_.Profile()));
  for (remote::AcquiredServer& server : taken) held_.push_back(std::move(server));
  return held_.size();
}

bool StudyRun::StartRemoteCaseRun(int index, const std::string& restart_fields, std::string& server) {
  if (!remote_ || held_.empty()) return false;
  remote::AcquiredServer taken = std::move(held_.front());
  held_.erase(held_.begin());
  server = taken.name;
  std::string failure;
  if (remote_->Start(index, std::move(taken), !restart_fields.empty(), restart_fields, failure)) return true;
  app_.AppendLog("Study case " + center_->GetCase(index).name + " did not start on " + server + ": " + failure);
  return false;
}

void StudyRun::FinishRemoteCase(const RemoteTasks::Ended& ended) {
  if (ended.index < 0 || ended.index >= center_->CaseCount()) return;
  COptCenterCase& c = center_->GetCase(ended.index);
  if (ended.startFailed) {
    // As a start refused at once: the case did not run, its server was busy for it.
    app_.AppendLog("Study case " + c.name + " did not start on " + c.serverName + ": " + ended.lastLine);
    c.serverName = kMsgServersBusy;
    c.state = kCaseFailed;
    if (!center_->SaveCaseNotStarted(ended.index)) app_.AppendLog("Study case " + c.name + ": its project was not written");
    center_->FinishCase(false, false, 0, true, ended.index);
    return;
  }
  if (!ended.resultsTaken || !center_->ApplyCaseAsRun(ended.index)) {
    app_.AppendLog("Study case " + c.name + " failed on " + c.serverName + ": " + ended.lastLine);
    c.state = kCaseFailed;
    center_->FinishCase(false, false, 0, true, ended.index);
    return;
  }
  // The case's own history, by which an unconverged end is judged and its project kept.
  app_.Session().Run().TakeRemoteMonitorFile(ended.folder + "residuals.dat", ended.restart);
  app_.AppendLog("Study case " + c.name + " ended on " + c.serverName);
  center_->FinishCase(ended.success, false, 0, false, ended.index);
}

bool StudyRun::StartCaseRun(const std::string& restart_fields) {
  return app_.Session().Start(!restart_fields.empty(), restart_fields);
}

void StudyRun::SetStudyRunning(bool on, const std::string& case_name) {
  RunHost& host = app_.Host();
  host.optimisationRun = on;
  COptCenter* center = center_;
  host.objectiveRequest = on ? std::function<void(const std::string&)>(
                                   [center](const std::string& path) { center->WriteObjectiveRequest(path); })
                             : nullptr;
  if (on && !case_name.empty()) app_.AppendLog("Study case " + case_name + " starts");
}

bool StudyRun::FindCloseSpacings(std::vector<std::pair<std::string, double>>& gaps, double& model_size) {
  ProjectSession& session = app_.Session();
  if (!session.UpdateGrid()) return false;
  session.Checks().RunChecks();
  CModelErrorSettings* errors = session.Document().GetModelErrors();
  if (errors == nullptr) return false;
  std::vector<FindingPtr> found;
  CollectErrors(*errors, check_category::kCloselySpaced, found);
  for (const FindingPtr& f : found)
    if (const auto* w = dynamic_cast<const CCloseSpcWarning*>(f.get()))
      gaps.emplace_back(w->ownerPath, std::fabs(w->position2 - w->position1));
  model_size = session.Grid().Pipeline().GetModelSize();
  return true;
}

void StudyRun::Detail(const std::string& line) { app_.AppendLog(line); }

void StudyRun::Tell(const std::string& message) {
  app_.Prompt().Ask(message, common::PromptButtons::Ok, common::PromptIcon::Information);
}

}  // namespace modeller
