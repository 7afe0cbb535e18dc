#include "bench/peer/split_cases.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/flow_case.hpp"
#include "testing/wall_jet.hpp"

namespace solver::bench::peer {
namespace {

using namespace solver::testing;

// Faces along y made of runs: each run up to its coordinate in even cells.
std::vector<double> runs(std::initializer_list<std::pair<double, int>> parts) {
  std::vector<double> f{0.0};
  for (const auto& [to, cells] : parts) {
    const double from = f.back();
    for (int c = 1; c <= cells; ++c) f.push_back(from + (to - from) * c / cells);
  }
  return f;
}

// The volume flow per metre of width through x face i (1-based cell faces) of the cells whose
// centres lie between y0 and y1.
double flow_between(int i, double y0, double y1) {
  const GridBlock& g = grid();
  const ConstPoolView u = Field(DoubleArray::u, 1);
  const OffsetVector<double>& y = g.metrics[1].y;
  double q = 0.0;
  for (int j = 1; j <= g.Nj[1]; ++j) {
    const double c = 0.5 * (y[j - 1] + y[j]);
    if (c > y0 && c < y1) q += double(u(i, j, 1)) * (y[j] - y[j - 1]);
  }
  return q;
}

int face_nearest(double x) {
  const GridBlock& g = grid();
  const OffsetVector<double>& f = g.metrics[1].x;
  int best = 0;
  for (int i = 1; i <= g.Ni[1]; ++i)
    if (std::fabs(f[i] - x) < std::fabs(f[best] - x)) best = i;
  return best;
}

// The split channel: a plate 1.6 mm thick and 0.5 m long splits a plane channel into a 5 mm and a
// 10 mm sub-channel, fed by one fan and leaving through one opening. The fluid is a hundred times
// as viscous as air's kinematic viscosity over ten (Re about 3 on the wide sub-channel), so the
// ends cost nothing beside the plate's length and both sub-channels carry plane Poiseuille flow
// under one pressure drop: the flow ratio is (5/10)^3.
constexpr double kSplitL = 0.6, kPlateFrom = 0.05, kPlateTo = 0.55, kGap = 0.005, kBoard = 0.0016, kUpper = 0.010;
constexpr double kSplitU = 0.05, kSplitRho = 1.2, kSplitMu = 1.8e-4, kSplitW = 0.004;

CaseSpec split_channel(int gap_cells) {
  const std::vector<double> y = runs({{kGap, gap_cells}, {kGap + kBoard, 1}, {kGap + kBoard + kUpper, 2 * gap_cells}});
  FlowCase c({kSplitL, y.back(), kSplitW}, {120, static_cast<int>(y.size()) - 1, 1});
  c.faces(1, y);
  c.fluid(kSplitRho, kSplitMu);
  c.side(kSideXLow, fan_velocity(kSplitU)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({kPlateFrom, kGap, 0.0}, {kPlateTo, kGap + kBoard, kSplitW});
  c.task().V_scale = kSplitU;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-4;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  return c.description();
}

double split_ratio() {
  const int i = face_nearest(0.5 * (kPlateFrom + kPlateTo));
  return flow_between(i, 0.0, kGap) / flow_between(i, kGap + kBoard, 1.0);
}

// A slice of the fan box across its board, in air at the box's 1 l/s: 200 x 50 mm, the fan's
// 0.625 m/s over 5 to 45 mm of the low x side, the board (1.6 mm, 20 to 180 mm) with its underside
// 5 mm above the floor, an opening over 5 to 45 mm of the high x side, walls elsewhere. No answer
// is known: the figure is the share of the fan's flow below the board at mid-length, judged
// against the twin's.
constexpr double kSliceU = 0.625, kSliceFanLow = 0.005, kSliceFanHigh = 0.045, kSliceH = 0.05, kSliceW = 0.004;

CaseSpec board_slice(int refine) {
  const std::vector<double> x = runs({{0.2, 40 * refine}});
  const std::vector<double> z =
      runs({{kGap, 2 * refine}, {kGap + kBoard, refine}, {kSliceFanHigh, 12 * refine}, {kSliceH, 2 * refine}});
  FlowCase c({0.2, kSliceH, kSliceW}, {40 * refine, static_cast<int>(z.size()) - 1, 1});
  c.faces(0, x).faces(1, z);
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, wall()).side(kSideXHigh, wall());
  c.patch(kSideXLow, {0, kSliceFanLow, 0}, {0, kSliceFanHigh, kSliceW}, fan_velocity(kSliceU));
  c.patch(kSideXHigh, {0, kSliceFanLow, 0}, {0, kSliceFanHigh, kSliceW}, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({0.02, kGap, 0.0}, {0.18, kGap + kBoard, kSliceW});
  c.task().V_scale = kSliceU;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-4;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  return c.description();
}

double slice_gap_share() {
  return flow_between(face_nearest(0.1), 0.0, kGap) / (kSliceU * (kSliceFanHigh - kSliceFanLow));
}

// The share of the fan's flow in the 5 mm beside the board's top and in the rest above, at five
// stations along it.
std::string slice_detail() {
  std::string out;
  const double fan = kSliceU * (kSliceFanHigh - kSliceFanLow);
  for (const double x : {0.03, 0.06, 0.1, 0.14, 0.17}) {
    const int i = face_nearest(x);
    char text[120];
    std::snprintf(text, sizeof text, "%sx=%.2f:gap=%.4f,near=%.4f,above=%.4f", out.empty() ? "" : ";", x,
                  flow_between(i, 0.0, kGap) / fan, flow_between(i, kGap + kBoard, kGap + kBoard + 0.005) / fan,
                  flow_between(i, kGap + kBoard + 0.005, 1.0) / fan);
    out += text;
  }
  return out;
}

// A thin plate's square front edge met by a stream: a plane channel 16.6 mm high with slip sides
// (symmetry planes), air entering evenly at 0.625 m/s (the fan box's jet), a plate 1.6 mm thick
// from 50 mm to the outflow opening with 5 mm below it and 10 mm above (the box's board and its
// gap). The plate's faces are the only walls, so the stream divides at the edge by the heights
// (1 : 2) less the plate's boundary layers, and stagnates on the front face at 1/2 rho U^2 over
// the stream's pressure. The grid: 2.5 mm along the channel, two cells in the gap, one in the
// plate, four above, each split `refine` times.
constexpr double kEdgeU = 0.625, kEdgeFrom = 0.05, kEdgeL = 0.15;

CaseSpec plate_edge(int refine) {
  const std::vector<double> y = runs({{kGap, 2 * refine}, {kGap + kBoard, refine}, {kGap + kBoard + kUpper, 4 * refine}});
  FlowCase c({kEdgeL, y.back(), kSliceW}, {60 * refine, static_cast<int>(y.size()) - 1, 1});
  c.faces(1, y);
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, fan_velocity(kEdgeU)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, symmetry()).side(kSideYHigh, symmetry());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({kEdgeFrom, kGap, 0.0}, {kEdgeL, kGap + kBoard, kSliceW});
  c.task().V_scale = kEdgeU;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-4;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  return c.description();
}

// The gap's flow over the upper sub-channel's 10 mm behind the edge.
double edge_ratio() {
  const int i = face_nearest(kEdgeFrom + 0.01);
  return flow_between(i, 0.0, kGap) / flow_between(i, kGap + kBoard, 1.0);
}

// The pressure of the cells in front of the plate's face (the mean over its height) over the
// stream's 1/2 rho U^2, both above the pressure 20 mm ahead of the edge at the same heights.
double edge_stagnation() {
  const GridBlock& g = grid();
  const ConstPoolView p = Field(DoubleArray::p, 1);
  const OffsetVector<double>&x = g.metrics[1].x, &y = g.metrics[1].y;
  int front = 1, ahead = 1;
  for (int i = 1; i <= g.Ni[1]; ++i) {
    const double c = 0.5 * (x[i - 1] + x[i]);
    if (c < kEdgeFrom) front = i;
    if (c < kEdgeFrom - 0.02) ahead = i;
  }
  double rise = 0.0, height = 0.0;
  for (int j = 1; j <= g.Nj[1]; ++j) {
    const double c = 0.5 * (y[j - 1] + y[j]);
    if (c > kGap && c < kGap + kBoard) {
      rise += (double(p(front, j, 1)) - double(p(ahead, j, 1))) * (y[j] - y[j - 1]);
      height += y[j] - y[j - 1];
    }
  }
  return rise / height / (0.5 * 1.2 * kEdgeU * kEdgeU);
}

std::string edge_detail() {
  std::string out;
  char text[80];
  std::snprintf(text, sizeof text, "Cp_front=%.4f", edge_stagnation());
  out += text;
  for (const double dx : {0.0025, 0.005, 0.01, 0.02, 0.05, 0.095}) {
    const int i = face_nearest(kEdgeFrom + dx);
    std::snprintf(text, sizeof text, ";x=%.4f:ratio=%.4f", kEdgeFrom + dx,
                  flow_between(i, 0.0, kGap) / flow_between(i, kGap + kBoard, 1.0));
    out += text;
  }
  return out;
}

// The fan box's air alone: its walls, fan and opening, board and packages as solid blocks, on the
// coarse preset's grid lines (every cell split in `refine` along each axis), in air at 1 l/s,
// laminar, without gravity or heat. The figure is the share of the fan's flow in the 5 mm beside
// the board's top (where the packages stand) at 75 mm, between the first two packages.
constexpr double kBoxFlow = 0.001, kBoxFan = 0.04 * 0.04;
const std::vector<double> kBoxX{0, 0.01, 0.02, 0.04, 0.06, 0.075, 0.09, 0.11, 0.12, 0.13, 0.15, 0.18, 0.19, 0.2};
const std::vector<double> kBoxY{0, 0.0123, 0.025, 0.055, 0.065, 0.085, 0.095, 0.125, 0.1377, 0.15};
const std::vector<double> kBoxZ{0, 0.0025, 0.005, 0.0066, 0.0116, 0.0154, 0.0201, 0.0261, 0.0321, 0.0385, 0.045, 0.05};

std::vector<double> split_each(const std::vector<double>& f, int refine) {
  std::vector<double> out{f.front()};
  for (std::size_t i = 1; i < f.size(); ++i)
    for (int r = 1; r <= refine; ++r) out.push_back(f[i - 1] + (f[i] - f[i - 1]) * r / refine);
  return out;
}

enum BoxBodies { kBoardAndPackages, kBoardOnly, kNoBodies };

CaseSpec jet_box(int refine, BoxBodies bodies) {
  const std::vector<double> x = split_each(kBoxX, refine), y = split_each(kBoxY, refine), z = split_each(kBoxZ, refine);
  FlowCase c({0.2, 0.15, 0.05}, {static_cast<int>(x.size()) - 1, static_cast<int>(y.size()) - 1,
                                  static_cast<int>(z.size()) - 1});
  c.faces(0, x).faces(1, y).faces(2, z);
  c.fluid(1.2, 1.8e-5);
  for (int s = kSideXLow; s <= kSideZHigh; ++s) c.side(s, wall());
  c.patch(kSideXLow, {0, 0.055, 0.005}, {0, 0.095, 0.045}, fan_velocity(kBoxFlow / kBoxFan));
  c.patch(kSideXHigh, {0, 0.025, 0.005}, {0, 0.125, 0.045}, opening(0.0));
  if (bodies != kNoBodies) c.solid({0.02, 0.025, 0.005}, {0.18, 0.125, 0.0066});
  if (bodies == kBoardAndPackages)
    for (const double x0 : {0.04, 0.09, 0.13}) c.solid({x0, 0.065, 0.0066}, {x0 + 0.02, 0.085, 0.0116});
  c.task().V_scale = kBoxFlow / kBoxFan;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-3;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  return c.description();
}

// The flow through x face i over the cells whose centres lie in the z band (all y).
double box_flow(int i, double z0, double z1) {
  const GridBlock& g = grid();
  const ConstPoolView u = Field(DoubleArray::u, 1);
  const OffsetVector<double>&y = g.metrics[1].y, &z = g.metrics[1].z;
  double q = 0.0;
  for (int k = 1; k <= g.Nk[1]; ++k) {
    const double c = 0.5 * (z[k - 1] + z[k]);
    if (c > z0 && c < z1)
      for (int j = 1; j <= g.Nj[1]; ++j) q += double(u(i, j, k)) * (y[j] - y[j - 1]) * (z[k] - z[k - 1]);
  }
  return q;
}

double box_near_share() { return box_flow(face_nearest(0.075), 0.0066, 0.0116) / kBoxFlow; }

std::string box_detail() {
  std::string out;
  for (const double x : {0.02, 0.04, 0.06, 0.075, 0.09, 0.11, 0.13, 0.15}) {
    const int i = face_nearest(x);
    char text[120];
    std::snprintf(text, sizeof text, "%sx=%.3f:gap=%.4f,near=%.4f,above=%.4f", out.empty() ? "" : ";", x,
                  box_flow(i, 0.0, 0.005) / kBoxFlow, box_flow(i, 0.0066, 0.0116) / kBoxFlow,
                  box_flow(i, 0.0116, 1.0) / kBoxFlow);
    out += text;
  }
  return out;
}

// The plane laminar wall jet of the tests' builder (a 1.5 mm slot at 1 m/s, Re 100 on the slot):
// at 60, 90 and 120 mm its distance from the virtual origin from the peak velocity and from the
// half-width, which Glauert's similarity solution makes equal.
const WallJet kWallJet{};
// The same on cells half as wide and high.
WallJet fine_jet() {
  WallJet j;
  j.slot_cells = 12, j.growth = 1.04, j.cell_x = 5e-4;
  return j;
}

WallJetStation wall_jet_at(double x) {
  const GridBlock& g = grid();
  const ConstPoolView u = Field(DoubleArray::u, 1);
  const OffsetVector<double>& y = g.metrics[1].y;
  const int i = face_nearest(x);
  std::vector<double> centres, widths, column;
  for (int j = 1; j <= g.Nj[1]; ++j) {
    centres.push_back(0.5 * (y[j - 1] + y[j]));
    widths.push_back(y[j] - y[j - 1]);
    column.push_back(double(u(i, j, 1)));
  }
  return wall_jet_station(kWallJet, centres, widths, column);
}

std::string wall_jet_detail() {
  std::string out;
  for (const double x : {0.03, 0.06, 0.09, 0.12}) {
    const WallJetStation s = wall_jet_at(x);
    char text[200];
    std::snprintf(text, sizeof text, "%sx=%.2f:u_max=%.4f,half=%.3fmm,F=%.4g,s_peak=%.4f,s_width=%.4f",
                  out.empty() ? "" : ";", x, s.peak, 1e3 * s.half_width, s.F, s.s_from_peak, s.s_from_width);
    out += text;
  }
  return out;
}

}  // namespace

std::vector<PeerCase> split_peer_cases() {
  // The sub-channels two and four cells high (the fan box's gap below its board) carry the
  // first-order wall gradient's error of both programs; eight and sixteen cells come within 3 %.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"wall_jet", "s_peak/s_width", 1.0, 0.05, [] { return wall_jet_case(kWallJet).description(); },
       [] {
         const WallJetStation s = wall_jet_at(0.09);
         return s.s_from_peak / s.s_from_width;
       },
       wall_jet_detail},
      {"wall_jet_fine", "s_peak/s_width", 1.0, 0.05, [] { return wall_jet_case(fine_jet()).description(); },
       [] {
         const WallJetStation s = wall_jet_at(0.09);
         return s.s_from_peak / s.s_from_width;
       },
       wall_jet_detail},
      {"split_channel_coarse", "Q_gap/Q_upper", 0.125, 0.4, [] { return split_channel(2); }, split_ratio},
      {"split_channel", "Q_gap/Q_upper", 0.125, 0.03, [] { return split_channel(8); }, split_ratio},
      // The stream divides by the heights less the plate's layers: 0.5 as they vanish.
      {"plate_edge", "Q_gap/Q_upper", nan, 0.03, [] { return plate_edge(1); }, edge_ratio, edge_detail},
      {"plate_edge_fine", "Q_gap/Q_upper", nan, 0.03, [] { return plate_edge(2); }, edge_ratio, edge_detail},
      {"plate_edge_finer", "Q_gap/Q_upper", nan, 0.03, [] { return plate_edge(4); }, edge_ratio, edge_detail},
      // No known answer: the reference is the twin's figure (run_peer.py).
      {"board_slice", "Q_gap/Q_fan", nan, 0.05, [] { return board_slice(1); }, slice_gap_share, slice_detail},
      {"board_slice_fine", "Q_gap/Q_fan", nan, 0.05, [] { return board_slice(2); }, slice_gap_share, slice_detail},
      {"board_slice_finer", "Q_gap/Q_fan", nan, 0.05, [] { return board_slice(4); }, slice_gap_share, slice_detail},
      {"jet_box", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(1, kBoardAndPackages); }, box_near_share, box_detail},
      {"jet_box_fine", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(2, kBoardAndPackages); }, box_near_share,
       box_detail},
      {"jet_box_board", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(1, kBoardOnly); }, box_near_share, box_detail},
      {"jet_box_empty", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(1, kNoBodies); }, box_near_share, box_detail},
      {"jet_box_board_fine", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(2, kBoardOnly); }, box_near_share,
       box_detail},
      {"jet_box_empty_fine", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(2, kNoBodies); }, box_near_share,
       box_detail},
      {"jet_box_board_finer", "Q_near/Q_fan", nan, 0.05, [] { return jet_box(3, kBoardOnly); }, box_near_share,
       box_detail},
  };
}

}  // namespace solver::bench::peer
