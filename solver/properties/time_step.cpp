#include "properties/time_step.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/porous.hpp"
#include "elements/vents.hpp"
#include "errors/placeholder_notice.hpp"
#include "marking/two_dimensional.hpp"
#include "media/moist_air.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/kernel_inline.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/courant_ceiling.hpp"
#include "properties/fixed_step_parts.hpp"
#include "properties/passable_step.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

RunModule<TimeStepState> step_state;

// Above this resistance a perforated plate counts as closed in the flow step; its cells keep
// the full step.
constexpr double kClosedPlate = 20000.0;

// Smallest share of its step a porous cell keeps (the element floor at Courant number 20).
constexpr double kPorousStepFloor = 0.05;

double clamp_factor(double a, double g) { return std::max(a, std::min(1.0, g)); }

// Factor of a layer of thickness h with quadratic coefficient c and permeability k.
double layer_factor(double a, double h, double c, double k) {
  const double nu = moist_air().Mu_ref / task().Rho_ref;
  const double g = c < 1e-5 ? k / (2.0 * h * nu) : 1.0 / (h * c);
  return clamp_factor(a, g);
}

// Multiplies the two cells beside every face of a face element's rectangle by f.
void scale_face_cells(PoolView tau, const FaceElem& e, double f) {
  const int axis = e.orient - 1;
  for (int b = e.bMin; b <= e.bMax; ++b)
    for (int a = e.aMin; a <= e.aMax; ++a) {
      int c[3];
      c[axis] = e.plane;
      c[(axis + 1) % 3] = a;
      c[(axis + 2) % 3] = b;
      tau(c[0], c[1], c[2]) = static_cast<PoolReal>(tau(c[0], c[1], c[2]) * f);
      c[axis] += 1;
      tau(c[0], c[1], c[2]) = static_cast<PoolReal>(tau(c[0], c[1], c[2]) * f);
    }
}

// The model-wide step of a steady cell is its width times the Courant number over the velocity
// scale: a guard for slow air, where the cell's own speed sets no limit, against air crossing it
// at the scale's speed. The width is the cell's smallest, but no less than its largest over
// kStepAspect: a cell long along a wall and thin across it carries its flow along, and its own
// speed's and viscous limits hold what it carries. Taken from the thinnest width, the cells of
// a heated plate's laminar layer (10 mm along the stream, 0.3 to 3 mm across) stepped as if the
// stream crossed them across: the layer advanced about 0.05 cells a pass and the plate met its
// precision in 4,854 passes; at half the largest width in 358, at two thirds in 305, with the
// same figures (the fan-cooled box at 35 cells per axis 446 and 388). A cell up to one and a
// half times as long as it is thin keeps its smallest width. The set-up field takes the same
// width: the pressure correction's matrix is built from it once, and its correction lags a
// momentum step longer than its own (a wall-function channel diverged and a nested block's
// pressure drifted when only the steps of the passes took the longer width).
constexpr double kStepAspect = 1.5;

// A porous body's cells keep half their largest width: their flow is held by their resistance,
// not carried along, and a duct closed by a stiff filter converges erratically under a change of
// its cells' steps of a few per cent (at two thirds it did not converge within 800 passes at
// either Courant number).
constexpr double kPorousStepAspect = 2.0;

// Under second-order upwind convection, whose explicit terms reach two cells upstream and take a
// narrower step than first-order ones, a long cell steps by its smallest width, but by no less
// than a tenth of its largest. At two thirds of its length a plane wall-function
// channel (cells 50 mm along, 9 mm across) swung from its first passes on, its friction
// seventeen times Dean's; at half, a heated plate's layer (10 mm along, 0.25 to 70 mm across)
// swung at 24 times the stream's speed, and at a quarter it still did; at a tenth both settle.
constexpr double kSecondOrderStepAspect = 10.0;

// The width of that step: `y` is 0 in a two-dimensional model, whose y cells do not count as
// its largest width; `y_smallest` is the y width as the smallest one takes it. In a block one
// cell across z between symmetry planes (`z_counts` false) no stream crosses the layer, and its
// width counts as neither.
double step_width(double x, double y, double z, double y_smallest, bool z_counts, double aspect) {
  if (!z_counts) return std::max(std::min(x, y_smallest), std::max(x, y) / aspect);
  const double smallest = std::min({x, y_smallest, z});
  return std::max(smallest, std::max({x, y, z}) / aspect);
}

