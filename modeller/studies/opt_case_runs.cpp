// The case runs of the optimisation centre: each case's values applied to the model, its run
// started through the document asking nothing, its objective request written for the solver,
// and at the run's end its answer read, its files kept in the result folder and the model put
// back before the next case.
#include <cmath>
#include <filesystem>
#include <mutex>

#include "common/files/file_ops.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/studies/objective_file.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace {

constexpr const char* kMsgNoFolder = "Cannot create optimization directory,\npossibly disk full";
constexpr const char* kMsgCompleted = "Optimization completed";
constexpr const char* kMsgParametricCompleted = "Parametric study completed";
constexpr const char* kMsgNoFreeServers = "Could not find available servers";
constexpr const char* kServersBusy = "Servers busy";

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string COptCenter::CaseFile(const COptCenterCase& c, const char* extension) const {
  return resultFolder_ + c.name + extension;
}

bool COptCenter::SaveCaseProject(const COptCenterCase& c) {
  // Written under a temporary name and renamed: a failed save keeps the case's old project.
  return doc_ != nullptr && StoreDocumentToFile(*doc_, CaseFile(c, ".hcb"));
}

void COptCenter::SaveModelState() {
  static const std::vector<std::unique_ptr<COptCenterCasePart>> kNoParts;
  savedState_.Save(cases_.empty() ? kNoParts : cases_.front()->params,
                   doc_ != nullptr ? static_cast<CNodeObj*>(doc_->GetRoot()) : nullptr);
}

void COptCenter::RestoreModelState() {
  savedState_.Restore();
  if (doc_ != nullptr) doc_->Tell(Change::kValuesSet);
}

bool COptCenter::StartStudy(CKelviaDoc& doc, IStudyRunHost& host) {
  doc_ = &doc;
  host_ = &host;
  DropObjectsOutside(static_cast<const CNodeObj*>(doc.GetRoot()));
  currentCase = -1;
  stopped = 0;
  penaltyFactor_ = 1.0;
  lastPenalty_ = 0.0;
  host.SetStudyRunning(true, std::string());
  UpdateResultFolder(doc.GetPathName());
  if (!PrepareResultFolder(true, false, nullptr)) {
    host.Tell(kMsgNoFolder);
    StopStudy();
    return false;
  }
  if (NextStep() == 0) {
    StopStudy();
    return false;
  }
  return true;
}

int COptCenter::FindNextPendingCase(int from) const {
  for (int k = std::max(from, 0); k < CaseCount(); ++k) {
    const std::int32_t s = cases_[static_cast<std::size_t>(k)]->state;
    if (s == kCasePending || s == kCaseRestartable) return k;
  }
  return -1;
}

int COptCenter::NextStep() {
  if (studyType == 1) return NextOptimisationStep();
  if (currentCase < 0) bestCase = -1, bestObjective = DBL_MAX, bestPenalty = DBL_MAX;
  // On the network a case that found no free server is still pending behind the current one.
  const int from = runOnNetwork != 0 ? 0 : currentCase + 1;
  for (int k = FindNextPendingCase(from); k >= 0; k = FindNextPendingCase(k + 1)) {
    currentCase = k;
    if (DispatchCases(true)) return 1;
    if (host_ == nullptr) return 0;  // the dispatch ended the study
    if (noFreeServer_) return 0;     // the later cases would find none either
  }
  return 0;
}

bool COptCenter::ApplyCaseValues(int index) {
  if (index < 0 || index >= CaseCount() || doc_ == nullptr) return false;
  SaveModelState();
  for (const auto& part : cases_[static_cast<std::size_t>(index)]->params)
    if (!part->object || part->object->SetParam(part->property, part->value) != 1) {
      RestoreModelState();
      return false;
    }
  doc_->Tell(Change::kValuesSet);
  return true;
}

void COptCenter::WidenCloseSpacings() {
  if (fixAutomatically == 0 || host_ == nullptr || doc_ == nullptr) return;
  // Closely spaced boundaries of this case's model: their groups' line tolerances widened for
  // its run (put back with the rest of the model afterwards).
  std::vector<std::pair<std::string, double>> gaps;
  double model_size = 1.0;
  if (host_->FindCloseSpacings(gaps, model_size) && !gaps.empty() &&
      savedState_.WidenTolerances(gaps, static_cast<const CNodeObj*>(doc_->GetRoot()), model_size))
    doc_->Tell({Change::kValuesSet, Change::kGridSettings});
}

bool COptCenter::ApplyCaseAsRun(int index) {
  if (!ApplyCaseValues(index)) return false;
  WidenCloseSpacings();
  return true;
}

