#include "radiation/face_temperature.hpp"

#include "elements/openings.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The sky temperature of an opening face that uses one; negative otherwise.
double sky_temperature(CodeWord face) {
  if (Code_Kind(face) != kFaceOpen) return -1.0;
  const std::int32_t n = Code_Index(face), ib = grid().CurBlock;
  OpenStore& o = opens();
  return o.use_skyT_OPEN(n, ib) ? o.skyT_OPEN(n, ib) : -1.0;
}

}  // namespace

double Rad_FaceTemperature(CodeWord face, int i, int j, int k, int s) {
  const double sky = sky_temperature(face);
  return sky >= 0.0 ? sky : task().T_ref + Get_Tw(i, j, k, s);
}

double Rad_FaceGain(CodeWord face, int i, int j, int k, int s) {
  const double sky = sky_temperature(face);
  if (sky < 0.0) return Get_WallFlux(i, j, k, s);
  return Get_Sc(i, j, k, s) + Get_Sp(i, j, k, s) * sky;
}

}  // namespace solver
