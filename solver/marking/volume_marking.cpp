#include "marking/volume_marking.hpp"

#include <string>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/marking_messages.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

namespace {

bool thin(const VolElem& e) { return e.iBeg == e.iEnd || e.jBeg == e.jEnd || e.kBeg == e.kEnd; }

// Writes `word` into every cell of the entry's box whose kind is one of `allowed`; any other
// kind calls `occupied` (which stops the run).
template <typename Occupied>
void mark_box(const VolElem& e, CodeField idCell, std::int32_t word, std::initializer_list<std::int32_t> allowed,
              Occupied occupied) {
  for (int i = e.iBeg; i <= e.iEnd; ++i)
    for (int j = e.jBeg; j <= e.jEnd; ++j)
      for (int k = e.kBeg; k <= e.kEnd; ++k) {
        const std::int32_t kind = Code_Kind(idCell(i, j, k));
        bool ok = false;
        for (std::int32_t a : allowed) ok = ok || kind == a;
        if (!ok) occupied();
        idCell(i, j, k) = word;
      }
}

bool record_passive(std::int32_t m) {
  const auto& records = zonal().GrdBlk;
  return records.contains(m) && records[m].grid_type() == GridType::passive;
}

}  // namespace

void add_SOLID(std::int32_t entry, CodeField idCell) {
  Set_Label("Sbr add_SOLID");
  const VolElem& e = VolElemList(entry, grid().CurBlock);
  const std::int32_t n = e.elem;
  if (task().second && thin(e)) Marking_Stop(4, {" SOLID #" + Num3(n) + "is too small (second=true)"});
  mark_box(e, idCell, Make_Code(kCellSolid, n), {kCellFluid, kCellSolid},
           [&] { Marking_Stop(5, {" SOLID \"", e.name.trimmed(), "\" on the occupied place"}); });
}

void add_POROUS(std::int32_t entry, CodeField idCell) {
  Set_Label("Sbr add_POROUS");
  const VolElem& e = VolElemList(entry, grid().CurBlock);
  const std::int32_t n = e.elem;
  if (task().second && thin(e)) Marking_Stop(6, {" POROUS #" + Num3(n) + "is too small"});
  mark_box(e, idCell, Make_Code(kCellPorous, n), {kCellFluid},
           [&] { Marking_Stop(7, {" POROUS #" + Num3(n) + " on the occupied place"}); });
}

void add_GRDBLK(std::int32_t entry, CodeField idCell) {
  Set_Label("Sbr add_GRDBLK");
  const VolElem& e = VolElemList(entry, grid().CurBlock);
  const std::int32_t n = e.elem;
  if (record_passive(n)) return;
  if (thin(e)) Marking_Stop(9, {" GRDBLK #" + Num3(n) + "is too small"});
  mark_box(e, idCell, Make_Code(kCellCovered, n), {kCellFluid, kCellCovered},
           [&] { Marking_Stop(10, {"On the occupied place: GRDBLK " + Num3(n)}); });
}

void add_STUBBLK(std::int32_t entry, CodeField idCell) {
  Set_Label("Sbr add_STUBBLK");
  const VolElem& e = VolElemList(entry, grid().CurBlock);
  const std::int32_t n = e.elem;
  if (record_passive(n)) return;
  mark_box(e, idCell, Make_Code(kCellCovered, n), {kCellFluid},
           [&] { Marking_Stop(10, {"On the occupied place: STUBBLK " + Num3(n)}); });
}

void add_TRICELL(std::int32_t entry, CodeField idTri, CodeField idCell) {
  Set_Label("Sbr add_TRICELL");
  const std::int32_t ib = grid().CurBlock;
  const TriElem& e = TriElemList(entry, ib);
  const std::int32_t n = e.elem;
  const std::int32_t type = tricells().type_TRICELL(n, ib);
  if (type == 5 || type == 7) return;
  const std::int32_t code = tricells().orient_TRICELL(n, ib);
  for (int i = e.iBeg; i <= e.iEnd; ++i)
    for (int j = e.jBeg; j <= e.jEnd; ++j)
      for (int k = e.kBeg; k <= e.kEnd; ++k) {
        const std::int32_t kind = Code_Kind(idCell(i, j, k));
        if (kind == kCellSolid) continue;
        if (kind != kCellFluid) Marking_Stop(8, {" TriCell #" + Num3(n) + " on the occupied place"});
        idTri(i, j, k) = idTri(i, j, k) == 0 ? code : 53;
      }
}

}  // namespace solver
