#include "heat/passive_transfer.hpp"

#include "elements/twins.hpp"
#include "errors/error_stop.hpp"
#include "fields/grid_interpolation.hpp"
#include "heat/passive_grid.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The first passive block (in block order) holding an element with this identifier, and the
// element's index there; block 0 when none has one.
struct TwinPlace {
  std::int32_t block = 0, index = 0;
};

template <typename Ids>
TwinPlace find_twin(std::int32_t id, const BlockTable<std::int32_t>& counts, Ids ids) {
  const GridBlock& g = grid();
  for (std::int32_t b = 2; b <= g.NBlocks; ++b) {
    if (!Has_PassiveRecord(b)) continue;
    for (std::int32_t k = 1; k <= counts[b]; ++k)
      if (ids(k, b) == id) return {b, k};
  }
  return {};
}

}  // namespace

void Interp_FromBlock1(std::int32_t b) {
  const BlockGridAxes source = Passive_BlockAxes(1), target = Passive_BlockAxes(b);
  static constexpr struct {
    DoubleArray array;
    FieldPlacement placement;
  } kTransferred[] = {{DoubleArray::p, kCellCentred},
                      {DoubleArray::u, kFaceX},
                      {DoubleArray::v, kFaceY},
                      {DoubleArray::w, kFaceZ},
                      {DoubleArray::th, kCellCentred}};
  for (const auto& f : kTransferred)
    Interp_Field3d(source, Field(f.array, 1).span(), target, Field(f.array, b).span(), f.placement);
}

void Pair_PassiveTwins() {
  const GridBlock& g = grid();
  SolidStore& so = solids();
  HeatSourceStore& hs = heat_sources();
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= g.N_SOLID[1]; ++i) {
    const TwinPlace t =
        find_twin(so.id_SOLID(i, 1), g.N_SOLID, [&](std::int32_t k, std::int32_t b) { return so.id_SOLID(k, b); });
    if (t.block == 0) continue;
    SolidTwin(t.index, t.block) = i;
    SolidTwin(i, 1) = t.index;
    ++count;
  }
  for (std::int32_t i = 1; i <= g.N_HSRC[1]; ++i) {
    const TwinPlace t =
        find_twin(hs.id_HSRC(i, 1), g.N_HSRC, [&](std::int32_t k, std::int32_t b) { return hs.id_HSRC(k, b); });
    if (t.block == 0) continue;
    HsrcTwin(i, 1) = t.index;
    // A plane source is never a component of its own, so it does not count.
    if (!hs.isPlane_HSRC(i, 1)) ++count;
  }
  twins().N_Twin = count;
}


}  // namespace solver