// The cells beyond the block's sides step by their own width, but no longer than
// kOutsideStepRatio times the cell inside beside them: no speed of their own holds them, and the
// face velocities on a side take the steps of their two cells. With their own (longer) width
// alone an opening's faces stepped half as long again as the cells inside, and the outflow of a
// 0.2 mm layer beside a wall (18.8 mm cells along the stream) ran away within 80 passes; it runs
// away from 1.6 times the inside step (faces 1.3 times the cells'). Held to the inside step
// itself the opening's faces lagged the flow they carry: the laminar plate took 659 passes
// (601 now) and the wall-resolved Spalart-Allmaras channel 2,222 (1,901), to the same figures.
constexpr double kOutsideStepRatio = 1.25;

void hold_outside_steps(PoolView tau, int ni, int nj, int nk) {
  auto hold = [&](int i, int j, int k, int ii, int jj, int kk) {
    const double inside = kOutsideStepRatio * static_cast<double>(tau(ii, jj, kk));
    if (static_cast<double>(tau(i, j, k)) > inside) tau(i, j, k) = static_cast<PoolReal>(inside);
  };
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j) {
      hold(0, j, k, 1, j, k);
      hold(ni + 1, j, k, ni, j, k);
    }
  for (int k = 0; k <= nk + 1; ++k)
    for (int i = 0; i <= ni + 1; ++i) {
      hold(i, 0, k, i, 1, k);
      hold(i, nj + 1, k, i, nj, k);
    }
  for (int j = 0; j <= nj + 1; ++j)
    for (int i = 0; i <= ni + 1; ++i) {
      hold(i, j, 0, i, j, 1);
      hold(i, j, nk + 1, i, j, nk);
    }
}

// Largest diffusion number nu tau sum(1 / d^2) a cell's pseudo-time step may reach. The
// explicit viscous terms are stable up to 1/2; the margin below it leaves room for the
// convective terms of the same step.
constexpr double kDiffusionNumber = 0.4;

// The same for the eddy part of a turbulent cell's viscosity. The stress of a varying eddy
// viscosity keeps explicit terms that the line stage does not solve (the transpose terms,
// which cancel only where the viscosity is uniform), so its margin must be wider: on the fine
// grid of a fan-cooled box the package tops' grid line draws cells of 0.3 mm through the wake,
// where the eddy viscosity is some 45 times the gas's; held to 0.4 there the vertical velocity
// swung between two states from pass to pass, growing 4 % a pass (residuals up to 10 from pass
// 1,010 on); at 0.3 the same state falls back within a dozen passes. It sets the pace of a
// wall-resolved channel, whose profile across it relaxes in some (cells across)^2 / (this
// number) passes whatever its eddy viscosity: the Spalart-Allmaras channel of 64 rows met its
// precision in 1,901 passes at 0.3 and 1,687 at 0.35; at 0.4 (1,512) a turbulent plug flow
// through a layer of 0.2 mm cells at Courant number 17 ran away, at 0.37 it did not.
// Those terms are as large as the eddy viscosity's change from cell to cell: where a cell's
// neighbours carry the same eddy viscosity they vanish, and the eddy part counts at the gas's
// number (eddy_margin_weight).
constexpr double kEddyDiffusionNumber = 0.35;

// How much of the other rate each limit's margin covers: where a cell's smaller rate (speed over
// the Courant number, or viscous over the diffusion number) is at most this share of its larger
// one, the larger one's limit alone holds; above it the two add up.
constexpr double kRateMargin = 0.25;

// How much stiffer than an interior row a row next to a wall may be along one axis: the row sum
// of the viscous terms of an interior row is 4 nu / h^2; next to a wall the one-sided derivative
// (A phi_wall + B phi_1 + C phi_2) / h makes it (2 + B + |C|) nu / h^2. First-order derivatives
// (B = 2, C = 0) match the interior; the second-order ones (B = 3, C = -1/3 on even widths) make
// it a third larger, and with the step held only to the interior's limit the wall rows of the
// explicit stage grow without bound (a channel of 21 cells across diverged near pass 300). The
// coefficients exist for every row (a solid may stand anywhere), so every row takes its own.
// The line stage solves each row's viscous terms along the line, wall rows included: its step
// keeps the interior's limit.
double wall_row_factor(int dir, int m, std::int32_t ib) {
  double f = 1.0;
  for (int s = 1; s <= 2; ++s) {
    const BndDerivs d = BndDerivABC(dir, m, s, ib);
    f = std::max(f, (2.0 + std::fabs(d.B) + std::fabs(d.C)) / 4.0);
  }
  return f;
}

