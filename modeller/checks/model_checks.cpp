#include "modeller/checks/model_checks.hpp"

#include <memory>
#include <string>
#include <vector>

#include "modeller/checks/component_conflicts.hpp"
#include "modeller/checks/misc_warnings.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/checks/property_conflicts.hpp"
#include "modeller/checks/property_warnings.hpp"
#include "modeller/checks/warning_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/solver-run/control/pre_run_checks.hpp"

namespace modeller {

namespace {

// The grid check's findings: neighbouring solver grid lines too close.
void AddGridFindings(CGridAndElements& pipeline, CModelErrorSettings& settings) {
  for (const auto& w : pipeline.CheckGrid()) {
    auto f = std::make_shared<CCloseSpcWarning>();
    f->ownerPath = w.path_name;
    f->objectName = w.object_name;
    f->axis = w.axis;
    f->position1 = w.x1;
    f->position2 = w.x2;
    f->onSolverGrid = true;
    AddError(settings, std::move(f));
  }
}

// The solver elements as they stand, or null when none are built or they lag behind the model
// (they are not rebuilt for the check: a stale set would compare an older model's power).
const CSolvElemsContainer* CurrentElements(CGridAndElements& pipeline) {
  if ((pipeline.StaleMask() & grid_stages::kElements) != 0) return nullptr;
  return pipeline.GetElements(false);
}

// The log's line of a conflict, for runs without a window to show it.
std::string ConflictLine(const CModelError& f) {
  if (const auto* c = dynamic_cast<const CComponentConflict*>(&f)) return c->GetText() + ": " + c->path1 + ", " + c->path2;
  if (const auto* p = dynamic_cast<const CCompPropsConflict*>(&f)) {
    const std::string line = PropertyConflictLine(*p, {});
    return "property conflict " + std::to_string(p->code) + (p->objectPath.empty() ? std::string() : ": " + p->objectPath) +
           (line.empty() ? std::string() : ": " + line);
  }
  return "conflict";
}

}  // namespace

CModelChecks::CModelChecks(CDocGrid& grid) : grid_(grid), doc_(grid.Document()) {
  doc_.DocListeners().Add(this);
  doc_.hasModelConflicts = [this](bool quiet) { return HasModelConflicts(quiet); };
}

CModelChecks::~CModelChecks() {
  doc_.hasModelConflicts = nullptr;
  doc_.DocListeners().Remove(this);
}

CModelErrorSettings* CModelChecks::Settings() { return doc_.GetModelErrors(); }

void CModelChecks::ShowCounts(const CheckCounts& counts) {
  if (doc_.App().showCheckCounts) doc_.App().showCheckCounts(counts.conflicts, counts.warnings);
}

void CModelChecks::OpenWindow() {
  if (openWindow) openWindow();
  else if (doc_.App().openModelCheckWindow) doc_.App().openModelCheckWindow();
}

CheckCounts CModelChecks::RunOnce(CModelErrorSettings& settings) {
  ++runs_;
  ClearErrors(settings);
  CPreprocModelData& data = *grid_.GetModelData();
  const std::int32_t misc = CheckMiscellaneous(data, doc_, settings);
  const FanVelocityCounts fans = CheckFanVelocities(data, settings, doc_.App().Units());
  const std::int32_t conductivities = CheckConductivities(data, settings);
  const std::int32_t overlaps = CheckComponentConflicts(data, settings);
  const std::int32_t properties = CheckPropertyConflicts(data, doc_, settings, doc_.IsReady() ? CurrentElements(grid_.Pipeline()) : nullptr);
  const std::int32_t mates = CheckMates(doc_, settings);
  CheckCounts counts{fans.conflicts + overlaps + properties, mates + conductivities + fans.warnings + misc};
  ShowCounts(counts);
  // The closely spaced and grid-line checks mean nothing while objects conflict.
  if (overlaps == 0) {
    CheckCloselySpaced(*grid_.GetModelData(), doc_, settings);
    if (doc_.IsReady()) AddGridFindings(grid_.Pipeline(), settings);
    counts.warnings += CountErrors(settings, check_category::kGridWarnings);
    ShowCounts(counts);
  }
  return counts;
}

CheckCounts CModelChecks::RunChecks() {
  CModelErrorSettings* settings = Settings();
  if (!settings || running_) return {};
  const std::uint64_t waiting = pending_hints_;
  pending_hints_ = 0;
  if ((waiting & kRecheckElementsHints) != 0 && doc_.IsReady()) grid_.Pipeline().GetElements(true);
  running_ = true;
  held_hints_ = 0;
  CheckCounts counts = RunOnce(*settings);
  // The mates check's own edits told the listeners while the run was on: one run answers them.
  if ((held_hints_ & kRecheckHints) != 0) {
    held_hints_ = 0;
    counts = RunOnce(*settings);
  }
  running_ = false;
  return counts;
}

bool CModelChecks::HasModelConflicts(bool quiet) {
  RunChecks();
  CModelErrorSettings* settings = Settings();
  const bool conflicts = settings && CountErrors(*settings, check_category::kConflict) > 0;
  if (conflicts && !quiet) {
    common::ShowWarningMessage(doc_.App().Prompt(), "This model contains conflicts.");
    OpenWindow();
  }
  return conflicts;
}

bool CModelChecks::CheckModelForRun(bool quiet, int& refusal) {
  CPreprocModelData* data = grid_.GetModelData();
  if (quiet && data->CheckRadiationModel(true) == 0) {
    refusal = kRefusalRadiation;
    return false;
  }
  if (!quiet) data->CheckRadiationModel(false);
  RunChecks();
  CModelErrorSettings* settings = Settings();
  if (!settings) return true;
  if (CountErrors(*settings, check_category::kConflict) > 0) {
    std::vector<FindingPtr> conflicts;
    CollectErrors(*settings, check_category::kConflict, conflicts);
    for (const FindingPtr& f : conflicts) doc_.App().AppendLog("Model check: " + ConflictLine(*f));
    if (!quiet) {
      common::ShowWarningMessage(doc_.App().Prompt(), "This model contains conflicts.");
      OpenWindow();
    }
    refusal = kRefusalConflicts;
    return false;
  }
  if (quiet || CountBlockingErrors(*settings) == 0) return true;
  const auto answer = doc_.App().Prompt().Ask(
      "The case you are trying to run contains warnings.\nDo you wish to view them?", common::PromptButtons::YesNo,
      common::PromptIcon::Question);
  if (answer != common::PromptAnswer::Yes) return true;
  OpenWindow();
  refusal = kRefusalWarnings;
  return false;
}

void CModelChecks::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  if ((hint & kRecheckHints) == 0) return;
  if (running_) {
    held_hints_ |= hint;
    return;
  }
  if (!doc_.IsReady() || !Settings()) return;
  // In the window the re-run waits for the edits to pause (a script's, until its findings are
  // read): an undo, a move or a run of them is drawn without it, and the run that follows
  // answers them all.
  if (doc_.App().scheduleModelCheck && !RunWouldEditThisRound() && doc_.App().scheduleModelCheck()) {
    pending_hints_ |= hint;
    return;
  }
  RunAfterChange(hint | pending_hints_);
  // The run made its own changes: the next notice weighs the model again.
  weighed_round_ = ~std::uint64_t{0};
}

bool CModelChecks::RunWouldEdit() const {
  return MatesNeedPurging(doc_) || CloselySpacedMaySetRefSize(doc_) || MiscellaneousRoundsPressure(doc_);
}

bool CModelChecks::RunWouldEditThisRound() {
  // The notices of one commit come on one model: it is weighed once for them all.
  if (weighed_round_ != doc_.NoticeRound()) {
    weighed_round_ = doc_.NoticeRound();
    would_edit_ = RunWouldEdit();
    ++weighings_;
  }
  return would_edit_;
}

void CModelChecks::RunPending() {
  if (pending_hints_ == 0) return;
  if (!doc_.IsReady() || !Settings()) {
    pending_hints_ = 0;
    return;
  }
  RunAfterChange(0);
}

void CModelChecks::RunAfterChange(std::uint64_t hint) {
  if ((hint & kRecheckElementsHints) != 0) grid_.Pipeline().GetElements(true);
  RunChecks();
  if (Settings()->autoUpdate == 0) return;
  if (refreshWindow) refreshWindow();
  else if (doc_.App().refreshModelCheckWindow) doc_.App().refreshModelCheckWindow();
}

}  // namespace modeller
