// The application's commands on its batch queue that the queue window shows as buttons: the
// queue's file (New, Open, Save, Save As) and the rules that enable every such button. Each
// command answers the update hint the window takes to redraw what changed.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/command-ids/command_ids.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller {

class CBatchList;

namespace batch_ids {
inline constexpr int kBatchProcessing = cmd::kBatchProcessing, kContinue = cmd::kBatchContinue, kNew = cmd::kBatchNew,
                     kOpen = cmd::kBatchOpen, kSave = cmd::kBatchSave, kSaveAs = cmd::kBatchSaveAs, kStart = cmd::kBatchStart,
                     kStop = cmd::kBatchStop, kAbort = cmd::kBatchAbort, kServers = cmd::kBatchServers, kNetwork = 11060;
}  // namespace batch_ids

// What the queue window redraws after a command: the whole list, the items' states, the title.
namespace batch_hints {
inline constexpr std::uint32_t kNone = 0, kWholeList = 0x800000, kStates = 0x1000000, kTitle = 0x2000000;
}  // namespace batch_hints

inline constexpr const char* kBatchFileFilter = "Kelvia batch files (*.bqf)|*.bqf|All files (*.*)|*.*|";  // 550
inline constexpr const char* kBatchFileExtension = "bqf";
inline constexpr const char* kTitleOpenBatch = "Open Batch File";  // 354
inline constexpr const char* kTitleSaveBatch = "Save Batch File";  // 356
inline constexpr const char* kMsgBatchUnreadable = "Unable to read batch file '%s'";
inline constexpr const char* kMsgBatchUnwritable = "Unable to write batch file '%s'";

// What the rules of the buttons look at.
struct BatchCommandState {
  bool batchActive = false;
  bool queueShown = false;        // the queue window is open
  bool optimisationOpen = false;  // the optimisation centre's window exists
  bool optimisationRunning = false;
};

// Whether the application's button or menu row `id` is enabled; ids of no batch command: false.
bool BatchCommandEnabled(int id, const CBatchList& list, const BatchCommandState& state);

// New: an empty queue with no file name.
std::uint32_t NewBatch(CBatchList& list);
// Open: the chosen file's queue in place of the list's; an unreadable file is told and the
// queue stays as it was.
std::uint32_t OpenBatch(CBatchList& list, common::IUserPrompt& prompt);
// Save: to the list's file, else as Save As. False when nothing was written (cancelled or the
// file not written, which is told).
bool SaveBatch(CBatchList& list, common::IUserPrompt& prompt);
bool SaveBatchAs(CBatchList& list, common::IUserPrompt& prompt);

}  // namespace modeller