// The viscosity a fluid cell's viscous limit holds its step to: its effective one (gas and
// eddy viscosity), never below the gas's. The line stage solves only the viscous terms along its
// lines; the rest of the stress (the cross and transpose terms, which carry the eddy viscosity's
// variation) is explicit. Held to the gas's viscosity alone, the step of a turbulent jet's cells
// grows past that limit as the grid is refined (the diffusion number nu_t tau / h^2 goes as
// nu_t / (V h) at a fixed Courant number): the fan-cooled box at 35 cells per axis grew a mode
// of about 10 % a pass behind the packages from pass 490; held to nu_t it keeps falling.
// With `mu_gas` (turbulent runs) the eddy part is the viscosity above the gas's own.
struct CellNu {
  double laminar, eddy;
};
CellNu fluid_nu(double nu_gas, double mu, double rho, std::int32_t code, const double* mu_gas) {
  if (Code_Kind(code) != kCellFluid || !(rho > 0.0) || !(mu > 0.0)) return {nu_gas, 0.0};
  const double nu = mu / rho;
  if (!std::isfinite(nu)) return {nu_gas, 0.0};
  if (mu_gas == nullptr || !(*mu_gas > 0.0) || !(mu > *mu_gas)) return {std::max(nu_gas, nu), 0.0};
  const double laminar = std::max(nu_gas, *mu_gas / rho);
  return {laminar, std::max(0.0, nu - laminar)};
}

// The weight of the eddy part `nut` (above 0) of the viscosity of inner cell (i, j, k): the
// wider margin of kEddyDiffusionNumber in the share of the largest change of the eddy viscosity
// to a fluid neighbour across the counted axes, relative to the cell's own (at most all of it),
// the gas's margin for the rest. `eddy_at` gives a neighbour's eddy viscosity, negative for one
// that is not fluid: the face to a wall, a solid or a block's side takes the wall law's or the
// side's own stress, not the terms a varying eddy viscosity leaves between two fluid cells, and
// counts as no change. With the levels a new model gives its inflow (1.5e-4 m2/s at the
// openings, 5e-4 from a fan), the nearly even eddy viscosity of the stream through a heat
// sink's 0.2 mm grid layers held their steps to the wider margin: a radial sink in a new box met
// its precision in 507 passes, 464 now. Cells beside a wall held to the wider margin whole
// while the rows above them took the gas's slowed a wall-resolved Spalart-Allmaras channel
// (1,716 passes to 1,753); counting its fluid faces only it takes 1,592.
template <class EddyAt>
double eddy_margin_weight(double nut, int i, int j, int k, bool z_counts, bool three_dim, const EddyAt& eddy_at) {
  double change = 0.0;
  auto take = [&](double near) {
    if (near >= 0.0) change = std::max(change, std::fabs(near - nut));
  };
  take(eddy_at(i - 1, j, k));
  take(eddy_at(i + 1, j, k));
  if (z_counts) take(eddy_at(i, j, k - 1)), take(eddy_at(i, j, k + 1));
  if (three_dim) take(eddy_at(i, j - 1, k)), take(eddy_at(i, j + 1, k));
  return 1.0 + (kDiffusionNumber / kEddyDiffusionNumber - 1.0) * std::min(1.0, change / nut);
}

// What the viscous curvature along one axis reads: the cells' widths and centre spacings by
// their number along the axis, the codes of the faces normal to it, the block's last cell.
// Their two curvatures by the cell's number are formed once a pass (`fill`), not at every cell of
// each row: their divisions were most of the step field's cost (4.4 % of the heated plate's pass,
// 2.7 % now).
struct AxisSpacing {
  const double* h;   // h[n]: width of cell n
  const double* dc;  // dc[n]: distance of the centres of cells n and n + 1
  FieldView<std::int32_t> faces;
  int last;
  const double* even = nullptr;     // even[n]: 1 / h^2, 0 for a cell without width
  const double* mixed = nullptr;    // mixed[n]: the width's inverse times the mean inverse centre distance, or infinity
  const double* inverse = nullptr;  // inverse[n]: 1 / h (infinity for a cell without width, as a division by it)
  AxisSpacing(const OffsetVector<double>& widths, const OffsetVector<double>& spacings, FieldView<std::int32_t> f,
              int n)
      : h(widths.data() - widths.lower()), dc(spacings.data() - spacings.lower()), faces(f), last(n) {}
  // Both curvatures and the inverse width of cells 0 .. last + 1 into `store` (it only grows:
  // the passes of a run allocate nothing), formed by the same operations as they were at every cell.
  void fill(std::vector<double>& store) {
    const std::size_t count = static_cast<std::size_t>(last) + 2;
    if (store.size() < 3 * count) store.resize(3 * count);
    double* e = store.data();
    double* m = e + count;
    double* r = m + count;
    for (int n = 0; n <= last + 1; ++n) {
      const double hn = h[n];
      r[n] = 1.0 / hn;
      e[n] = hn > 0.0 ? 1.0 / (hn * hn) : 0.0;
      m[n] = std::numeric_limits<double>::infinity();
      if (n <= 1 || n >= last || !(hn > 0.0)) continue;
      const double d_lo = dc[n - 1], d_hi = dc[n];
      if (d_lo > 0.0 && d_hi > 0.0) m[n] = 0.5 * (1.0 / d_lo + 1.0 / d_hi) / hn;
    }
    even = e;
    mixed = m;
    inverse = r;
  }
};

