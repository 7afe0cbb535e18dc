#include "modeller/imports/stl/sweeps.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"

namespace modeller {

void MergeAdjacentBoxes(int a, std::vector<CellBox>& boxes) {
  const int b = (a + 1) % 3, c = (a + 2) % 3;
  std::stable_sort(boxes.begin(), boxes.end(), [a](const CellBox& p, const CellBox& q) { return p.first[a] < q.first[a]; });
  // Only boxes of one cross-section can join; each group keeps the list's order.
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (!boxes[i].merged) groups[{boxes[i].first[b], boxes[i].last[b], boxes[i].first[c], boxes[i].last[c]}].push_back(i);
  for (auto& [key, members] : groups)
    for (std::size_t p = 0; p < members.size(); ++p) {
      CellBox& P = boxes[members[p]];
      if (P.merged) continue;
      for (std::size_t q = p + 1; q < members.size(); ++q) {
        CellBox& Q = boxes[members[q]];
        if (!Q.merged && Q.first[a] == P.last[a] + 1) {
          P.last[a] = Q.last[a];
          Q.merged = true;
        }
      }
    }
}

int ReportingDirection(const std::int32_t n[3]) {
  if (n[2] > n[0] && n[2] > n[1]) return 0;
  if (n[1] > n[0] && n[1] > n[2]) return 2;
  return 1;
}

namespace {

class Sweep {
 public:
  Sweep(const PassGrid& grid, SweepResult& out) : grid_(grid), out_(out) {
    for (int a = 0; a < 3; ++a) own_[a].CopyFrom(*grid.lines[a]), own_[a].SetStep(grid.lines[a]->step());
  }

  // The eight-sample estimate of a box's volume; asks for a line through the middle of each axis
  // along which two samples disagree.
  double SampleSlab(const double lo[3], const double hi[3]) {
    bool inside[2][2][2];
    CMeshVertex p(0, 0, 0, kQueryPointKey);
    int count = 0;
    for (int h = 0; h < 2; ++h)
      for (int m = 0; m < 2; ++m)
        for (int n = 0; n < 2; ++n) {
          p.x = lo[0] + (h / 2.0 + 0.25) * (hi[0] - lo[0]);
          p.y = lo[1] + (m / 2.0 + 0.25) * (hi[1] - lo[1]);
          p.z = lo[2] + (n / 2.0 + 0.25) * (hi[2] - lo[2]);
          inside[h][m][n] = IsPointInMesh(grid_.tree, &p, false, scratch_);
          count += inside[h][m][n] ? 1 : 0;
        }
    bool differs[3] = {false, false, false};
    for (int u = 0; u < 2; ++u)
      for (int v = 0; v < 2; ++v) {
        differs[0] = differs[0] || inside[0][u][v] != inside[1][u][v];
        differs[1] = differs[1] || inside[u][0][v] != inside[u][1][v];
        differs[2] = differs[2] || inside[u][v][0] != inside[u][v][1];
      }
    for (int a = 0; a < 3; ++a)
      if (differs[a]) {
        const double middle = (lo[a] + hi[a]) / 2;
        out_.requests.push_back({a, middle});
        if (own_[a].Insert(middle, false, own_[a].step())) out_.changed = true;
      }
    return (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]) * 0.125 * count;
  }

  // The volume of a run of cells along `d` from s to t with the cross-section of `box`.
  double RunVolume(int d, const CellBox& box) {
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = Line(a, box.first[a]);
      hi[a] = Line(a, box.last[a] + 1);
    }
    const std::int32_t s = box.first[d], t = box.last[d];
    double slabLo[3] = {lo[0], lo[1], lo[2]}, slabHi[3] = {hi[0], hi[1], hi[2]};
    slabLo[d] = Line(d, s);
    slabHi[d] = Line(d, s + 1);
    double volume = SampleSlab(slabLo, slabHi);
    if (s == t) return volume;
    slabLo[d] = Line(d, t);
    slabHi[d] = Line(d, t + 1);
    volume += SampleSlab(slabLo, slabHi);
    if (t > s + 1) {
      const int u = (d + 1) % 3, v = (d + 2) % 3;
      volume += (Line(d, t) - Line(d, s + 1)) * (hi[u] - lo[u]) * (hi[v] - lo[v]);
    }
    return volume;
  }

  void Run(int d, const SweepReport* report) {
    // The outer layer axis, the row axis and the run axis of each direction, and the axis a
    // layer's boxes merge along and the whole list's.
    static constexpr int kOuter[3] = {2, 0, 1}, kRow[3] = {1, 2, 0}, kLayerMerge[3] = {1, 2, 0}, kListMerge[3] = {2, 0, 1};
    const int outer = kOuter[d], row = kRow[d];
    const std::int32_t layers = grid_.n[outer];
    std::vector<CellBox> layer;
    for (std::int32_t o = 0; o < layers; ++o) {
      layer.clear();
      for (std::int32_t r = 0; r < grid_.n[row]; ++r) {
        std::int32_t start = -1;
        for (std::int32_t q = 0; q <= grid_.n[d]; ++q) {
          std::int32_t ijk[3];
          ijk[outer] = o;
          ijk[row] = r;
          ijk[d] = q;
          const bool in = q < grid_.n[d] && (*grid_.cells)[grid_.Cell(ijk[0], ijk[1], ijk[2])] == 1;
          if (in && start < 0) start = q;
          if (!in && start >= 0) {
            CellBox box;
            box.first[outer] = box.last[outer] = o;
            box.first[row] = box.last[row] = r;
            box.first[d] = start;
            box.last[d] = q - 1;
            out_.volume += RunVolume(d, box);
            layer.push_back(box);
            start = -1;
          }
        }
      }
      MergeAdjacentBoxes(kLayerMerge[d], layer);
      for (const CellBox& box : layer)
        if (!box.merged) out_.boxes.push_back(box);
      if (report) {
        if (report->progress) report->progress(o + 1, layers);
        if (report->cancelled && report->cancelled()) break;
      }
    }
    MergeAdjacentBoxes(kListMerge[d], out_.boxes);
  }

 private:
  double Line(int axis, std::int32_t index) const { return (*grid_.lines[axis])[static_cast<std::size_t>(index)].coordinate; }

  const PassGrid& grid_;
  SweepResult& out_;
  GridLineList own_[3];  // the pass's grid with this sweep's own lines: whether it changed it
  std::vector<const CFacetBox*> scratch_;
};

}  // namespace

void SweepDirection(const PassGrid& grid, int direction, const SweepReport* report, SweepResult& out) {
  out = SweepResult{};
  if (grid.n[0] <= 0 || grid.n[1] <= 0 || grid.n[2] <= 0) return;
  Sweep(grid, out).Run(direction, report);
}

}  // namespace modeller
