#include "modeller/forms/batch/stop_batch_dlg_form.hpp"

namespace modeller {

StopBatchAction StopBatchActionFor(int ended_with) {
  namespace s = stop_batch_ids;
  switch (ended_with) {
    case s::kSkip: return {true, false};
    case s::kStopBatch: return {true, true};
    default: return {};
  }
}

}  // namespace modeller