// The viscous curvature of cell (i, j, k), of cell kind `own`, along `Axis`: its width's inverse
// times the mean inverse distance to the neighbours' centres across its two faces, 1 / h^2 on an
// even grid. A thin cell between thick ones (a grid line set by hand 0.013 mm from another)
// relaxes its nodes toward nodes a centre spacing away, not a width away: held to 1 / h^2 its
// steps were a hundred times too small, and its rows lagged the flow around them for thousands
// of passes. A cell with anything but a plain fluid cell across either face (a wall, a solid, an
// element on the face, a block boundary) keeps 1 / h^2, as does every cell where it is the
// smaller: the node of a wall row is tied to the wall half a width away, and its step was
// measured against that limit. Values, not references, and the axis fixed at compile time: it
// runs three times per cell.
template <int Axis>
SOLVER_KERNEL_INLINE inline double curvature_along(const AxisSpacing& a, FieldView<std::int32_t> cell, std::int32_t own,
                                                   int i, int j, int k) {
  const int n = Axis == 0 ? i : Axis == 1 ? j : k;
  const double even = a.even[n];
  if (n <= 1 || n >= a.last || !(a.h[n] > 0.0)) return even;  // beside the block's boundary
  // A ghost cell's step serves the boundary nodes beside it: along the side it follows its
  // own layer as a fluid cell follows its row.
  if (own != kCellFluid && own != kCellGhost) return even;
  constexpr int di = Axis == 0, dj = Axis == 1, dk = Axis == 2;
  // The lower face is the lower neighbour's own, the upper one the cell's.
  const bool plain_lo =
      Code_Kind(cell(i - di, j - dj, k - dk)) == own && (Code_Kind(a.faces(i - di, j - dj, k - dk)) & 0xFF) == 0;
  const bool plain_hi = Code_Kind(cell(i + di, j + dj, k + dk)) == own && (Code_Kind(a.faces(i, j, k)) & 0xFF) == 0;
  // Infinity where a centre distance is not positive: the even curvature then.
  if (!plain_lo || !plain_hi) return even;
  return std::min(even, a.mixed[n]);
}

// Whether the two ghost planes across the layer of a two-dimensional block take the same steps:
// across the layer nothing counts (no width, no curvature, no speed), so a ghost cell's step reads
// only its plane's cell and face codes, and a fluid cell's viscosity besides. Planes of the same
// codes and without fluid cells step alike, and the second is a copy of the first (two thirds of a
// cavity's cells are these planes).
bool ghost_planes_alike(FieldView<std::int32_t> cell, FieldView<std::int32_t> face_x, FieldView<std::int32_t> face_y,
                        int nk) {
  const std::int64_t n = cell.plane_stride();
  const std::int32_t* lo = cell.plane(0);
  const std::int32_t* hi = cell.plane(nk + 1);
  if (std::any_of(lo, lo + n, [](std::int32_t c) { return Code_Kind(c) == kCellFluid; })) return false;
  if (!std::equal(lo, lo + n, hi)) return false;
  for (const FieldView<std::int32_t>& f : {face_x, face_y})
    if (!std::equal(f.plane(0), f.plane(0) + f.plane_stride(), f.plane(nk + 1))) return false;
  return true;
}

