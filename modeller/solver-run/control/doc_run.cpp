#include "modeller/solver-run/control/doc_run.hpp"

#include <ctime>
#include <filesystem>

#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/elements/run_steps.hpp"
#include "modeller/grid/file/grid_file.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/solver-run/control/doc_input_writer.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

bool EstimateRunResources(CDocGrid& grid, const ElementPreparation& preparation, RunResourceEstimate& out) {
  out = RunResourceEstimate{};
  CKelviaDoc& doc = grid.Document();
  grid.Pipeline().GetGrid(true);
  // Up to the radiation stage as well: a refresh of the elements before the file is written
  // then finds nothing stale and keeps what is made below.
  grid.Pipeline().Update(grid_stages::kElements | grid_stages::kRadiation);
  if (CSolvElemsContainer* elements = grid.Pipeline().GetElements(false)) {
    if (!elements->PrepareElements(preparation)) return false;
    elements->RemoveMarkedElements();
    // The sun's loads, the radiation surfaces and the porous volumes' side plates are made
    // here, on the elements the file is about to be written from, in this order: the surfaces
    // take in the faces of the solar loads' owners as they now stand.
    const CGlobalSettings* gs = doc.GetGlobalSettings();
    const bool radiation = gs != nullptr && TakesRadiationSurfaces(*gs);
    if (gs != nullptr) AddSolarLoadsFor(*elements, *gs);
    if (radiation)
      elements->BuildRadiationSurfaces(RadiationSettingsFor(*gs, grid.Pipeline().GetModelSize()));
    else
      elements->DeleteRadiationSurfaces();
    elements->BuildBoundaryPlates();
    elements->CountCells(out.nodes, out.cells);
    out.radiationSurfaces = radiation ? elements->CountRadiationSurfaces() : 0;
    out.elementMemoryMB = elements->EstimateMemory();
  }
  if (const CSolverSettings* ss = doc.GetSolverSettings()) {
    const std::string project = doc.GetPathName();
    out.saveFields = ss->saveRestart != 0;
    out.fieldsPath = GetOutputFieldsPath(*ss, project);
    out.savePlot = ss->savePlot != 0;
    out.plotPath = GetPlotFilePath(*ss, project);
    out.saveListing = ss->saveListing != 0;
    out.volumeListing = ss->listingType == 0;
    out.listingPath = GetListingPath(*ss, project);
    out.amgPressure = ss->amg[CSolverSettings::kAmgPressure].useAmg != 0;
    out.amgTemperature = ss->amg[CSolverSettings::kAmgTemperature].useAmg != 0;
    out.doublePrecision = ss->doublePrecision != 0;
  }
  return true;
}

double TransientEndTime(CKelviaDoc& doc) {
  const CSolverSettings* ss = doc.GetSolverSettings();
  CMonitorData* data = doc.GetMonitorData();
  if (!ss || !ss->IsTransient() || !data) return 0;
  double first_step = ss->timeStep.GetIndependentValue();
  if (ss->timeStep.IsDependent()) {
    const CPieceLinearFunc* curve = ss->timeStep.GetFunction();
    first_step = curve && curve->GetCount() > 0 ? curve->At(0).value : 0;
  }
  std::lock_guard hold(data->Lock());
  return GetTransientEndTime(*data, ss->timeInterval, first_step);
}

void DocumentRun::SetOnGoSave(const std::string& path) {
  stamp_.on_go_save = path;
  stamp_.run_time = RunTimeText(std::time(nullptr));
}

SolverInputOptions DocumentRun::InputOptions() const {
  // A remote run's monitor file comes back once, at its end: the solver keeps every pass's
  // record in it, so that the run's history is a local run's.
  return SolverInputOptions{host_.programFolder, (host_.batchRunning && host_.networkBatch) || remote_ != nullptr};
}

bool DocumentRun::CheckResourcesForRun(bool quiet) {
  RunResourceEstimate estimate;
  if (!EstimateRunResources(grid_, host_.preparation, estimate)) return false;
  return modeller::CheckResourcesForRun(estimate, quiet, host_.machine, Doc().App().Prompt(), refusal_);
}

