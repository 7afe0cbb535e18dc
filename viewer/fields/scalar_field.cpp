#include "fields/scalar_field.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {

CScalarFieldBlock* CScalarField::AddBlock(const CGrid& grid, NodeValues* spare) {
  if (by_grid_.count(&grid)) return nullptr;
  auto block = std::make_unique<CScalarFieldBlock>();
  block->grid = &grid;
  if (spare) block->values = std::move(*spare);
  block->values.resize(grid.NodeTotal());
  block->stride_y = static_cast<std::size_t>(grid.GetNodeCount(0));
  block->stride_z = block->stride_y * static_cast<std::size_t>(grid.GetNodeCount(1));
  CScalarFieldBlock* raw = block.get();
  blocks_.push_back(std::move(block));
  by_grid_[&grid] = raw;
  return raw;
}

const CScalarFieldBlock* CScalarField::FindBlock(const CGrid* grid) const {
  const auto it = by_grid_.find(grid);
  return it == by_grid_.end() ? nullptr : it->second;
}

namespace {

// The extremes of a field are found stretch by stretch: a fixed-length pass the compiler keeps
// in vector registers (a compare and a select a lane, NaN falling through both), and only where
// a stretch holds a new extreme is its first position looked for, in values still in cache.
constexpr std::size_t kStretch = 2048;

struct StretchExtremes {
  float min = std::numeric_limits<float>::infinity();
  float max = -std::numeric_limits<float>::infinity();
  bool nan = false;
};

StretchExtremes ScanFullStretch(const float* v) {
  float mn = std::numeric_limits<float>::infinity(), mx = -mn;
  int nan = 0;
#pragma omp simd reduction(min : mn) reduction(max : mx) reduction(| : nan)
  for (std::size_t q = 0; q < kStretch; ++q) {
    const float x = v[q];
    nan |= x != x;
    mn = x < mn ? x : mn;
    mx = x > mx ? x : mx;
  }
  return {mn, mx, nan != 0};
}

StretchExtremes ScanStretch(const float* v, std::size_t n) {
  if (n == kStretch) return ScanFullStretch(v);
  StretchExtremes e;
  for (std::size_t q = 0; q < n; ++q) {
    const float x = v[q];
    e.nan = e.nan || std::isnan(x);
    if (x < e.min) e.min = x;
    if (x > e.max) e.max = x;
  }
  return e;
}

// The first position in [from, to) whose value equals `value` (never NaN), or `to`.
std::size_t FirstEqual(const float* v, std::size_t from, std::size_t to, float value) {
  for (std::size_t q = from; q < to; ++q)
    if (v[q] == value) return q;
  return to;
}

}  // namespace

void CScalarField::Finish() {
  has_valid_ = false;
  for (auto& b : blocks_) {
    b->mask.clear();
    // Node order (x fastest): the first extreme wins, NaN is no value. An infinite value is a
    // value: a stretch whose extremes stayed at their starting infinities is looked into too.
    const float* v = b->values.data();
    const std::size_t n = b->values.size();
    std::size_t lo = n, hi = n;
    float mn = 0, mx = 0;
    bool nan = false;
    for (std::size_t from = 0; from < n; from += kStretch) {
      const std::size_t to = std::min(n, from + kStretch);
      const StretchExtremes e = ScanStretch(v + from, to - from);
      nan = nan || e.nan;
      if (lo == n || e.min < mn) {
        const std::size_t at = FirstEqual(v, from, to, e.min);
        if (at < to) mn = v[at], lo = at;
      }
      if (hi == n || e.max > mx) {
        const std::size_t at = FirstEqual(v, from, to, e.max);
        if (at < to) mx = v[at], hi = at;
      }
    }
    if (nan) {
      b->mask.resize(n);
      for (std::size_t q = 0; q < n; ++q) b->mask[q] = std::isnan(v[q]) ? 0 : 1;
    }
    if (lo == n) continue;
    const auto point = [&](std::size_t q) {
      return b->grid->GetNodePoint(static_cast<int>(q % b->stride_y), static_cast<int>(q % b->stride_z / b->stride_y),
                                   static_cast<int>(q / b->stride_z));
    };
    if (!has_valid_ || mn < min_) {
      min_ = mn;
      min_at_ = point(lo);
    }
    if (!has_valid_ || mx > max_) {
      max_ = mx;
      max_at_ = point(hi);
    }
    has_valid_ = true;
  }
}

bool CScalarField::ValueAt(const CGrid& main, const Point3& p, double& value) const {
  GridLocation loc;
  if (!LocatePointInGrid(main, p, loc, false)) return false;
  const CScalarFieldBlock* b = FindBlock(loc.block);
  if (!b) return false;
  const auto w = loc.GetWeights();
  double sum = 0, weight = 0;
  for (int c = 0; c < 8; ++c) {
    const int di = c & 1, dj = (c >> 1) & 1, dk = (c >> 2) & 1;
    const std::size_t n = b->Index(loc.cell[0] + di, loc.cell[1] + dj, loc.cell[2] + dk);
    if (!b->Valid(n)) continue;
    const double wc = w[static_cast<std::size_t>(di)] * w[static_cast<std::size_t>(2 + dj)] * w[static_cast<std::size_t>(4 + dk)];
    sum += wc * b->values[n];
    weight += wc;
  }
  if (weight <= 0) return false;
  value = sum / weight;
  return true;
}

CScalarField* CScalarFieldContainer::AddField(const CSVarDescriptor* variable) {
  fields_.push_back(std::make_unique<CScalarField>(variable));
  return fields_.back().get();
}

CScalarField* CScalarFieldContainer::FindField(const CSVarDescriptor* variable) const {
  for (const auto& f : fields_)
    if (f->variable() == variable) return f.get();
  return nullptr;
}

CScalarField* CScalarFieldContainer::BuildMagnitudeField(const CVVarDescriptor& vector, const CSVarDescriptor* magnitude) {
  std::array<const CScalarField*, 3> c{};
  for (int a = 0; a < 3; ++a)
    if (!(c[static_cast<std::size_t>(a)] = FindComponentField(vector, a))) return nullptr;
  if (!magnitude || FindField(magnitude)) return nullptr;
  CScalarField* m = AddField(magnitude);
  for (const auto& bx : c[0]->blocks()) {
    const CScalarFieldBlock* by = c[1]->FindBlock(bx->grid);
    const CScalarFieldBlock* bz = c[2]->FindBlock(bx->grid);
    if (!by || !bz) continue;
    CScalarFieldBlock* out = m->AddBlock(*bx->grid, Spare(bx->grid->NodeTotal()));
    for (std::size_t q = 0; q < out->values.size(); ++q) {
      const double x = bx->values[q], y = by->values[q], z = bz->values[q];
      out->values[q] = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    }
  }
  return m;
}

void CScalarFieldContainer::Finish() {
  for (auto& f : fields_) f->Finish();
  spare_.clear();
}

void CScalarFieldContainer::AdoptBuffers(CScalarFieldContainer& other) {
  for (auto& f : other.fields_)
    for (auto& b : f->blocks_) spare_.push_back(std::move(b->values));
  other.fields_.clear();
}

NodeValues* CScalarFieldContainer::Spare(std::size_t size) {
  for (auto& s : spare_)
    if (s.size() == size) return &s;
  return nullptr;
}

}  // namespace viewer
