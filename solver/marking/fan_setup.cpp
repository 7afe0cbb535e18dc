#include "marking/fan_setup.hpp"

#include <algorithm>
#include <cmath>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "marking/block_axes.hpp"
#include "marking/marking_messages.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

namespace {

// The HOLE of the current block whose list name equals `name` (trailing blanks ignored); -1.
std::int32_t hole_named(std::string_view name) {
  const std::int32_t ib = grid().CurBlock;
  const std::string_view wanted = textio::trim_right(name);
  for (std::int32_t i = 1; i <= grid().N_HOLE[ib]; ++i) {
    const std::int32_t entry = holes().iFace_HOLE(i, ib);
    if (entry < 1 || entry > grid().N_FACEEL[ib]) continue;
    if (FaceElemList(entry, ib).name.trimmed() == wanted) return i;
  }
  return -1;
}

void resolve_gauge(std::int32_t type, std::int32_t& index, std::string_view name) {
  if (type != 2) return;
  const std::int32_t hole = hole_named(name);
  if (hole > 0) index = hole;
  if (index == -1) Error_Stop(72);
}

double probe_temperature(std::int32_t type, std::int32_t index) {
  const std::int32_t ib = grid().CurBlock;
  if (type == 2) {
    if (index < 1 || index > grid().N_HOLE[ib]) return 0.0;
    return holes().T_avr(index, ib) + task().T_level;
  }
  if (index < 1 || index > grid().NProbes) return 0.0;
  return probes().T(index);
}

}  // namespace

void Setup_Fan(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr Setup_Fan");
  const std::int32_t ib = grid().CurBlock;
  const FaceElem& e = FaceElemList(entry, ib);
  const std::int32_t n = e.elem;
  FanStore& f = fans();
  const int axis = e.orient == 1 ? 1 : e.orient == 2 ? 2 : 3;
  CodeField faces = axis == 1 ? faceX : axis == 2 ? faceY : faceZ;
  const int a = First_InPlane(axis), b = Second_InPlane(axis);
  double area = 0.0;
  for (int p = e.aMin; p <= e.aMax; ++p)
    for (int q = e.bMin; q <= e.bMax; ++q) {
      const CellIndex lo = Cell_Of(axis, e.plane, p, q), hi = Cell_Of(axis, e.plane + 1, p, q);
      if (Code_Kind(faces(lo.i, lo.j, lo.k)) != kFaceFan) continue;
      if (Code_Kind(idCell(lo.i, lo.j, lo.k)) == kCellSolid || Code_Kind(idCell(hi.i, hi.j, hi.k)) == kCellSolid)
        continue;
      area += Widths_Along(ib, a)[p] * Widths_Along(ib, b)[q];
    }

  resolve_gauge(f.TypeProbe1_FAN(n, ib), f.iProbe1_FAN(n, ib), f.NameProbe1_FAN(n, ib).view());
  resolve_gauge(f.TypeProbe2_FAN(n, ib), f.iProbe2_FAN(n, ib), f.NameProbe2_FAN(n, ib).view());

  const std::int32_t points = std::min<std::int32_t>(f.Num_p_Q(n, ib), static_cast<std::int32_t>(f.Table_FAN.extent(2)));
  PointTable& table = f.Table_FAN;
  const double projected = std::fabs(area * f.iProject_FAN(n, ib));
  if (projected > kTinyReal) {
    f.area_FAN(n, ib) = area;
    for (std::int32_t k = 1; k <= points; ++k) table(n, 2, k, ib) /= projected;
    if (f.type_FAN(n, ib) == 2) {
      f.velocity_FAN(n, ib) = f.flowrate_FAN(n, ib) / projected;
      f.type_FAN(n, ib) = 1;
    }
  } else {
    f.area_FAN(n, ib) = 0.0;
    for (std::int32_t k = 1; k <= points; ++k) table(n, 2, k, ib) = 0.0;
    if (f.type_FAN(n, ib) == 2) {
      f.type_FAN(n, ib) = 1;
      f.velocity_FAN(n, ib) = 0.0;
    }
  }

  const double s = f.iProject_FAN(n, ib) < 0.0 ? -1.0 : 1.0;
  if (f.type_FAN(n, ib) == 3 && s < 0.0 && points > 1) {
    for (std::int32_t k = 1; k <= points; ++k) table(n, 1, k, ib) = -table(n, 1, k, ib);
    for (std::int32_t k = 1; k <= points / 2; ++k)
      for (int c = 1; c <= 2; ++c) std::swap(table(n, c, k, ib), table(n, c, points + 1 - k, ib));
  }
  f.dP_FAN(n, ib) = 0.0;
  if (f.type_FAN(n, ib) != 1) {
    double largest = 0.0;
    for (std::int32_t k = 1; k <= points; ++k) largest = k == 1 ? table(n, 2, k, ib) : std::max(largest, table(n, 2, k, ib));
    f.velocity_FAN(n, ib) = 0.8 * largest;
  }
  Fan_OperPoint(n, 0.0);
}

