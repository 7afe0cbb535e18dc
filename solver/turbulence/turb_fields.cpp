#include "turbulence/turb_fields.hpp"

namespace solver::turb {

TurbFields Current_Fields() {
  TurbFields f;
  f.rho = Field(DoubleArray::rho);
  f.mu_GAS = Field(DoubleArray::mu_GAS);
  f.mu = Field(DoubleArray::mu);
  f.lam = Field(DoubleArray::lam);
  f.lam_GAS = Field(DoubleArray::lam_GAS);
  f.tu = Field(DoubleArray::tu);
  f.delta = Field(DoubleArray::delta);
  f.tau = Field(DoubleArray::tau);
  f.delta_u = Field(DoubleArray::delta_u);
  f.delta_v = Field(DoubleArray::delta_v);
  f.delta_w = Field(DoubleArray::delta_w);
  f.distance = Field(DoubleArray::distance);
  f.th = Field(DoubleArray::th);
  f.vel = {Field(DoubleArray::u), Field(DoubleArray::v), Field(DoubleArray::w)};
  f.stress = {Field(DoubleArray::stressX), Field(DoubleArray::stressY), Field(DoubleArray::stressZ)};
  f.flags = IntField(IntArray::Flags);
  return f;
}

}  // namespace solver::turb