// The step of every cell of the current block, ghost layer included: the cell's width times
// `factor`, formed in doubles and rounded once when stored (a 4-byte pool would round twice if
// the width were stored first and scaled from the pool). With `viscous_limit` the step of a
// cell is also held to the stable step of the viscous terms: the Courant step alone grows with
// the cell width, the stable viscous step with its square, so on thin wall cells of a graded
// grid the Courant step alone overshoots the viscous limit and the wall rows diverge.
// With `courant` above 0 the step of a fluid cell is also held to that Courant number over the
// cell's own speed (the sum over the axes of the larger face speed over the width).
// The two limits also hold together where both rates are of one order, as the rates of one
// explicit step do: (1 + kRateMargin) over the sum of the two rates. Held to each apart, cells
// near both limits at once (slow air beside a fan's jet, at cell Reynolds numbers near 15) took
// up to twice the combined step: a wave grew there and ran downstream pass after pass, and the
// run never met its convergence test (a box of 2.6 mm cells; one of 8 mm cells of a viscous gas
// ran 600 passes where it now converges in about 40). Where one rate rules, the step is the one
// it always was: a duct with a stiff filter converges erratically (68 to 570 passes) under a
// change of its cells' steps of a few per cent.
void base_field(PoolView tau, double factor, bool viscous_limit, double courant = 0.0) {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (!t.steady) {
    std::fill_n(tau.data(), tau.size(), static_cast<PoolReal>(factor));
    return;
  }
  if (!t.tauLocal) {
    std::fill_n(tau.data(), tau.size(), static_cast<PoolReal>(cell_stats().dMin * factor));
    return;
  }
  const BlockMetrics& m = g.metrics[ib];
  const auto cell = IntField(IntArray::idCell);
  const PorousStore& por = porous();
  const double nu = moist_air().Mu_ref / t.Rho_ref;
  const bool limit = viscous_limit && nu > 0.0 && std::isfinite(nu);
  const bool local = viscous_limit && courant > 0.0;
  const ConstPoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  const ConstPoolView mu = Field(DoubleArray::mu), rho = Field(DoubleArray::rho), mu_g = Field(DoubleArray::mu_GAS);
  const bool turbulent = t.turbul;
  auto speed = [](double a, double b) { return std::max(std::fabs(a), std::fabs(b)); };
  const bool walls = limit && t.bDerv3 && !t.implPredict;
  // No viscous curvature across the layer of a two-dimensional block: its flow does not vary
  // across z.
  const bool z_counts = !Two_Dimensional(ib);
  const auto face_x = IntField(IntArray::idFaceX), face_y = IntField(IntArray::idFaceY), face_z = IntField(IntArray::idFaceZ);
  // The viscous curvature of a cell along each axis (curvature_along), its inputs copied once
  // per pass.
  AxisSpacing axes[3] = {{m.dx, m.dxc, face_x, g.cNi}, {m.dy, m.dyc, face_y, g.cNj}, {m.dz, m.dzc, face_z, g.cNk}};
  static std::vector<double> curvatures[3];
  if (limit || local)
    for (int a = 0; a < 3; ++a) axes[a].fill(curvatures[a]);
  // Cells are independent: planes in parallel give the same steps for any team. The team is
  // the flow step's (it follows the load): a team of another size between the flow steps would
  // make the OpenMP runtime build its teams anew every pass.
  const bool parallel = linear::block_takes_teams(g.cNi, g.cNj, g.cNk);
  const linear::SolveTeam team(parallel);
  // The wall factor of each column, formed once rather than at every cell (two look-ups of the
  // coefficient store each). The storage only grows, so the passes of a run allocate nothing.
  static std::vector<double> column_factor;
  if (walls) {
    if (column_factor.size() < static_cast<std::size_t>(g.cNi) + 2)
      column_factor.resize(static_cast<std::size_t>(g.cNi) + 2);
    for (int i = 0; i <= g.cNi + 1; ++i) column_factor[static_cast<std::size_t>(i)] = wall_row_factor(0, i, ib);
  }
  const bool mirror = !z_counts && ghost_planes_alike(cell, face_x, face_y, g.cNk);
  // The eddy viscosity of every cell (negative where it is not fluid), formed once a pass for the
  // margin each turbulent cell takes from its neighbours' (eddy_margin_weight): formed at each
  // cell from its six neighbours' viscosities, the step field of a Spalart-Allmaras channel
  // cost twice as much. The storage only grows.
  static std::vector<double> eddy_store;
  const bool weigh = limit && turbulent;
  if (weigh) {
    const std::size_t cells = static_cast<std::size_t>(g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2);
    if (eddy_store.size() < cells) eddy_store.resize(cells);
    double* const eddy = eddy_store.data();
    linear::parallel_for(parallel, 0, g.cNk + 1, [&](int k) {
      const int ni = g.cNi, nj = g.cNj;
      for (int j = 0; j <= nj + 1; ++j)
        for (int i = 0; i <= ni + 1; ++i) {
          const std::int32_t code = cell(i, j, k);
          const double gas = static_cast<double>(mu_g(i, j, k));
          eddy[(static_cast<std::size_t>(k) * (nj + 2) + j) * (ni + 2) + i] =
              Code_Kind(code) != kCellFluid ? -1.0 : fluid_nu(nu, mu(i, j, k), rho(i, j, k), code, &gas).eddy;
        }
    });
  }
  const double* const eddy_field = weigh ? eddy_store.data() : nullptr;
  // The width's step and the curvature read only the grid and the codes: while the codes are
  // held they are formed on the first pass and read back after, the same doubles.
  const std::int64_t plane_cells = static_cast<std::int64_t>(g.cNi + 2) * (g.cNj + 2);
  const std::uint64_t shape = (limit ? 1u : 0u) | (walls ? 2u : 0u) | (z_counts ? 4u : 0u) |
                              (t.ThreeDim ? 8u : 0u) | (mirror ? 16u : 0u);
  FixedStepParts* fixed = Fixed_StepParts(ib, plane_cells * (g.cNk + 2), shape);
  const bool forming = fixed == nullptr || !fixed->formed;
  double* const fixed_width = fixed != nullptr ? fixed->width.data() : nullptr;
  double* const fixed_curvature = fixed != nullptr ? fixed->curvature.data() : nullptr;
  linear::parallel_for(parallel, 0, mirror ? g.cNk : g.cNk + 1, [&](int k) {
    // Everything read per cell is a local of the plane's pass: under the sanitizers a read
    // through the captured references is a checked load at every cell.
    const int ni = g.cNi, nj = g.cNj, nk = g.cNk;
    const bool three_dim = t.ThreeDim, limit_ = limit, local_ = local, walls_ = walls, turbulent_ = turbulent;
    const bool z_counts_ = z_counts;
    const double factor_ = factor, courant_ = courant, nu_ = nu;
    const double aspect_ = t.second ? kSecondOrderStepAspect : kStepAspect;
    // The limits as rates (per second over their limit): one division a cell forms the step
    // they allow, where each limit and their sum took one or two of their own.
    const double speed_per_rate = 1.0 / courant_, viscous_per_rate = 1.0 / kDiffusionNumber;
    const double sum_per_rate = 1.0 / (1.0 + kRateMargin);
    const AxisSpacing ax = axes[0], ay = axes[1], az = axes[2];
    const FieldView<std::int32_t> cell_ = cell;
    const ConstPoolView u_ = u, v_ = v, w_ = w, mu_ = mu, rho_ = rho, mu_g_ = mu_g;
    const PoolView tau_ = tau;
    const double* const dx = m.dx.data() - m.dx.lower();
    const double* const dy = m.dy.data() - m.dy.lower();
    const double dzk = m.dz[k];
    const double rdzk = local_ ? az.inverse[k] : 0.0;
    const double* const fx_column = column_factor.data();
    const double fz = walls_ ? wall_row_factor(2, k, ib) : 1.0;
    const bool forming_ = forming;
    // The first ghost plane of a mirrored layer holds no fluid cell and lies outside the cells
    // that take a speed limit: each of its steps is the held width's times the factor, held to
    // the gas's viscous rate of the held curvature (fluid_nu gives the gas's own to every cell
    // that is not fluid), the general path's operations without its reads of the cell's
    // viscosity, density and speeds (half the cells of a plane case's step field a pass).
    if (mirror && k == 0 && !forming_) {
      for (int j = 0; j <= nj + 1; ++j) {
        const std::int64_t row = static_cast<std::int64_t>(j) * (ni + 2);
        const double* const width_row = fixed_width + row;
        const double* const curvature_row = fixed_curvature + row;
        for (int i = 0; i <= ni + 1; ++i) {
          double s = width_row[i] * factor_;
          const double curvature = curvature_row[i];
          if (limit_ && curvature > 0.0) s = std::min(s, 1.0 / (nu_ * curvature * viscous_per_rate));
          const std::int32_t code = cell_(i, j, k);
          if (Code_Kind(code) == kCellPorous) s *= por.resFactor_POROUS(Code_Index(code), ib);
          tau_(i, j, k) = static_cast<PoolReal>(s);
        }
      }
      return;
    }
    for (int j = 0; j <= nj + 1; ++j) {
      const double fy = walls_ ? wall_row_factor(1, j, ib) : 1.0;
      const double dyj = dy[j];
      const double rdyj = local_ ? ay.inverse[j] : 0.0;
      const std::int64_t row = (static_cast<std::int64_t>(k) * (nj + 2) + j) * (ni + 2);
      double* const width_row = fixed_width != nullptr ? fixed_width + row : nullptr;
      double* const curvature_row = fixed_curvature != nullptr ? fixed_curvature + row : nullptr;
      for (int i = 0; i <= ni + 1; ++i) {
        const std::int32_t code = cell_(i, j, k);
        const std::int32_t own = Code_Kind(code);
        double width, curvature = 0.0;
        if (forming_) {
          const double aspect = own == kCellPorous ? kPorousStepAspect : aspect_;
          width = step_width(dx[i], three_dim ? dyj : 0.0, dzk, dyj, z_counts_, aspect);
          if (limit_) {
            const double fx = walls_ ? fx_column[i] : 1.0;
            curvature = fx * curvature_along<0>(ax, cell_, own, i, j, k) +
                        (z_counts_ ? fz * curvature_along<2>(az, cell_, own, i, j, k) : 0.0) +
                        (three_dim ? fy * curvature_along<1>(ay, cell_, own, i, j, k) : 0.0);
          }
          if (width_row != nullptr) width_row[i] = width, curvature_row[i] = curvature;
        } else {
          width = width_row[i];
          curvature = curvature_row[i];
        }
        double s = width * factor_;
        double viscous_rate = 0.0, speed_rate = 0.0;  // per second, each over its own limit
        if (limit_) {
          const double mu_gas = turbulent_ ? static_cast<double>(mu_g_(i, j, k)) : 0.0;
          const CellNu nu_c = fluid_nu(nu_, mu_(i, j, k), rho_(i, j, k), code, turbulent_ ? &mu_gas : nullptr);
          double weight = 1.0;
          if (nu_c.eddy > 0.0) {
            const bool inner = i >= 1 && i <= ni && j >= 1 && j <= nj && k >= 1 && k <= nk;
            auto eddy_at = [&](int ii, int jj, int kk) {
              return eddy_field[(static_cast<std::size_t>(kk) * (nj + 2) + jj) * (ni + 2) + ii];
            };
            weight = inner ? eddy_margin_weight(nu_c.eddy, i, j, k, z_counts_, three_dim, eddy_at)
                           : kDiffusionNumber / kEddyDiffusionNumber;
          }
          if (curvature > 0.0) viscous_rate = (nu_c.laminar + nu_c.eddy * weight) * curvature * viscous_per_rate;
        }
        if (local_ && i >= 1 && i <= ni && j >= 1 && j <= nj && k >= 1 && k <= nk) {
          const double rate = speed(u_(i - 1, j, k), u_(i, j, k)) * ax.inverse[i] +
                              speed(w_(i, j, k - 1), w_(i, j, k)) * rdzk +
                              (three_dim ? speed(v_(i, j - 1, k), v_(i, j, k)) * rdyj : 0.0);
          if (rate > 0.0) speed_rate = rate * speed_per_rate;
        }
        // The step each limit allows is the inverse of its rate; where both rates are of one
        // order they also hold together, as the inverse of their sum over 1 + kRateMargin.
        double rate = std::max(viscous_rate, speed_rate);
        if (std::min(viscous_rate, speed_rate) > kRateMargin * rate)
          rate = std::max(rate, (viscous_rate + speed_rate) * sum_per_rate);
        if (rate > 0.0) s = std::min(s, 1.0 / rate);
        if (own == kCellPorous) s *= por.resFactor_POROUS(Code_Index(code), ib);
        tau_(i, j, k) = static_cast<PoolReal>(s);
      }
    }
  });
  if (fixed != nullptr) fixed->formed = true;
  if (mirror) std::copy_n(tau.plane(0), tau.plane_stride(), tau.plane(g.cNk + 1));
  hold_outside_steps(tau, g.cNi, g.cNj, g.cNk);
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind == kFacePerf) scale_face_cells(tau, f, perfs().resFactor_PERF(f.elem, ib));
  }
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind == kFaceVent) scale_face_cells(tau, f, vents().resFactor_VENT(f.elem, ib));
  }
}

