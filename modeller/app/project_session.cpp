#include "modeller/app/project_session.hpp"

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/model-base/json_access.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"

namespace modeller {

namespace {

// The solver runs in the run folder: every path a run is given must not depend on the folder
// the command was given in.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

}  // namespace

bool ProjectSession::Save(const std::string& path) { return doc_->SaveProject(FullPath(path)); }

ProjectSession::ProjectSession(CAppContext& app, const std::string& run_folder, RunHost& host)
    : app_(app), run_folder_(run_folder), host_(host) {}

ProjectSession::~ProjectSession() { Drop(); }

void ProjectSession::Drop() {
  if (run_) {
    run_->Abort();
    run_->Join();
  }
  if (doc_ && beforeClose) beforeClose(*doc_);
  if (feed_) feed_->Detach();
  doc_run_.reset();
  run_.reset();
  feed_.reset();
  parts_.reset();
  checks_.reset();
  grid_.reset();
  doc_.reset();
  run_taken_ = true;
  outcome_.reset();
}

void ProjectSession::Begin() {
  doc_ = std::make_unique<CKelviaDoc>(app_);
  // The document tells its listeners of the project it read before Open returns: a window in
  // grid mode asks for the grid then.
  grid_ = std::make_unique<CDocGrid>(*doc_);
}

void ProjectSession::Build() {
  checks_ = std::make_unique<CModelChecks>(*grid_);
  // The project as it came: its counts on the status line from the start.
  if (doc_->IsReady()) checks_->RunChecks();
  parts_ = std::make_unique<CDocSolverInputParts>(*grid_, MakeElementsFileWriter(*grid_));
  // Each record the watcher reads redraws the monitor window, when one listens.
  feed_ = std::make_unique<MonitorFeed>(
      *doc_->GetMonitorData(), [this] { if (host_.monitorEvents) host_.monitorEvents->Redraw(); }, nullptr);
  run_ = std::make_unique<SolverRun>(run_folder_, *feed_);
  doc_run_ = std::make_unique<DocumentRun>(*grid_, *parts_, *run_, host_);
}

void ProjectSession::New() {
  Drop();
  Begin();
  doc_->InitNewDocument();
  Build();
}

bool ProjectSession::Open(const std::string& path) {
  Drop();
  Begin();
  const bool opened = doc_->OpenProject(FullPath(path));
  if (!opened && !doc_->IsReady()) doc_->InitNewDocument();
  Build();
  return opened;
}

bool ProjectSession::WriteJson(const std::string& path) const {
  common::Json json;
  doc_->ToJson(json);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json.dump(4) << '\n';
  out.close();
  return static_cast<bool>(out);
}

std::optional<double> ProjectSession::UpdateGrid() {
  CGridAndElements& pipeline = grid_->Pipeline();
  CSolverGrid* grid = pipeline.GetGrid(true);
  if (!grid) return std::nullopt;
  if (!pipeline.GetElements(true)) return std::nullopt;
  GridCellStats stats;
  CGridAndElements::CountCells(grid, stats);
  app_.AppendLog("Grid: " + std::to_string(stats.total) + " cells in " + std::to_string(stats.grids) + " grids");
  return static_cast<double>(stats.total);
}

bool ProjectSession::Export(const std::string& base) { return doc_run_->RunOrExportSolverInput(&base) != 0; }

bool ProjectSession::Start(bool restart, const std::string& restart_fields) {
  if (!run_taken_) WaitForEnd(std::chrono::milliseconds(0));
  const bool started = doc_run_->OnStartCommand(restart, restart_fields) == 1;
  if (started) {
    run_taken_ = false;
    outcome_.reset();
  }
  return started;
}

bool ProjectSession::CanContinue() const {
  const CSolverSettings* settings = doc_->GetSolverSettings();
  if (settings == nullptr || settings->saveRestart == 0) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(GetOutputFieldsPath(*settings, doc_->GetPathName()), ec);
}

bool ProjectSession::Continue() {
  if (!CanContinue()) return false;
  const std::string fields = GetOutputFieldsPath(*doc_->GetSolverSettings(), doc_->GetPathName());
  const std::optional<RunOutcome> stopped = outcome_;
  if (!Start(true, fields)) return false;
  outcome_ = stopped;
  return true;
}

std::string ProjectSession::RefusalText() const {
  const auto text = doc_run_->GetRunRefusalText();
  return text ? *text : std::string();
}

bool ProjectSession::WaitForEnd(std::chrono::milliseconds limit) {
  if (run_taken_) return false;
  // A limit past the clock's range (a wait of years) has no deadline: adding it would overflow.
  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
  const auto until = limit < room ? now + limit : Clock::time_point::max();
  while (run_->IsRunning()) {
    if (std::chrono::steady_clock::now() >= until || InterruptRequested()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run_->Join();
  run_taken_ = true;
  // A batch reads the outcome from here; without a window no viewer is offered.
  std::function<void()> open;
  if (openResult)
    open = [this] {
      if (const CSolverSettings* settings = doc_->GetSolverSettings())
        openResult(GetPlotFilePath(*settings, doc_->GetPathName()));
    };
  outcome_ = doc_run_->OnSolverFinished([](bool, const std::string&) {}, open);
  if (outcome_ && outcome_->continueChosen) Continue();
  return true;
}

bool ProjectSession::Abort() {
  if (run_taken_) return false;
  const bool killed = run_->Abort();
  // A killed child is reaped at once.
  while (run_->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  WaitForEnd(std::chrono::milliseconds(0));
  return killed;
}

}  // namespace modeller