int DocumentRun::OnStartCommand(bool restart, const std::string& restart_fields) {
  if (!run_.IsRunning()) return StartSolver(restart, restart_fields);
  common::IUserPrompt& prompt = Doc().App().Prompt();
  if (prompt.Ask(kMsgTerminateQuestion, common::PromptButtons::YesNo, common::PromptIcon::Question) ==
          common::PromptAnswer::Yes &&
      !run_.Stop())
    common::ShowErrorMessage(prompt, kMsgUnableToRunSolver);
  return 0;
}

int DocumentRun::StartSolver(bool restart, const std::string& restart_fields) {
  CKelviaDoc& doc = Doc();
  CSolverSettings* ss = doc.GetSolverSettings();
  if (!ss || !doc.SaveModifiedTextureLibraries()) return 0;
  refusal_ = kRefusalNone;
  ss->restartFromFile = 0;
  std::string fields = restart_fields;
  if (restart && fields.empty()) {
    const auto chosen = ChooseRestartFields(*ss);
    if (!chosen) return 0;
    fields = *chosen;
  }
  if (restart && !PrepareRestart(*ss, fields, doc.GetPathName())) return 0;
  return RunOrExportSolverInput(nullptr);
}

std::optional<std::string> DocumentRun::ChooseRestartFields(const CSolverSettings& settings) {
  CKelviaDoc& doc = Doc();
  common::OpenFileRequest request;
  request.filter = kFilterRestartFiles;
  request.extension = "fld";
  // The chooser opens on the stored restart file, where the last restart read its fields.
  const std::filesystem::path stored(GetRestartFieldsPath(settings, doc.GetPathName()));
  request.initialName = stored.filename().string();
  request.initialFolder = stored.parent_path().string();
  auto chosen = doc.App().Prompt().ChooseOpenFile(request);
  if (chosen && chosen->empty()) return std::nullopt;
  return chosen;
}

int DocumentRun::RunOrExportSolverInput(const std::string* base) {
  const bool quiet = Quiet();
  grid_.UpdateEmissivities();
  grid_.Pipeline().GetGrid(true);
  if (host_.check && !host_.check->CheckModelForRun(quiet, refusal_)) return 0;
  if (!CheckResourcesForRun(quiet)) return 0;
  if (!base) return RunSolver() ? 1 : 0;
  DocSolverInputWriter writer(grid_, parts_, InputOptions(), stamp_);
  if (!writer.WriteSolverInput(ExportPaths(*base))) {
    common::ShowErrorMessage(Doc().App().Prompt(), writer.Message());
    return 0;
  }
  if (WriteRunFileList(*base + ".bat", ExportRunFiles(*base))) return 1;
  common::ShowErrorMessage(Doc().App().Prompt(), "Unable to write the run-file list " + *base + ".bat");
  return 0;
}

int DocumentRun::ExportSolverInput() {
  CKelviaDoc& doc = Doc();
  // The chooser proposes the project's own path; the files take its stem.
  common::OpenFileRequest request;
  request.filter = "All Files (*.*)|*.*|";
  request.initialName = doc.GetPathName();
  const auto chosen = doc.App().Prompt().ChooseNamedSaveFile(request);
  if (!chosen || chosen->empty()) return 0;
  const std::filesystem::path p(*chosen);
  const std::string base = p.has_extension() ? (p.parent_path() / p.stem()).string() : *chosen;
  const int written = RunOrExportSolverInput(&base);
  WriteReportFiles(base);
  return written;
}

void DocumentRun::WriteReportFiles(const std::string& base) {
  if (!host_.reports) return;
  CProjectSettings* ps = Doc().GetProjectSettings();
  if (ps && ps->ReportFile().saveReportFile != 0) host_.reports->WriteProjectReport(base + ".rep", 0, false);
  host_.reports->SaveViewImage(base + ".pcx");
}