// Courant number of the pass in a steady run.
double courant_number() {
  const TaskParams& t = task();
  const RunState& run = run_state();
  if (t.ReadSbdFile && t.CurNum_0 == t.CurNum_1 && run.RunPass < 10)
    return run.RunPass == 0 ? 1.0 : 1.0 + (t.CurNum_0 - 1.0) * (run.RunPass - 1) / 9.0;
  const std::int32_t n = run.IterCount;
  if (n < t.CurItr_0) return t.CurNum_0;
  if (n >= t.CurItr_1) return t.CurNum_1;
  return t.CurNum_0 + static_cast<double>(n - t.CurItr_0) * (t.CurNum_1 - t.CurNum_0) / (t.CurItr_1 - t.CurItr_0);
}

// Time step of a transient pass: the table step, halved where the pass could not take it at the
// speeds there are (`rate`, Passable_Step), then cut at the stop time and at an output time that
// lies inside the step (more than 1 % of the step from both of its ends). Halved after the cuts,
// a step would pass an output time it was cut at before the halving.
double transient_step(double rate) {
  const TaskParams& t = task();
  const double now = run_state().ModelTime;
  double f = std::min(Passable_Step(t.TauTable, rate), t.StopTime - now);
  const double d = f / 100.0;
  const OutputSections& out = output_sections();
  for (std::int32_t n = 1; n <= out.NumOutTimes && n < static_cast<std::int32_t>(out.OutTime.size()); ++n) {
    const double T = out.OutTime[static_cast<std::size_t>(n)];
    if (T - d > now && T + d < now + f) {
      f = T - now;
      break;
    }
  }
  return f;
}

}  // namespace

