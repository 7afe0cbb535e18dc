#include "modeller/forms/batch/batch_proc_dlg_form.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/batch/batch_queue_commands.hpp"

namespace modeller {
namespace {

namespace c = batch_controls;

constexpr const char* kStartFromScratch = "Start from scratch";           // 567
constexpr const char* kRestartFrom = "Restart from '%s'";                 // 566
constexpr const char* kWaiting = "Waiting for processing";               // 571
constexpr const char* kRunning = "Running";                              // 569
constexpr const char* kRunningAt = "Running at %s";                      // 1348
constexpr const char* kCompleted = "Successfully completed";             // 570
constexpr const char* kFailed = "Failed: %s";                            // 568
constexpr const char* kFailedAt = "Failed at %s: %s";                    // 1350

// The project extension without its dot, as the chooser takes it.
std::string ProjectExtension() { return std::string(CKelviaDoc::kProjectExtension).substr(1); }

common::OpenFileRequest ProjectRequest(std::string initial = {}) {
  common::OpenFileRequest request;
  request.title = kTitleSelectProject;
  request.filter = kProjectFileFilter;
  request.extension = ProjectExtension();
  request.initialName = std::move(initial);
  return request;
}

}  // namespace

std::string BatchStartText(const CBatchItem& item) {
  if (item.restart == 0) return kStartFromScratch;
  return common::FormatMessage(kRestartFrom, item.GetFullPath());
}

std::string BatchStateText(const CBatchItem& item) {
  const bool remote = !item.serverName.empty();
  switch (item.state) {
    case CBatchItem::kRunning: return remote ? common::FormatMessage(kRunningAt, item.serverName) : kRunning;
    case CBatchItem::kCompleted: {
      if (!remote) return kCompleted;
      const std::int64_t seconds = (static_cast<std::int64_t>(item.finishValue) + 500) / 1000;
      return "Successfully completed at " + item.serverName + " during " + std::to_string(seconds) +
             " seconds";  // 1349
    }
    case CBatchItem::kFailed:
      return remote ? common::FormatMessage(common::FormatMessage(kFailedAt, item.serverName), item.statusText)
                    : common::FormatMessage(kFailed, item.statusText);
    default: return kWaiting;
  }
}

CBatchProcDlgForm::CBatchProcDlgForm(CBatchList& list, common::IUserPrompt& prompt, TextMeasure list_measure,
                                     TextMeasure line_measure)
    : list_(list), prompt_(prompt), list_measure_(std::move(list_measure)), line_measure_(std::move(line_measure)) {}

void CBatchProcDlgForm::SetWidths(int list_client_width, int line1_width, int line2_width) {
  list_width_ = list_client_width;
  line1_width_ = line1_width;
  line2_width_ = line2_width;
}

FittedText CBatchProcDlgForm::FitRow(const std::string& path) const {
  return FitPath(path, list_width_ - c::kRowMargin, list_measure_);
}

void CBatchProcDlgForm::RefreshAll(int row) {
  RefreshList(row);
  RefreshStates();
  UpdateStatus(row);
  RefreshTitle();
}

void CBatchProcDlgForm::RefreshList(int row) {
  const int wanted = row == -1 ? selected_ : row;
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(list_.Count()));
  for (std::int32_t i = 0; i < list_.Count(); ++i) {
    const CBatchItem& item = list_.Item(i);
    FittedText fitted = FitRow(item.modelFile);
    BatchRow r;
    r.index = i;
    r.text = std::move(fitted.shown);
    r.whole = fitted.whole;
    r.image = item.restart != 0 ? 1 : 0;
    rows_.push_back(std::move(r));
  }
  if (rows_.empty()) {
    selected_ = -1;
    return;
  }
  selected_ = wanted < 0 ? 0 : std::min(wanted, static_cast<int>(rows_.size()) - 1);
}

void CBatchProcDlgForm::RefreshStates() {
  for (BatchRow& r : rows_) {
    if (r.index >= list_.Count()) continue;
    const std::int32_t state = list_.Item(r.index).state;
    r.state = state >= CBatchItem::kRunning && state <= CBatchItem::kFailed ? state : 0;
    r.current = r.index == list_.CurrentIndex();
  }
}

bool CBatchProcDlgForm::AnyRunning() const { return list_.CountInState1() > 0; }

bool CBatchProcDlgForm::SelectedItemRuns() const {
  return selected_ >= 0 && selected_ < list_.Count() && list_.Item(selected_).state == CBatchItem::kRunning;
}

void CBatchProcDlgForm::UpdateStatus(int row) {
  const int at = row == -1 ? selected_ : row;
  if (at >= 0 && at < list_.Count()) {
    line1_full_ = BatchStartText(list_.Item(at));
    line2_full_ = BatchStateText(list_.Item(at));
    line1_ = FitStatusText(line1_full_, kFitPathHead, FitMode::kCutMiddle, line1_width_, line_measure_);
    line2_ = FitStatusText(line2_full_, 0, FitMode::kCutEnd, line2_width_, line_measure_);
  } else {
    line1_full_.clear();
    line2_full_.clear();
    line1_ = {};
    line2_ = {};
  }
  const bool has_row = selected_ >= 0 && selected_ < list_.Count();
  // A running item's end marks the item at its index: renaming it would give the new project
  // the old one's results.
  rename_enabled_ = has_row && !SelectedItemRuns();
  remove_enabled_ = has_row && !SelectedItemRuns() && list_.CountInState1() <= 1;
  remove_all_enabled_ = list_.Count() > 0 && !AnyRunning();
}

