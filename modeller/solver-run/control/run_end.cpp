#include "modeller/solver-run/control/run_end.hpp"

#include <filesystem>

#include "modeller/model/tree/node_paths.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

MonitorFeed::MonitorFeed(CMonitorData& data, std::function<void()> changed, std::function<void()> ended)
    : data_(&data), changed_(std::move(changed)), ended_(std::move(ended)), last_(std::chrono::steady_clock::now()) {}

void MonitorFeed::Detach() {
  std::lock_guard<std::mutex> hold(mutex_);
  data_ = nullptr;
}

void MonitorFeed::RecordsRead(const std::vector<MonitorRecord>& records) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!data_) return;
  bool any = false;
  for (const MonitorRecord& r : records) {
    const auto now = std::chrono::steady_clock::now();
    if (AddMonitorRecord(*data_, r, std::chrono::duration<double>(now - last_).count())) {
      if (r.iteration >= 0) last_ = now;
      any = true;
    }
  }
  // Still under the lock: Detach waits for this delivery, so no change is told after it.
  if (any && changed_) changed_();
}

void MonitorFeed::RunEnded() {
  if (ended_) ended_();
}

bool ReportRunOutcome(const RunOutcome& outcome, const RunEndContext& ctx, common::IUserPrompt& prompt) {
  if (ctx.batch || ctx.study) {
    if (ctx.handOver) ctx.handOver(outcome.converged, outcome.lastLine);
    return false;
  }
  if (outcome.end == RunEnd::kIterations && ctx.continuable) {
    if (prompt.Ask(outcome.message + kMsgOfferContinue, common::PromptButtons::YesNo, outcome.icon) ==
        common::PromptAnswer::Yes)
      return true;
    // Not continued: the result file is still offered on its own.
    if (outcome.offerToView && prompt.Ask(kMsgOfferToView + 1, common::PromptButtons::YesNo, common::PromptIcon::Question) ==
                                   common::PromptAnswer::Yes &&
        ctx.openResult)
      ctx.openResult();
    return false;
  }
  const std::string text = OutcomeText(outcome);
  if (outcome.offerToView) {
    if (prompt.Ask(text, common::PromptButtons::YesNo, outcome.icon) == common::PromptAnswer::Yes && ctx.openResult)
      ctx.openResult();
  } else {
    prompt.Ask(text, common::PromptButtons::Ok, outcome.icon);
  }
  return false;
}

std::optional<RunOutcome> FinishLocalRun(const SolverRun& run, CMonitorData* data, const RunEndContext& ctx,
                                         common::IUserPrompt& prompt) {
  if (data) EndMonitorRun(*data);
  const auto outcome = run.Outcome(ctx.savesPlot, ctx.supportAddress);
  if (!outcome) return std::nullopt;
  RunOutcome told = *outcome;
  told.continueChosen = ReportRunOutcome(told, ctx, prompt);
  return told;
}

namespace {

std::unique_ptr<CIterationLogBase> CopyLog(const CIterationLogBase& log) {
  if (auto* s = dynamic_cast<const CIterationLogSteady*>(&log)) return std::make_unique<CIterationLogSteady>(*s);
  if (auto* t = dynamic_cast<const CIterationLogTransient*>(&log)) return std::make_unique<CIterationLogTransient>(*t);
  return std::make_unique<CIterationLogBase>(log);
}

}  // namespace

bool StoreHistoryInProjectCopy(CKelviaDoc& doc, const std::string& copy_path) {
  CMonitorData* from = doc.GetMonitorData();
  if (!from) return false;
  CKelviaDoc copy(doc.App());
  // The copy's objects report to the copy, whose trees they are in, not to the run's document.
  if (!LoadDocumentFromFile(copy, copy_path) || !copy.GetMonitorData() || !copy.GetRoot()) return false;
  CMonitorData& to = *copy.GetMonitorData();
  {
    std::lock_guard hold(from->Lock());
    to.Clear();
    for (const auto& log : from->logs) to.logs.push_back(CopyLog(*log));
    for (std::size_t k = 0; k < from->probes.size(); ++k) {
      const CNodeObj* p = from->probes[k];
      const std::string name = k < from->probeNames.size() ? from->probeNames[k] : std::string();
      CNodeObj* found = nullptr;
      if (p == from->minProbe.get()) found = to.minProbe.get();
      else if (p == from->maxProbe.get()) found = to.maxProbe.get();
      else if (!name.empty()) found = FindNodeByPath(copy.GetRoot(), name);
      to.probes.push_back(found);
      to.probeNames.push_back(name);
      to.probeShown.push_back(k < from->probeShown.size() ? from->probeShown[k] : 1);
    }
    to.probeCounts = from->probeCounts;
    to.initialising = false;
    to.initFraction = from->initFraction;
  }
  return StoreDocumentToFile(copy, copy_path);
}

std::string ProjectCopyName(const std::string& project_path) {
  const std::filesystem::path p(project_path);
  if (!p.has_extension()) return project_path + ".Solver";
  return (p.parent_path() / p.stem()).string() + ".Solver" + p.extension().string();
}

bool ProjectCopy::Make(const std::string& project_path, const std::function<bool(const std::string&)>& save) {
  made_ = false;
  recorded_ = project_path;
  const std::string copy = ProjectCopyName(project_path);
  std::error_code ec;
  if (std::filesystem::exists(copy, ec) || ec) return false;
  if (!save(copy)) {
    std::filesystem::remove(copy, ec);  // a half-written copy of our own
    return false;
  }
  recorded_ = copy;
  made_ = true;
  return true;
}

void ProjectCopy::Discard() {
  if (!made_) return;
  std::error_code ec;
  std::filesystem::remove(recorded_, ec);
  made_ = false;
}

}  // namespace modeller
