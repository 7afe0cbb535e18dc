#include "state/task_params.hpp"

namespace solver {
namespace {
TaskParams task_params;
}

TaskParams& task() { return task_params; }

void reset_task() { task_params = TaskParams{}; }

}  // namespace solver
