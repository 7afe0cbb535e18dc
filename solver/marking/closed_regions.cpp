#include "marking/closed_regions.hpp"
#include "state/progress_record.hpp"

#include <algorithm>
#include <new>
#include <vector>

#include "codes/code_word.hpp"
#include "core/cut_cell_tables.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {

namespace {

// The set-up stage of the closed-region check in the progress records.
constexpr std::int32_t kClosedRegionStage = 3;

struct QueueEntry {
  std::int32_t b, i, j, k;
};

struct BlockArrays {
  FieldView<std::int32_t> cell, fx, fy, fz, tri, grdBlk;
};

bool separating_face(std::int32_t word) {
  const std::int32_t k = Code_Kind(word);
  return k == kFacePlate || k == kFaceWall || k == kFaceSymm || k == kFaceMsrc;
}
bool closed_cell(std::int32_t word) {
  const std::int32_t k = Code_Kind(word);
  return k == kCellSolid || k == kCellCovered;
}

class RegionSearch {
 public:
  explicit RegionSearch(const FaceOpenTables& open) : open_(open) {}

  void run() {
    const GridBlock& g = grid();
    const std::int32_t nb = g.NBlocks;
    marks_.assign(1, nb);
    arrays_.assign(1, nb);
    std::int64_t total = 0;
    for (std::int32_t b = 1; b <= nb; ++b) {
      arrays_[b] = {IntField(IntArray::idCell, b), IntField(IntArray::idFaceX, b), IntField(IntArray::idFaceY, b),
                    IntField(IntArray::idFaceZ, b),  IntField(IntArray::idTri, b),   IntField(IntArray::idGrdBlk, b)};
      const int ni = g.Ni[b], nj = g.Nj[b], nk = g.Nk[b];
      const std::int64_t n = static_cast<std::int64_t>(ni) * nj * nk;
      total += n;
      try {
        marks_[b].assign(static_cast<std::size_t>(n), -1);
      } catch (const std::bad_alloc&) {
        Error_Stop(42);
      }
      // Overlap layers never join a region.
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i)
            if ((i == 1 && Side_Overlap(b, kXLow) == 1) || (i == ni && Side_Overlap(b, kXHigh) == 1) ||
                (j == 1 && Side_Overlap(b, kYLow) == 1) || (j == nj && Side_Overlap(b, kYHigh) == 1) ||
                (k == 1 && Side_Overlap(b, kZLow) == 1) || (k == nk && Side_Overlap(b, kZHigh) == 1))
              mark(b, i, j, k) = 0;
    }
    try {
      queue_.assign(static_cast<std::size_t>(total), QueueEntry{});
    } catch (const std::bad_alloc&) {
      Error_Stop(42);
    }
    seed_open_faces();
    for (std::int32_t b = 1; b <= nb; ++b) {
      const int ni = g.Ni[b], nj = g.Nj[b], nk = g.Nk[b];
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            if (mark(b, i, j, k) != -1) continue;
            if (closed_cell(arrays_[b].cell(i, j, k))) {
              mark(b, i, j, k) = 0;
              continue;
            }
            if (head_ > tail_) {
              ++counter_;
              visit(b, i, j, k, counter_);
            }
            spread_queue();
            // A cell that the pending spread did not reach opens a region of its own, so every
            // fluid cell ends with a region number 1..NClosedRegions.
            if (mark(b, i, j, k) == -1) {
              ++counter_;
              visit(b, i, j, k, counter_);
              spread_queue();
            }
          }
    }
  }

  std::int32_t regions() const { return counter_ > 0 ? counter_ : 1; }
  std::vector<std::int32_t>& marks(std::int32_t b) { return marks_[b]; }

 private:
  // Spreads the current region from every queued cell until the queue is used up.
  void spread_queue() {
    for (; head_ <= tail_; ++head_) spread(head_, counter_);
  }

  std::int32_t& mark(std::int32_t b, int i, int j, int k) {
    const GridBlock& g = grid();
    const std::size_t ni = static_cast<std::size_t>(g.Ni[b]), nj = static_cast<std::size_t>(g.Nj[b]);
    return marks_[b][static_cast<std::size_t>(i - 1) + ni * (static_cast<std::size_t>(j - 1) + nj * (k - 1))];
  }

  void seed_open_faces() {
    const GridBlock& g = grid();
    for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
      const BlockArrays& a = arrays_[b];
      const int n[3] = {g.Ni[b], g.Nj[b], g.Nk[b]};
      for (int side = 0; side < 6; ++side) {
        if (b != 1 && Side_Overlap(b, side) != 0) continue;
        const int axis = side / 2 + 1;
        const bool low = side % 2 == 0;
        const int face = low ? 0 : n[axis - 1];
        const int inner = low ? 1 : n[axis - 1];
        const FieldView<std::int32_t>& faces = axis == 1 ? a.fx : axis == 2 ? a.fy : a.fz;
        const int ua = First_InPlane(axis), ub = Second_InPlane(axis);
        for (int p = 1; p <= n[ua - 1]; ++p)
          for (int q = 1; q <= n[ub - 1]; ++q) {
            int fi[3], ci[3];
            fi[axis - 1] = face;
            ci[axis - 1] = inner;
            fi[ua - 1] = ci[ua - 1] = p;
            fi[ub - 1] = ci[ub - 1] = q;
            const std::int32_t fk = Code_Kind(faces(fi[0], fi[1], fi[2]));
            if (fk == kFaceWall || fk == kFaceSymm || fk == kFaceCyclic) continue;
            const std::int32_t ck = Code_Kind(a.cell(ci[0], ci[1], ci[2]));
            if (ck != kCellFluid && ck != kCellPorous) continue;
            if (counter_ == 0) counter_ = 1;
            visit(b, ci[0], ci[1], ci[2], counter_);
          }
      }
    }
  }

  void visit(std::int32_t b, int i, int j, int k, std::int32_t region) {
    std::int32_t& m = mark(b, i, j, k);
    if (m != -1) return;
    if (closed_cell(arrays_[b].cell(i, j, k))) {
      m = 0;
      return;
    }
    m = region;
    ++tail_;
    queue_[static_cast<std::size_t>(tail_ - 1)] = {b, i, j, k};
  }

  double open(int face, std::int32_t code) const {
    if (code < 0 || code > 53) return 1.0;  // not a tri-cell code
    return open_[static_cast<std::size_t>(face)][static_cast<std::size_t>(code)];
  }

  void spread(std::int64_t q, std::int32_t region) {
    const QueueEntry e = queue_[static_cast<std::size_t>(q - 1)];
    const std::int32_t b = e.b;
    const int i = e.i, j = e.j, k = e.k;
    const GridBlock& g = grid();
    const int ni = g.Ni[b], nj = g.Nj[b], nk = g.Nk[b];
    const BlockArrays& a = arrays_[b];
    const std::int32_t own = a.tri(i, j, k);
    auto neighbour = [&](bool exists, int ni2, int nj2, int nk2, std::int32_t faceWord, int ownFace, int nbFace) {
      if (!exists) return;
      if (separating_face(faceWord)) return;
      if (closed_cell(a.cell(i, j, k)) || closed_cell(a.cell(ni2, nj2, nk2))) return;
      if (open(ownFace, own) < kTinyReal || open(nbFace, a.tri(ni2, nj2, nk2)) < kTinyReal) return;
      visit(b, ni2, nj2, nk2, region);
    };
    neighbour(i > 1 + Side_Overlap(b, kXLow), i - 1, j, k, a.fx(i - 1, j, k), kXLow, kXHigh);
    neighbour(i < ni - Side_Overlap(b, kXHigh), i + 1, j, k, a.fx(i, j, k), kXHigh, kXLow);
    neighbour(j > 1 + Side_Overlap(b, kYLow), i, j - 1, k, a.fy(i, j - 1, k), kYLow, kYHigh);
    neighbour(j < nj - Side_Overlap(b, kYHigh), i, j + 1, k, a.fy(i, j, k), kYHigh, kYLow);
    neighbour(k > 1 + Side_Overlap(b, kZLow), i, j, k - 1, a.fz(i, j, k - 1), kZLow, kZHigh);
    neighbour(k < nk - Side_Overlap(b, kZHigh), i, j, k + 1, a.fz(i, j, k), kZHigh, kZLow);

    // Cyclic partners at the other end of the grid line.
    if (i == 1 && Code_Kind(a.fx(0, j, k)) == kFaceCyclic) visit(b, ni, j, k, region);
    else if (i == ni && Code_Kind(a.fx(ni, j, k)) == kFaceCyclic) visit(b, 1, j, k, region);
    if (j == 1 && Code_Kind(a.fy(i, 0, k)) == kFaceCyclic) visit(b, i, nj, k, region);
    else if (j == nj && Code_Kind(a.fy(i, nj, k)) == kFaceCyclic) visit(b, i, 1, k, region);
    if (k == 1 && Code_Kind(a.fz(i, j, 0)) == kFaceCyclic) visit(b, i, j, nk, region);
    else if (k == nk && Code_Kind(a.fz(i, j, nk)) == kFaceCyclic) visit(b, i, j, 1, region);

    // Across a zonal interface.
    const std::int32_t entry = a.grdBlk(i, j, k);
    const ZonalIfaceList& list = zonal().ZonalIfaces.contains(b) ? zonal().ZonalIfaces[b] : empty_;
    if (entry < 1 || entry > list.nFaces) return;
    const ZonalFace& f = list.face(entry);
    if (f.flags & 1) return;
    if (f.i != i || f.j != j || f.k != k) console_line("Error! incorrect block interface!");
    const int axis = Axis_Of_Code(f.axisCode);
    const int s = f.side;
    const int ownShift = (s + 1) / 2, nbShift = (1 - s) / 2;
    auto face_word = [](const BlockArrays& arr, int ax, int fi, int fj, int fk) {
      return ax == 1 ? arr.fx(fi, fj, fk) : ax == 2 ? arr.fy(fi, fj, fk) : arr.fz(fi, fj, fk);
    };
    const int oi = i - (axis == 1 ? ownShift : 0), oj = j - (axis == 2 ? ownShift : 0), ok = k - (axis == 3 ? ownShift : 0);
    if (Code_Kind(a.cell(i, j, k)) == kCellSolid || separating_face(face_word(a, axis, oi, oj, ok))) return;
    for (std::int32_t c = f.first; c < f.first + f.count; ++c) {
      const ZonalConn& conn = list.conn(c);
      if (!marks_.contains(conn.nb)) continue;
      const BlockArrays& na = arrays_[conn.nb];
      const int fi = conn.i - (axis == 1 ? nbShift : 0), fj = conn.j - (axis == 2 ? nbShift : 0),
                fk = conn.k - (axis == 3 ? nbShift : 0);
      if (Code_Kind(na.cell(conn.i, conn.j, conn.k)) == kCellSolid || separating_face(face_word(na, axis, fi, fj, fk)))
        continue;
      // Only the block's own cells carry marks; a connection to a ghost cell joins nothing.
      const GridBlock& gg = grid();
      if (conn.i < 1 || conn.i > gg.Ni[conn.nb] || conn.j < 1 || conn.j > gg.Nj[conn.nb] || conn.k < 1 ||
          conn.k > gg.Nk[conn.nb])
        continue;
      visit(conn.nb, conn.i, conn.j, conn.k, region);
    }
  }

  const FaceOpenTables& open_;
  BlockTable<std::vector<std::int32_t>> marks_;
  BlockTable<BlockArrays> arrays_;
  std::vector<QueueEntry> queue_;
  std::int64_t head_ = 1, tail_ = 0;
  std::int32_t counter_ = 0;
  ZonalIfaceList empty_;
};

}  // namespace

