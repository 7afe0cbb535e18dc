#include "radiation/radiosity.hpp"

#include <algorithm>
#include <cmath>

#include "marking/wall_table.hpp"
#include "radiation/face_temperature.hpp"
#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_state.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"

namespace solver {
namespace {

struct FaceCodes {
  FieldView<const std::int32_t> axis[3];
  CodeWord at(const RadCellFace& c, int a) const { return axis[a](c.fi, c.fj, c.fk); }
};

// Visits the radiation surfaces of the current block in list order with their global numbers.
template <typename Visit>
void for_block_surfaces(Visit&& visit) {
  const std::int32_t ib = grid().CurBlock;
  for (std::int32_t e = 1; e <= grid().N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind == kFaceRadsrf) visit(f, ib, Rad_SurfaceNumber(ib, f.elem));
  }
}

double fourth(double t) { return (t * t) * (t * t); }

}  // namespace

void Rad_SurfT4(FieldView<const std::int32_t> idFaceX, FieldView<const std::int32_t> idFaceY,
                FieldView<const std::int32_t> idFaceZ) {
  const FaceCodes codes{{idFaceX, idFaceY, idFaceZ}};
  RadiationTables& r = radiation_tables();
  for_block_surfaces([&](const FaceElem& f, std::int32_t ib, std::int32_t v) {
    const int axis = std::abs(f.orient) - 1;
    double sum = 0.0, weight = 0.0;
    For_SurfaceFaces(f, ib, [&](const RadCellFace& c) {
      sum += fourth(Rad_FaceTemperature(codes.at(c, axis), c.i, c.j, c.k, c.s)) * c.area;
      weight += c.area;
    });
    if (weight > 0.0) r.RadT4[v] = sum / weight;
  });
}

double Rad_Radiosity(FieldView<const std::int32_t> idFaceX, FieldView<const std::int32_t> idFaceY,
                     FieldView<const std::int32_t> idFaceZ) {
  Rad_SurfT4(idFaceX, idFaceY, idFaceZ);
  const FaceCodes codes{{idFaceX, idFaceY, idFaceZ}};
  RadiationTables& r = radiation_tables();
  RadiationState& state = radiation_state();
  const std::int32_t ib = grid().CurBlock, np = r.nRad;
  if (ib == 1) state.RadResidual = 0.0;
  if (state.mean_gain.size() != static_cast<std::size_t>(np)) state.mean_gain.assign(static_cast<std::size_t>(np), 0.0);
  std::int64_t count = 0;
  double qmax = 0.0, dsum = 0.0;
  for_block_surfaces([&](const FaceElem& f, std::int32_t ib_, std::int32_t v) {
    // One reduction of the matrix row per surface.
    double a = 0.0, b = 0.0;
    for (std::int32_t m = 1; m <= np; ++m) {
      a += r.RadMatrix(v, m) * r.RadT4[m];
      b += r.RadMatrix(v, m);
    }
    state.mean_gain[static_cast<std::size_t>(v - 1)] = a - b * r.RadT4[v];
    const int axis = std::abs(f.orient) - 1;
    For_SurfaceFaces(f, ib_, [&](const RadCellFace& c) {
      const CodeWord face = codes.at(c, axis);
      const double T = Rad_FaceTemperature(face, c.i, c.j, c.k, c.s);
      const double q_old = Rad_FaceGain(face, c.i, c.j, c.k, c.s);
      const double T3 = T * T * T, T4 = T3 * T;
      const double q = a - b * T4;
      ++count;
      qmax = std::max(qmax, std::abs(q));
      dsum += std::abs(q - q_old);
      Set_Sc(c.i, c.j, c.k, c.s, a + 3.0 * b * T4);
      Set_Sp(c.i, c.j, c.k, c.s, -4.0 * b * T3);
    });
  });
  const double measure = count > 0 && qmax > kQuietRadiationFlux ? dsum / static_cast<double>(count) / qmax / 10.0 : 0.0;
  if (ib == grid().MainBlock && run_state().IterCount == 1)
    state.RadResidual = 1.0;
  else
    state.RadResidual = std::max(state.RadResidual, measure);
  return measure;
}

double Rad_Radiosity() {
  return Rad_Radiosity(IntField(IntArray::idFaceX), IntField(IntArray::idFaceY), IntField(IntArray::idFaceZ));
}

}  // namespace solver