bool COptCenter::SaveCaseNotStarted(int index) {
  if (!ApplyCaseAsRun(index)) return false;
  const bool saved = SaveCaseProject(*cases_[static_cast<std::size_t>(index)]);
  RestoreModelState();
  return saved;
}

bool COptCenter::DispatchCases(bool remote_allowed) {
  if (GetCurrentCase() == nullptr || doc_ == nullptr || host_ == nullptr) return false;
  noFreeServer_ = false;
  const bool remote = remote_allowed && runOnNetwork != 0;
  std::vector<int> listed{currentCase};
  if (remote) {
    for (int k = FindNextPendingCase(currentCase + 1); k >= 0; k = FindNextPendingCase(k + 1)) listed.push_back(k);
    const std::size_t held = host_->AcquireCaseServers(listed.size());
    if (held == 0) {
      noFreeServer_ = true;
      // With cases still running, the waiting ones go to the next server freed.
      if (CountRunningCases() == 0) host_->Tell(kMsgNoFreeServers);
      return false;
    }
    listed.resize(std::min(held, listed.size()));
  }
  bool started = false;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    currentCase = listed[i];
    const CaseDispatch done = DispatchCase(remote);
    if (done == CaseDispatch::kHandedOn) return true;
    if (done == CaseDispatch::kStarted) started = true;
    if (done == CaseDispatch::kStarted && !remote) return true;
  }
  // A case started on a server keeps the study going even when a later listed one failed:
  // its end comes to FinishCase.
  if (remote) host_->ReleaseCaseServers();
  return remote && started;
}

COptCenter::CaseDispatch COptCenter::DispatchCase(bool remote) {
  COptCenterCase* c = GetCurrentCase();
  c->serverName.clear();
  // Servers still held are freed before FinishCase: it may dispatch again.
  const auto hand_on = [&](bool copy, int source) {
    if (remote) host_->ReleaseCaseServers();
    FinishCase(copy, copy, source, !copy, -1);
    return CaseDispatch::kHandedOn;
  };
  if (!ApplyCaseValues(currentCase)) {
    c->state = kCaseInvalid;
    if (remote) c->serverName = kServersBusy;
    return studyType == 1 ? hand_on(false, 0) : CaseDispatch::kNotStarted;
  }
  const int same = FindIdenticalCase(currentCase);
  if (same >= 0) return hand_on(true, same);
  WidenCloseSpacings();
  const CSolverSettings* ss = doc_->GetSolverSettings();
  const bool steady = ss != nullptr && ss->temporalBehaviour == 0;
  std::string restart;
  if (c->state == kCasePending && currentCase > 0 && steady) {
    const std::string previous = CaseFile(*cases_[static_cast<std::size_t>(currentCase - 1)], ".fld");
    if (IsFile(previous)) restart = previous;
  } else if (c->state == kCaseRestartable && steady && IsFile(CaseFile(*c, ".fld"))) {
    restart = CaseFile(*c, ".fld");
  }
  requestPath_.clear();
  host_->SetStudyRunning(true, c->name);
  if (remote) {
    std::string server;
    if (host_->StartRemoteCaseRun(currentCase, restart, server)) {
      c->serverName = server;
      c->state = kCaseRunning;
      remoteRequests_[currentCase] = requestPath_;
      // The model goes back to the study's own values while the case runs elsewhere; its
      // end applies them again for FinishCase.
      RestoreModelState();
      return CaseDispatch::kStarted;
    }
    c->serverName = kServersBusy;
  } else if (host_->StartCaseRun(restart)) {
    c->state = kCaseRunning;
    return CaseDispatch::kStarted;
  }
  // Not started: the case's project is kept with its values all the same.
  SaveCaseProject(*c);
  RestoreModelState();
  c->state = kCaseFailed;
  return studyType == 1 ? hand_on(false, 0) : CaseDispatch::kNotStarted;
}

