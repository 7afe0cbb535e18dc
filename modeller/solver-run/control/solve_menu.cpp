#include "modeller/solver-run/control/solve_menu.hpp"

#include "modeller/model/grid-zone/object_grid.hpp"

namespace modeller {
namespace {

CGridGenSettings* ModelGridSettings(const CKelviaDoc& doc) {
  const CPackageObj* root = doc.GetRoot();
  const CObjectGrid* grid = root ? root->GetObjectGrid() : nullptr;
  return grid ? grid->GetSettings() : nullptr;
}

}  // namespace

bool SetGridPreset(CKelviaDoc& doc, std::int32_t preset) {
  CGridGenSettings* settings = ModelGridSettings(doc);
  if (!settings) return false;
  CCommit commit = doc.Commit(CommitKind::kProject, "Grid Preset");
  commit.Stage(Change::kGridSettings);
  settings->SetGridType(preset);
  commit.Push();
  return true;
}

bool IsGridPresetChecked(const CKelviaDoc& doc, std::int32_t preset) {
  const CGridGenSettings* settings = ModelGridSettings(doc);
  return settings && settings->AutomaticGrid != 0 && settings->GenType == preset;
}

void ToggleTransient(CKelviaDoc& doc) {
  if (CSolverSettings* ss = doc.GetSolverSettings()) {
    if (ss->temporalBehaviour == 0) ss->temporalBehaviour = 1;
    else if (ss->temporalBehaviour == 1) ss->temporalBehaviour = 0;
  }
}

bool CanToggleNoFlow(const CKelviaDoc& doc) {
  const CGlobalSettings* gs = doc.GetGlobalSettings();
  return gs && gs->nMediumType != 3;
}

void ToggleNoFlow(CKelviaDoc& doc) {
  if (!CanToggleNoFlow(doc)) return;
  CGlobalSettings* gs = doc.GetGlobalSettings();
  gs->bEnableFlow = gs->bEnableFlow ? 0 : 1;
}

bool IsNoFlowChecked(const CKelviaDoc& doc) {
  const CGlobalSettings* gs = doc.GetGlobalSettings();
  return gs && gs->bEnableFlow == 0;
}

}  // namespace modeller
