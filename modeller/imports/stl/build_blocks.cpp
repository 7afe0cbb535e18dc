// The block approximation's driver: passes of cell marking (a parallel loop over x columns) and
// three sweeps (one thread each) until the sweep closest to the mesh volume asks for no line.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <new>
#include <sstream>
#include <thread>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/sweeps.hpp"

namespace modeller {
namespace {

// Bytes the system can still give without swapping (MemAvailable); the largest number when it
// cannot be read.
double AvailableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  double kib = 0;
  std::string unit;
  while (in >> key >> kib) {
    std::getline(in, unit);
    if (key == "MemAvailable:") return kib * 1024.0;
  }
  return 1e300;
}

// The caller's text with its one %d replaced by the value (and %% by %); nothing else of the
// text is read as a format.
std::string FormatPercent(const std::string& format, std::int32_t value) {
  std::string out;
  bool placed = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 'd' && !placed) {
        out += std::to_string(value);
        placed = true;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

// Where one pass reports: its own progress window (percentages 0 to 100), or the caller's shared
// one (this body's share of it), or nowhere.
class PassProgress {
 public:
  PassProgress(const ImportProgress& context, IBatchProgress* own) : context_(context), own_(own) {
    share_ = context.count > 0 ? 100 / context.count : 100;
    base_ = share_ * context.index;
  }
  // Marking: 0 to 70 of the pass.
  void Marked(std::int32_t done, std::int32_t total) {
    if (own_)
      Show(70 * done / std::max(total, 1));
    else if (share_ > 1)
      Show(base_ + static_cast<std::int32_t>(0.7 * share_) * done / std::max(total, 1));
  }
  // Sweeping: 70 to 100.
  void Swept(std::int32_t done, std::int32_t total) {
    if (own_)
      Show(70 + 30 * done / std::max(total, 1));
    else if (share_ > 1)
      Show(base_ + static_cast<std::int32_t>(0.7 * share_) +
           static_cast<std::int32_t>(done * 0.3 * share_ / std::max(total, 1)));
  }
  void Start() {
    if (own_) {
      own_->SetProgress(FormatPercent(kStlProgressText, 0), 0);
      last_ = 0;
    }
  }
  void Done() {
    if (own_) own_->SetProgress("Done.", 100);
  }
  bool Cancelled() const { return own_ && own_->IsCancelled(); }

 private:
  void Show(std::int32_t value) {
    if (value <= last_) return;
    last_ = value;
    if (own_)
      own_->SetProgress(FormatPercent(kStlProgressText, value), value);
    else if (context_.shared)
      context_.shared->SetProgress(FormatPercent(context_.format, value), value);
  }
  const ImportProgress& context_;
  IBatchProgress* own_;
  std::int32_t share_ = 100, base_ = 0, last_ = -1;
};

void MarkInsideCells(const PassGrid& grid, std::vector<std::uint8_t>& cells, PassProgress& progress) {
  const std::int32_t nx = grid.n[0], ny = grid.n[1], nz = grid.n[2];
  bool firstStopped = false;
  std::int32_t firstDone = 0;
#pragma omp parallel
  {
    std::vector<const CFacetBox*> scratch;
    CMeshVertex centre(0, 0, 0, kQueryPointKey);
    const bool first = omp_get_thread_num() == 0;
#pragma omp for schedule(dynamic)
    for (std::int32_t i = 0; i < nx; ++i) {
      if (first && firstStopped) continue;
      const GridLineList &lx = *grid.lines[0], &ly = *grid.lines[1], &lz = *grid.lines[2];
      centre.x = (lx[static_cast<std::size_t>(i)].coordinate + lx[static_cast<std::size_t>(i) + 1].coordinate) / 2;
      for (std::int32_t k = 0; k < nz; ++k) {
        centre.z = (lz[static_cast<std::size_t>(k)].coordinate + lz[static_cast<std::size_t>(k) + 1].coordinate) / 2;
        for (std::int32_t j = 0; j < ny; ++j) {
          centre.y = (ly[static_cast<std::size_t>(j)].coordinate + ly[static_cast<std::size_t>(j) + 1].coordinate) / 2;
          if (IsPointInMesh(grid.tree, &centre, false, scratch)) cells[grid.Cell(i, j, k)] = 1;
        }
      }
      if (first) {
        // Only the first thread reports; the progress shows the columns it has seen done.
        firstDone = std::max(firstDone, i + 1);
        progress.Marked(firstDone, nx);
        if (progress.Cancelled()) firstStopped = true;
      }
    }
  }
}

}  // namespace

bool CStlImportData::BuildBlocks(double& relativeError, std::int32_t& direction, const ImportProgress& context) {
  lastFailure_ = BuildBlocksFailure::kNone;
  passCount_ = 0;
  if (legend) legend->SetStageCount(9);
  if (!gridGiven && !CreateGridFromFacets(context.tell)) {
    lastFailure_ = BuildBlocksFailure::kGrid;
    return false;
  }
  // Without a volume no sweep can come closer to it than another, and no direction is chosen.
  if (!(std::fabs(meshVolume) > 0) || !std::isfinite(meshVolume)) {
    lastFailure_ = BuildBlocksFailure::kFlatBody;
    return false;
  }
  mesh.reset();
  tree.reset();
  GridLineList saved[3];
  SweepResult sweeps[3];
  int chosen = 0;
  for (;;) {
    PassGrid grid{};
    for (int a = 0; a < 3; ++a) {
      saved[a] = lines[a];
      grid.lines[a] = &saved[a];
      grid.n[a] = static_cast<std::int32_t>(std::max<std::size_t>(saved[a].size(), 1) - 1);
    }
    const double cellCount = static_cast<double>(grid.n[0]) * grid.n[1] * grid.n[2];
    std::vector<std::uint8_t> cells;
    bool allocated = cellCount <= context.maxCells && cellCount <= AvailableMemory();
    if (allocated) {
      try {
        cells.assign(static_cast<std::size_t>(cellCount), 0);
      } catch (const std::bad_alloc&) {
        allocated = false;
      }
    }
    if (!allocated) {
      if (context.tell) context.tell(kStlMemoryMessage);
      mesh.reset();
      tree.reset();
      lastFailure_ = BuildBlocksFailure::kMemory;
      return false;
    }
    grid.cells = &cells;
    ++passCount_;

    auto pass = [&](IBatchProgress* own) {
      if (!mesh) {
        mesh = BuildMeshFromFacets(facets);
        // Holes closed once stay closed; a chain that could not close does not close in a later
        // pass either, so the closing runs with the mesh's building only.
        CloseMeshHoles(*mesh);
      }
      if (!tree) tree = std::make_unique<CFacetTree>(*mesh);
      grid.tree = tree->root();
      PassProgress progress(context, own);
      progress.Start();
      MarkInsideCells(grid, cells, progress);
      const int reporting = ReportingDirection(grid.n);
      SweepReport report{[&](std::int32_t done, std::int32_t total) { progress.Swept(done, total); },
                         [&] { return progress.Cancelled(); }};
      std::thread threads[3];
      for (int d = 0; d < 3; ++d)
        threads[d] = std::thread(SweepDirection, std::cref(grid), d, d == reporting ? &report : nullptr,
                                 std::ref(sweeps[d]));
      for (std::thread& t : threads) t.join();
      progress.Done();
    };
    if ((context.ownDialog || context.count == 0) && context.runner)
      context.runner("Please Wait..", [&](IBatchProgress& own) { pass(&own); });
    else
      pass(nullptr);

    double best = 1e30;
    for (int d = 0; d < 3; ++d) {
      const double error = std::fabs(meshVolume - sweeps[d].volume) / std::fabs(meshVolume) * 100;
      if (error < best) {
        best = error;
        chosen = d;
      }
    }
    // The three sweeps' lines go in in a fixed order, so that the next pass's grid does not
    // depend on which thread ended first.
    for (const SweepResult& s : sweeps)
      for (const LineRequest& r : s.requests) lines[r.axis].Insert(r.coordinate, false, lines[r.axis].step());
    if (!sweeps[chosen].changed) break;
  }

  tree.reset();
  mesh.reset();
  for (int a = 0; a < 3; ++a) lines[a] = saved[a];
  directionVolume = sweeps[chosen].volume;
  blockVolume = 0.0;
  blocks.clear();
  for (const CellBox& box : sweeps[chosen].boxes) {
    if (box.merged) continue;
    ApproxBlock b;
    for (int a = 0; a < 3; ++a) {
      b.min[a] = lines[a][static_cast<std::size_t>(box.first[a])].coordinate;
      b.max[a] = lines[a][static_cast<std::size_t>(box.last[a]) + 1].coordinate;
    }
    blockVolume += (b.max[0] - b.min[0]) * (b.max[1] - b.min[1]) * (b.max[2] - b.min[2]);
    blocks.push_back(b);
  }
  relativeError = std::fabs(meshVolume - directionVolume) / std::fabs(meshVolume);
  direction = chosen;
  if (legend) legend->SetDetailText("");
  return true;
}

}  // namespace modeller
