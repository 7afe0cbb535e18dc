// A block's volume-list entries by the tiles of planes across an axis that their boxes meet, so a
// sweep that walks every entry's lines shares one parallel region among the whole block's tiles
// (a thread takes a tile and, in list order, the part of each entry's lines in it) instead of
// one region per entry: on a board of 10,000 bodies that woke the team some 370,000 times a pass,
// and with threads that sleep between regions (a busy machine) the pass cost three times as much.
// A line lies in one plane, so a plane's lines keep the order the entries gave them and the
// results do not depend on the tiles.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "elements/element_lists.hpp"

namespace solver {

class EntryTiles {
 public:
  // Tiles of `width` planes along axis t (0..2) over the planes the kept entries of block ib
  // reach; keep(e) says which entries take part. Grows its lists only, so a run's later sweeps
  // allocate nothing. Called outside parallel regions.
  template <class Keep>
  void form(std::int32_t ib, std::int32_t count, int t, int width, Keep&& keep) {
    width_ = std::max(1, width);
    int p_lo = INT_MAX, p_hi = INT_MIN;
    const auto kept = [&](std::int32_t e) {
      const VolElem& v = VolElemList(e, ib);
      return box_lo(v, t) <= box_hi(v, t) && keep(e);
    };
    for (std::int32_t e = 1; e <= count; ++e)
      if (kept(e)) {
        p_lo = std::min(p_lo, box_lo(VolElemList(e, ib), t));
        p_hi = std::max(p_hi, box_hi(VolElemList(e, ib), t));
      }
    first_plane_ = p_lo;
    tiles_ = p_hi >= p_lo ? (p_hi - p_lo) / width_ + 1 : 0;
    first_.assign(static_cast<std::size_t>(tiles_) + 1, 0);
    // Counted, summed and filled in list order: each tile's entries come out ascending.
    for (std::int32_t e = 1; e <= count; ++e)
      if (kept(e))
        for (int k = tile_of(box_lo(VolElemList(e, ib), t)); k <= tile_of(box_hi(VolElemList(e, ib), t)); ++k)
          ++first_[static_cast<std::size_t>(k) + 1];
    for (int k = 0; k < tiles_; ++k) first_[static_cast<std::size_t>(k) + 1] += first_[static_cast<std::size_t>(k)];
    if (entries_.size() < static_cast<std::size_t>(first_.back()))
      entries_.resize(static_cast<std::size_t>(first_.back()));
    fill_.assign(first_.begin(), first_.end());
    for (std::int32_t e = 1; e <= count; ++e)
      if (kept(e))
        for (int k = tile_of(box_lo(VolElemList(e, ib), t)); k <= tile_of(box_hi(VolElemList(e, ib), t)); ++k)
          entries_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(k)]++)] = e;
  }

  int tiles() const { return tiles_; }
  int first(int k) const { return first_plane_ + k * width_; }
  int last(int k) const { return first(k) + width_ - 1; }
  // The kept entries whose boxes meet tile k, ascending.
  std::span<const std::int32_t> entries(int k) const {
    const auto at = static_cast<std::size_t>(first_[static_cast<std::size_t>(k)]);
    return {entries_.data() + at, static_cast<std::size_t>(first_[static_cast<std::size_t>(k) + 1]) - at};
  }

  static int box_lo(const VolElem& v, int t) { return t == 0 ? v.iBeg : t == 1 ? v.jBeg : v.kBeg; }
  static int box_hi(const VolElem& v, int t) { return t == 0 ? v.iEnd : t == 1 ? v.jEnd : v.kEnd; }

 private:
  int tile_of(int plane) const { return (plane - first_plane_) / width_; }

  int first_plane_ = 0, width_ = 1, tiles_ = 0;
  std::vector<std::int32_t> first_, fill_, entries_;
};

}  // namespace solver
