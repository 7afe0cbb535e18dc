#include "marking/element_links.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

std::int32_t face_count(std::int32_t ib) { return grid().N_FACEEL.contains(ib) ? grid().N_FACEEL[ib] : 0; }

// List name of element `entry` of block ib, or an empty view when the entry is out of range.
std::string_view entry_name(std::int32_t entry, std::int32_t ib) {
  if (entry < 1 || entry > face_count(ib)) return {};
  return FaceElemList(entry, ib).name.trimmed();
}

// An inlet that names no mass source: the run cannot find the air the source returns. The
// modeller writes the path of whatever object the inlet list holds (an empty line for one
// that is gone), so the report names both the source and the inlet as written.
void stop_on_unknown_inlet(std::string_view source, std::string_view inlet) {
  console_line(Label_Line(1));
  console_line(" MSRC \"" + std::string(source) + "\": its inlet \"" + std::string(inlet) +
               "\" is not a mass source (MSRC) of the model");
  Error_Stop(38);
}

}  // namespace

void Link_MsrcSides(CodeField idCell) {
  Set_Label("Sbr Link_MsrcSides");
  const std::int32_t ib = grid().CurBlock;
  SolidStore& so = solids();
  MassSourceStore& ms = mass_sources();
  for (std::int32_t s = 1; s <= grid().N_SOLID[ib]; ++s) so.hasMsrc_SOLID(s, ib) = false;
  for (std::int32_t e = 1; e <= face_count(ib); ++e) {
    const FaceElem& fe = FaceElemList(e, ib);
    if (fe.kind != kFaceMsrc) continue;
    const std::int32_t n = fe.elem;
    const int s = ms.Side_MSRC(n, ib) < 0 ? -1 : +1;
    const int axis = fe.orient == 1 ? 1 : fe.orient == 2 ? 2 : 3;
    const int back = s == 1 ? fe.plane : fe.plane + 1;
    const int front = s == 1 ? fe.plane + 1 : fe.plane;
    for (int a = fe.aMin; a <= fe.aMax; ++a)
      for (int b = fe.bMin; b <= fe.bMax; ++b) {
        const CellIndex c = Cell_Of(axis, back, a, b);
        const std::int32_t word = idCell(c.i, c.j, c.k);
        const std::int32_t solid = Code_Index(word);
        if (Code_Kind(word) == kCellSolid && solid >= 1 && solid <= grid().N_SOLID[ib]) so.hasMsrc_SOLID(solid, ib) = true;
      }
    const CellIndex c = Cell_Of(axis, front, fe.aMin, fe.bMin);
    const std::int32_t region = Find_Region(c.i, c.j, c.k);
    if (region > 0) ms.iRegion_MSRC(n, ib) = region;
  }
}

void Link_MsrcInlets() {
  Set_Label("Sbr Link_MsrcInlets");
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  MassSourceStore& ms = mass_sources();
  const std::int32_t slots = static_cast<std::int32_t>(ms.InletName_MSRC.extent(1));
  for (std::int32_t d = 1; d <= g.N_MSRC[ib]; ++d) {
    const std::int32_t inlets = std::min(ms.NInlet_MSRC(d, ib), slots);
    for (std::int32_t n = 1; n <= inlets; ++n) {
      const std::string_view wanted = ms.InletName_MSRC(d, n, ib).trimmed();
      bool found = false;
      for (std::int32_t t = 1; t <= g.NBlocks && !found; ++t)
        for (std::int32_t k = 1; k <= g.N_MSRC[t] && !found; ++k)
          if (entry_name(ms.iFace_MSRC(k, t), t) == wanted) {
            ms.InletRef_MSRC(d, 1, n, ib) = k;
            ms.InletRef_MSRC(d, 2, n, ib) = t;
            found = true;
          }
      if (!found) stop_on_unknown_inlet(entry_name(ms.iFace_MSRC(d, ib), ib), wanted);
    }
  }
}

void Link_HsrcGauges() {
  Set_Label("Sbr Link_HsrcGauges");
  const std::int32_t ib = grid().CurBlock;
  HeatSourceStore& hs = heat_sources();
  auto resolve = [&](std::int32_t type, std::int32_t& index, std::string_view name) {
    if (type != 2) return;
    const std::string_view wanted = textio::trim_right(name);
    for (std::int32_t j = 1; j <= grid().N_HOLE[ib]; ++j)
      if (entry_name(holes().iFace_HOLE(j, ib), ib) == wanted) {
        index = j;
        break;
      }
    if (index == -1) Error_Stop(72);
  };
  for (std::int32_t i = 1; i <= grid().N_HSRC[ib]; ++i) {
    resolve(hs.TypeProbe1_HSRC(i, ib), hs.iProbe1_HSRC(i, ib), hs.NameProbe1_HSRC(i, ib).view());
    resolve(hs.TypeProbe2_HSRC(i, ib), hs.iProbe2_HSRC(i, ib), hs.NameProbe2_HSRC(i, ib).view());
  }
}

void Link_FanGauges() {
  const std::int32_t ib = grid().CurBlock;
  FanStore& f = fans();
  const std::int32_t slots = static_cast<std::int32_t>(f.gauges_FAN.extent(1));
  for (std::int32_t m = 1; m <= grid().N_FAN[ib]; ++m) {
    // The gauge table holds two names per fan; a larger count cannot name more.
    const std::int32_t count = std::min(f.NGauges_FAN(m, ib), slots);
    for (std::int32_t gi = 1; gi <= count; ++gi) {
      const std::string_view wanted = f.gauges_FAN(m, gi, ib).trimmed();
      if (face_count(ib) == 0) Error_Stop(38);
      bool found = false;
      for (std::int32_t e = 1; e <= face_count(ib) && !found; ++e) {
        const FaceElem& fe = FaceElemList(e, ib);
        if (fe.kind == kFaceHole && fe.name.trimmed() == wanted) {
          f.iGauge_FAN(m, gi, ib) = e;
          found = true;
        }
      }
      if (!found) Error_Stop(38);
    }
  }
}

}  // namespace solver