TimeStepState& time_step_state() { return step_state; }

double Step_Dt() { return step_state.StepFactor; }

void Calc_VentGeom() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const double a = 1.0 / t.CurNum_1;
  // A porous body's cells may go down to a twentieth of their step whatever the Courant number:
  // held at 1 / CurNum_1 (about half the step at the default Courant number) the velocities of
  // a stiff filter (1e-7 m2 across a duct) swing across it without settling.
  const double a_porous = std::min(a, kPorousStepFloor);
  const double mu_ref = moist_air().Mu_ref;
  PorousStore& por = porous();
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.kind != kVolPorous) continue;
    const BlockMetrics& m = g.metrics[ib];
    double ext = std::min(m.x[v.iEnd] - m.x[v.iBeg - 1], m.z[v.kEnd] - m.z[v.kBeg - 1]);
    if (t.ThreeDim) ext = std::min(ext, m.y[v.jEnd] - m.y[v.jBeg - 1]);
    por.resFactor_POROUS(v.elem, ib) = layer_factor(a_porous, ext, por.cFlt_POROUS(v.elem, ib), por.kFlt_POROUS(v.elem, ib));
  }
  PerfStore& pf = perfs();
  for (std::int32_t n = 1; n <= g.N_PERF[ib]; ++n) {
    const double X = std::max(pf.cFlt_PERF(n, ib), mu_ref / pf.kFlt_PERF(n, ib)) * pf.h_PERF(n, ib);
    pf.resFactor_PERF(n, ib) = X > kClosedPlate ? 1.0 : clamp_factor(a, 1.0 / std::log(X));
  }
  VentStore& vs = vents();
  for (std::int32_t n = 1; n <= g.N_VENT[ib]; ++n)
    vs.resFactor_VENT(n, ib) = layer_factor(a, vs.h_VENT(n, ib), vs.cFlt_VENT(n, ib), vs.kFlt_VENT(n, ib));
}

