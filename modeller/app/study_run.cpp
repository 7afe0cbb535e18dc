#include "modeller/app/study_run.hpp"

#include "modeller/app/app_obj.hpp"
#include <cmath>

#include "modeller/app/interrupt.hpp"
#include "modeller/checks/model_error.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace modeller {

StudyRun::~StudyRun() {
  if (!IsRunning()) return;
  center_->RequestStop();
  if (app_.HasSession()) app_.Session().Abort();
  center_->StopStudy();
}

bool StudyRun::Start(std::string& why) {
  if (IsRunning()) return why = "a study runs already", false;
  ProjectSession& session = app_.Session();
  if (session.IsSolverRunning()) return why = "a solver runs already", false;
  center_ = &GetOptCenter(session.Document());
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
  if (app_.Session().IsSolverRunning()) app_.Session().Stop();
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
