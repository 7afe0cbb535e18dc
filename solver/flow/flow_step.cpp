// The flow step of the current block (Solv_Dynamics): predictor passes, each followed by the
// implicit stage and, in the step of the last zonal grid block (block 1 without one) with the
// projection method, by the projection stage over all blocks.
#include "flow/flow_step.hpp"

#include <cstring>

#include <omp.h>

#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor.hpp"
#include "flow/projection.hpp"
#include "systems/amg_flow.hpp"
#include "linear/amg_params.hpp"
#include "systems/pressure_matrix.hpp"
#include "numkit/team_size.hpp"
#include "state/profile_timers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// A block too small for thread teams runs the whole step, solvers included, on this thread:
// waking a team costs more than its work.
class SerialSmallBlock {
 public:
  explicit SerialSmallBlock(bool parallel) : saved_(omp_get_max_threads()), active_(!parallel) {
    if (active_) omp_set_num_threads(1);
  }
  ~SerialSmallBlock() {
    if (active_) omp_set_num_threads(saved_);
  }
  SerialSmallBlock(const SerialSmallBlock&) = delete;
  SerialSmallBlock& operator=(const SerialSmallBlock&) = delete;

 private:
  int saved_;
  bool active_;
};

void copy_field(const PoolView& from, const PoolView& to) {
  std::memcpy(to.data(), from.data(), sizeof(PoolReal) * static_cast<std::size_t>(from.size()));
}

}  // namespace

void Solv_Dynamics(MainWorkArrays&) {
  const TaskParams& t = task();
  const std::int32_t ib = grid().CurBlock;
  const flow::BlockArrays A = flow::Block_Arrays(ib);
  // The kernels' teams follow the machine's load, as the solvers' do.
  linear::SolveTeam team(A.parallel);
  const SerialSmallBlock serial(A.parallel);
  for (int a = 0; a < 3; ++a) copy_field(A.vel[a], A.start[a]);
  std::int32_t StopADI = 0;
  const std::int32_t passes = t.NIterADI;
  const bool amg_velocity = amg::amg_params().set[3].use;
  for (std::int32_t IterADI = 1; IterADI <= passes; ++IterADI) {
    team.follow();
    {
      const StageTimer timer(kTimerDynExpl);
      flow::DYNEXPL(A, IterADI, StopADI);
    }
    for (int a = 0; a < 3; ++a) copy_field(A.vel[a], A.star[a]);
    {
      const StageTimer timer(kTimerDynImpl);
      if (amg_velocity)
        Amg_SolveFlow(Flow_StageArrays(ib));
      else
        flow::DYNIMPL(A);
    }
    if (t.Project && ib == Last_GridBlock()) {
      const StageTimer timer(kTimerDynProj);
      flow::Run_Projection();
    }
    if (StopADI != 0) break;
  }
}

}  // namespace solver
