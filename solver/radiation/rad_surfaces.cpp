#include "radiation/rad_surfaces.hpp"

#include <cstdlib>
#include <string>

#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/task_params.hpp"

namespace solver {

bool Rad_BlockActive(std::int32_t ib) {
  return !(zonal().GrdBlk.contains(ib) && zonal().GrdBlk[ib].gType == 2);
}

std::int32_t Rad_SurfaceNumber(std::int32_t ib, std::int32_t elem) {
  std::int32_t before = 0;
  for (std::int32_t b = 1; b < ib; ++b) before += grid().N_RADSRF[b];
  return before + elem;
}

std::int32_t Rad_HoleSide(std::int32_t ib, std::int32_t elem, int sign) {
  std::int32_t before = 0;
  for (std::int32_t b = 1; b < ib; ++b) before += grid().N_HOLE[b];
  const std::int32_t g = before + elem;
  return radiation_tables().nRad + 2 * g - (sign < 0 ? 1 : 0);
}

RadRect Rad_Rectangle(const FaceElem& f, std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  const OffsetVector<double>* faces[3] = {&m.x, &m.y, &m.z};
  const std::int32_t cells[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  RadRect r;
  r.axis = std::abs(f.orient) - 1;
  r.sign = f.orient > 0 ? 1 : -1;
  const int a1 = r.first(), a2 = r.second();
  r.lo[r.axis] = r.hi[r.axis] = (*faces[r.axis])[f.plane];
  r.lo[a1] = (*faces[a1])[f.aMin - 1];
  r.hi[a1] = (*faces[a1])[f.aMax];
  r.lo[a2] = (*faces[a2])[f.bMin - 1];
  r.hi[a2] = (*faces[a2])[f.bMax];
  const bool inner = f.plane > 0 && f.plane < cells[r.axis];
  r.patch = inner ? task().Patch_Size_Int : task().Patch_Size_Ext;
  return r;
}

namespace {

bool inner_hole(const FaceElem& f, std::int32_t ib) {
  const GridBlock& g = grid();
  const std::int32_t cells[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  const int axis = std::abs(f.orient) - 1;
  return f.plane > 0 && f.plane < cells[axis];
}

template <typename Take>
void for_face_elements(Take&& take) {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Rad_BlockActive(ib)) continue;
    for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) take(FaceElemList(e, ib), ib, e);
  }
}

}  // namespace

std::vector<RadPatch> Rad_Sources() {
  std::vector<RadPatch> list;
  for_face_elements([&](const FaceElem& f, std::int32_t ib, std::int32_t e) {
    if (f.kind == kFaceRadsrf) {
      list.push_back({Rad_Rectangle(f, ib), kFaceRadsrf, ib, e, f.elem, Rad_SurfaceNumber(ib, f.elem)});
    } else if (f.kind == kFaceHole && inner_hole(f, ib)) {
      RadRect r = Rad_Rectangle(f, ib);
      for (int sign : {-r.sign, r.sign}) {
        r.sign = sign;
        list.push_back({r, kFaceHole, ib, e, f.elem, Rad_HoleSide(ib, f.elem, sign)});
      }
    }
  });
  return list;
}

std::vector<RadPatch> Rad_Targets() {
  std::vector<RadPatch> list;
  for_face_elements([&](const FaceElem& f, std::int32_t ib, std::int32_t e) {
    if (f.kind == kFaceRadsrf)
      list.push_back({Rad_Rectangle(f, ib), kFaceRadsrf, ib, e, f.elem, Rad_SurfaceNumber(ib, f.elem)});
  });
  return list;
}

void Rad_CheckPassiveBlocks() {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (Rad_BlockActive(ib)) continue;
    for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
      const FaceElem& f = FaceElemList(e, ib);
      if (f.kind != kFaceRadsrf) continue;
      console_line(" Radiation surface " + f.name.str() + " lies in passive grid block" + textio::I(ib, 4) +
                   ": radiation surfaces must lie in blocks that are solved.");
      error_context().plain_stop_status = 1;
      Error_Stop(0);
    }
  }
}

}  // namespace solver
