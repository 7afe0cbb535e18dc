#include "modeller/commands/solve_setting_actions.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"

namespace modeller {
namespace {

using actions::Action;

// The medium type without a flow to switch: a solid-only model.
constexpr std::int32_t kSolidMedium = 3;

CGridGenSettings* ModelGridSettings(CKelviaDoc* doc) {
  CPackageObj* root = doc != nullptr ? doc->GetRoot() : nullptr;
  return root != nullptr && root->GetObjectGrid() != nullptr ? root->GetObjectGrid()->GetSettings() : nullptr;
}

}  // namespace

void AddSolveSettingActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  for (const auto& [id, label, preset] : {std::tuple{kGridCoarse, "&Coarse Grid", 0}, std::tuple{kGridMedium, "&Medium Grid", 1},
                                          std::tuple{kGridFine, "&Fine Grid", 2}}) {
    const int type = preset;
    t.Add(Action(id, label).Tip(label + 1)
              .EnabledWhen([doc] { return ModelGridSettings(doc()) != nullptr; })
              .CheckedWhen([doc, type] {
                const CGridGenSettings* s = ModelGridSettings(doc());
                return s != nullptr && s->AutomaticGrid != 0 && s->GenType == type;
              })
              .Does(OnOpenDocument(state, done, [type](CKelviaDoc& d) {
                CGridGenSettings* s = ModelGridSettings(&d);
                if (s == nullptr) return;
                CCommit commit = d.Commit(CommitKind::kProject, "Grid Preset");
                commit.Stage(Change::kGridSettings);
                s->SetGridType(type);
                commit.Push();
              })));
  }
  t.Add(Action(kExpertTransient, "&Transient").Tip("Transient")
            .EnabledWhen([doc] { return doc() != nullptr && doc()->GetSolverSettings() != nullptr; })
            .CheckedWhen([doc] { return doc() != nullptr && doc()->GetSolverSettings() != nullptr && doc()->GetSolverSettings()->IsTransient(); })
            .Does(OnOpenDocument(state, done, [](CKelviaDoc& d) {
              CSolverSettings* s = d.GetSolverSettings();
              if (s == nullptr || (s->temporalBehaviour != 0 && s->temporalBehaviour != 1)) return;
              CCommit commit = d.Commit(CommitKind::kProject, "Transient");
              commit.Stage(Change::kSettings);
              s->temporalBehaviour = 1 - s->temporalBehaviour;
              commit.Push();
            })));
  t.Add(Action(kExpertNoFlow, "&No Flow").Tip("No Flow")
            .EnabledWhen([doc] {
              const CGlobalSettings* g = doc() != nullptr ? doc()->GetGlobalSettings() : nullptr;
              return g != nullptr && g->nMediumType != kSolidMedium;
            })
            .CheckedWhen([doc] {
              const CGlobalSettings* g = doc() != nullptr ? doc()->GetGlobalSettings() : nullptr;
              return g != nullptr && g->bEnableFlow == 0;
            })
            .Does(OnOpenDocument(state, done, [](CKelviaDoc& d) {
              CGlobalSettings* g = d.GetGlobalSettings();
              if (g == nullptr || g->nMediumType == kSolidMedium) return;
              CCommit commit = d.Commit(CommitKind::kProject, "No Flow");
              commit.Stage(Change::kSettings);
              g->bEnableFlow = g->bEnableFlow != 0 ? 0 : 1;
              commit.Push();
            })));
}

}  // namespace modeller
