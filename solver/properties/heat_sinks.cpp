// Heat-sink coefficients of porous elements of types 3 (plate fins) and 4 (pins): a duct-flow
// model of the fin channels (developing laminar friction, contraction and expansion losses)
// gives the porous resistance, flat-plate correlations on the sink's length the volumetric
// heat-exchange coefficient; the inflow temperature is that of the strongest inflow face.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/porous.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "media/moist_air.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/face_rect.hpp"
#include "properties/heat_sink_model.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Mean inflow (velocity, temperature) and outflow velocity over one face of the box.
struct FaceMeans {
  double inflow = 0.0, inflow_T = 0.0, outflow = 0.0;
};

// Face `side` (0 low, 1 high) of the box across `axis`.
FaceMeans face_means(const VolElem& box, int axis, int side) {
  const int lo[3] = {box.iBeg, box.jBeg, box.kBeg}, hi[3] = {box.iEnd, box.jEnd, box.kEnd};
  const int a = axis % 3 + 1, b = (axis + 1) % 3 + 1;
  FaceElem face;
  face.orient = axis;
  face.plane = side == 0 ? lo[axis - 1] - 1 : hi[axis - 1];
  face.aMin = lo[a - 1], face.aMax = hi[a - 1], face.bMin = lo[b - 1], face.bMax = hi[b - 1];
  const int outside = side == 0 ? face.plane : face.plane + 1;
  const double s = side == 0 ? -1.0 : 1.0;
  const auto vel = Field(Velocity_Along(axis));
  const auto th = Field(DoubleArray::th);
  double in_area = 0.0, in_flow = 0.0, in_T = 0.0, out_area = 0.0, out_flow = 0.0;
  For_FaceRect(face, [&](int ia, int ib, double area) {
    const CellIndex f = Cell_Of(axis, face.plane, ia, ib), c = Cell_Of(axis, outside, ia, ib);
    const double v = vel(f.i, f.j, f.k);
    if (s * v < -TinyReal) {
      in_area += area, in_flow += area * v, in_T += area * static_cast<double>(th(c.i, c.j, c.k));
    } else if (s * v > TinyReal) {
      out_area += area, out_flow += area * v;
    }
  });
  FaceMeans m;
  if (in_area > 0.0) m.inflow = in_flow / in_area, m.inflow_T = in_T / in_area;
  if (out_area > 0.0) m.outflow = out_flow / out_area;
  return m;
}

void stop_on_bad_sink(const std::string& name, std::string_view item, std::string_view why) {
  Set_Label("Sbr Calc_ElemCoef");
  console_line(Label_Line(1));
  console_line(" POROUS \"" + std::string(textio::trim_right(name)) + "\": " + std::string(why));
  console() << "  Input error on item: " << item << '\n';
  Error_Stop(38);
}

}  // namespace

HeatSinkResult HeatSink_Coefficients(const HeatSinkGeometry& g, double U, double rho, double mu, double Pr) {
  HeatSinkResult r;
  const double N = g.fins, t = g.t, H = g.H, W = g.W, Lf = g.Lf;
  const double s = HeatSink_Gap(g);
  const double sigma = 1.0 - N * t / W;
  const double Dh = 2.0 * s * H / (s + H);
  const double a = s / H;
  const double fRe = 24.0 + a * (-32.53 + a * (46.72 + a * (-40.83 + a * (22.96 - 6.09 * a))));
  const double Vc = U * W / ((N - 1.0) * s);
  const double ReL = rho * Vc * Lf / mu, ReD = rho * Vc * Dh / mu;
  const double Lstar = Lf / (Dh * ReD);
  const double fappRe = std::sqrt(11.8336 / Lstar + fRe * fRe);
  const double open = 1.0 - sigma * sigma;
  const double dP = 0.5 * rho * Vc * Vc * ((0.42 + open) * open + (s + 2.0 * H) * Lf * N * (fappRe / ReD) / (H * W));
  double Nu;
  if (ReL < 350000.0) {
    r.kFlt = Lf * mu * Vc / dP;
    r.cFlt = 0.0;
    Nu = 0.646 * std::sqrt(ReL) * std::cbrt(Pr);
  } else {
    r.kFlt = kNoViscousResistance;
    r.cFlt = 2.0 * dP / (rho * Lf * Vc * Vc);
    Nu = 0.036 * std::pow(ReL, 0.8) * std::pow(Pr, 0.4);
  }
  const double A = g.pins ? 1.0 / H + 2.0 * (t + g.t_pin) * g.pins_per_row * N / (W * Lf)
                          : ((2.0 * H + t) * N + s * (N - 1.0)) / (H * W);
  r.hSink = Nu * A / Lf;
  return r;
}

