#include "fields/field_interpolation.hpp"

#include <string>

#include "core/numeric_constants.hpp"
#include "core/trilinear.hpp"
#include "marking/diagnostic_file.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// Whether the field starting at `offset` sits on the faces normal to axis d (0 x, 1 y, 2 z).
bool face_field(std::int32_t ib, std::int64_t offset, int d) {
  static constexpr DoubleArray kFaceArrays[3][2] = {{DoubleArray::u, DoubleArray::cond_X},
                                                     {DoubleArray::v, DoubleArray::cond_Y},
                                                     {DoubleArray::w, DoubleArray::cond_Z}};
  for (const DoubleArray a : kFaceArrays[d])
    if (pools().real_offset[static_cast<int>(a)].contains(ib) &&
        pools().real_offset[static_cast<int>(a)][ib] == offset)
      return true;
  return false;
}

LinearWeights weights(std::int32_t ib, std::int64_t offset, PoolKind kind, int d, int n1, int n2, double at,
                      bool cell_centres) {
  if (n1 == n2) return Linear_Weights(n1, n2, 0.0, 0.0, at);
  const BlockMetrics& m = grid().metrics[ib];
  const bool faces = !cell_centres && face_field(ib, offset, d);
  const OffsetVector<double>& c = faces ? (d == 0 ? m.x : d == 1 ? m.y : m.z) : (d == 0 ? m.xc : d == 1 ? m.yc : m.zc);
  const double lo = c[n1], hi = c[n2];
  if (lo > at + CoordTol || at - CoordTol > hi) {
    std::int32_t found = 0;
    std::string name;
    Find_Ptr(offset, kind, found, name);
    static constexpr const char* kAxes = "xyz";
    const std::string text = cell_centres ? std::string("Wrong r8 ") + kAxes[d] + " interpolation: "
                                          : std::string("Interpolation along ") + kAxes[d] + " axis is incorrect: ";
    Diag_Line(text + textio::I(ib, 5) + textio::I(found, 5) + "   " + textio::fixed_width(name, 16) + textio::I(n1, 5) +
              textio::I(n2, 5) + textio::E(lo, 13, 5) + textio::E(at, 13, 5) + textio::E(hi, 13, 5));
  }
  return Linear_Weights(n1, n2, lo, hi, at);
}

double interpolate(std::int32_t ib, std::int64_t offset, PoolKind kind, const std::array<int, 6>& box,
                   const std::array<double, 3>& point) {
  const bool centres = kind == kThR8Pool;
  LinearWeights w[3];
  for (int d = 0; d < 3; ++d) w[d] = weights(ib, offset, kind, d, box[2 * d], box[2 * d + 1], point[d], centres);
  const FieldView<double> f = Field_AtOffset(offset, ib, kind);
  return Trilinear(w[0], w[1], w[2], [&](int i, int j, int k) { return f(i, j, k); });
}

}  // namespace

void Interp_Field(std::int32_t ib, std::int64_t offset, const std::array<std::int32_t, 6>& box,
                  const std::array<double, 3>& point, double& out) {
  out = interpolate(ib, offset, kDoublePool, {box[0], box[1], box[2], box[3], box[4], box[5]}, point);
}

void Interp_FieldIJK(std::int32_t ib, std::int64_t offset, int i1, int i2, int j1, int j2, int k1, int k2, double x,
                     double y, double z, double& out) {
  out = interpolate(ib, offset, kDoublePool, {i1, i2, j1, j2, k1, k2}, {x, y, z});
}

void Interp_CellField(std::int32_t ib, std::int64_t offset, int i1, int i2, int j1, int j2, int k1, int k2, double x,
                      double y, double z, double& out) {
  out = interpolate(ib, offset, kThR8Pool, {i1, i2, j1, j2, k1, k2}, {x, y, z});
}

}  // namespace solver