void COptCenter::WriteObjectiveRequest(const std::string& path) {
  requestPath_ = path;
  const COptCenterCase* c = GetCurrentCase();
  if (c == nullptr || doc_ == nullptr) return;
  const CNodeObj* root = static_cast<const CNodeObj*>(doc_->GetRoot());
  std::vector<ObjectiveRequestLine> lines;
  // Objects are named as the elements file names them, so that the solver finds their elements.
  for (const auto& part : c->objectives)
    lines.push_back({part->function, part->object ? GetNodePath(part->object.get(), root, false) : std::string()});
  for (const auto& part : c->constraints)
    if (IsSolverConstraint(part->constraint))
      lines.push_back({GetSolverConstraintCode(part->constraint),
                       part->object ? GetNodePath(part->object.get(), root, false) : std::string()});
  const std::string text = FormatObjectiveRequest(lines, currentCase);
  common::WriteFileReplacing(path, [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

bool COptCenter::ReadObjectiveResults(const std::string& path, int index) {
  if (index < 0 || index >= CaseCount()) return false;
  COptCenterCase& c = *cases_[static_cast<std::size_t>(index)];
  std::size_t solver_constraints = 0;
  for (const auto& part : c.constraints) {
    if (IsSolverConstraint(part->constraint)) {
      ++solver_constraints;
      continue;
    }
    double v = 0;
    part->value = part->object && part->object->GetConstraintValue(part->constraint, v) ? v : part->bound;
  }
  const ObjectiveResults r = modeller::ReadObjectiveResults(path, c.objectives.size() + solver_constraints, index);
  // Said, since the case's state alone does not tell a function the solver has no value for
  // (a pressure inside a solid) from a broken answer.
  if (!r.ok && host_ != nullptr) host_->Detail(c.name + ": the solver's answer was not taken - " + r.error);
  if (r.values.size() != c.objectives.size() + solver_constraints) return false;
  std::size_t at = 0;
  for (const auto& part : c.objectives) part->value = r.values[at++];
  for (const auto& part : c.constraints)
    if (IsSolverConstraint(part->constraint)) part->value = r.values[at++];
  return r.ok;
}

double COptCenter::LastResidual(CKelviaDoc& doc) {
  CMonitorData* data = doc.GetMonitorData();
  if (data == nullptr) return 0.0;
  std::lock_guard<std::recursive_mutex> lock(data->Lock());
  if (data->logs.empty()) return 0.0;
  const auto* steady = dynamic_cast<const CIterationLogSteady*>(data->logs.back().get());
  if (steady == nullptr || steady->records.empty()) return 0.0;
  double largest = 0.0;
  for (double r : steady->records.back().residuals) largest = std::max(largest, r);
  return largest;
}

COptCenter::Rating COptCenter::EvaluateCase(int index, double penalty_factor) {
  COptCenterCase& c = GetCase(index);
  Rating r;
  for (const auto& part : c.objectives) {
    const double sign = part->kind == 0 ? 1.0 : part->kind == 1 ? -1.0 : 0.0;
    const double norm = part->normalisation == 0.0 ? 1.0 : part->normalisation;
    r.objective += sign * part->value * part->weight / norm;
  }
  for (const auto& part : c.constraints) {
    const double d = part->value - part->bound;
    const bool counts = part->relation == 1 || (part->relation == 0 && d > 0) || (part->relation == 2 && d < 0);
    if (counts) r.penalty += 0.5 * penalty_factor * d * d;
  }
  r.total = r.objective + r.penalty;
  if (c.state == kCaseSolved && r.penalty == 0.0 && bestObjective >= r.objective && bestPenalty >= r.penalty) {
    bestCase = index;
    bestObjective = r.objective;
    bestPenalty = r.penalty;
  }
  return r;
}

void COptCenter::UpdateConstraintInCases(const CNodeObj* object, std::int32_t constraint, std::uint32_t relation,
                                         double bound) {
  bestCase = -1;
  bestObjective = bestPenalty = DBL_MAX;
  for (int k = 0; k < CaseCount(); ++k) {
    COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
    for (const auto& part : c.constraints)
      if (part->object.get() == object && part->constraint == constraint) {
        part->relation = relation;
        part->bound = bound;
      }
    const Rating r = EvaluateCase(k, 1.0);
    c.total = r.total;
    c.penalty = r.penalty;
  }
}

void COptCenter::UpdateObjFuncInCases(const CNodeObj* object, std::int32_t function, std::uint32_t kind,
                                      double weight) {
  bestCase = -1;
  bestObjective = bestPenalty = DBL_MAX;
  for (int k = 0; k < CaseCount(); ++k) {
    COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
    for (const auto& part : c.objectives)
      if (part->object.get() == object && part->function == function) {
        part->kind = kind;
        part->weight = weight;
      }
    c.total = EvaluateCase(k, 1.0).total;
  }
}

void COptCenter::FinishCase(bool converged, bool copy, int source, bool failed, int index) {
  const int k = index == -1 ? currentCase : index;
  if (k < 0 || k >= CaseCount() || doc_ == nullptr) return;
  COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
  std::string request = requestPath_;
  if (const auto remote = remoteRequests_.find(k); remote != remoteRequests_.end()) {
    request = remote->second;
    remoteRequests_.erase(remote);
  }
  lastRatingValid_ = !failed;
  const bool map_case = k < mapSize;
  const bool searching = studyType == 1 && !map_case && search_.Running();
  if (copy && source >= 0 && source < CaseCount()) {
    const COptCenterCase& from = *cases_[static_cast<std::size_t>(source)];
    // The search's copy of a case solved before is rated from that case's answers and then
    // dropped: it adds nothing to the list, and no project of its own.
    const bool dropped = studyType == 1 && !map_case;
    if (!dropped) SaveCaseProject(c);
    RestoreModelState();
    c.state = from.state;
    for (std::size_t i = 0; i < c.objectives.size() && i < from.objectives.size(); ++i)
      c.objectives[i]->value = from.objectives[i]->value;
    for (std::size_t i = 0; i < c.constraints.size() && i < from.constraints.size(); ++i)
      c.constraints[i]->value = from.constraints[i]->value;
    if (studyType != 1) {
      c.total = from.total;
      c.penalty = from.penalty;
    } else {
      // Rated with this search's penalty factor, which may differ from the one `from` had.
      const bool valid = from.total != DBL_MAX;
      const Rating r = EvaluateCase(k, penaltyFactor_);
      c.total = valid ? r.total : DBL_MAX;
      c.penalty = valid ? r.penalty : 0.0;
      lastPenalty_ = r.penalty;
      lastRatingValid_ = valid;
      history_.push_back({dropped ? source : k, r.penalty == 0.0 ? 1 : 0, c.total});
      if (searching) {
        searchPenalties_[searchPoint_] = r.penalty;
        search_.Rate(c.total, valid);
      }
      if (dropped) {
        if (bestCase == k) bestCase = source;
        cases_.erase(cases_.begin() + k);
        if (k == mapSize) mapStartTaken_ = true;
        if (k == currentCase) --currentCase;
      }
    }
  } else {
    bool read = false;
    const CSolverSettings* ss = doc_->GetSolverSettings();
    if (!failed) {
      if (converged) {
        read = ReadObjectiveResults(request, k);
      } else {
        const double limit = std::max(ss != nullptr ? ss->convergencePrecision : 0.0, unconvergedPrecision);
        if (LastResidual(*doc_) < limit) read = ReadObjectiveResults(request, k);
      }
      SaveCaseProject(c);
      RestoreModelState();
      const std::string project = doc_->GetPathName();
      if (ss != nullptr && ss->saveRestart != 0) common::ReplaceFile(GetOutputFieldsPath(*ss, project), CaseFile(c, ".fld"));
      if (ss != nullptr && ss->savePlot != 0) common::ReplaceFile(GetPlotFilePath(*ss, project), CaseFile(c, ".plt"));
      c.state = read ? kCaseSolved : IsFile(CaseFile(c, ".fld")) ? kCaseRestartable : kCaseFailed;
    }
    // A case that gave no usable results is rated all the same, but counts as none.
    if (!read) lastRatingValid_ = false;
    const Rating r = EvaluateCase(k, penaltyFactor_);
    lastPenalty_ = r.penalty;
    history_.push_back({k, r.penalty == 0.0 ? 1 : 0, r.total});
    c.total = lastRatingValid_ ? r.total : DBL_MAX;
    c.penalty = lastRatingValid_ ? r.penalty : 0.0;
    if (searching) {
      searchPenalties_[searchPoint_] = r.penalty;
      search_.Rate(c.total, lastRatingValid_);
    }
  }
  // On the network other cases may still run: the study goes on (or ends) with their ends.
  const bool network = runOnNetwork != 0;
  if (stopped == 1) {
    if (!network || CountRunningCases() == 0) StopStudy();
    return;
  }
  const int last = studyType == 1 ? mapSize - 1 : CaseCount() - 1;
  if (network && currentCase == last && (studyType != 1 || !mapStartTaken_) && CountRunningCases() > 0) return;
  if (NextStep() == 0 && !(network && CountRunningCases() > 0)) StopStudy();
}

void COptCenter::StopStudy() {
  if (host_ == nullptr) return;
  IStudyRunHost* host = host_;
  host_ = nullptr;
  // The search rates nothing more: woken from its wait, it ends, and its thread is joined.
  search_.Stop();
  history_.clear();
  currentCase = -1;
  stopped = 1;
  host->SetStudyRunning(false, std::string());
  // A parametric study ran its case map: it optimised nothing.
  host->Tell(studyType == 1 ? kMsgCompleted : kMsgParametricCompleted);
  doc_ = nullptr;
}

}  // namespace modeller