double Fan_OperPoint(std::int32_t n, double modelTime) {
  const std::int32_t ib = grid().CurBlock;
  FanStore& f = fans();
  const PointTable& table = f.Table_FAN;
  const double w = f.velocity_FAN(n, ib);
  const std::int32_t N = std::min<std::int32_t>(f.Num_p_Q(n, ib), static_cast<std::int32_t>(table.extent(2)));
  const std::int32_t type = f.type_FAN(n, ib);
  const double damp = task().Demp_Fan;
  if (type == 3 && N >= 1) {
    const double dP = f.dP_FAN(n, ib);
    auto P = [&](std::int32_t k) { return table(n, 1, k, ib); };
    auto V = [&](std::int32_t k) { return table(n, 2, k, ib); };
    double target = w;
    if (N == 1) {
      target = V(1);
    } else {
      std::int32_t kMin = 1, kMax = 1;
      for (std::int32_t k = 2; k <= N; ++k) {
        if (P(k) < P(kMin)) kMin = k;
        if (P(k) > P(kMax)) kMax = k;
      }
      if (dP <= P(kMin)) {
        target = V(kMin);
      } else if (dP >= P(kMax)) {
        target = V(kMax);
      } else {
        const double wp = std::fabs(w) < 0.001 ? (w < 0.0 ? -0.001 : 0.001) : w;
        const double G = dP / (wp * wp);
        auto R = [&](std::int32_t k) {
          const double v = std::max(std::fabs(V(k)), 0.001);
          return P(k) / (v * v);
        };
        for (std::int32_t k = 1; k <= N - 1; ++k) {
          const double r0 = R(k), r1 = R(k + 1);
          if (!((r0 < G && G <= r1) || (r1 < G && G <= r0))) continue;
          double D = P(k + 1) - P(k);
          if (std::fabs(D) < 0.01) D = D < 0.0 ? -0.01 : 0.01;
          const double K = (V(k + 1) - V(k)) / D;
          const double c = V(k) - P(k) * K;
          const double L = 1.0 - 4.0 * G * K * c;
          double candidate;
          if (L >= 0.0) {
            const double root = std::sqrt(L);
            candidate = std::max((1.0 + root) / (2.0 * G * K), (1.0 - root) / (2.0 * G * K));
          } else {
            candidate = c / (1.0 - K * dP / wp);
          }
          // A flat segment or a zero resistance leaves no finite intersection: keep w.
          if (std::isfinite(candidate)) target = candidate;
          break;
        }
      }
    }
    f.velocity_FAN(n, ib) = w + (target - w) * damp;
  } else if (type >= 4 && type <= 7) {
    double x;
    if (type == 4)
      x = probe_temperature(f.TypeProbe1_FAN(n, ib), f.iProbe1_FAN(n, ib)) - f.Tc_FAN(n, ib);
    else if (type == 5)
      x = probe_temperature(f.TypeProbe1_FAN(n, ib), f.iProbe1_FAN(n, ib)) -
          probe_temperature(f.TypeProbe2_FAN(n, ib), f.iProbe2_FAN(n, ib));
    else
      x = modelTime;
    const double target = Interp_Table(table, N, n, ib, x);
    f.velocity_FAN(n, ib) = w + (target - w) * damp;
  }
  f.velNorm_FAN(n, ib) = f.iProject_FAN(n, ib) * f.velocity_FAN(n, ib);
  return f.velNorm_FAN(n, ib);
}

}  // namespace solver
