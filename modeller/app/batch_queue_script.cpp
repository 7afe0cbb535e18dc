#include "modeller/app/batch_queue_script.hpp"

#include <chrono>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/batch_run.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/forms/batch/batch_proc_dlg_form.hpp"
#include "modeller/forms/batch/batch_queue_commands.hpp"
#include "modeller/forms/batch/stop_batch_dlg_form.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {
namespace {

namespace b = batch_ids;
namespace c = batch_controls;

// Without fonts every row and line shows its whole text.
int NoWidth(std::string_view) { return 0; }

// A batch item takes an hour at most, as a batch file's run in a script.
constexpr std::chrono::hours kItemLimit{1};
constexpr int kStopAnswer = 179;

class CBatchQueueScriptForm : public CPropDlgBaseForm {
 public:
  CBatchQueueScriptForm(CAppObj& app, FormHost host)
      : CPropDlgBaseForm(std::move(host)), app_(app), queue_(app.Batch(), app.Prompt(), NoWidth, NoWidth) {
    SetCaption(kBatchTitleFormat);
    for (int id : {c::kAdd, c::kRename, c::kRemove, c::kRemoveAll, b::kNew, b::kOpen, b::kSave, b::kSaveAs,
                   b::kStart, b::kContinue})
      AddButton(id);
    AddCheck(b::kNetwork, &network_);
    // A scripted batch runs to its end within one line, so Stop's answer is given ahead: the
    // button chosen in "Stop Batch Processing" as the next batch's first item runs (0: none).
    std::vector<std::string> answers = {"-"};
    for (const StopBatchChoice& choice : kStopBatchChoices) answers.emplace_back(choice.label);
    AddChoice(kStopAnswer, &stop_answer_, std::move(answers));
  }

 protected:
  void OnOpen() override { queue_.RefreshAll(-1); }
  void AfterLoad() override { Refresh(); }

  PressOutcome OnControl(const ControlEvent& event) override {
    const int id = event.id;
    if (!event.Pressed()) return PressOutcome::Unknown();
    if (queue_.IsOwnButton(id)) {
      queue_.Press(id);
      return Done();
    }
    CBatchList& list = app_.Batch();
    switch (id) {
      case b::kNew: queue_.OnUpdate(NewBatch(list)); break;
      case b::kOpen: queue_.OnUpdate(OpenBatch(list, app_.Prompt())); break;
      case b::kSave:
        if (SaveBatch(list, app_.Prompt())) queue_.OnUpdate(batch_hints::kTitle);
        break;
      case b::kSaveAs:
        if (SaveBatchAs(list, app_.Prompt())) queue_.OnUpdate(batch_hints::kTitle);
        break;
      case b::kStart:
      case b::kContinue: Run(id == b::kStart); break;
      default: return PressOutcome::Unknown();
    }
    return Done();
  }

  bool KeepOpenOnCancel() override {
    return !queue_.Close(app_.Host().batchRunning, [this] {
      if (SaveBatch(app_.Batch(), app_.Prompt())) queue_.OnUpdate(batch_hints::kTitle);
    });
  }

 private:
  PressOutcome Done() {
    Refresh();
    return PressOutcome::Done(false);
  }

  void Run(bool from_top) {
    (void)Save();  // the network switch as checked
    BatchRun batch(app_);
    batch.SetNetworkMode(network_ != 0);
    const auto stop = [this, &batch] {
      if (stop_answer_ <= 0 || stop_answer_ > static_cast<std::int32_t>(std::size(kStopBatchChoices))) return;
      const StopBatchAction action = StopBatchActionFor(kStopBatchChoices[stop_answer_ - 1].id);
      stop_answer_ = 0;  // answered once
      if (action.stopSolver) batch.StopRunning(action.endBatch);
    };
    if ((from_top ? batch.Start() : batch.Continue())) batch.RunToEnd(kItemLimit, stop);
    stop_answer_ = 0;
    queue_.OnUpdate(batch_hints::kStates);
  }

  // The buttons by the form's rules and the application's, as each status refresh sets them.
  void Refresh() {
    BatchCommandState state;
    state.batchActive = app_.Host().batchRunning;
    state.queueShown = true;
    for (int id : {c::kAdd, c::kRename, c::kRemove, c::kRemoveAll}) Enable(id, queue_.Enabled(id));
    for (int id : {b::kNew, b::kOpen, b::kSave, b::kSaveAs, b::kStart, b::kContinue, b::kNetwork})
      Enable(id, BatchCommandEnabled(id, app_.Batch(), state));
    SetCaption(queue_.Title());
  }

  CAppObj& app_;
  CBatchProcDlgForm queue_;
  std::int32_t network_ = 0;
  std::int32_t stop_answer_ = 0;
};

}  // namespace

void AddBatchQueueScriptRows(actions::ActionTable& table, CAppObj& app) {
  table.Add(actions::Action(b::kBatchProcessing, "&Batch Processing...")
                .EnabledWhen([&app] { return app.ScriptDialog() == nullptr; })
                .Does([&app] {
                  FormHost host;
                  host.units = &app.Context().Units();
                  host.prompt = &app.Prompt();
                  auto dialog = std::make_unique<ScriptedDialog>();
                  dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
                  dialog->form = std::make_unique<CBatchQueueScriptForm>(app, std::move(host));
                  dialog->form->Open();
                  app.ScriptDialog() = std::move(dialog);
                }));
}

}  // namespace modeller
