#include "fields/scalar_field.hpp"

#include <omp.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  if (values_deferred()) MakeDeferredValues();
  const auto it = by_grid_.find(grid);
  return it == by_grid_.end() ? nullptr : it->second;
}

namespace {

// The extremes of a field are found stretch by stretch: a fixed-length pass the compiler keeps
// in vector registers (a compare and a select a lane, NaN falling through both), and only where
// a stretch holds a new extreme is its first position looked for, in values still in cache.
constexpr std::size_t kStretch = 2048;
static_assert(CScalarField::kReadPiece % kStretch == 0, "the reader's pieces start at stretches");
constexpr std::size_t kChunk = 64 * kStretch;

// The scans are bound by memory, which a few threads fill: more would only wait their turn on a
// busy machine. A block of less than two chunks is scanned on the calling thread.
int ScanThreads(std::size_t nodes) {
  return nodes < 2 * kChunk ? 1 : std::min(omp_get_max_threads(), 4);
}

struct StretchExtremes {
  float min = std::numeric_limits<float>::infinity();
  float max = -std::numeric_limits<float>::infinity();
  bool nan = false;
};

// Several accumulators side by side: with one, each compare waits for the one before, and the
// scan ran at a third of the speed the memory gives.
StretchExtremes ScanFullStretch(const float* v) {
#if defined(__SSE2__)
  // Four named accumulators each (an array of them stayed in memory): min/max give their
  // second operand where x is NaN, so NaN is never taken.
  const __m128 inf = _mm_set1_ps(std::numeric_limits<float>::infinity()), ninf = _mm_set1_ps(-std::numeric_limits<float>::infinity());
  __m128 lo0 = inf, lo1 = inf, lo2 = inf, lo3 = inf, hi0 = ninf, hi1 = ninf, hi2 = ninf, hi3 = ninf;
  __m128 nan = _mm_setzero_ps();
  for (std::size_t q = 0; q < kStretch; q += 16) {
    const __m128 x0 = _mm_loadu_ps(v + q), x1 = _mm_loadu_ps(v + q + 4), x2 = _mm_loadu_ps(v + q + 8),
                 x3 = _mm_loadu_ps(v + q + 12);
    lo0 = _mm_min_ps(x0, lo0), lo1 = _mm_min_ps(x1, lo1), lo2 = _mm_min_ps(x2, lo2), lo3 = _mm_min_ps(x3, lo3);
    hi0 = _mm_max_ps(x0, hi0), hi1 = _mm_max_ps(x1, hi1), hi2 = _mm_max_ps(x2, hi2), hi3 = _mm_max_ps(x3, hi3);
    nan = _mm_or_ps(nan, _mm_or_ps(_mm_or_ps(_mm_cmpunord_ps(x0, x0), _mm_cmpunord_ps(x1, x1)),
                                   _mm_or_ps(_mm_cmpunord_ps(x2, x2), _mm_cmpunord_ps(x3, x3))));
  }
  alignas(16) float lo[4], hi[4];
  _mm_store_ps(lo, _mm_min_ps(_mm_min_ps(lo0, lo1), _mm_min_ps(lo2, lo3)));
  _mm_store_ps(hi, _mm_max_ps(_mm_max_ps(hi0, hi1), _mm_max_ps(hi2, hi3)));
  return {std::min({lo[0], lo[1], lo[2], lo[3]}), std::max({hi[0], hi[1], hi[2], hi[3]}), _mm_movemask_ps(nan) != 0};
#else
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
#endif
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

void BlockExtremes::Take(const float* v, std::size_t from, std::size_t count) {
  const StretchExtremes e = ScanStretch(v, count);
  nan = nan || e.nan;
  if (lo == n || e.min < mn) {
    const std::size_t at = FirstEqual(v, 0, count, e.min);
    if (at < count) mn = v[at], lo = from + at;
  }
  if (hi == n || e.max > mx) {
    const std::size_t at = FirstEqual(v, 0, count, e.max);
    if (at < count) mx = v[at], hi = from + at;
  }
}

namespace {

// One node's magnitude, as the deferred values and their range both take it.
double SquaredMagnitude(float x, float y, float z) {
  const double dx = x, dy = y, dz = z;
  return dx * dx + dy * dy + dz * dz;
}
float Magnitude(float x, float y, float z) { return static_cast<float>(std::sqrt(SquaredMagnitude(x, y, z))); }

// The first position in [0, count) whose magnitude is `value` (never NaN), or `count`.
std::size_t FirstMagnitude(const float* x, const float* y, const float* z, std::size_t count, float value) {
  for (std::size_t q = 0; q < count; ++q)
    if (Magnitude(x[q], y[q], z[q]) == value) return q;
  return count;
}

}  // namespace

void BlockExtremes::Merge(const BlockExtremes& later) {
  nan = nan || later.nan;
  if (later.lo != later.n && (lo == n || later.mn < mn)) mn = later.mn, lo = later.lo;
  if (later.hi != later.n && (hi == n || later.mx > mx)) mx = later.mx, hi = later.hi;
}

void BlockExtremes::TakeMagnitudes(const float* x, const float* y, const float* z, std::size_t from, std::size_t count) {
  // The rounded root grows with the sum of squares: the stretch's extreme magnitudes are those of
  // its extreme sums, and no root is taken but for them (and where a new extreme is looked for).
  double smin = std::numeric_limits<double>::infinity(), smax = -smin;
  int nans = 0;
  std::size_t q = 0;
#if defined(__SSE2__)
  {
    // Named accumulators as in the plain scan, two lanes each; the sums are SquaredMagnitude's,
    // term for term.
    __m128d lo0 = _mm_set1_pd(smin), lo1 = lo0, lo2 = lo0, lo3 = lo0, hi0 = _mm_set1_pd(smax), hi1 = hi0, hi2 = hi0,
            hi3 = hi0, nn = _mm_setzero_pd();
    const auto sum = [](__m128 fx, __m128 fy, __m128 fz) {
      const __m128d dx = _mm_cvtps_pd(fx), dy = _mm_cvtps_pd(fy), dz = _mm_cvtps_pd(fz);
      return _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(dz, dz));
    };
    const auto high = [](__m128 f) { return _mm_movehl_ps(f, f); };
    for (; q + 8 <= count; q += 8) {
      const __m128 x0 = _mm_loadu_ps(x + q), y0 = _mm_loadu_ps(y + q), z0 = _mm_loadu_ps(z + q);
      const __m128 x1 = _mm_loadu_ps(x + q + 4), y1 = _mm_loadu_ps(y + q + 4), z1 = _mm_loadu_ps(z + q + 4);
      const __m128d s0 = sum(x0, y0, z0), s1 = sum(high(x0), high(y0), high(z0)), s2 = sum(x1, y1, z1),
                    s3 = sum(high(x1), high(y1), high(z1));
      lo0 = _mm_min_pd(s0, lo0), lo1 = _mm_min_pd(s1, lo1), lo2 = _mm_min_pd(s2, lo2), lo3 = _mm_min_pd(s3, lo3);
      hi0 = _mm_max_pd(s0, hi0), hi1 = _mm_max_pd(s1, hi1), hi2 = _mm_max_pd(s2, hi2), hi3 = _mm_max_pd(s3, hi3);
      nn = _mm_or_pd(nn, _mm_or_pd(_mm_or_pd(_mm_cmpunord_pd(s0, s0), _mm_cmpunord_pd(s1, s1)),
                                   _mm_or_pd(_mm_cmpunord_pd(s2, s2), _mm_cmpunord_pd(s3, s3))));
    }
    alignas(16) double lo[2], hi[2];
    _mm_store_pd(lo, _mm_min_pd(_mm_min_pd(lo0, lo1), _mm_min_pd(lo2, lo3)));
    _mm_store_pd(hi, _mm_max_pd(_mm_max_pd(hi0, hi1), _mm_max_pd(hi2, hi3)));
    smin = std::min(lo[0], lo[1]);
    smax = std::max(hi[0], hi[1]);
    nans = _mm_movemask_pd(nn) != 0;
  }
#endif
  for (; q < count; ++q) {
    const double s = SquaredMagnitude(x[q], y[q], z[q]);
    nans |= s != s;
    smin = s < smin ? s : smin;
    smax = s > smax ? s : smax;
  }
  nan = nan || nans != 0;
  const float emin = static_cast<float>(std::sqrt(smin)), emax = static_cast<float>(std::sqrt(smax));
  if (lo == n || emin < mn) {
    const std::size_t at = FirstMagnitude(x, y, z, count, emin);
    if (at < count) mn = emin, lo = from + at;
  }
  if (hi == n || emax > mx) {
    const std::size_t at = FirstMagnitude(x, y, z, count, emax);
    if (at < count) mx = emax, hi = from + at;
  }
}

namespace {

// A mask where a block holds NaN (none otherwise).
void MaskNaN(CScalarFieldBlock& b, bool nan) {
  b.mask.clear();
  if (!nan) return;
  b.mask.resize(b.values.size());
  const long n = static_cast<long>(b.values.size());
  const float* v = b.values.data();
  std::uint8_t* m = b.mask.data();
#pragma omp parallel for schedule(dynamic, 65536) num_threads(ScanThreads(b.values.size()))
  for (long q = 0; q < n; ++q) m[q] = std::isnan(v[q]) ? 0 : 1;
}

// The extremes of nodes [0, n) found chunk by chunk side by side (each chunk stretch by stretch,
// take(extremes, from, count)) and merged in node order: the same as one pass from the start.
// Dynamic: a thread held up on a busy machine leaves its chunks to the others.
template <class Take>
BlockExtremes ScanInChunks(std::size_t n, Take&& take) {
  const long chunks = static_cast<long>((n + kChunk - 1) / kChunk);
  std::vector<BlockExtremes> found(static_cast<std::size_t>(chunks), BlockExtremes(n));
#pragma omp parallel for schedule(dynamic, 1) num_threads(ScanThreads(n))
  for (long c = 0; c < chunks; ++c) {
    const std::size_t from = static_cast<std::size_t>(c) * kChunk, to = std::min(n, from + kChunk);
    for (std::size_t at = from; at < to; at += kStretch) take(found[static_cast<std::size_t>(c)], at, std::min(kStretch, to - at));
  }
  BlockExtremes all(n);
  for (const BlockExtremes& f : found) all.Merge(f);
  return all;
}

// The blocks of the first part that the other two have too.
template <class F>
void ForEachPartBlock(const std::array<const CScalarField*, 3>& parts, F&& f) {
  for (const auto& bx : parts[0]->blocks()) {
    const CScalarFieldBlock* by = parts[1]->FindBlock(bx->grid);
    const CScalarFieldBlock* bz = parts[2]->FindBlock(bx->grid);
    if (by && bz) f(*bx, *by, *bz);
  }
}

}  // namespace

void CScalarField::TakeExtremes(const CScalarFieldBlock& b, const BlockExtremes& e) {
  if (e.lo == e.n) return;
  const auto point = [&](std::size_t q) {
    return b.grid->GetNodePoint(static_cast<int>(q % b.stride_y), static_cast<int>(q % b.stride_z / b.stride_y),
                                static_cast<int>(q / b.stride_z));
  };
  if (!has_valid_ || e.mn < min_) {
    min_ = e.mn;
    min_at_ = point(e.lo);
  }
  if (!has_valid_ || e.mx > max_) {
    max_ = e.mx;
    max_at_ = point(e.hi);
  }
  has_valid_ = true;
}

void CScalarField::Finish() {
  has_valid_ = false;
  if (values_deferred()) {
    // The magnitude's range from its parts, a stretch at a time, without keeping the values.
    ForEachPartBlock(parts_, [&](const CScalarFieldBlock& bx, const CScalarFieldBlock& by, const CScalarFieldBlock& bz) {
      const std::size_t n = bx.values.size();
      const float *x = bx.values.data(), *y = by.values.data(), *z = bz.values.data();
      const BlockExtremes e = ScanInChunks(n, [&](BlockExtremes& part, std::size_t from, std::size_t count) {
        part.TakeMagnitudes(x + from, y + from, z + from, from, count);
      });
      TakeExtremes(bx, e);
    });
    return;
  }
  for (auto& b : blocks_) {
    const float* v = b->values.data();
    const std::size_t n = b->values.size();
    // What the reader found piece by piece, else a scan now.
    const BlockExtremes e = b->read_extremes && b->read_extremes->n == n
                                ? *b->read_extremes
                                : ScanInChunks(n, [&](BlockExtremes& part, std::size_t from, std::size_t count) {
                                    part.Take(v + from, from, count);
                                  });
    b->read_extremes.reset();
    MaskNaN(*b, e.nan);
    TakeExtremes(*b, e);
  }
}

void CScalarField::TakeReadPiece(CScalarFieldBlock& block, std::size_t from, std::size_t count) {
  if (from == 0 || !block.read_extremes) block.read_extremes.emplace(block.values.size());
  for (std::size_t at = from; at < from + count; at += kStretch)
    block.read_extremes->Take(block.values.data() + at, at, std::min(kStretch, from + count - at));
}

BlockExtremes FillPieces(std::size_t n, float* values, bool (*fill)(void*, float*, std::size_t, std::size_t), void* context,
                         bool& filled) {
  const long pieces = static_cast<long>((n + CScalarField::kReadPiece - 1) / CScalarField::kReadPiece);
  std::vector<BlockExtremes> found(static_cast<std::size_t>(pieces), BlockExtremes(n));
  std::atomic<bool> failed{false};
  // Dynamic: a thread held up on a busy machine leaves its pieces to the others.
#pragma omp parallel for schedule(dynamic, 1) num_threads(ScanThreads(n))
  for (long c = 0; c < pieces; ++c) {
    if (failed.load(std::memory_order_relaxed)) continue;
    const std::size_t from = static_cast<std::size_t>(c) * CScalarField::kReadPiece,
                      count = std::min(CScalarField::kReadPiece, n - from);
    if (!fill(context, values + from, from, count)) {
      failed.store(true, std::memory_order_relaxed);
      continue;
    }
    for (std::size_t at = 0; at < count; at += kStretch)
      found[static_cast<std::size_t>(c)].Take(values + from + at, from + at, std::min(kStretch, count - at));
  }
  filled = !failed.load();
  BlockExtremes all(n);
  for (const BlockExtremes& f : found) all.Merge(f);
  return all;
}

void CScalarField::DeferMagnitude(const std::array<const CScalarField*, 3>& parts) {
  blocks_.clear();
  by_grid_.clear();
  parts_ = parts;
  deferred_.store(true, std::memory_order_release);
}

void CScalarField::MakeDeferredValues() const {
  const std::lock_guard<std::mutex> lock(making_);
  if (!values_deferred()) return;
  // Made once, under the lock, before any user sees a block (they see the blocks only once the
  // flag is down); the range found before stays.
  auto& self = const_cast<CScalarField&>(*this);
  ForEachPartBlock(parts_, [&](const CScalarFieldBlock& bx, const CScalarFieldBlock& by, const CScalarFieldBlock& bz) {
    CScalarFieldBlock* out = self.AddBlock(*bx.grid);
    const std::size_t n = out->values.size();
    float* m = out->values.data();
    const float *x = bx.values.data(), *y = by.values.data(), *z = bz.values.data();
    int nan = 0;
#pragma omp simd reduction(| : nan)
    for (std::size_t q = 0; q < n; ++q) {
      m[q] = Magnitude(x[q], y[q], z[q]);
      nan |= m[q] != m[q];
    }
    MaskNaN(*out, nan != 0);
  });
  self.deferred_.store(false, std::memory_order_release);
}

bool CScalarField::FindBoxExtremes(const CGrid* grid, const std::array<int, 3>& lo, const std::array<int, 3>& hi,
                                   BoxExtremes& out) const {
  std::array<const CScalarFieldBlock*, 3> parts{};
  const CScalarFieldBlock* own = nullptr;
  const bool deferred = values_deferred();
  if (deferred) {
    for (std::size_t a = 0; a < 3; ++a)
      if (!(parts[a] = parts_[a]->FindBlock(grid))) return false;
  } else {
    const auto it = by_grid_.find(grid);
    if (it == by_grid_.end()) return false;
    own = it->second;
  }
  const CScalarFieldBlock& shape = deferred ? *parts[0] : *own;
  for (int k = lo[2]; k <= hi[2]; ++k)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int i = lo[0]; i <= hi[0]; ++i) {
        const std::size_t q = shape.Index(i, j, k);
        double v = 0;
        if (deferred) {
          v = Magnitude(parts[0]->values[q], parts[1]->values[q], parts[2]->values[q]);
        } else {
          if (!own->Valid(q)) continue;
          v = own->values[q];
        }
        if (std::isnan(v)) continue;
        if (v < out.min) {
          out.min = v;
          out.min_at = {i, j, k};
        }
        if (v > out.max) {
          out.max = v;
          out.max_at = {i, j, k};
        }
      }
  return true;
}

