#include "heat/hybrid_rows.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/medium_density.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "heat/assembly.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/hybrid_links.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver::heat {
namespace {

constexpr int kErrHybridRecord = 66;  // a hybrid-cell record in a wrong state
constexpr int kMaxChainSteps = 1000;
constexpr int kAcross[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

// The records' temperatures start from their cells' once, at the first assembly of the run.
struct NodeStart {
  bool done = false;
};
RunModule<NodeStart> g_start;

bool inside(int i, int j, int k) {
  const GridBlock& g = grid();
  return i >= 1 && i <= g.Ni[1] && j >= 1 && j <= g.Nj[1] && k >= 1 && k <= g.Nk[1];
}

std::int32_t global_index(int i, int j, int k) {
  const GridBlock& g = grid();
  return i + (j - 1) * g.Ni[1] + (k - 1) * g.Ni[1] * g.Nj[1];
}

// A cell whose row the assembly held (prescribed temperature, covered): it takes no link.
bool held(int i, int j, int k) {
  double H = 0.0;
  return !Capacity_Factor(i, j, k, H);
}

// The first active scalar record of a cell's chain (0: none), so each cut cell is seen once.
std::int32_t first_active(int i, int j, int k) {
  HybridCells& hc = hybrid_cells();
  std::int32_t r = Code_Index(Hybrid_ChainHead(i, j, k));
  for (int steps = 0; r > 0 && static_cast<std::size_t>(r) <= hc.records.size() && steps < kMaxChainSteps; ++steps) {
    if (Hybrid_RowActive(r)) return r;
    r = hc(r).next;
  }
  return 0;
}

// The plain rows beside a cut cell lose their own coupling to it (diagonal and neighbour term):
// the records' links take its place, and counting both would conduct the face twice.
void drop_plain_couplings(int i, int j, int k) {
  // The array of the neighbour across face f that holds its coefficient toward this cell.
  static constexpr DoubleArray kBack[6] = {DoubleArray::aeh, DoubleArray::awh, DoubleArray::anh,
                                           DoubleArray::ash, DoubleArray::auh, DoubleArray::adh};
  const PoolView aph = Field(DoubleArray::aph, 1);
  for (int f = 0; f < 6; ++f) {
    const int u[3] = {i + kAcross[f][0], j + kAcross[f][1], k + kAcross[f][2]};
    if (!inside(u[0], u[1], u[2]) || Is_HybridCell(u[0], u[1], u[2]) || held(u[0], u[1], u[2])) continue;
    const PoolView back = Field(kBack[f], 1);
    aph(u[0], u[1], u[2]) = static_cast<PoolReal>(aph(u[0], u[1], u[2]) + back(u[0], u[1], u[2]));
    back(u[0], u[1], u[2]) = 0;
  }
}

void capacity(HybridCell& rec) {
  if (rec.kind == 1) {
    // The fluid part: its own density when the properties gave one, else its cell's.
    rec.f1 = rec.density > 0.0 ? rec.density : double(Field(DoubleArray::rho, 1)(rec.i, rec.j, rec.k));
    rec.f2 = Medium_CpMain();
  } else {
    rec.f1 = rec.density;
    rec.f2 = rec.specificHeat;
  }
}

[[noreturn]] void negative_link(std::int32_t n, std::size_t m, std::int32_t code, double c) {
  using textio::E;
  using textio::I;
  const HybridCell& rec = hybrid_cells()(n);
  Diag_Line(" Hybrid link:" + I(n, 8) + I(static_cast<std::int64_t>(m), 5) + I(code, 8) + E(c, 16, 8));
  Set_Label("Sbr Assemble_HybridRows");
  console_line(" Negative heat conductance of cut cell #" + std::to_string(n) + " (cell " + std::to_string(rec.i) + "," +
               std::to_string(rec.j) + "," + std::to_string(rec.k) + "), link " + std::to_string(m) + " to " +
               (code > 0 ? "cut cell #" + std::to_string(code) : "the grid cell across face " + std::to_string(-code)) +
               ": " + E(c, 12, 4));
  Error_Stop(kErrHybridRecord);
  std::abort();  // Error_Stop does not return
}

// Conductance of a link to the plain grid cell across face f of the record's cell.
double grid_link(const HybridCell& rec, int f, const std::array<int, 3>& t) {
  static constexpr DoubleArray kLam[3] = {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z};
  const BlockMetrics& mt = grid().metrics[1];
  const std::size_t a = static_cast<std::size_t>(f / 2);
  const double W = rec.box[2 * a + 1] - rec.box[2 * a];
  const double D = a == 0 ? mt.dx[t[0]] : a == 1 ? mt.dy[t[1]] : mt.dz[t[2]];
  const double centre = a == 0 ? mt.xc[t[0]] : a == 1 ? mt.yc[t[1]] : mt.zc[t[2]];
  const double L = Field(kLam[a], 1)(t[0], t[1], t[2]);
  const double Ln = rec.conductivity[a];
  const double s = centre - rec.refPoint[a];
  const double A = rec.faceOpen[static_cast<std::size_t>(f)];
  const double denominator = W * L + D * Ln;
  if (denominator == 0.0) return 0.0;  // neither side conducts
  return A * (W + D) * L * Ln / denominator / s;
}

// Conductance of a link to another record: per axis along which the two nodes stand apart,
// the link's area on that axis over the two half extents in series.
double node_link(const HybridCell& n, const HybridCell& p, const std::array<double, 3>& area) {
  double c = 0.0;
  for (std::size_t a = 0; a < 3; ++a) {
    const double d = std::abs(p.refPoint[a] - n.refPoint[a]);
    if (d <= TinyReal) continue;
    const double Wn = n.box[2 * a + 1] - n.box[2 * a], Wp = p.box[2 * a + 1] - p.box[2 * a];
    const double Kn = n.conductivity[a], Kp = p.conductivity[a];
    const double denominator = Wp * Kn + Wn * Kp;
    if (denominator == 0.0) continue;
    c += std::abs(area[a]) * (Wn + Wp) * Kn * Kp / denominator / d;
  }
  return c;
}

}  // namespace

void Assemble_HybridRows() {
  HybridCells& hc = hybrid_cells();
  MarkingData& md = marking();
  const std::int32_t nrec = static_cast<std::int32_t>(hc.records.size());
  if (nrec == 0 || md.HybridLinks.size() < static_cast<std::size_t>(nrec)) return;
  GridBlock& g = grid();
  g.CurBlock = 1;
  Select_Block(1);
  const PoolView aph = Field(DoubleArray::aph, 1);
  if (!g_start.done) {
    g_start.done = true;
    const ConstPoolView th = Field(DoubleArray::th, 1);
    for (std::int32_t n = 1; n <= nrec; ++n)
      if (Hybrid_RowActive(n) && inside(hc(n).i, hc(n).j, hc(n).k)) hc(n).temperature = th(hc(n).i, hc(n).j, hc(n).k);
  }
  for (std::int32_t n = 1; n <= nrec; ++n) {
    const HybridCell& rec = hc(n);
    if (Hybrid_RowActive(n) && inside(rec.i, rec.j, rec.k) && first_active(rec.i, rec.j, rec.k) == n)
      drop_plain_couplings(rec.i, rec.j, rec.k);
  }
  for (std::int32_t n = 1; n <= nrec; ++n) {
    HybridCell& rec = hc(n);
    if (!Hybrid_RowActive(n) || !inside(rec.i, rec.j, rec.k)) continue;
    capacity(rec);
    HybridNeighbours& links = md.HybridLinks[static_cast<std::size_t>(n - 1)];
    const std::size_t count = links.codes.size();
    links.coefs.assign(count + 1, 0.0);  // sized once by the linking: no allocation here
    links.columns.resize(count, 0);
    links.targetCoefs.resize(count, 0.0);
    for (std::size_t m = 1; m <= count; ++m) {
      const std::int32_t code = links.codes[m - 1];
      double c = 0.0;
      links.columns[m - 1] = 0;
      links.targetCoefs[m - 1] = 0.0;
      if (code >= -6 && code <= -1) {
        const int f = -code - 1;
        const std::array<int, 3> t = {rec.i + kAcross[f][0], rec.j + kAcross[f][1], rec.k + kAcross[f][2]};
        // Across the block's boundary there is no cell to couple to.
        if (inside(t[0], t[1], t[2])) {
          c = grid_link(rec, f, t);
          if (!(c >= 0.0) || !std::isfinite(c)) negative_link(n, m, code, c);
          links.columns[m - 1] = global_index(t[0], t[1], t[2]);
          if (!held(t[0], t[1], t[2])) {
            aph(t[0], t[1], t[2]) = static_cast<PoolReal>(aph(t[0], t[1], t[2]) + c);
            links.targetCoefs[m - 1] = -c;
          }
        }
      } else if (code >= 1 && code <= nrec) {
        c = node_link(rec, hc(code), links.normalSums[m - 1]);
        if (!(c >= 0.0) || !std::isfinite(c)) negative_link(n, m, code, c);
        links.columns[m - 1] = hc(code).row;
      }
      links.coefs[m] = c;
    }
    double sum = 0.0;
    for (std::size_t m = 1; m <= count; ++m) {
      sum += links.coefs[m];
      links.coefs[m] = -links.coefs[m];
    }
    links.coefs[0] = sum;
  }
}

}  // namespace solver::heat
