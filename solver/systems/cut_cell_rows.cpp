#include "systems/cut_cell_rows.hpp"

#include <array>

#include "codes/code_word.hpp"
#include "marking/hybrid_links.hpp"
#include "marking/marking_data.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

constexpr int kMaxChainSteps = 1000;
constexpr int kAcross[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

HybridNeighbours& links_of(std::int32_t r) { return marking().HybridLinks[static_cast<std::size_t>(r - 1)]; }

bool has_links(std::int32_t r) { return static_cast<std::size_t>(r) <= marking().HybridLinks.size(); }

std::array<int, 3> block1_size() {
  const GridBlock& g = grid();
  return {g.Ni[1], g.Nj[1], g.Nk[1]};
}

bool inside_block1(int i, int j, int k) {
  const auto n = block1_size();
  return i >= 1 && i <= n[0] && j >= 1 && j <= n[1] && k >= 1 && k <= n[2];
}

// Zero-based number of a cell of block 1 (the first block's cells come first).
int cell_number(int i, int j, int k) {
  const auto n = block1_size();
  return (i - 1) + n[0] * ((j - 1) + n[1] * (k - 1));
}

// The active scalar records in a cell's chain, in chain order.
template <class F>
void for_cell_records(int i, int j, int k, F&& f) {
  HybridCells& hc = hybrid_cells();
  std::int32_t r = Code_Index(Hybrid_ChainHead(i, j, k));
  for (int steps = 0; r > 0 && static_cast<std::size_t>(r) <= hc.records.size() && steps < kMaxChainSteps; ++steps) {
    if (Hybrid_RowActive(r) && has_links(r)) f(r);
    r = hc(r).next;
  }
}

// Zero-based column of link m of record r (-1 without an entry).
int link_column(std::int32_t r, std::size_t m) {
  const HybridCell& rec = hybrid_cells()(r);
  const std::int32_t code = links_of(r).codes[m - 1];
  if (!Hybrid_LinkHasEntry(code, rec.i, rec.j, rec.k)) return -1;
  if (code > 0) return hybrid_cells()(code).row - 1;
  const int* d = kAcross[-code - 1];
  return cell_number(rec.i + d[0], rec.j + d[1], rec.k + d[2]);
}

double storage(const HybridCell& rec) {
  if (!inside_block1(rec.i, rec.j, rec.k)) return 0.0;
  const double tau = Field(DoubleArray::tau, 1)(rec.i, rec.j, rec.k);
  return tau > 0.0 ? rec.f1 * rec.f2 * rec.volume / tau : 0.0;
}

}  // namespace

bool Hybrid_LinkHasEntry(std::int32_t code, int i, int j, int k) {
  if (code > 0) return Hybrid_RowActive(code) && hybrid_cells()(code).row > 0;
  if (code < -6 || code > -1) return false;
  const int* d = kAcross[-code - 1];
  return inside_block1(i + d[0], j + d[1], k + d[2]);
}

std::int32_t Hybrid_BoundaryLinks() {
  HybridCells& hc = hybrid_cells();
  std::int32_t n = 0;
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(hc.records.size()); ++r) {
    if (hc(r).row <= 0) continue;
    for (const std::int32_t code : links_of(r).codes)
      if (code >= -6 && code <= -1 && !Hybrid_LinkHasEntry(code, hc(r).i, hc(r).j, hc(r).k)) ++n;
  }
  return n;
}

std::int32_t Number_HybridRows(std::int64_t cells) {
  HybridCells& hc = hybrid_cells();
  std::int64_t row = cells;
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(hc.records.size()); ++r) {
    HybridCell& rec = hc(r);
    rec.row = 0;
    if (!Hybrid_RowActive(r) || !has_links(r) || !inside_block1(rec.i, rec.j, rec.k)) continue;
    rec.row = static_cast<std::int32_t>(++row);
  }
  return static_cast<std::int32_t>(row - cells);
}

