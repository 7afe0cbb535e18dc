// The question Stop asks while a batch runs (dialog 179): go on, skip the running project, or
// end the batch after it. Each choice is what happens to the solver and to the batch.
#pragma once

namespace modeller {

inline constexpr const char* kStopBatchTitle = "Stop Batch Processing";  // 179

namespace stop_batch_ids {
inline constexpr int kContinue = 10045, kStopBatch = 10046, kSkip = 10047;
}  // namespace stop_batch_ids

struct StopBatchChoice {
  int id;
  const char* label;
};
// The dialog's buttons, in the order shown.
inline constexpr StopBatchChoice kStopBatchChoices[] = {{stop_batch_ids::kContinue, "&Continue batch processing"},
                                                         {stop_batch_ids::kSkip, "&Skip to the next project"},
                                                         {stop_batch_ids::kStopBatch, "Sto&p batch processing"}};

struct StopBatchAction {
  bool stopSolver = false;  // the running solver asked to stop at its next iteration
  bool endBatch = false;    // no item starts after the running one ends
};

// What the button the dialog ended with does; any other end (closed, Escape) does nothing.
StopBatchAction StopBatchActionFor(int ended_with);

}  // namespace modeller
