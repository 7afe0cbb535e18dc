#include "marking/enclosure.hpp"

#include <string_view>

#include "codes/code_word.hpp"
#include "codes/face_rules.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "marking/block_axes.hpp"
#include "marking/marking_data.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

bool lets_air_through(std::int32_t word) {
  const std::int32_t k = Code_Kind(word);
  return k == kCellFluid || k == kCellPorous;
}

bool open_face(std::int32_t word) {
  const std::int32_t k = Code_Kind(word);
  if (!Face_PassesAir(k)) return false;
  if (k != kFaceFan) return true;
  const std::int32_t n = Code_Index(word), ib = grid().CurBlock;
  if (n < 1 || n > grid().N_FAN[ib]) return false;
  return fans().isEncl_FAN(n, ib) && fans().failed_FAN(n, ib);
}

bool permeable(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  return Any_OuterFace(faceX, faceY, faceZ, [&](std::int32_t word, const CellIndex&, const CellIndex& c) {
    return open_face(word) && lets_air_through(idCell(c.i, c.j, c.k));
  });
}

void find_reference_cell(CodeField idCell, CodeField idTri) {
  MarkingData& md = marking();
  const GridBlock& g = grid();
  md.RefCell = {1, 1, 1};
  for (int k = g.cNk; k >= 1; --k)
    for (int j = g.cNj; j >= 1; --j)
      for (int i = g.cNi; i >= 1; --i)
        if (lets_air_through(idCell(i, j, k)) && idTri(i, j, k) == 0) {
          md.RefCell = {i, j, k};
          break;
        }
}

void find_room_cells(CodeField idCell, CodeField idTri) {
  MarkingData& md = marking();
  const GridBlock& g = grid();
  md.NRoomCells = 0;
  for (auto& c : md.RoomCells) c = {-1, -1, -1};
  constexpr std::string_view kFloor = "/Interior/Floor";
  std::int32_t v = 0;
  for (std::int32_t t = 1; t <= g.NBlocks; ++t) {
    const std::int32_t count = g.N_FACEEL.contains(t) ? g.N_FACEEL[t] : 0;
    for (std::int32_t e = 1; e <= count; ++e) {
      const FaceElem& fe = FaceElemList(e, t);
      if (fe.orient == 2 && fe.name.view().substr(0, kFloor.size()) == kFloor) {
        v = fe.plane;
        break;
      }
    }
  }
  if (v < 1) return;
  const auto& yc = grid().metrics[1].yc;
  int start = v + 1;
  for (int j = v + 2; j <= g.cNj; ++j)
    if (yc[j] > 0.5 * yc[g.cNj]) {
      start = j;
      break;
    }
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = start; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        if (md.NRoomCells >= 100) return;
        if (lets_air_through(idCell(i, j, k)) && idTri(i, j, k) == 0)
          md.RoomCells[static_cast<std::size_t>(md.NRoomCells++)] = {i, j, k};
      }
}

}  // namespace

void Check_Enclosure(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ, CodeField idTri) {
  MarkingData& md = marking();
  const std::int32_t ib = grid().CurBlock;
  if (ib == 1) md.EnclosureSealed = true;
  if (md.EnclosureSealed && permeable(idCell, faceX, faceY, faceZ)) md.EnclosureSealed = false;
  // The reference cell and the room cells are cells of block 1, found when block 1 is marked;
  // later blocks leave them alone.
  if (ib == 1) {
    md.RefCell = {1, 1, 1};
    md.NRoomCells = 0;
    if (md.EnclosureSealed) {
      find_reference_cell(idCell, idTri);
      find_room_cells(idCell, idTri);
    }
  }
  if (ib == grid().NBlocks) console_line(md.EnclosureSealed ? "Enclosure is sealed." : "Enclosure is permeable.");
}

}  // namespace solver
