// The cutting of pieces after an edit: only the objects the edit changed and their neighbours
// are cut again; every other object keeps what the cutting before gave it. An object's pieces
// depend on its own box and kinds and on the later objects near it in walk order, each cutting
// it whole in turn, so an object whose record and whose near later objects are as before comes
// out as before.
#include <algorithm>
#include <cstdint>

#include "modeller/grid/preproc/box_query_tree.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {
namespace {

// Up to this many objects to look around, a walk over all boxes costs less than building the
// box tree over them.
constexpr std::size_t kWalkedLookups = 32;

bool Meet(const TBox3D& a, const TBox3D& b) {
  return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax && a.zmin <= b.zmax &&
         b.zmin <= a.zmax;
}

bool SameBox(const TBox3D& a, const TBox3D& b) {
  return a.xmin == b.xmin && a.ymin == b.ymin && a.zmin == b.zmin && a.xmax == b.xmax && a.ymax == b.ymax &&
         a.zmax == b.zmax;
}

}  // namespace

CPreprocModelData::Cutting CPreprocModelData::TakeCutting() {
  Cutting cutting{std::move(cut_records_), cut_model_box_, cut_tolerance_};
  cut_records_.clear();
  return cutting;
}

void CPreprocModelData::GiveCutting(Cutting cutting) {
  if (!cut_records_.empty()) return;
  cut_records_ = std::move(cutting.records);
  cut_model_box_ = cutting.model_box;
  cut_tolerance_ = cutting.tolerance;
}

bool CPreprocModelData::IsRoom(std::size_t index) const {
  const auto i = static_cast<std::int32_t>(index);
  return i == floor_index_ || i == ceiling_index_;
}

bool CPreprocModelData::CutAsBefore(const CutRecord& record, std::size_t index) const {
  const CPreprocObj& o = *objects_[index];
  return record.props_kind == o.props_kind_ && record.geom_kind == o.geom_kind_ && record.room == IsRoom(index) &&
         SameBox(record.box, o.box_);
}

CPreprocModelData::CutRecord CPreprocModelData::RecordOf(std::size_t index) const {
  const CPreprocObj& o = *objects_[index];
  return CutRecord{o.box_, o.props_kind_, o.geom_kind_, IsRoom(index), o.split_};
}

bool CPreprocModelData::RecutChanged(const std::vector<TBox3D>& grown, double grow, BoxQueryTree& near, bool& built) {
  const std::size_t n = objects_.size(), m = cut_records_.size();
  if (m == 0 || n == 0 || !SameBox(cut_model_box_, model_box_) || !(cut_tolerance_ == tolerance_)) return false;
  // The objects as before at both ends of the walk; between them the edit's (moved, resized,
  // inserted, deleted or regrouped ones, and any whose place in the walk it changed).
  std::size_t head = 0;
  while (head < n && head < m && CutAsBefore(cut_records_[head], head)) ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && CutAsBefore(cut_records_[m - 1 - tail], n - 1 - tail)) ++tail;
  // The objects whose grown boxes meet `box` (all of them through the tree once many are asked
  // about, else those from `first` to before `end`).
  std::size_t lookups = 0;
  const auto query = [&](const TBox3D& box, std::size_t first, std::size_t end, const auto& visit) {
    if (!built && ++lookups > kWalkedLookups) {
      near.Build(grown);
      built = true;
    }
    if (built) {
      near.Query(box, [&](std::int32_t i) { visit(static_cast<std::size_t>(i)); });
      return;
    }
    for (std::size_t i = first; i < end; ++i)
      if (Meet(grown[i], box)) visit(i);
  };
  std::vector<char> recut(n, 0);
  for (std::size_t i = head; i < n - tail; ++i) recut[i] = 1;
  // An earlier object near a changed one, where it is now or where it was, is cut again; the
  // later ones never see an earlier object's change.
  const auto mark_earlier = [&](const TBox3D& box) {
    query(box, 0, head, [&](std::size_t i) {
      if (i < head) recut[i] = 1;
    });
  };
  for (std::size_t i = head; i < n - tail; ++i) mark_earlier(grown[i]);
  for (std::size_t j = head; j < m - tail; ++j) {
    TBox3D was = cut_records_[j].box;
    was.Inflate(grow);
    mark_earlier(was);
  }
  const auto count = static_cast<std::size_t>(std::count(recut.begin(), recut.end(), 1));
  if (count > n / 2) return false;

  // Each object to cut again, cut by the later objects near it in walk order, as the whole
  // cutting does; those later objects are still whole here (the kept pieces go in after).
  pair_visits_ = 0;
  std::vector<std::uint32_t> later;
  for (std::size_t ri = 0; ri < n; ++ri) {
    if (recut[ri] == 0) continue;
    later.clear();
    query(grown[ri], ri + 1, n, [&later, ri](std::size_t qi) {
      if (qi > ri) later.push_back(static_cast<std::uint32_t>(qi));
    });
    pair_visits_ += static_cast<std::int64_t>(later.size());
    std::sort(later.begin(), later.end());
    for (const std::uint32_t qi : later) CutEarlierByLater(ri, qi);
  }
  std::vector<CutRecord> records(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (recut[i] != 0) {
      objects_[i]->split_.BuildOutlineEdges();
      records[i] = RecordOf(i);
    } else {
      CutRecord& kept = cut_records_[i < head ? i : i + m - n];
      objects_[i]->split_ = kept.split;
      records[i] = std::move(kept);
    }
  }
  cut_records_ = std::move(records);
  recut_objects_ = static_cast<std::int64_t>(count);
  return true;
}

}  // namespace modeller
