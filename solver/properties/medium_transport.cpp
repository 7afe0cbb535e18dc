#include "properties/medium_transport.hpp"

#include "elements/regions.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {

GasTransport Calc_MuLam_Gas(std::int32_t n, double th) {
  if (n <= 0) return Main_GasTransport(th);
  const TaskParams& t = task();
  const RegionStore& r = regions();
  const std::int32_t ib = grid().CurBlock;
  const GasData gas{r.MM_REGION(n, ib), r.param_pf_REGION(n, ib), r.d_stolk_REGION(n, ib),
                    static_cast<bool>(r.Euken_REGION(n, ib)), r.VapFrac_REGION(n, ib)};
  return Gas_Transport(gas, Max_Running(t.T_ref + th), t.Cp_GAS, t.Vacuum || t.medium() == MediumType::vacuum);
}

void Calc_MuLam_Gas(std::int32_t n, double th, double& mu, double& lam) {
  const GasTransport g = Calc_MuLam_Gas(n, th);
  mu = g.mu;
  lam = g.lam;
}

}  // namespace solver
