#include "solve/iccg_module.hpp"

#include <algorithm>
#include <new>

#include "core/tessar_error.hpp"

namespace tessar {

void Setup_ICCG(IccgModule& m) {
  if (!m.allocated()) {
    try {
      m.DX.assign(static_cast<std::size_t>(m.N1) + 1, 0.0f);
      m.DY.assign(static_cast<std::size_t>(m.N2) + 1, 0.0f);
      m.DZ.assign(static_cast<std::size_t>(m.N3) + 1, 0.0f);
      for (IccgModule::Array* a : {&m.AP, &m.AW, &m.AS, &m.AB, &m.FD, &m.FW, &m.FS, &m.FB, &m.FBN, &m.FBE, &m.FSE,
                                   &m.B, &m.X, &m.R, &m.P, &m.Q, &m.Z})
        *a = IccgModule::Array(m.Ni, m.Nj, m.Nk);
      m.PlaneSums.assign(static_cast<std::size_t>(m.N3) + 1, 0.0);
      m.LineLock.resize(m.Nj, m.Nk);
    } catch (const std::bad_alloc&) {
      Internal_Error(kErrAllocate);
    }
  }
  std::fill(m.DX.begin(), m.DX.end(), 0.0f);
  std::fill(m.DY.begin(), m.DY.end(), 0.0f);
  std::fill(m.DZ.begin(), m.DZ.end(), 0.0f);
  for (IccgModule::Array* a : {&m.AP, &m.AW, &m.AS, &m.AB, &m.FD, &m.FW, &m.FS, &m.FB, &m.FBN, &m.FBE, &m.FSE, &m.B,
                               &m.X, &m.R, &m.P, &m.Q, &m.Z})
    a->fill(0.0f);
}

void Factor_IC(IccgModule& m) { solver::linear::factor_ic13<float>(m.matrix(), m.factor()); }

}  // namespace tessar
