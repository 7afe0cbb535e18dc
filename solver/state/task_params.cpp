#include "state/task_params.hpp"

#include "core/run_module.hpp"
namespace solver {
namespace {
RunModule<TaskParams> task_params;
}

TaskParams& task() { return task_params; }

void reset_task() { task_params = TaskParams{}; }

}  // namespace solver
