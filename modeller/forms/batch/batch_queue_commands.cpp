#include "modeller/forms/batch/batch_queue_commands.hpp"

#include <utility>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/batch_list.hpp"

namespace modeller {

bool BatchCommandEnabled(int id, const CBatchList& list, const BatchCommandState& state) {
  namespace b = batch_ids;
  switch (id) {
    case b::kBatchProcessing: return !state.queueShown && !state.optimisationOpen;
    case b::kNew:
    case b::kOpen:
    case b::kStart:
    case b::kContinue:
    case b::kNetwork: return !state.batchActive;
    case b::kSave: return list.IsModified();
    case b::kSaveAs: return true;
    case b::kStop:
    case b::kAbort: return state.batchActive;
    case b::kServers: return !state.batchActive && !state.optimisationRunning;
    default: return false;
  }
}

std::uint32_t NewBatch(CBatchList& list) {
  list.Reset();
  return batch_hints::kWholeList;
}

std::uint32_t OpenBatch(CBatchList& list, common::IUserPrompt& prompt) {
  common::OpenFileRequest request;
  request.title = kTitleOpenBatch;
  request.filter = kBatchFileFilter;
  request.extension = kBatchFileExtension;
  const auto path = prompt.ChooseOpenFile(request);
  if (!path) return batch_hints::kNone;
  // Read apart so that a file that is no queue leaves the user's queue whole.
  CBatchList read;
  if (!read.ReadFile(*path)) {
    common::ShowErrorMessage(prompt, common::FormatMessage(kMsgBatchUnreadable, *path));
    return batch_hints::kNone;
  }
  list = std::move(read);
  return batch_hints::kWholeList;
}

bool SaveBatchAs(CBatchList& list, common::IUserPrompt& prompt) {
  const auto path = prompt.ChooseSaveFile(kBatchFileFilter);
  if (!path) return false;
  if (!list.WriteFile(*path)) {
    common::ShowErrorMessage(prompt, common::FormatMessage(kMsgBatchUnwritable, *path));
    return false;
  }
  return true;
}

bool SaveBatch(CBatchList& list, common::IUserPrompt& prompt) {
  if (list.FileName().empty()) return SaveBatchAs(list, prompt);
  const std::string path = list.FileName();
  if (!list.WriteFile(path)) {
    common::ShowErrorMessage(prompt, common::FormatMessage(kMsgBatchUnwritable, path));
    return false;
  }
  return true;
}

}  // namespace modeller
