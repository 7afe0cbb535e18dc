#include "modeller/solver-run/control/solver_run.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/files/file_ops.hpp"
#include "modeller/solver-run/control/instructions_file.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "platform/process/run_wait.hpp"

namespace modeller {

class RunWaitHolder {
 public:
  explicit RunWaitHolder(const std::string& folder) : wait(folder, -1) {}
  platform::RunWait wait;
};

namespace {

// Every file a run writes or may leave out: none of them may reach the solver from an earlier run.
constexpr const char* kRunFolderFiles[] = {"task.dat",  "elements.dat",  "grid.dat",   "jex.dat",
                                           "sbdstub.dat", "sbdblock.dat", "rep.dat",    "objfunc.dat",
                                           "picture.dat", "batch.dat",    "stop.dat",   "stop.dat.tmp",
                                           "residuals.dat", "status.dat", "output.dat"};

constexpr int kNiceLow = 19;

}  // namespace

SolverRun::SolverRun(std::string folder, IRunEvents& events) : folder_(std::move(folder)), events_(events) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

SolverRun::~SolverRun() {
  Abort();
  Join();
}

void SolverRun::RemoveRunFiles() const {
  for (const char* name : kRunFolderFiles) std::remove(FolderFile(name).c_str());
  common::DeleteFolderTree(FolderFile(kSolverTempFolder));
}

bool SolverRun::Start(const SolverRunRequest& request, ISolverInputWriter& writer, std::string& message) {
  if (IsRunning()) return message = kMsgUnableToRunSolver, false;
  Join();  // the watcher of the previous run has reported its end
  RemoveRunFiles();
  SolverInputPaths inputs{FolderFile("task.dat"),    FolderFile("elements.dat"), FolderFile("grid.dat"),
                          FolderFile("jex.dat"),     FolderFile("sbdstub.dat"),  FolderFile("sbdblock.dat")};
  const auto fail = [&](const char* text) {
    RemoveRunFiles();
    common::DeleteFolderTree(FolderFile(kSolverTempFolder));
    message = text;
    return false;
  };
  if (!writer.WriteSolverInput(inputs)) return fail(kMsgUnableToInitSolver);
  if (request.objectiveRequest) request.objectiveRequest(FolderFile("objfunc.dat"));
  const RunFileList files =
      LocalRunFiles(folder_, request.inputFields, request.outputFields, request.listing, request.plot);
  if (!WriteRunFileList(FolderFile("batch.dat"), files)) return fail(kMsgUnableToInitSolver);
  // Neither outcome stops the run: the solver reads both files only to pass them on.
  if (request.reports) {
    request.reports->WriteProjectReport(FolderFile("rep.dat"), 0, true);
    request.reports->SaveViewImage(FolderFile("picture.dat"));
  }
  {
    std::ofstream out(FolderFile("output.dat"), std::ios::binary | std::ios::trunc);
    if (!out) return fail(kMsgUnableToInitSolver);
    if (std::fabs(request.minObjectSize - 1e-6) > std::numeric_limits<double>::epsilon()) {
      char line[160];
      std::snprintf(line, sizeof line,
                    " >>> Warning! Minimum Allowed Object Size has non-default value (%g).\n\n",
                    request.minObjectSize);
      out << line;
    }
  }

  platform::LaunchOptions launch;
  launch.program = request.program;
  const std::int64_t launcher = request.launcherId < 0 ? static_cast<std::int64_t>(::getpid()) : request.launcherId;
  launch.arguments = {"-p" + std::to_string(launcher)};
  launch.workingFolder = folder_;
  launch.stdinPath = FolderFile("batch.dat");
  launch.outputPath = FolderFile("output.dat");
  launch.appendOutput = true;
  if (request.threads != 0) launch.environment = {{"OMP_NUM_THREADS", std::to_string(request.threads)}};
  // The solver's own temporary files (its parallel runtime's session folder among them) go into
  // the run folder, which goes with the modeller: a killed solver leaves nothing in $TMPDIR.
  // Emptied at each start with the run's files: an aborted run's are of no use to the next.
  const std::string solver_temp = FolderFile(kSolverTempFolder);
  std::error_code made;
  std::filesystem::create_directory(solver_temp, made);
  if (made) return fail(kMsgUnableToInitSolver);
  launch.environment.emplace_back("TMPDIR", solver_temp);

  // Armed before the start, so that no record written right away goes unseen.
  auto wait = std::make_unique<RunWaitHolder>(folder_);
  auto child = std::make_unique<platform::ChildProcess>();
  std::string reason;
  if (request.program.empty() || !child->Launch(launch, reason)) return fail(kMsgUnableToRunSolver);
  wait->wait.SetChild(child->Descriptor());
  {
    std::lock_guard<std::mutex> hold(lock_);
    child_ = std::move(child);
    if (yield_) child_->SetNice(kNiceLow);
    stuckLow_ = false;
  }
  if (request.started) request.started();
  watcher_ = std::thread(&SolverRun::Watch, this, std::move(wait));
  return true;
}

void SolverRun::ReadRecords() {
  MonitorFileContent content = ReadMonitorFile(FolderFile("residuals.dat"));
  if (content.heatOn) heat_ = *content.heatOn;
  if (!content.records.empty()) events_.RecordsRead(content.records);
}

void SolverRun::Watch(std::unique_ptr<RunWaitHolder> wait) {
  for (;;) {
    ReadRecords();
    const platform::WaitResult r = wait->wait.Wait(-1);
    if (r == platform::WaitResult::kChildEnded) break;
    if (r == platform::WaitResult::kTimedOut) {
      // Without a process descriptor the end is only seen by trying to reap.
      std::lock_guard<std::mutex> hold(lock_);
      if (child_->TryReap()) break;
    }
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    child_->Reap();
  }
  ReadRecords();
  heat_ = false;
  events_.RunEnded();
}

bool SolverRun::IsRunning() const {
  std::lock_guard<std::mutex> hold(lock_);
  return child_ && !child_->Reaped();
}

pid_t SolverRun::Pid() const {
  std::lock_guard<std::mutex> hold(lock_);
  return child_ ? child_->Pid() : -1;
}

void SolverRun::Join() {
  if (watcher_.joinable()) watcher_.join();
}

bool SolverRun::WriteInstructions(bool stop, bool save) {
  if (!IsRunning()) return false;
  return WriteInstructionsFile(FolderFile("stop.dat"), Instructions{stop, save, heat_});
}

bool SolverRun::Stop() { return WriteInstructions(true, false); }
bool SolverRun::SaveNow() { return WriteInstructions(false, true); }

bool SolverRun::ToggleHeat() {
  heat_ = !heat_;
  if (!IsRunning()) return true;
  return WriteInstructions(false, false);
}

bool SolverRun::Abort() {
  std::lock_guard<std::mutex> hold(lock_);
  return child_ && !child_->Reaped() && child_->Kill();
}

void SolverRun::ToggleYield() {
  std::lock_guard<std::mutex> hold(lock_);
  yield_ = !yield_;
  if (!child_ || child_->Reaped()) return;
  const bool applied = child_->SetNice(yield_ ? kNiceLow : 0);
  stuckLow_ = !yield_ && !applied;
}

bool SolverRun::YieldShown() const {
  std::lock_guard<std::mutex> hold(lock_);
  return yield_ || (stuckLow_ && child_ && !child_->Reaped());
}

std::optional<platform::ExitStatus> SolverRun::ExitStatus() const {
  std::lock_guard<std::mutex> hold(lock_);
  if (!child_) return std::nullopt;
  return child_->Status();
}

std::optional<RunOutcome> SolverRun::Outcome(bool saves_plot, const std::string& support_address) const {
  const auto status = ExitStatus();
  if (!status) return std::nullopt;
  const std::string listing = FolderFile("output.dat");
  // A killed solver may have left half a line.
  const auto line = LastOutputLine(listing, status->signalled);
  if (!line) return std::nullopt;
  RunOutcome o =
      ClassifyRunEnd(status->signalled, status->code, *line, saves_plot, support_address, ExplainingLines(listing));
  o.summary = SummaryLines(listing);
  o.threads = ThreadCountLine(listing);
  return o;
}

}  // namespace modeller