void DocumentRun::OpenMonitorLog(bool restart) {
  CKelviaDoc& doc = Doc();
  CMonitorData* data = doc.GetMonitorData();
  const CSolverSettings* ss = doc.GetSolverSettings();
  if (!data || !ss) return;
  RunLogSetup setup;
  setup.transient = ss->IsTransient();
  setup.restart = restart;
  setup.maxIterations = ss->maxIterations;
  setup.precision = ss->convergencePrecision;
  setup.timeInterval = ss->timeInterval;
  if (const CGlobalSettings* gs = doc.GetGlobalSettings()) {
    setup.heatTransfer = gs->bEnableHeatTransfer != 0;
    setup.flow = gs->bEnableFlow != 0;
  }
  std::vector<CPreprocObj*> monitored;
  grid_.CollectMonitoredObjects(monitored, false);
  for (CPreprocObj* o : monitored) setup.probes.push_back(o->GetNode());
  StartMonitorRun(*data, setup);
  doc.TellMonitorHighlights(data);
  if (host_.monitorEvents) host_.monitorEvents->Redraw();
}

bool DocumentRun::TakeRemoteMonitorFile(const std::string& path, bool restart) {
  CMonitorData* data = Doc().GetMonitorData();
  const MonitorFileContent content = ReadMonitorFile(path);
  if (!data || content.records.empty()) return false;
  OpenMonitorLog(restart);
  for (const MonitorRecord& record : content.records) AddMonitorRecord(*data, record, 0.0);
  EndMonitorRun(*data);
  Doc().TellMonitorHighlights(data);
  if (host_.monitorEvents) host_.monitorEvents->Redraw();
  return true;
}

int DocumentRun::PrepareRemoteRun(bool restart, const std::string& restart_fields, RemoteRunFolder& target) {
  remote_ = &target;
  const int written = StartSolver(restart, restart_fields);
  remote_ = nullptr;
  return written;
}

bool DocumentRun::WriteRemoteRunFolder(RemoteRunFolder& target) {
  CKelviaDoc& doc = Doc();
  const CSolverSettings* ss = doc.GetSolverSettings();
  if (!ss) return false;
  if (host_.saveCommand) host_.saveCommand();
  const std::string project = doc.GetPathName();
  SetOnGoSave(project);
  const std::string& f = target.folder;
  const SolverInputPaths inputs{f + "task.dat", f + "elements.dat", f + "grid.dat",
                                f + "jex.dat",  f + "sbdstub.dat",  f + "sbdblock.dat"};
  DocSolverInputWriter writer(grid_, parts_, InputOptions(), stamp_);
  if (!writer.WriteSolverInput(inputs)) {
    if (!writer.Message().empty()) doc.App().AppendLog(writer.Message());
    return false;
  }
  if (host_.optimisationRun && host_.objectiveRequest) host_.objectiveRequest(f + "objfunc.dat");
  std::error_code ec;
  if (ss->restartFromFile != 0 &&
      !std::filesystem::copy_file(GetRestartFieldsPath(*ss, project), f + "restart.fld",
                                  std::filesystem::copy_options::overwrite_existing, ec))
    return false;
  // The names are the server's task folder's own: the solver runs there.
  if (!WriteRunFileList(f + "batch.dat", LocalRunFiles("", "restart.fld", "task.fld", "task.lst", "task.plt")))
    return false;
  if (host_.reports) {
    host_.reports->WriteProjectReport(f + "rep.dat", 0, true);
    host_.reports->SaveViewImage(f + "picture.dat");
  }
  target.fields = GetOutputFieldsPath(*ss, project);
  target.listing = GetListingPath(*ss, project);
  target.plot = GetPlotFilePath(*ss, project);
  target.savesPlot = ss->savePlot != 0;
  return true;
}

