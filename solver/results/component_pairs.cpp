// The component result section of a frame: per component of the table its result pairs (code,
// value), as many as the header announced, from the results of the frame's volume-field pass
// and the element store.
#include <cmath>

#include "codes/face_rules.hpp"
#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/frame_results.hpp"
#include "results/plot_stream.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

void pair(PlotStream& out, std::int32_t code, double value) {
  out.put_int(code);
  out.put_real(value);
}
void pair_f(PlotStream& out, std::int32_t code, float value) {
  out.put_int(code);
  out.put_float(value);
}

void body_eight(PlotStream& out, const BodyResults& b) {
  pair(out, 8, b.PresMin);
  pair(out, 9, b.PresMax);
  pair(out, 1, b.TempMin);
  pair(out, 2, b.TempMax);
  pair(out, 3, b.TempAvg);
  pair(out, 15, b.SurfTempMin);
  pair(out, 16, b.SurfTempMax);
  pair(out, 17, b.SurfTempAvg);
}

void face_eight(PlotStream& out, const FaceResults& f) {
  pair(out, 8, f.PresMin);
  pair(out, 9, f.PresMax);
  pair(out, 1, f.TempMin);
  pair(out, 2, f.TempMax);
  pair(out, 3, f.TempAvg);
  pair(out, 15, f.TempMin);
  pair(out, 16, f.TempMax);
  pair(out, 17, f.TempAvg);
}

template <typename T>
const T& slot(const BlockTable<std::vector<T>>& table, std::int32_t ib, std::int32_t n) {
  static const T none{};
  if (!table.contains(ib)) return none;
  const auto& v = table[ib];
  return n >= 0 && static_cast<std::size_t>(n) < v.size() ? v[static_cast<std::size_t>(n)] : none;
}

void cooler_pairs(PlotStream& out, const BodyResults& b, const CoolerEvaluation& e, std::int32_t c, std::int32_t ib) {
  const CoolerStore& t = coolers();
  pair(out, 1, b.TempMin);
  pair(out, 2, b.TempMax);
  pair(out, 15, b.SurfTempMin);
  pair(out, 16, b.SurfTempMax);
  const float I = static_cast<float>(e.I);
  // The electric power: the sum of the cooler's three power terms, in double.
  const float P = static_cast<float>(e.QcPelt + e.QhPelt + e.QJoule);
  const float U = t.type_TEC(c, ib) == 3 ? static_cast<float>(t.V_TEC(c, ib)) : P / I;
  const float Qc = static_cast<float>(std::fabs(e.Qcold));
  const bool powered = P >= 1.1754944e-38f;
  pair_f(out, 25, I);
  pair_f(out, 36, U);
  pair(out, 26, e.Tcold);
  pair(out, 27, e.Thot);
  pair_f(out, 28, Qc);
  pair_f(out, 29, P + Qc);
  pair_f(out, 30, powered ? Qc / P : 0.0f);
}

void solid_pairs(PlotStream& out, const Component& c) {
  const std::int32_t ib = c.block, n = c.elem;
  const SolidStore& s = solids();
  const FrameResults& R = frame_results();
  const BodyResults& b = slot(R.solid, ib, n);
  if (s.idTec_SOLID(n, ib) != 0) {
    const std::int32_t tec = s.idTec_SOLID(n, ib);
    cooler_pairs(out, b, slot(R.cooler, ib, tec), tec, ib);
    return;
  }
  const std::int32_t res = s.resType_SOLID(n, ib);
  const double Tl = task().T_ref;
  if (res > 2) {
    const JunctionResults& j = slot(R.junction, ib, n);
    pair(out, 31, j.TempOppFaceMax);
    pair(out, 63, j.TempResFace);
    pair(out, 32, j.TempJunction);
    pair(out, 33, j.HeatOppFace);
    pair(out, 64, j.HeatResFace);
    if (res == 3) {
      const int axis = std::abs(s.resPos_SOLID(n, ib));
      const double A = s.resArea_SOLID(n, ib);
      const int lateral = axis == 1 ? 2 : axis == 2 ? 3 : 1;
      const BlockMetrics& m = grid().metrics[ib];
      const VolElem& v = VolElemList(c.entry, ib);
      const float ex = static_cast<float>(m.x[v.iEnd] - m.x[v.iBeg - 1]);
      const float ey = static_cast<float>(m.y[v.jEnd] - m.y[v.jBeg - 1]);
      const float ez = static_cast<float>(m.z[v.kEnd] - m.z[v.kBeg - 1]);
      const float across = lateral == 1 ? ey * ez : lateral == 2 ? ez * ex : ex * ey;
      pair(out, 34, s.Rb_SOLID(n, ib) / A);
      pair(out, 35, s.Rc_SOLID(n, ib) / A);
      pair_f(out, 60, static_cast<float>(s.RsA_SOLID(n, ib, lateral)) / across);
    }
  } else if (Solid_TypeOf(s.type_SOLID(n, ib)) == 3) {
    const double Tin = s.thLiq_SOLID(n, ib), Tm = s.T_SOLID(n, ib);
    pair(out, 61, Tin + Tl);
    pair(out, 62, static_cast<double>(static_cast<float>(2 * Tm - Tin)) + Tl);
  } else if (s.isLamTbl_SOLID(n, ib)) {
    for (std::int32_t code : {39, 40, 41}) pair(out, code, -1.0);
  } else {
    pair(out, 39, s.lam_SOLID_X(n, ib));
    pair(out, 40, s.lam_SOLID_Y(n, ib));
    pair(out, 41, s.lam_SOLID_Z(n, ib));
  }
  body_eight(out, b);
}