FaceOpenTables Tri_FaceOpenTables() {
  const CutCellTables& cut = cut_cells();
  FaceOpenTables open{};
  // Columns of the cut tables: x low, x mid, x high, y low, y mid, y high, z low, z mid, z high.
  constexpr int kColumn[6] = {0, 2, 3, 5, 6, 8};
  for (int face = 0; face < 6; ++face)
    for (int code = 0; code < kCutKinds; ++code)
      open[static_cast<std::size_t>(face)][static_cast<std::size_t>(code)] =
          cut.CutFaceOpen[static_cast<std::size_t>(code)][static_cast<std::size_t>(kColumn[face])];
  return open;
}

void Check_ClosedRegions() {
  if (task().Only_Heat) return;
  Find_ClosedRegions(Tri_FaceOpenTables());
  MarkingData& md = marking();
  md.ClosedFlow = md.NClosedRegions > 1 || md.EnclosureSealed;
  Out_Stat(100, kClosedRegionStage);
  if (md.NClosedRegions > 1) console_line("  Number of closed regions:" + textio::I(md.NClosedRegions, 5));
  console_line("  Check of the closed regions: done.");
  console_line("");
}

void Find_ClosedRegions(const FaceOpenTables& open) {
  RegionSearch search(open);
  search.run();
  MarkingData& md = marking();
  md.NClosedRegions = search.regions();
  task().NClosedRegions = md.NClosedRegions;
  trackers().NRegions = md.NClosedRegions;
  Alloc_ClosedRegions();
  const GridBlock& g = grid();
  md.RegionOfCell.assign(1, g.NBlocks);
  if (md.NClosedRegions <= 1) return;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    std::vector<std::int32_t>& marks = search.marks(b);
    // Fluid cells of an overlap layer (mark 0) and any cell left at -1 take the region of the
    // nearest own cell, or region 1, so that no fluid cell indexes a region array with 0 or -1.
    const FieldView<std::int32_t> cells = IntField(IntArray::idCell, b);
    const int n[3] = {g.Ni[b], g.Nj[b], g.Nk[b]};
    auto at = [&](int i, int j, int k) -> std::int32_t& {
      return marks[static_cast<std::size_t>(i - 1) +
                   static_cast<std::size_t>(n[0]) * (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(n[1]) * (k - 1))];
    };
    auto clamp_own = [&](int v, int axis) {
      const int lo = 1 + Side_Overlap(b, Low_Side(axis)), hi = n[axis - 1] - Side_Overlap(b, High_Side(axis));
      return lo > hi ? v : std::min(std::max(v, lo), hi);
    };
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) {
          if (at(i, j, k) > 0 || closed_cell(cells(i, j, k))) continue;
          const std::int32_t inner = at(clamp_own(i, 1), clamp_own(j, 2), clamp_own(k, 3));
          at(i, j, k) = inner > 0 ? inner : 1;
        }
    md.RegionOfCell[b] = std::move(marks);
  }
}

}  // namespace solver
