// Open fractions and fluid volumes of tri-cells and cut cells as the flow kernels use them, and
// the per-closed-region sums of the mass residual.
#include <algorithm>
#include <cmath>

#include "core/cut_cell_tables.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "elements/earlier_starts.hpp"
#include "flow/predictor_kernels.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::flow {
namespace {
RunModule<ClosedRegionSums> sums;
}  // namespace

ClosedRegionSums& closed_region_sums() { return sums; }

double Tri_MidOpen(int a, std::int32_t code) { return Tri_MidOpen(cut_cells(), a, code); }

double Tri_HalfVolume(int a, bool high, std::int32_t code) { return Tri_HalfVolume(cut_cells(), a, high, code); }

double Tri_VolOpen(std::int32_t code) {
  if (code == 0) return 1.0;
  if (code >= kCutBlocked) return 0.0;
  if (code <= 12) return 0.5;
  // Cut by a corner plane: the fluid fraction is what the two half volumes of an axis hold.
  return Tri_HalfVolume(0, false, code) + Tri_HalfVolume(0, true, code);
}


}  // namespace solver::flow

namespace solver::flow {
namespace {

int entry_start(const VolElem& v, int a) {
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  return v.kind == kVolBlock ? lo[a] : hi[a] + 1;
}

bool line_in_box(const VolElem& v, int a, int p, int q) {
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  return p >= lo[pa] && p <= hi[pa] && q >= lo[qa] && q <= hi[qa];
}

}  // namespace

LineStarts::LineStarts(std::int32_t ib, std::int32_t e, int a) : ib_(ib), a_(a) {
  const VolElem& v = VolElemList(e, ib);
  skip_ = v.kind == kVolPorous;
  start_ = entry_start(v, a);
  if (skip_) return;
  const EarlierStarts earlier = Earlier_Starts(ib, e, a, StartRule::all_but_porous);
  n_same_ = earlier.n_same;
  same_ = earlier.same;
  n_near_ = earlier.n_near;
  near_ = earlier.near;
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  near_lo_[0] = earlier.near_lo[pa], near_hi_[0] = earlier.near_hi[pa];
  near_lo_[1] = earlier.near_lo[qa], near_hi_[1] = earlier.near_hi[qa];
}

bool LineStarts::taken_by_earlier(int p, int q) const {
  // Near the entry's box only the earlier entries that reach it can hold the line; elsewhere
  // (no sweep asks there) every earlier entry of the start is looked at.
  const bool near_box = p >= near_lo_[0] && p <= near_hi_[0] && q >= near_lo_[1] && q <= near_hi_[1];
  const std::int32_t* list = near_box ? near_ : same_;
  const int n = near_box ? n_near_ : n_same_;
  if (!near_box) Add_EarlierStartsScanned(n);
  for (int k = 0; k < n; ++k)
    if (line_in_box(VolElemList(list[k], ib_), a_, p, q)) return true;
  return false;
}

SweepEntries& sweep_entries() {
  thread_local SweepEntries entries;
  return entries;
}

void SweepEntries::form(const BlockArrays& A, int a, int t, int team) {
  const std::int32_t count = grid().N_VOLEL[A.ib];
  if (starts_.size() < static_cast<std::size_t>(count) + 1) starts_.resize(static_cast<std::size_t>(count) + 1);
  for (std::int32_t e = 1; e <= count; ++e) starts_[static_cast<std::size_t>(e)] = LineStarts(A.ib, e, a);
  const int threads = team > 0 ? team : omp_get_max_threads();
  const bool shared = A.parallel && threads > 1;
  // Across x a tile of up to 16 planes (a cache line of 4-byte reals), four tiles per thread at
  // least, as for_plane_tiles takes them; across y or z a plane on its own.
  const int width = t != 0 ? 1 : std::clamp(A.N[0] / (4 * (shared ? threads : 1)), 1, 16);
  tiles_.form(A.ib, count, t, width, [this](std::int32_t e) { return !starts_[static_cast<std::size_t>(e)].skip(); });
}

}  // namespace solver::flow
