#include "systems/flow_rows.hpp"

#include <algorithm>
#include <cmath>

#include "codes/code_word.hpp"
#include "codes/face_rules.hpp"
#include "elements/fans.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "properties/time_step.hpp"

namespace solver {
namespace {

// Quadratic-plus-viscous plate resistance at and above which a plate face blocks the flow.
constexpr double kPlateBlocks = 20000.0;

struct AxisMetrics {
  const OffsetVector<double>& d;    // cell widths
  const OffsetVector<double>& rd;   // their reciprocals
  const OffsetVector<double>& rdc;  // reciprocal distances of neighbouring centres
};

AxisMetrics axis_metrics(const BlockMetrics& m, int axis) {
  switch (axis) {
    case kAxisX: return {m.dx, m.rdx, m.rdxc};
    case kAxisY: return {m.dy, m.rdy, m.rdyc};
    default: return {m.dz, m.rdz, m.rdzc};
  }
}

FaceIndex shifted(FaceIndex p, int axis, int by) {
  p[static_cast<std::size_t>(axis)] += by;
  return p;
}

FaceIndex with_index(FaceIndex p, int axis, int value) {
  p[static_cast<std::size_t>(axis)] = value;
  return p;
}

template <class T>
T at(const FieldView<const T>& f, const FaceIndex& p) {
  return f(p[0], p[1], p[2]);
}

int cells_along(const ConstPoolView& f, int axis) {
  return axis == kAxisX ? f.ni() : axis == kAxisY ? f.nj() : f.nk();
}

bool is_solid(std::int32_t cell_word) { return Code_Kind(cell_word) == kCellSolid; }

// Diagonal base of a domain-boundary face of an OPEN, failed FAN or VENT element.
void boundary_base(std::int32_t kind, std::int32_t n, double Hn, double J, const FaceIndex& inner,
                   const FlowRowInputs& in, FlowRowRecord& row) {
  const bool failed_fan = kind == kFaceFan && static_cast<bool>(fans().failed_FAN(n, in.block));
  if (kind == kFaceOpen || failed_fan) {
    if (J < 0.0) row.base = 1.0 - 2.0 * Hn * J;
  } else if (kind == kFaceVent) {
    const VentStore& v = vents();
    row.base = 1.0 + 2.0 * Hn * v.h_VENT(n, in.block) *
                         (0.5 * v.cFlt_VENT(n, in.block) * std::fabs(J) +
                          at(in.mu_GAS, inner) / (at(in.rho, inner) * v.kFlt_VENT(n, in.block)));
    if (J < 0.0) row.base -= 2.0 * Hn * J;
  }
}

}  // namespace

bool Amg_NormalCoefs(int component, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row) {
  const int n_axis = component;
  const AxisMetrics m = axis_metrics(*in.metrics, n_axis);
  const int f = face[static_cast<std::size_t>(n_axis)];
  const int Nn = cells_along(in.rho, n_axis);
  const FaceIndex L = face, H = shifted(face, n_axis, 1);
  const double Hn = row.tauF * m.rdc[f];
  const std::int32_t code = at(in.idFace[static_cast<std::size_t>(n_axis)], face);
  const std::int32_t kind = Code_Kind(code), n = Code_Index(code);

  if (is_solid(at(in.idCell, L)) || is_solid(at(in.idCell, H))) return false;
  if (kind == kFacePlate || kind == kFaceWall || kind == kFaceSymm || kind == kFaceCyclic) return false;

  const double Vd = at(in.vel[static_cast<std::size_t>(n_axis)], face);
  if (f > 0 && f < Nn) {
    row.alphaL = m.d[f + 1] / (m.d[f] + m.d[f + 1]);
    row.alphaH = m.d[f] / (m.d[f] + m.d[f + 1]);
    if (kind == kFacePerf) {
      const PerfStore& p = perfs();
      const double h = p.h_PERF(n, in.block), cflt = p.cFlt_PERF(n, in.block), kflt = p.kFlt_PERF(n, in.block);
      const double q = std::max(cflt, at(in.mu_GAS, L) / kflt) * h;
      if (q >= kPlateBlocks) return false;
      row.base = 1.0 + Hn * h * (at(in.mu_GAS, L) / (at(in.rho, L) * kflt) + 0.5 * cflt * std::fabs(Vd));
      return true;
    }
    const double rhoF = row.alphaL * at(in.rho, L) + row.alphaH * at(in.rho, H);
    const double low = Hn * (-2.0 * at(in.mu, L) * m.rd[f] / rhoF - std::max(Vd, 0.0));
    const double high = Hn * (-2.0 * at(in.mu, H) * m.rd[f + 1] / rhoF + std::min(Vd, 0.0));
    row.c[static_cast<std::size_t>(Low_Slot(n_axis))] = low;
    row.c[static_cast<std::size_t>(High_Slot(n_axis))] = high;
    row.acc -= low + high;
    return true;
  }
  // Domain boundary: J is the outward normal velocity, negative for inflow.
  const double J = f == Nn ? Vd : -Vd;
  const FaceIndex inner = with_index(face, n_axis, f == 0 ? 1 : Nn);
  boundary_base(kind, n, Hn, J, inner, in, row);
  return false;
}

void Amg_TransverseCoefs(int component, int t, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row) {
  const AxisMetrics m = axis_metrics(*in.metrics, t);
  const auto ts = static_cast<std::size_t>(t);
  const int g = face[ts];
  const double Ht = row.tauF * m.rd[g];
  const FaceIndex L = face, H = shifted(face, component, 1);
  const ConstPoolView& Vt = in.vel[ts];
  const FieldView<const std::int32_t>& idFaceT = in.idFace[ts];
  // Each bracket is twice the cell-centre value of the t-velocity.
  const double Ut = 0.5 * (row.alphaL * (at(Vt, L) + at(Vt, shifted(L, t, -1))) +
                           row.alphaH * (at(Vt, H) + at(Vt, shifted(H, t, -1))));
  double& c_low = row.c[static_cast<std::size_t>(Low_Slot(t))];
  double& c_high = row.c[static_cast<std::size_t>(High_Slot(t))];

  for (int side = 0; side < 2; ++side) {  // low side, then high side
    const bool high = side == 1;
    const int s = high ? g : g - 1;
    for (int which = 0; which < 2; ++which) {  // cell L, then cell H
      const FaceIndex& cell = which == 0 ? L : H;
      const double weight = which == 0 ? row.alphaL : row.alphaH;
      const FaceIndex at_s = with_index(cell, t, s);
      const FaceIndex nb = shifted(cell, t, high ? 1 : -1);
      const std::int32_t F = Code_Kind(at(idFaceT, at_s));
      if (is_solid(at(in.idCell, nb)) || F == kFacePerf || F == kFacePlate || F == kFaceWall) {
        if ((at(in.Flags, at_s) & (1 << t)) == 0)
          row.acc += 2.0 * weight * Ht * m.rdc[s] * at(in.mu_GAS, cell) / at(in.rho, cell);
        continue;
      }
      if (F == kFaceFree) {
        const FaceIndex at_s1 = with_index(cell, t, s + 1);
        const double w0 = m.d[s + 1], w1 = m.d[s], sum = m.d[s] + m.d[s + 1];
        const double muF = (w0 * at(in.mu, at_s) + w1 * at(in.mu, at_s1)) / sum;
        const double rhoF = (w0 * at(in.rho, at_s) + w1 * at(in.rho, at_s1)) / sum;
        const double c0 = -m.rdc[s] * muF / rhoF;
        if (high)
          c_high += weight * Ht * (c0 + std::min(Ut, 0.0));
        else
          c_low += weight * Ht * (c0 - std::max(Ut, 0.0));
        continue;
      }
      const bool open_kind = Face_PassesAir(F) || F == kFaceCyclic;
      if (open_kind || F == kFaceSymm) {
        double a = open_kind ? -m.rdc[s] * at(in.mu, cell) / at(in.rho, cell) : 0.0;
        if (high)
          a += std::min(Ut, 0.0);
        else
          a -= std::max(Ut, 0.0);
        row.acc -= 2.0 * weight * Ht * a;
      }
      // HOLE, RADSRF, MSRC, block interfaces and unknown kinds add nothing.
    }
  }
  row.acc -= c_low + c_high;
}

void Amg_FlowCoefs(int component, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row) {
  const FaceIndex H = shifted(face, component, 1);
  row.tauF = Node_Step(at(in.tau, face), at(in.tau, H));
  if (!Amg_NormalCoefs(component, face, in, row)) return;
  Amg_TransverseCoefs(component, (component + 1) % 3, face, in, row);
  Amg_TransverseCoefs(component, (component + 2) % 3, face, in, row);
}

}  // namespace solver