double HeatSink_Gap(const HeatSinkGeometry& g) { return (g.W - g.t) / (g.fins - 1.0) - g.t; }

void Calc_ElemCoef() {
  const GridBlock& gr = grid();
  const std::int32_t ib = gr.CurBlock;
  if (!gr.N_POROUS.contains(ib) || gr.N_POROUS[ib] < 1) return;
  PorousStore& p = porous();
  const BlockMetrics& m = gr.metrics[ib];
  const TaskParams& t = task();
  const MoistAirState& ref = moist_air();
  for (std::int32_t n = 1; n <= gr.N_POROUS[ib]; ++n) {
    const std::int32_t type = p.type_POROUS(n, ib);
    if (type != 3 && type != 4) continue;
    const VolElem& box = VolElemList(p.iVol_POROUS(n, ib), ib);
    const double E[3] = {m.x[box.iEnd] - m.x[box.iBeg - 1], m.y[box.jEnd] - m.y[box.jBeg - 1],
                         m.z[box.kEnd] - m.z[box.kBeg - 1]};

    // Face order: low x, low y, low z, high x, high y, high z.
    std::array<FaceMeans, 6> faces;
    for (int side = 0; side <= 1; ++side)
      for (int axis = 1; axis <= 3; ++axis) faces[static_cast<std::size_t>(3 * side + axis - 1)] = face_means(box, axis, side);
    double in_max = 0.0, out_max = 0.0;
    std::size_t strongest = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
      if (std::fabs(faces[f].inflow) > in_max) in_max = std::fabs(faces[f].inflow), strongest = f;
      out_max = std::max(out_max, std::fabs(faces[f].outflow));
    }
    double U = 0.5 * (in_max + out_max);
    if (U < TinyReal) U = t.V_scale;
    p.TExch_POROUS(n, ib) = faces[strongest].inflow_T;

    HeatSinkGeometry g;
    const int flow = p.finDir_POROUS(n, ib), base = std::abs(p.basePos_POROUS(n, ib));
    g.Lf = E[(flow >= 1 && flow <= 3 ? flow : 1) - 1];
    if (flow == 2) {
      g.H = base == 3 ? E[2] : E[0], g.W = base == 3 ? E[0] : E[2];
    } else if (flow == 3) {
      g.H = base == 1 ? E[0] : E[1], g.W = base == 1 ? E[1] : E[0];
    } else {
      g.H = base == 2 ? E[1] : E[2], g.W = base == 2 ? E[2] : E[1];
    }
    g.fins = p.numPinsW_POROUS(n, ib);
    g.t = p.sizePinsW_POROUS(n, ib);
    g.pins = type == 4;
    g.pins_per_row = p.numPinsL_POROUS(n, ib);
    g.t_pin = p.sizePinsL_POROUS(n, ib);
    // The channel model needs channels: two fins at least, with a gap between them.
    if (g.fins < 2) stop_on_bad_sink(box.name.str(), "nFin_POROUS", "a heat sink needs at least two fins");
    if (!(HeatSink_Gap(g) > 0.0)) stop_on_bad_sink(box.name.str(), "tFin_POROUS", "the fins leave no gap between them");

    const HeatSinkResult r = HeatSink_Coefficients(g, U, t.Rho_ref, ref.Mu_ref, ref.Cp_ref * ref.Mu_ref / ref.Lam_ref);
    p.kFlt_POROUS(n, ib) = r.kFlt;
    p.cFlt_POROUS(n, ib) = r.cFlt;
    p.hExch_POROUS(n, ib) = r.hSink;
  }
}

}  // namespace solver
