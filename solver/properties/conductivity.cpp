#include "properties/conductivity.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/element_lists.hpp"
#include "elements/triangles.hpp"
#include "numkit/team_regions.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunValue<double> g_temp_scale{6.0};

constexpr double kAbsentPlateLam = 2e-6;

// The conducting solids beside a plate take its in-plane conduction; compact resistance bodies
// and prescribed or lumped solids do not.
bool takes_plate(CodeWord cell, std::int32_t ib) {
  if (Code_Kind(cell) != kCellSolid) return false;
  const std::int32_t n = Code_Index(cell);
  const SolidStore& s = solids();
  return Solid_TypeOf(s.type_SOLID(n, ib)) == 2 && s.resType_SOLID(n, ib) < 1;
}

}  // namespace

void Blend_Conductivity(double w, double& lamA, double& lamB, const PlateLayer& plate) {
  auto blend = [&](double lam_plate, double& lam) {
    if (lam_plate < kAbsentPlateLam) return;
    lam = w > plate.t ? (lam_plate * plate.t + (w - plate.t) * lam) / w : lam_plate * plate.t / w;
  };
  blend(plate.lam_t1, lamA);
  blend(plate.lam_t2, lamB);
}

void Calc_Conductivity() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell);
  const ConstPoolView th = Field(DoubleArray::th);
  const ConstPoolView lam_gas = Field(DoubleArray::lam_GAS);
  const std::array<PoolView, 3> lam = {Field(DoubleArray::lam_l_X_p), Field(DoubleArray::lam_l_Y_p),
                                       Field(DoubleArray::lam_l_Z_p)};

  // Cells are independent: planes on the step's team give the same values for any team (on the
  // 35-per-axis fan box this loop ran on one thread while the rest of the step had four).
  linear::parallel_for(linear::block_takes_teams(ni, nj, nk), 1, nk, [&, cell, th, lam_gas, lam](int k) {
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const CodeWord c = cell(i, j, k);
        const std::int32_t kind = Code_Kind(c);
        if (kind == kCellFluid) {
          const PoolReal value = lam_gas(i, j, k);
          for (const PoolView& l : lam) l(i, j, k) = value;
        } else if (kind == kCellSolid || kind == kCellPorous) {
          const std::int32_t n = Code_Index(c);
          const double T = th(i, j, k);
          for (int d = 1; d <= 3; ++d)
            lam[static_cast<std::size_t>(d - 1)](i, j, k) =
                static_cast<PoolReal>(kind == kCellSolid ? GetLamSolid(n, d, T) : GetLamPorous(n, d, T));
        }
      }
  });

  // Plates on inner faces: the normal axis d, its face array, and the two in-plane axes in
  // cyclic order (x faces blend y and z, y faces z and x, z faces x and y).
  const PlateStore& p = plates();
  const BlockMetrics& m = g.metrics[ib];
  const std::array<IntArray, 3> faces = {IntArray::idFaceX, IntArray::idFaceY, IntArray::idFaceZ};
  const std::array<const OffsetVector<double>*, 3> widths = {&m.dx, &m.dy, &m.dz};
  for (int d = 0; d < 3; ++d) {
    const FieldView<std::int32_t> face = IntField(faces[static_cast<std::size_t>(d)]);
    const PoolView& lamA = lam[static_cast<std::size_t>((d + 1) % 3)];
    const PoolView& lamB = lam[static_cast<std::size_t>((d + 2) % 3)];
    for (int k = 1; k <= nk - (d == 2 ? 1 : 0); ++k)
      for (int j = 1; j <= nj - (d == 1 ? 1 : 0); ++j)
        for (int i = 1; i <= ni - (d == 0 ? 1 : 0); ++i) {
          const CodeWord f = face(i, j, k);
          if (Code_Kind(f) != kFacePlate) continue;
          const std::array<int, 3> lo = {i, j, k};
          std::array<int, 3> hi = lo;
          ++hi[static_cast<std::size_t>(d)];
          const bool take_lo = takes_plate(cell(lo[0], lo[1], lo[2]), ib);
          const bool take_hi = takes_plate(cell(hi[0], hi[1], hi[2]), ib);
          if (!take_lo && !take_hi) continue;
          const std::int32_t n = Code_Index(f);
          const double h = p.h_PLATE(n, ib);
          PlateLayer layer{p.lam_PLATE_T2(n, ib), p.lam_PLATE_T1(n, ib), take_lo && take_hi ? 0.5 * h : h};
          for (const auto& [take, c] : {std::pair{take_lo, lo}, std::pair{take_hi, hi}}) {
            if (!take) continue;
            const double w = (*widths[static_cast<std::size_t>(d)])[c[static_cast<std::size_t>(d)]];
            double a = lamA(c[0], c[1], c[2]), b = lamB(c[0], c[1], c[2]);
            Blend_Conductivity(w, a, b, layer);
            lamA(c[0], c[1], c[2]) = static_cast<PoolReal>(a);
            lamB(c[0], c[1], c[2]) = static_cast<PoolReal>(b);
          }
        }
  }

  if (task().medium() == MediumType::vacuum) return;
  const TricellStore& tc = tricells();
  const FieldView<std::int32_t> tri = IntField(IntArray::idTri);
  for (std::int32_t e = 1; e <= g.N_TRICELL[ib]; ++e) {
    const TriElem& box = TriElemList(e, ib);
    const std::int32_t n = box.elem;
    for (int k = box.kBeg; k <= box.kEnd; ++k)
      for (int j = box.jBeg; j <= box.jEnd; ++j)
        for (int i = box.iBeg; i <= box.iEnd; ++i) {
          if (tri(i, j, k) != 53) continue;
          lam[0](i, j, k) = static_cast<PoolReal>(tc.lam_TRICELL_X(n, ib));
          lam[1](i, j, k) = static_cast<PoolReal>(tc.lam_TRICELL_Y(n, ib));
          lam[2](i, j, k) = static_cast<PoolReal>(tc.lam_TRICELL_Z(n, ib));
        }
  }
}

void Calc_TempScale(ConstPoolView th) {
  const int ni = th.ni(), nj = th.nj(), nk = th.nk();
  // Each plane's extremes on the step's team, then the planes' in order: the same values as one
  // walk over the cells (the first of equal values kept, a NaN passed over), for any team. Kept
  // from call to call, so only a larger block allocates.
  static std::vector<std::array<double, 2>> planes;
  planes.resize(static_cast<std::size_t>(nk) + 1);
  linear::parallel_for(linear::block_takes_teams(ni, nj, nk), 1, nk, [th, ni, nj, at = planes.data()](int k) {
    double plane_lo = 1e16, plane_hi = -1e16;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double v = th(i, j, k);
        plane_lo = std::min(plane_lo, v);
        plane_hi = std::max(plane_hi, v);
      }
    at[k] = {plane_lo, plane_hi};
  });
  double lo = 1e16, hi = -1e16;
  for (int k = 1; k <= nk; ++k) {
    lo = std::min(lo, planes[static_cast<std::size_t>(k)][0]);
    hi = std::max(hi, planes[static_cast<std::size_t>(k)][1]);
  }
  const double span = std::abs(hi - lo);
  g_temp_scale = span < 1e-4 ? 6.0 : std::max(0.001, span);
}

double TempScaleBlk() { return g_temp_scale; }

}  // namespace solver