bool CScalarField::ValueAt(const CGrid& main, const Point3& p, double& value) const {
  GridLocation loc;
  if (!LocatePointInGrid(main, p, loc, false)) return false;
  const CScalarFieldBlock* b = FindBlock(loc.block);
  if (!b) return false;
  return InterpolateInCell(*b, loc.cell, loc.GetWeights(), value);
}

bool InterpolateInCell(const CScalarFieldBlock& b, const std::array<int, 3>& cell, const std::array<double, 6>& w,
                       double& value) {
  // Through plain pointers: it runs once a sampled point (a fog's texel), and in an unoptimised
  // build each accessor is a call.
  const float* values = b.values.data();
  const std::uint8_t* mask = b.mask.empty() ? nullptr : b.mask.data();
  const double* wp = w.data();
  const std::size_t base = b.Index(cell[0], cell[1], cell[2]);
  double sum = 0, weight = 0;
  for (int c = 0; c < 8; ++c) {
    const int di = c & 1, dj = (c >> 1) & 1, dk = (c >> 2) & 1;
    const std::size_t n = base + static_cast<std::size_t>(di) + (dj != 0 ? b.stride_y : 0) + (dk != 0 ? b.stride_z : 0);
    if (mask != nullptr && mask[n] == 0) continue;
    const double wc = wp[di] * wp[2 + dj] * wp[4 + dk];
    sum += wc * values[n];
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
  m->DeferMagnitude(c);
  return m;
}

void CScalarFieldContainer::Finish() {
  // Each field's scans run side by side (the reader's fields have theirs already).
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
