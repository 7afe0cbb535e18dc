#include "heat/dissipation.hpp"

#include <array>

#include "codes/code_word.hpp"
#include "codes/face_rules.hpp"
#include "elements/element_lists.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::heat {
namespace {

// Is the face of the cell toward its neighbour `n` (face code F) a wall for the flow?
bool wall_face(CodeWord n, CodeWord F) {
  const std::int32_t nk = Code_Kind(n), fk = Code_Kind(F);
  if (nk == kCellSolid) return true;
  if (nk == kCellPorous) return F != 0;
  return Face_Sheet(fk);
}

const OffsetVector<double>& centre_inverse(const BlockMetrics& m, int a) {
  return a == 0 ? m.rdxc : a == 1 ? m.rdyc : m.rdzc;
}

}  // namespace

double Dissipation_Viscosity(std::int64_t p) {
  const TaskParams& t = task();
  const double mu = Field(DoubleArray::mu).data()[p];
  return t.TurbModel == 1 ? mu - t.Turb_level * double(Field(DoubleArray::rho).data()[p]) : mu;
}

double Calc_Dissipation(const HeatBlock& h, int i, int j, int k, double m) {
  if (!(m > 0.0)) return 0.0;
  const TaskParams& t = task();
  const BlockMetrics& met = grid().metrics[h.ib];
  const std::int64_t p = h.at(i, j, k);
  const std::array<int, 3> own = {i, j, k};

  // Cells beside a wall: tau^2 / m for each axis with a wall face (one stress per axis, so two
  // opposite wall faces of a thin gap do not count it twice).
  double wall = 0.0;
  bool any_wall = false;
  for (int a = 0; a < 3; ++a) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(a)];
    bool axis_wall = false;
    for (int s : {-1, 1}) axis_wall = axis_wall || wall_face(h.code[p + s * x.stride], x.face[s < 0 ? p - x.stride : p]);
    if (!axis_wall) continue;
    any_wall = true;
    const double tau = x.stress[p];
    wall += tau * tau / m;
  }
  if (any_wall) return wall;

  // Normal rates.
  double normal = 0.0;
  for (int a = 0; a < 3; ++a) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(a)];
    const double e = (double(x.vel[p]) - x.vel[p - x.stride]) * (*x.rd)[own[static_cast<std::size_t>(a)]];
    normal += e * e;
  }

  // d(vel_b)/d(x_a) at the edge between the cell and its neighbour on side s along a, on the
  // b-face of side t.
  auto derivative = [&](int a, int s, int b, int t_side) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(a)];
    const AxisArrays& y = h.axis[static_cast<std::size_t>(b)];
    const std::int64_t at = t_side < 0 ? p - y.stride : p;  // velocity position of the b-face
    const CodeWord n = h.code[p + s * x.stride];
    const CodeWord F = x.face[s < 0 ? p - x.stride : p];
    const std::int32_t nk = Code_Kind(n), fk = Code_Kind(F);
    const int ia = own[static_cast<std::size_t>(a)];
    if ((nk == kCellFluid && (fk == 0 || fk == kFaceFan)) || (nk == kCellPorous && F == 0)) {
      const int f = s < 0 ? ia - 1 : ia;
      return (double(y.vel[at + s * x.stride]) - y.vel[at]) * s * centre_inverse(met, a)[f];
    }
    if (fk == kFaceFan || fk == kFaceOpen) {
      const double q1 = y.vel[at], q2 = y.vel[at - s * x.stride];
      double Wb = 0.0, W1 = 0.0, W2 = 0.0;
      Gradient_Weights(x, ia, (s + 1) / 2, t.bDerv3, Wb, W1, W2);
      const double near = t.bExtr3 ? 1.5 : 1.0, far = t.bExtr3 ? -0.5 : 0.0;
      const double qb = near * q1 + far * q2;
      return -(W2 * q2 + W1 * q1 + Wb * qb) * s * (*x.rd)[ia];
    }
    return 0.0;  // symmetry planes and faces without a defined tangential gradient
  };

  // Edge shear rates of the three planes, four edges each: their mean square is the plane's
  // shear rate squared.
  double shear = 0.0;
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      for (int s : {-1, 1})
        for (int r : {-1, 1}) {
          const double g = derivative(a, s, b, r) + derivative(b, r, a, s);
          shear += g * g;
        }
  return 2.0 * m * (normal + 0.5 * shear / 4.0);
}

}  // namespace solver::heat