CutCellRows Count_HybridRows(std::int64_t cells) {
  CutCellRows c;
  HybridCells& hc = hybrid_cells();
  amg::ExtraRows& x = c.rows;
  bool any = false;
  for (const HybridCell& rec : hc.records) any = any || rec.row > 0;
  if (!any) return c;
  const auto n = block1_size();
  x.slot.assign(static_cast<std::size_t>(n[0]) * n[1] * n[2], -1);
  x.face_start.assign(1, 0);
  int slots = 0;
  for (int k = 1; k <= n[2]; ++k)
    for (int j = 1; j <= n[1]; ++j)
      for (int i = 1; i <= n[0]; ++i) {
        bool cut = false;
        for_cell_records(i, j, k, [&](std::int32_t) { cut = true; });
        if (!cut) continue;
        x.slot[static_cast<std::size_t>(cell_number(i, j, k))] = slots++;
        for (int f = 0; f < 6; ++f) {
          for_cell_records(i, j, k, [&](std::int32_t r) {
            const std::vector<std::int32_t>& codes = links_of(r).codes;
            for (std::size_t m = 1; m <= codes.size(); ++m)
              if (codes[m - 1] == -(f + 1) && link_column(r, m) >= 0) {
                x.face_cols.push_back(hc(r).row - 1);
                c.face_links.emplace_back(r, static_cast<std::int32_t>(m));
              }
          });
          x.face_start.push_back(static_cast<int>(x.face_cols.size()));
        }
      }
  x.face_vals.assign(x.face_cols.size(), 0.0);
  x.row_start.assign(1, 0);
  for (std::int32_t r = 1; r <= static_cast<std::int32_t>(hc.records.size()); ++r) {
    if (hc(r).row <= 0) continue;
    c.row_records.push_back(r);
    x.cols.push_back(hc(r).row - 1);
    c.row_links.emplace_back(r, 0);
    HybridNeighbours& l = links_of(r);
    l.columns.assign(l.codes.size(), 0);
    for (std::size_t m = 1; m <= l.codes.size(); ++m) {
      const int col = link_column(r, m);
      if (col < 0) continue;
      l.columns[m - 1] = col + 1;
      x.cols.push_back(col);
      c.row_links.emplace_back(r, static_cast<std::int32_t>(m));
    }
    x.row_start.push_back(static_cast<int>(x.cols.size()));
  }
  x.vals.assign(x.cols.size(), 0.0);
  (void)cells;
  return c;
}

void Fill_HybridRows(CutCellRows& c) {
  HybridCells& hc = hybrid_cells();
  for (std::size_t e = 0; e < c.face_links.size(); ++e) {
    const auto [r, m] = c.face_links[e];
    c.rows.face_vals[e] = links_of(r).targetCoefs[static_cast<std::size_t>(m - 1)];
  }
  for (std::size_t e = 0; e < c.row_links.size(); ++e) {
    const auto [r, m] = c.row_links[e];
    const double coef = links_of(r).coefs[static_cast<std::size_t>(m)];
    c.rows.vals[e] = m == 0 ? storage(hc(r)) + coef : coef;
  }
}

void Hybrid_Vectors(const CutCellRows& c, std::int64_t first, std::vector<double>& x, std::vector<double>& b) {
  HybridCells& hc = hybrid_cells();
  for (std::size_t q = 0; q < c.row_records.size(); ++q) {
    const HybridCell& rec = hc(c.row_records[q]);
    double source = 0.0;
    if (rec.source >= 1 && static_cast<std::size_t>(rec.source) <= hc.sources.size()) {
      const HybridSource& s = hc.sources[static_cast<std::size_t>(rec.source - 1)];
      if (s.Vs != 0.0) source = s.Q * rec.volume / s.Vs;
    }
    const std::size_t u = static_cast<std::size_t>(first) + q;
    x[u] = rec.temperature;
    b[u] = source + storage(rec) * rec.temperature;
  }
}

void Hybrid_CopyBack(const CutCellRows& c, std::int64_t first, const std::vector<double>& x) {
  HybridCells& hc = hybrid_cells();
  for (std::size_t q = 0; q < c.row_records.size(); ++q)
    hc(c.row_records[q]).temperature = x[static_cast<std::size_t>(first) + q];
  const auto n = block1_size();
  const FieldView<double> th = ThR8Field(1);
  for (int k = 1; k <= n[2]; ++k)
    for (int j = 1; j <= n[1]; ++j)
      for (int i = 1; i <= n[0]; ++i) {
        if (c.rows.slot[static_cast<std::size_t>(cell_number(i, j, k))] < 0) continue;
        double V = 0.0, VT = 0.0, T = 0.0;
        int count = 0;
        for_cell_records(i, j, k, [&](std::int32_t r) {
          V += hc(r).volume;
          VT += hc(r).volume * hc(r).temperature;
          T += hc(r).temperature;
          ++count;
        });
        th(i, j, k) = V > 0.0 ? VT / V : T / count;
      }
}

}  // namespace solver
