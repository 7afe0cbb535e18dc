// The flow step of the current block (Solv_Dynamics): predictor passes, each followed by the
// implicit stage and, in the step of the last zonal grid block (block 1 without one) with the
// projection method, by the projection stage over all blocks.
#include "flow/flow_step.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <omp.h>

#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor.hpp"
#include "flow/projection.hpp"
#include "systems/amg_flow.hpp"
#include "linear/amg_params.hpp"
#include "systems/pressure_matrix.hpp"
#include "numkit/team_regions.hpp"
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

// The three velocity arrays copied whole, each thread of the step's team its share of every
// array: the copies (two a predictor pass) ran on the calling thread while the team waited on
// the 35-per-axis fan box on four threads. Each position takes its own value alone.
void copy_velocities(const std::array<PoolView, 3>& from, const std::array<PoolView, 3>& to, bool parallel) {
  const std::int64_t size = from[0].size();
  const int parts = parallel ? linear::region_team() : 1;
  linear::parallel_for(parallel, 0, parts - 1, [&](int part) {
    const std::int64_t lo = size * part / parts, hi = size * (part + 1) / parts;
    for (int a = 0; a < 3; ++a)
      std::memcpy(to[a].data() + lo, from[a].data() + lo, sizeof(PoolReal) * static_cast<std::size_t>(hi - lo));
  });
}

}  // namespace

void Solv_Dynamics(MainWorkArrays&) {
  const TaskParams& t = task();
  const std::int32_t ib = grid().CurBlock;
  const flow::BlockArrays A = flow::Block_Arrays(ib);
  // The kernels' teams follow the machine's load, as the solvers' do.
  linear::SolveTeam team(A.parallel);
  const SerialSmallBlock serial(A.parallel);
  copy_velocities(A.vel, A.start, A.parallel);
  std::int32_t StopADI = 0;
  const std::int32_t passes = t.NIterADI;
  const bool amg_velocity = amg::amg_params().set[3].use;
  for (std::int32_t IterADI = 1; IterADI <= passes; ++IterADI) {
    team.follow();
    {
      const StageTimer timer(kTimerDynExpl);
      flow::DYNEXPL(A, IterADI, StopADI);
    }
    copy_velocities(A.vel, A.star, A.parallel);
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
