// The model check of one project: every check run over the whole model's pre-processed data,
// the counts shown on the status line, the re-run after model changes, and the checks before a
// run and before grid mode.
#pragma once

#include <cstdint>
#include <functional>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"

namespace modeller {

class CModelErrorSettings;

struct CheckCounts {
  std::int32_t conflicts = 0;
  std::int32_t warnings = 0;
};

// Hints that can change a finding, and those of them that change the solver elements first.
inline constexpr std::uint64_t kRecheckHints = hint_sets::kRecheck;
inline constexpr std::uint64_t kRecheckElementsHints = hint_sets::kRecheckElements;

class CModelChecks : public IUpdateListener {
 public:
  // Listens to the document's changes until it goes.
  explicit CModelChecks(CDocGrid& grid);
  ~CModelChecks() override;
  CModelChecks(const CModelChecks&) = delete;
  CModelChecks& operator=(const CModelChecks&) = delete;

  // Clears the findings and runs every check over the whole model; the counts go to the status
  // line. A change the checks make themselves (a dead mate removed) is answered by one more run
  // after this one, not inside it. Edits whose re-run waits have their solver elements made
  // first, as the re-run would have, so every reader sees the findings of the model as it is.
  CheckCounts RunChecks();
  // The run's check: true to go on. Conflicts refuse (4); warnings of the categories that ask
  // before a run ask the question unless `quiet`, and Yes (the user looks at them) refuses (1);
  // quiet runs are checked and never asked.
  bool CheckModelForRun(bool quiet, int& refusal);
  // Runs the checks; with conflicts and not quiet, says so and opens the check window.
  bool HasModelConflicts(bool quiet);

  // An edit's re-run when the window put it off until the edits pause: done now, if one waits.
  void RunPending();
  bool RunWaiting() const { return pending_hints_ != 0; }
  // Whether a run now would change the model itself (a dead mating group removed, a mate
  // dropped, the automatic reference size or the pressure's rounding set): such a run is not put
  // off, or the edits after it would be made and recorded for undo on a model it had not
  // changed yet.
  bool RunWouldEdit() const;
  // How often an edit's notice had the model weighed for RunWouldEdit (once for the notices of
  // one commit).
  std::int64_t Weighings() const { return weighings_; }
  // Runs of the checks over the whole model since the checks began (the counts a run shows).
  std::int64_t Runs() const { return runs_; }

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  // The check window of the document: opened (made or activated) and refreshed after an
  // automatic re-run. None: the application's window, when it has one.
  std::function<void()> openWindow;
  std::function<void()> refreshWindow;

 private:
  CModelErrorSettings* Settings();
  CheckCounts RunOnce(CModelErrorSettings& settings);
  void ShowCounts(const CheckCounts& counts);
  void OpenWindow();
  void RunAfterChange(std::uint64_t hint);
  bool RunWouldEditThisRound();

  CDocGrid& grid_;
  CKelviaDoc& doc_;
  bool running_ = false;
  std::uint64_t held_hints_ = 0;
  // Hints of the edits whose re-run the window put off (0: the findings follow the model).
  std::uint64_t pending_hints_ = 0;
  std::int64_t runs_ = 0;
  // RunWouldEdit's answer for the notices of one round (CKelviaDoc::NoticeRound).
  std::uint64_t weighed_round_ = ~std::uint64_t{0};
  bool would_edit_ = false;
  std::int64_t weighings_ = 0;
};

}  // namespace modeller