void Init_UnitOrCopy() { base_field(Field(DoubleArray::tau), 1.0, false); }

namespace {

// The global part of Calc_TimeStep (block 1 only): the pass's step and compressibility.
void pass_step() {
  TaskParams& t = task();
  if (grid().CurBlock == 1) {
    step_state.BetaAC = t.B_mult * t.Rho_ref * t.V_scale * t.V_scale;
    if (t.steady) {
      step_state.CurNumNow = courant_number();
      // V_dt follows the largest speed only a tenth of the way each pass; while it lags behind
      // (a fan starting its jet) the step holds the Courant number over the speed there is.
      const double v_dt = std::max(step_state.V_dt > 0.0 ? step_state.V_dt : t.V_scale, step_state.V_peak);
      step_state.StepFactor = std::min(step_state.CurNumNow, Courant_Ceiling(run_state().IterCount)) / v_dt;
    } else {
      t.Tau = transient_step(Largest_CellRate());
      step_state.StepFactor = t.Tau;
    }
  }
}

}  // namespace

void Calc_TimeStep() {
  pass_step();
  const TaskParams& t = task();
  base_field(Field(DoubleArray::tau), step_state.StepFactor, true, t.steady ? std::min(step_state.CurNumNow, kCellCourant) : 0.0);
}

void Calc_TimeStepAfterHeat() {
  if (task().steady) {
    pass_step();
    return;
  }
  // The pass's step was chosen before its flow step from the speeds then; the model time
  // advances by that step, not by one the new speeds would choose.
  base_field(Field(DoubleArray::tau), step_state.StepFactor, true, 0.0);
}

void Interp_TimeTable() {
  TaskParams& t = task();
  const std::int32_t n = t.NtSteps;
  if (n <= 1) return;
  const double x = run_state().ModelTime;
  auto time = [&](std::int32_t p) { return t.tSteps[static_cast<std::size_t>(2 * (p - 1))]; };
  auto step = [&](std::int32_t p) { return t.tSteps[static_cast<std::size_t>(2 * (p - 1) + 1)]; };
  if (x <= time(1)) {
    t.TauTable = step(1);
    return;
  }
  if (x >= time(n)) {
    t.TauTable = step(n);
    return;
  }
  for (std::int32_t p = 1; p < n; ++p) {
    if (x == time(p)) {
      t.TauTable = step(p);
      return;
    }
    if (time(p) < x && x < time(p + 1)) {
      t.TauTable = step(p) + (x - time(p)) * (step(p + 1) - step(p)) / (time(p + 1) - time(p));
      return;
    }
  }
}


}  // namespace solver
