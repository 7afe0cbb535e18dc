// The batch queue window without its window: the rows of the application's queue (each path
// fitted to the list, its start or restart image, its state and whether it is the current
// item), the selected item's two status lines, the title, the rules that enable the window's
// own buttons, and the editing of the queue (Add, Rename, Remove, Remove All, drops, keys).
// The queue belongs to the application; the form keeps no copy and reads it at each refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/batch/batch_text_fit.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller {

class CBatchList;
struct CBatchItem;

namespace batch_controls {
inline constexpr int kList = 10020, kLine1 = 10027, kLine2 = 10028, kAdd = 10018, kRename = 10021,
                     kRestartFile = 10024, kRemove = 10022, kRemoveAll = 10023, kIconCommand = 10025, kClose = 2,
                     kHelp = cmd::kDialogHelp;
inline constexpr int kDialog = 178;
// The rows leave this much of the list's client width free.
inline constexpr int kRowMargin = 20;
}  // namespace batch_controls

inline constexpr const char* kBatchTitleFormat = "Batch Queue - %s";
// The window's title for the queue's file (none: the list was never saved).
std::string BatchQueueTitle(const std::string& file);
inline constexpr const char* kTitleSelectProject = "Select Project File";  // 392
inline constexpr const char* kProjectFileFilter =
    "Boardwise project files (*.hcb,*.hcbs)|*.hcb;*.hcbs|All files (*.*)|*.*|";  // 563
inline constexpr const char* kMsgStopBeforeClosing = "You should stop the batch before closing this window.";  // 647
inline constexpr const char* kMsgSaveModifiedQueue =
    "Batch queue has been modified. Would you like to save it?";  // 699

struct BatchRow {
  std::int32_t index = 0;  // the item's index in the queue, whole
  std::string text;        // the fitted project path
  bool whole = true;       // the row shows the whole path (only shortened rows get a tip)
  int image = 0;           // 0 the item starts from scratch, 1 it restarts from a restart file
  int state = 0;           // 0 waiting, 1 running, 2 completed, 3 failed
  bool current = false;    // the item is the queue's current one
};

enum class BatchKey { kInsert, kDelete, kF2, kSpace, kOther };

class CBatchProcDlgForm {
 public:
  // `list_measure` measures with the list's font, `line_measure` with the status lines'.
  CBatchProcDlgForm(CBatchList& list, common::IUserPrompt& prompt, TextMeasure list_measure, TextMeasure line_measure);

  void SetWidths(int list_client_width, int line1_width, int line2_width);

  // A row of -1 is the selected row. Everything below reads the queue anew.
  void RefreshAll(int row);
  void RefreshList(int row);
  void RefreshStates();
  void UpdateStatus(int row);
  void RefreshTitle();
  // The application's update hints (whole list, states, title).
  void OnUpdate(std::uint32_t hint);

  const std::vector<BatchRow>& Rows() const { return rows_; }
  int Selected() const { return selected_; }
  // The user selected a row (-1 none); the status lines follow.
  void Select(int row);
  const FittedText& Line(int which) const { return which == 0 ? line1_ : line2_; }
  const std::string& LineFull(int which) const { return which == 0 ? line1_full_ : line2_full_; }
  const std::string& Title() const { return title_; }
  // The whole path of a shortened row, for its tip; empty for a whole row or no row.
  std::string TipOf(int row) const;

  // The window's own buttons: "&Rename...", "Remove", "Remove All" (as last refreshed) and the
  // hidden "Restart &File..."; every other id is the application's.
  bool Enabled(int id) const;
  bool IsOwnButton(int id) const;

  // The own buttons; false when nothing changed.
  bool Press(int id);
  bool Add();
  bool Rename();
  bool Remove();
  bool RemoveAll();
  // A dragged row dropped before row `target` (-1 off the rows); the moved row's new index, or
  // -1 when the order stays (no target, or an item runs).
  int Drop(int source, int target);
  void OnKey(BatchKey key);

  // Close: false while the batch runs (647) or when the user keeps a modified queue (699,
  // Cancel); Yes runs `save` first and closes whatever it gives.
  bool Close(bool batch_active, const std::function<void()>& save);

 private:
  bool SelectedItemRuns() const;
  bool AnyRunning() const;
  FittedText FitRow(const std::string& path) const;

  CBatchList& list_;
  common::IUserPrompt& prompt_;
  TextMeasure list_measure_;
  TextMeasure line_measure_;
  int list_width_ = 0;
  int line1_width_ = 0;
  int line2_width_ = 0;
  std::vector<BatchRow> rows_;
  int selected_ = -1;
  std::string line1_full_, line2_full_;
  FittedText line1_, line2_;
  std::string title_;
  bool rename_enabled_ = false, remove_enabled_ = false, remove_all_enabled_ = false;
};

// The status texts of an item (line 1: how it starts; line 2: its state and where it ran).
std::string BatchStartText(const CBatchItem& item);
std::string BatchStateText(const CBatchItem& item);

}  // namespace modeller