void face_pairs(PlotStream& out, const Component& c) {
  const std::int32_t ib = c.block;
  const FaceResults& f = slot(frame_results().face, ib, c.entry);
  face_eight(out, f);
  const std::int32_t k = c.kind;
  if (k == kFacePlate) {
    pair(out, 18, f.TempMinA);
    pair(out, 19, f.TempMaxA);
    pair(out, 20, f.TempAvgA);
    pair(out, 21, f.TempMinB);
    pair(out, 22, f.TempMaxB);
    pair(out, 23, f.TempAvgB);
    return;
  }
  if (k == kFaceWall || k == kFaceSymm || k == kFaceCyclic) return;
  const bool absolute = Face_LossCoefficient(k);
  pair(out, 10, f.PresAvg);
  pair(out, 13, f.MassFlow);
  pair(out, 14, absolute ? std::fabs(f.VolFlow) : f.VolFlow);
  if (k == kFacePerf || k == kFaceMsrc)
    pair_f(out, 4, static_cast<float>(f.ConvHeat) + static_cast<float>(f.CondHeat));
  else
    pair(out, 4, f.HeatFlow);
  pair(out, 6, f.ConvHeat);
  pair(out, 5, f.CondHeat);
  pair(out, 7, f.RadHeat);
  if (k == kFaceHole) {
    pair(out, 59, f.TempBulk);
    return;
  }
  if (k == kFaceMsrc) return;
  pair(out, 11, absolute ? std::fabs(f.PresDrop) : f.PresDrop);
  if (k == kFaceFan && fans().NGauges_FAN(c.elem, ib) > 1) {
    pair(out, 37, f.PresDrop);
    pair(out, 38, f.VolFlow);
  }
}

}  // namespace

// The store keeps a source's power per unit of its volume (or area); the file carries watts. A
// source that follows a table or a sensor heats by what the last thermal update laid.
double Heat_Source_Watts(std::int32_t n, std::int32_t ib) {
  const HeatSourceStore& h = heat_sources();
  const std::int32_t type = h.type_HSRC(n, ib);
  const double density = type >= 2 && type <= 5 ? h.qSpec_HSRC(n, ib) : h.Power_HSRC(n, ib);
  return density * h.size_HSRC(n, ib);
}

void Output_CompResults(PlotStream& out) {
  Set_Label("Output_ModelTime");
  const std::int32_t ib = grid().CurBlock;
  const FrameResults& R = frame_results();
  const double Tl = task().T_ref;
  for (const Component& c : component_table().list) {
    if (c.block != ib || c.pairs == 0) continue;
    switch (c.source) {
      case CompSource::Solid: solid_pairs(out, c); break;
      case CompSource::Porous: body_eight(out, slot(R.porous, ib, c.elem)); break;
      case CompSource::Face: face_pairs(out, c); break;
      case CompSource::Hsrc:
        pair(out, 24, Heat_Source_Watts(c.elem, ib));
        pair(out, 3, slot(R.hsrcTemperature, ib, c.elem));
        break;
      case CompSource::Delphi: {
        const DelphiRecord& r = delphi()(c.elem, ib);
        const std::int32_t codes[6] = {42, 43, 44, 45, 46, 47};
        for (int q = 0; q < 6; ++q) {
          const double T = q < static_cast<int>(r.rhs_DELPHI.size()) ? r.rhs_DELPHI[static_cast<std::size_t>(q)] : 0.0;
          pair(out, codes[q], T + Tl);
        }
        pair(out, 24, r.power_DELPHI);
        break;
      }
      default: break;
    }
  }
}

void Output_CylinderResults(PlotStream& out) {
  Set_Label("Output_ModelTime");
  const FrameResults& R = frame_results();
  for (const Component& c : component_table().list) {
    if (c.source != CompSource::CylPiece) continue;
    const CylinderGrid& cyl = cylinders().CylinderGrids[static_cast<std::size_t>(c.entry - 1)];
    body_eight(out, slot(R.tricell, 1, cyl.elem));
  }
}

}  // namespace solver