bool DocumentRun::RunSolver() {
  if (remote_) return WriteRemoteRunFolder(*remote_);
  CKelviaDoc& doc = Doc();
  const CSolverSettings* ss = doc.GetSolverSettings();
  if (!ss) return false;
  if (run_.IsRunning()) {
    // One run at a time; the running one keeps its project copy.
    if (!Quiet()) common::ShowErrorMessage(doc.App().Prompt(), kMsgUnableToRunSolver);
    return false;
  }
  if (host_.saveCommand) host_.saveCommand();

  // The project copy the run records; a project never saved has no file to copy.
  const std::string project = doc.GetPathName();
  copy_ = ProjectCopy{};
  if (host_.createProjectCopy && !project.empty() &&
      copy_.Make(project, [&](const std::string& path) { return StoreDocumentToFile(doc, path); })) {
    SetOnGoSave(copy_.RecordedPath());
    if (host_.support) host_.support->PrepareSupportPackage(copy_.RecordedPath(), false);
  } else {
    SetOnGoSave(project);
  }

  SolverRunRequest request;
  request.program = ss->doublePrecision ? host_.doubleSolverPath : host_.solverPath;
  request.inputFields = GetRestartFieldsPath(*ss, project);
  request.outputFields = GetOutputFieldsPath(*ss, project);
  request.listing = GetListingPath(*ss, project);
  request.plot = GetPlotFilePath(*ss, project);
  request.threads = ss->cpuCores;
  if (const CProjectSettings* ps = doc.GetProjectSettings()) request.minObjectSize = ps->minObjectSize;
  if (host_.optimisationRun) request.objectiveRequest = host_.objectiveRequest;
  request.reports = host_.reports;
  request.started = [this] {
    const CSolverSettings* settings = Doc().GetSolverSettings();
    OpenMonitorLog(settings && settings->restartFromFile != 0);
    if (!host_.optimisationRun && host_.showMonitor) host_.showMonitor();
  };
  DocSolverInputWriter writer(grid_, parts_, InputOptions(), stamp_);
  std::string message;
  if (!run_.Start(request, writer, message)) {
    // Nothing runs: a copy left beside the project would only stand in the next run's way.
    copy_.Discard();
    if (!writer.Message().empty()) doc.App().AppendLog(writer.Message());
    if (message != kMsgUnableToRunSolver || !Quiet()) common::ShowErrorMessage(doc.App().Prompt(), message);
    return false;
  }
  return true;
}

std::optional<RunOutcome> DocumentRun::OnSolverFinished(const std::function<void(bool, const std::string&)>& hand_over,
                                                        const std::function<void()>& open_result) {
  CKelviaDoc& doc = Doc();
  if (CMonitorData* data = doc.GetMonitorData()) {
    EndMonitorRun(*data);
    doc.TellMonitorHighlights(data);
    if (host_.monitorEvents) host_.monitorEvents->Redraw();
  }
  MarkRunResults(doc);
  if (copy_.Made()) {
    StoreHistoryInProjectCopy(doc, copy_.RecordedPath());
    if (host_.support) host_.support->PrepareSupportPackage(copy_.RecordedPath(), false);
    copy_.Discard();
  }
  const CSolverSettings* ss = doc.GetSolverSettings();
  RunEndContext ctx;
  ctx.batch = host_.batchRunning;
  ctx.study = host_.optimisationRun;
  ctx.savesPlot = ss && ss->savePlot != 0;
  ctx.supportAddress = host_.supportAddress;
  std::error_code ec;
  ctx.continuable = ss && ss->saveRestart != 0 &&
                    std::filesystem::is_regular_file(GetOutputFieldsPath(*ss, doc.GetPathName()), ec);
  ctx.handOver = hand_over;
  ctx.openResult = open_result;
  auto outcome = run_.Outcome(ctx.savesPlot, ctx.supportAddress);
  if (!outcome) return std::nullopt;
  if (host_.support) host_.support->PrepareSupportPackage(run_.FolderFile("output.dat"), ss && ss->restartFromFile == 1);
  outcome->continueChosen = ReportRunOutcome(*outcome, ctx, doc.App().Prompt());
  return outcome;
}

}  // namespace modeller