void CBatchProcDlgForm::RefreshTitle() { title_ = BatchQueueTitle(list_.FileName()); }

std::string BatchQueueTitle(const std::string& file) {
  // A queue not saved yet has no name to follow the dash.
  return file.empty() ? "Batch Queue" : common::FormatMessage(kBatchTitleFormat, file);
}

void CBatchProcDlgForm::OnUpdate(std::uint32_t hint) {
  if (hint == batch_hints::kWholeList) {
    RefreshAll(-1);
    return;
  }
  if (hint & batch_hints::kStates) {
    RefreshStates();
    UpdateStatus(-1);
  }
  if (hint & batch_hints::kTitle) RefreshTitle();
}

void CBatchProcDlgForm::Select(int row) {
  selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
  UpdateStatus(-1);
}

std::string CBatchProcDlgForm::TipOf(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<std::size_t>(row)].whole) return {};
  const std::int32_t index = rows_[static_cast<std::size_t>(row)].index;
  return index < list_.Count() ? list_.Item(index).modelFile : std::string();
}

bool CBatchProcDlgForm::IsOwnButton(int id) const {
  return id == c::kAdd || id == c::kRename || id == c::kRemove || id == c::kRemoveAll || id == c::kRestartFile;
}

bool CBatchProcDlgForm::Enabled(int id) const {
  switch (id) {
    case c::kAdd: return true;
    case c::kRename: return rename_enabled_;
    case c::kRemove: return remove_enabled_;
    case c::kRemoveAll: return remove_all_enabled_;
    default: return false;
  }
}

bool CBatchProcDlgForm::Press(int id) {
  switch (id) {
    case c::kAdd: return Add();
    case c::kRename: return Rename();
    case c::kRemove: return Remove();
    case c::kRemoveAll: return RemoveAll();
    default: return false;
  }
}

bool CBatchProcDlgForm::Add() {
  const std::vector<std::string> chosen = prompt_.ChooseOpenFiles(ProjectRequest());
  if (chosen.empty()) return false;
  // Every path goes in at the old end, so one choice lands in reverse order of the chooser's.
  const std::int32_t at = list_.Count();
  for (const std::string& path : chosen) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = path;
    list_.InsertItem(at, std::move(item));
  }
  RefreshList(-1);
  RefreshStates();
  UpdateStatus(-1);
  RefreshTitle();
  return true;
}

bool CBatchProcDlgForm::Rename() {
  if (!Enabled(c::kRename)) return false;
  CBatchItem& item = list_.Item(selected_);
  const auto chosen = prompt_.ChooseOpenFile(ProjectRequest(item.modelFile));
  if (!chosen) return false;
  item.modelFile = *chosen;
  list_.SetModified();
  FittedText fitted = FitRow(item.modelFile);
  BatchRow& r = rows_[static_cast<std::size_t>(selected_)];
  r.text = std::move(fitted.shown);
  r.whole = fitted.whole;
  UpdateStatus(selected_);
  return true;
}

bool CBatchProcDlgForm::Remove() {
  if (selected_ < 0 || selected_ >= list_.Count() || SelectedItemRuns() || list_.CountInState1() > 1) return false;
  list_.RemoveItem(selected_);
  RefreshAll(-1);
  return true;
}

bool CBatchProcDlgForm::RemoveAll() {
  if (list_.Count() == 0 || AnyRunning()) return false;
  list_.Clear();
  rows_.clear();
  selected_ = -1;
  UpdateStatus(-1);
  return true;
}

int CBatchProcDlgForm::Drop(int source, int target) {
  if (target < 0 || AnyRunning() || source < 0 || source >= list_.Count()) return -1;
  const int landed = list_.MoveItem(source, target);
  RefreshAll(landed);
  return landed;
}

void CBatchProcDlgForm::OnKey(BatchKey key) {
  switch (key) {
    case BatchKey::kInsert: Add(); break;
    case BatchKey::kDelete:
      if (!AnyRunning()) Remove();
      break;
    case BatchKey::kF2: Rename(); break;
    case BatchKey::kSpace:  // command 10025: nothing yet
    case BatchKey::kOther: break;
  }
}

bool CBatchProcDlgForm::Close(bool batch_active, const std::function<void()>& save) {
  if (batch_active) {
    prompt_.Ask(kMsgStopBeforeClosing, common::PromptButtons::Ok, common::PromptIcon::Warning);
    return false;
  }
  if (!list_.IsModified()) return true;
  switch (prompt_.Ask(kMsgSaveModifiedQueue, common::PromptButtons::YesNoCancel, common::PromptIcon::Question)) {
    case common::PromptAnswer::Yes:
      if (save) save();
      return true;
    case common::PromptAnswer::No: return true;
    default: return false;
  }
}

}  // namespace modeller
