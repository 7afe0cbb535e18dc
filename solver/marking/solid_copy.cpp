#include "marking/solid_copy.hpp"

#include <string>
#include <type_traits>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

// Copies the reader-set items of SOLID (s, nb) into slot (n, H); items computed from the
// source's own box or melting data, and run-time results, keep their allocation values.
void copy_record(std::int32_t s, std::int32_t nb, std::int32_t n, std::int32_t H) {
  SolidStore& so = solids();
  const void* keep[] = {&so.thLiq_SOLID,  &so.TSolidus_PCM, &so.TLiquidus_PCM, &so.vol_SOLID,   &so.area_SOLID,
                        &so.qFlow_SOLID,  &so.frLiq_SOLID,  &so.res_SOLID,     &so.TMin_SOLID,  &so.TMax_SOLID,
                        &so.TAvg_SOLID,   &so.TsMin_SOLID,  &so.TsMax_SOLID,   &so.TsAvg_SOLID, &so.TnMin_SOLID,
                        &so.TnMax_SOLID,  &so.resArea_SOLID, &so.resTj_SOLID,  &so.resTs_SOLID, &so.resTb_SOLID,
                        &so.resQc_SOLID,  &so.resQb_SOLID};
  so.fields([&](auto& array, const auto&, const auto& shape) {
    for (const void* k : keep)
      if (k == static_cast<const void*>(&array)) return;
    using Array = std::remove_reference_t<decltype(array)>;
    if constexpr (Array::rank == 2) {
      array(n, H) = array(s, nb);
    } else if constexpr (Array::rank == 3) {
      // (n, ib, d) or (n, side, ib): the block stands where the shape names it.
      if (shape[1] == kBlock) {
        for (long d = array.lower(2); d <= array.upper(2); ++d) array(n, H, d) = array(s, nb, d);
      } else {
        for (long d = array.lower(1); d <= array.upper(1); ++d) array(n, d, H) = array(s, d, nb);
      }
    } else if constexpr (Array::rank == 4) {
      for (long c = array.lower(1); c <= array.upper(1); ++c)
        for (long k = array.lower(2); k <= array.upper(2); ++k) array(n, c, k, H) = array(s, c, k, nb);
    }
  });
}

}  // namespace

void Copy_SolidToBlock(std::int32_t m, std::int32_t axisCode, std::int32_t nb, std::int32_t s) {
  Set_Label("Sbr Copy_SolidToBlock");
  GridBlock& g = grid();
  const std::int32_t H = g.CurBlock;
  SolidStore& so = solids();
  // The slots for copies are reserved with the element counts; a source outside the store or a
  // block without room left is refused rather than written past its tables.
  if (s < 1 || nb < 1 || nb > g.NBlocks || s > g.N_SOLID[nb]) Error_Stop(58);
  const std::int32_t n = g.N_SOLID[H] + 1;
  const std::int32_t e = g.N_VOLEL[H] + 1;
  if (n > so.sizes.maxN || e > static_cast<std::int32_t>(element_lists().VolElemList.upper(0))) {
    console_line(" No room for a copy of SOLID #" + textio::I(s, 8) + " in block " + textio::I(H, 8));
    Error_Stop(42);
  }
  g.N_SOLID[H] = n;
  g.N_VOLEL[H] = e;
  copy_record(s, nb, n, H);
  so.iVol_SOLID(n, H) = e;
  so.linkId(n, H) = -1;
  so.nonConj_SOLID(n, H) = true;
  so.inComposite(n, H) = true;
  ++g.NInComposite[H];

  const std::int32_t source = so.iVol_SOLID(s, nb);
  SolidBox srcBox{};
  std::string name;
  if (source >= 1 && source <= g.N_VOLEL[nb]) {
    const VolElem& v = VolElemList(source, nb);
    srcBox = {v.iBeg, v.iEnd, v.jBeg, v.jEnd, v.kBeg, v.kEnd};
    name = v.name.str();
  }
  const SolidBox box = Copy_SolidBox(m, axisCode, H, nb, s, srcBox, name.c_str());
  VolElem& entry = VolElemList(e, H);
  entry = VolElem{};
  entry.kind = kVolSolid;
  entry.elem = n;
  entry.iBeg = box[0];
  entry.iEnd = box[1];
  entry.jBeg = box[2];
  entry.jEnd = box[3];
  entry.kBeg = box[4];
  entry.kEnd = box[5];
  if (box[1] < box[0]) return;
  FieldView<std::int32_t> cells = IntField(IntArray::idCell, H);
  for (int i = box[0]; i <= box[1]; ++i)
    for (int j = box[2]; j <= box[3]; ++j)
      for (int k = box[4]; k <= box[5]; ++k) cells(i, j, k) = Make_Code(kCellSolid, n);
}

}  // namespace solver
