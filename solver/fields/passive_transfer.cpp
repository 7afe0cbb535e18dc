#include "fields/passive_transfer.hpp"

#include "blocks/array_pools.hpp"
#include "blocks/grid_block.hpp"
#include "elements/twins.hpp"
#include "errors/error_stop.hpp"
#include "fields/grid_interpolation.hpp"
#include "fields/passive_grid.hpp"
#include "input/task_params.hpp"
#include "stubs/heat_stub.hpp"
#include "stubs/properties_stub.hpp"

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

void interpolate_from_block1(std::int32_t b) {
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

}  // namespace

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

void Solv_PassiveBlocks() {
  Set_Label("Sbr Solv_PassiveBlocks");
  GridBlock& g = grid();
  TaskParams& t = task();
  if (g.NBlocks == g.MainBlock) return;  // the last block is active: no passive block to solve

  Pair_PassiveTwins();
  for (std::int32_t b = 2; b <= g.NBlocks; ++b) {
    if (!Has_PassiveRecord(b)) continue;
    Make_Current(b);
    interpolate_from_block1(b);
    Transfer_SolidWalls(1, IntField(IntArray::idCell, b), Field(DoubleArray::th, b));
    if (!t.Only_Dyn) Update_ThermElems();
  }

  t.SolvePass = 2;
  t.HeatOnlyNow = false;
  Solv_Heat();

  for (std::int32_t b = 2; b <= g.NBlocks; ++b) {
    if (!Has_PassiveRecord(b)) continue;
    Make_Current(b);
    Interp_NearSolidTh(1, Field(DoubleArray::th, b));
    Interp_BoundTw(1);
  }
}

}  // namespace solver
